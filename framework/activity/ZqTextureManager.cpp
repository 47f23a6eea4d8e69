/*
 * Holds one process-wide pair of callbacks, so a later Init replaces the pair of an earlier one.
 */
#include "framework/activity/ZqTextureManager.h"

namespace Modules::General {

void ZqTextureManager::ZqTextureLoader::Init(Callback callbackLoad, Callback callbackFail) {
    callbackTextureLoad = std::move(callbackLoad);
    callbackTextureFail = std::move(callbackFail);
}

void ZqTextureManager::ZqTextureLoader::Deinit() {
    callbackTextureLoad = nullptr;
    callbackTextureFail = nullptr;
}

// Expects the callback that Init stored, so it belongs between Init and Deinit; the same goes for
// OnTextureFail.
void ZqTextureManager::ZqTextureLoader::OnTextureLoad(intptr_t textureID, intptr_t newTexturePointer) {
    callbackTextureLoad(textureID, newTexturePointer);
}

void ZqTextureManager::ZqTextureLoader::OnTextureFail(intptr_t textureID, intptr_t newTexturePointer) {
    callbackTextureFail(textureID, newTexturePointer);
}

}  // namespace Modules::General

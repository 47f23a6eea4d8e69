#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Action.h"

namespace Modules::General {

// Native texture loading, which the Android build does not provide: loads give no texture and the
// callbacks run only when called directly. Main thread only.
class ZqTextureManager {
public:
    ZqTextureManager() = delete;

    // The start-up hook the host runs once, before the first scene is loaded; there is nothing to prepare.
    static void RuntimeInitialize() {}

    class ZqTextureLoader {
    public:
        // Takes the texture id and the native texture pointer.
        using Callback = Engine::Action<intptr_t, intptr_t>;

        static void Init(Callback callbackLoad, Callback callbackFail);
        static void Deinit();

        static void OnTextureLoad(intptr_t textureID, intptr_t newTexturePointer);
        static void OnTextureFail(intptr_t textureID, intptr_t newTexturePointer);

        // The image's width and height: always zeros.
        [[nodiscard]] static std::pair<int32_t, int32_t> GetInfo(const std::string& imagePath) {
            return {0, 0};
        }
        // The native texture pointer: always 0.
        [[nodiscard]] static intptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) { return 0; }
        // The texture id of the load: always 0.
        [[nodiscard]] static intptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) {
            return 0;
        }
        static void ReleaseTexture(intptr_t texturePointer) {}

    private:
        static inline Callback callbackTextureLoad;
        static inline Callback callbackTextureFail;
    };
};

}  // namespace Modules::General

/*
 * Loads the ad tuning asset on demand and shares one copy through a static pointer.
 */
#include "shell/advertising/AdsData.h"

#include "engine/resources/Resources.h"

std::shared_ptr<AdsData> AdsData::Instance() {
    if (instance == nullptr) {
        // A failed load leaves the pointer null, so callers must check the result.
        instance = Engine::Resources::Load<AdsData>(ResourcePath);
    }
    return instance;
}

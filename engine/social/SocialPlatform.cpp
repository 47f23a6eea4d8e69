#include "engine/social/SocialPlatform.h"

#include <mutex>
#include <utility>

namespace Engine::SocialPlatforms {
namespace {

// Set from the main thread or from a platform's own thread, read from any.
struct ActivePlatform {
    std::mutex mutex;
    std::shared_ptr<ISocialPlatform> platform;
};

ActivePlatform& TheActive() {
    static ActivePlatform active;
    return active;
}

}  // namespace

std::shared_ptr<ISocialPlatform> Social::Active() {
    ActivePlatform& active = TheActive();
    std::lock_guard lock(active.mutex);
    return active.platform;
}

void Social::SetActive(std::shared_ptr<ISocialPlatform> platform) {
    ActivePlatform& active = TheActive();
    std::lock_guard lock(active.mutex);
    active.platform = std::move(platform);
}

}  // namespace Engine::SocialPlatforms

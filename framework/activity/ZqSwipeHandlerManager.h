#pragma once

#include <string>

namespace Modules::General {

// The platform's swipe-back history; Android keeps none.
class ZqSwipeHandlerManager {
public:
    ZqSwipeHandlerManager() = delete;

    static void Update() {}
    // The latest history entry: always the empty text.
    [[nodiscard]] static std::string PopHistory() { return {}; }
};

}  // namespace Modules::General

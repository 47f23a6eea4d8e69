#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/debug/DebugOptionContainer.h"

namespace Engine {

// The in-game debug console: the option pages that code adds while it wants them shown. The game starts
// it in builds that have one; the desktop runner and tests list its pages and operate their options.
// Main thread only.
class DebugConsole {
public:
    // Starts the console; later calls change nothing.
    static void Init();
    [[nodiscard]] static bool isInitialized();

    // Adding a page twice keeps one entry; none is ignored.
    static void AddOptionContainer(std::shared_ptr<DebugOptionContainer> container);
    // False when the console does not hold the page.
    static bool RemoveOptionContainer(const std::shared_ptr<DebugOptionContainer>& container);
    // The pages in the order they were added.
    [[nodiscard]] static std::vector<std::shared_ptr<DebugOptionContainer>> Containers();
    // The first page of that name, or none.
    [[nodiscard]] static std::shared_ptr<DebugOptionContainer> FindContainer(std::string_view name);

    // Not started and without pages, as at start-up (for tests and the host's shutdown).
    static void Reset();
};

}  // namespace Engine

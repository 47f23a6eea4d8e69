/*
 * Keeps the started flag and the list of option pages in one function-local static that all the
 * methods share. Init only raises the flag; adding, removing and finding pages work without it.
 */
#include "engine/debug/DebugConsole.h"

#include <algorithm>

namespace Engine {
namespace {

struct ConsoleState {
    bool initialized = false;
    std::vector<std::shared_ptr<DebugOptionContainer>> containers;
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

}  // namespace

void DebugConsole::Init() {
    State().initialized = true;
}

bool DebugConsole::isInitialized() {
    return State().initialized;
}

void DebugConsole::AddOptionContainer(std::shared_ptr<DebugOptionContainer> container) {
    auto& containers = State().containers;
    // Compares pointers, not names, so two different pages may share a name; FindContainer then
    // returns the one added earlier.
    if (container && std::find(containers.begin(), containers.end(), container) == containers.end()) {
        containers.push_back(std::move(container));
    }
}

bool DebugConsole::RemoveOptionContainer(const std::shared_ptr<DebugOptionContainer>& container) {
    return std::erase(State().containers, container) > 0;
}

std::vector<std::shared_ptr<DebugOptionContainer>> DebugConsole::Containers() {
    // Returns a copy, so a caller can add or remove pages while looping over the result.
    return State().containers;
}

std::shared_ptr<DebugOptionContainer> DebugConsole::FindContainer(std::string_view name) {
    const auto& containers = State().containers;
    const auto found = std::find_if(containers.begin(), containers.end(),
                                    [name](const auto& container) { return container->name() == name; });
    return found != containers.end() ? *found : nullptr;
}

void DebugConsole::Reset() {
    // Drops the console's references only; a page that is still held elsewhere lives on.
    State() = ConsoleState{};
}

}  // namespace Engine

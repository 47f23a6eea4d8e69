#pragma once

// Internals of the UI: the live UI components and the end-of-frame pass that updates them. Not for use
// outside engine/ui.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class Behaviour;
class Canvas;
class Graphic;
class Selectable;
}  // namespace Engine

namespace Engine::Detail {

class UiRegistry {
public:
    template <class T>
    using List = std::vector<Ref<T>>;

    // Enabled components on active objects, each list in the order they were enabled.
    static List<Canvas>& canvases();
    static List<Graphic>& graphics();
    // Layout groups and content size fitters.
    static List<Behaviour>& layoutControllers();
    static List<Selectable>& selectables();

    // Adding also makes sure the end-of-frame pass runs.
    template <class T>
    static void Add(List<T>& list, T& item) {
        list.push_back(RefTo(&item));
        EnsureUpdate();
    }
    // Removes the item and whatever is gone.
    template <class T>
    static void Remove(List<T>& list, const T& item) {
        std::erase_if(list, [&item](const Ref<T>& entry) {
            const auto alive = entry.Lock();
            return !alive || alive.get() == &item;
        });
    }
    // The live entries, safe to walk while hooks change the list.
    template <class T>
    static std::vector<std::shared_ptr<T>> Snapshot(const List<T>& list) {
        std::vector<std::shared_ptr<T>> items;
        items.reserve(list.size());
        for (const Ref<T>& entry : list) {
            if (entry) {
                items.push_back(entry.Lock());
            }
        }
        return items;
    }

    // Starts the engine routine that runs PerformUpdate at the end of every frame, unless it runs.
    static void EnsureUpdate();
    // Root canvases fit the screen, layouts are rebuilt from their roots down, selectables show their state.
    static void PerformUpdate();
};

}  // namespace Engine::Detail

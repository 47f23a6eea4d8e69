/*
 * Holds the live UI components in process-wide lists and brings the UI up to date from them at the
 * end of each frame. Adding a component calls EnsureUpdate, which starts one endless routine if
 * none is running, and each turn of that routine calls PerformUpdate. The pass works on snapshots
 * of the lists in a fixed order: canvases, then layouts, then selectables. A std::exception from
 * one item is logged and the pass goes on with the next item. The graphics list is only kept here;
 * the pass does not walk it.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"

namespace Engine::Detail {

namespace {

// A function-local static, so the handle exists by the first EnsureUpdate call, however early that
// comes.
Coroutine& UpdateRoutine() {
    static Coroutine routine;
    return routine;
}

// The routine takes no captures: it outlives the call that starts it.
Routine RunAtEndOfFrames() {
    for (;;) {
        // Waiting before working means that starting the routine never runs a pass inside the Add
        // call that started it.
        co_await WaitForEndOfFrame{};
        UiRegistry::PerformUpdate();
    }
}

bool HasLayoutGroup(const GameObject& object) {
    for (const Ref<ILayoutGroup>& group : object.GetComponents<ILayoutGroup>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(group.Get());
        // A group that is a Behaviour counts only while active and enabled; one that is not a
        // Behaviour has no such switch and counts as it is.
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The layout root of a controller's rectangle: the topmost of it and its ancestors under layout groups.
RectTransform* LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (;;) {
        auto* parent = dynamic_cast<RectTransform*>(root->parent());
        // The climb stops at the first gap. With group A over plain B over group C over the
        // rectangle, the result is C, although A is a group too.
        if (parent == nullptr || !HasLayoutGroup(parent->gameObject())) {
            return root;
        }
        root = parent;
    }
}

int32_t Depth(const Transform& transform) {
    int32_t depth = 0;
    for (const Transform* up = transform.parent(); up != nullptr; up = up->parent()) {
        ++depth;
    }
    return depth;
}

void LogFailure(const char* step, const std::exception& error) {
    Log::Error(std::string("UI update: ") + step + " failed: " + error.what());
}

void RebuildLayouts() {
    std::vector<std::shared_ptr<Behaviour>> controllers =
        UiRegistry::Snapshot(UiRegistry::layoutControllers());
    std::vector<std::pair<int32_t, RectTransform*>> roots;
    for (const auto& controller : controllers) {
        auto* rect = dynamic_cast<RectTransform*>(&controller->transform());
        if (rect == nullptr || !controller->isActiveAndEnabled()) {
            continue;
        }
        RectTransform* root = LayoutRoot(*rect);
        // Sibling controllers usually climb to the same root; keeping it once avoids rebuilding
        // the same tree several times in a frame.
        if (std::none_of(roots.begin(), roots.end(),
                         [root](const auto& entry) { return entry.second == root; })) {
            roots.emplace_back(Depth(*root), root);
        }
    }
    // Outer layouts first: they size the rectangles the inner ones fill.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The sort is stable, so roots of equal depth are rebuilt in the order their controllers were
    // enabled.
    for (const auto& [depth, root] : roots) {
        try {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
        } catch (const std::exception& error) {
            LogFailure("a layout rebuild", error);
        }
    }
}

}  // namespace

UiRegistry::List<Canvas>& UiRegistry::canvases() {
    static List<Canvas> list;
    return list;
}

UiRegistry::List<Graphic>& UiRegistry::graphics() {
    static List<Graphic> list;
    return list;
}

UiRegistry::List<Behaviour>& UiRegistry::layoutControllers() {
    static List<Behaviour> list;
    return list;
}

UiRegistry::List<Selectable>& UiRegistry::selectables() {
    static List<Selectable> list;
    return list;
}

void UiRegistry::EnsureUpdate() {
    Coroutine& routine = UpdateRoutine();
    // A routine that has stopped is replaced on the next call, so the pass resumes once another
    // component is added.
    if (!routine.IsRunning()) {
        routine = SceneRuntime::StartRoutine(RunAtEndOfFrames());
    }
}

void UiRegistry::PerformUpdate() {
    for (const auto& canvas : Snapshot(canvases())) {
        try {
            canvas->FitToScreen();
        } catch (const std::exception& error) {
            LogFailure("fitting a canvas", error);
        }
    }
    RebuildLayouts();
    for (const auto& selectable : Snapshot(selectables())) {
        try {
            selectable->RefreshState();
        } catch (const std::exception& error) {
            LogFailure("a selectable's transition", error);
        }
    }
}

}  // namespace Engine::Detail

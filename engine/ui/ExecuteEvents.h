#pragma once

#include <exception>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Delivers an event to the handlers of one interface on an object, or on the first of its ancestors that has
// one. A handler counts while its component is active and enabled. An exception thrown by a handler is
// logged and does not stop the others.
class ExecuteEvents {
public:
    template <class I>
    using Handler = void (I::*)(PointerEventData&);

    // Calls `handler` on every handler component on `target`; false when it has none.
    template <class I>
    static bool Execute(GameObject* target, PointerEventData& eventData, Handler<I> handler) {
        static_assert(std::is_base_of_v<IEventSystemHandler, I>);
        if (target == nullptr) {
            return false;
        }
        bool any = false;
        for (const Ref<I>& component : target->GetComponents<I>()) {
            if (!Counts(component.Get())) {
                continue;
            }
            any = true;
            try {
                (component.Get()->*handler)(eventData);
            } catch (const std::exception& error) {
                LogFailure(*target, error.what());
            } catch (...) {
                LogFailure(*target, "unknown exception");
            }
        }
        return any;
    }

    template <class I>
    static bool Execute(const Ref<GameObject>& target, PointerEventData& eventData, Handler<I> handler) {
        return Execute<I>(target.Get(), eventData, handler);
    }

    // Whether `object` has a handler of I that counts.
    template <class I>
    static bool CanHandleEvent(const GameObject& object) {
        for (const Ref<I>& component : object.GetComponents<I>()) {
            if (Counts(component.Get())) {
                return true;
            }
        }
        return false;
    }

    // The first object from `root` up that has a handler of I, or none.
    template <class I>
    static Ref<GameObject> GetEventHandler(GameObject* root) {
        for (GameObject* object = root; object != nullptr; object = Parent(*object)) {
            if (CanHandleEvent<I>(*object)) {
                return RefTo(object);
            }
        }
        return {};
    }

    // Execute on GetEventHandler(root); gives the object that handled the event, or none.
    template <class I>
    static Ref<GameObject> ExecuteHierarchy(GameObject* root, PointerEventData& eventData,
                                            Handler<I> handler) {
        Ref<GameObject> target = GetEventHandler<I>(root);
        Execute<I>(target.Get(), eventData, handler);
        return target;
    }

private:
    static bool Counts(const Object* component);
    static GameObject* Parent(const GameObject& object);
    static void LogFailure(const GameObject& target, std::string_view what);
};

}  // namespace Engine

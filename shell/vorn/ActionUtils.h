#pragma once

#include <utility>

#include "engine/core/Action.h"

namespace Vorn {

// Runs a one-shot callback kept in a field: the field is replaced first, so a callback that stores a new
// callback into the field keeps it.
class ActionUtils {
public:
    ActionUtils() = delete;

    static void ResetAndCall(Engine::Action<>& action, Engine::Action<> resetedAction = {}) {
        const Engine::Action<> old = std::exchange(action, std::move(resetedAction));
        old();
    }

    template <class T>
    static void ResetAndCall(Engine::Action<T>& action, T value, Engine::Action<T> resetedAction = {}) {
        const Engine::Action<T> old = std::exchange(action, std::move(resetedAction));
        old(std::move(value));
    }

    template <class T1, class T2>
    static void ResetAndCall(Engine::Action<T1, T2>& action, T1 value1, T2 value2,
                             Engine::Action<T1, T2> resetedAction = {}) {
        const Engine::Action<T1, T2> old = std::exchange(action, std::move(resetedAction));
        old(std::move(value1), std::move(value2));
    }
};

}  // namespace Vorn

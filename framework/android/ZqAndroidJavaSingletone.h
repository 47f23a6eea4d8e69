#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "framework/FrameworkState.h"
#include "framework/android/ThreadDispatcher.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General {

namespace Detail {
// The name of a C++ type without its namespaces and enclosing classes ("ZqActivity").
std::string SimpleTypeName(const std::type_info& type);
// "com.vellumkit.{0}.{1}" with the class name in both places.
std::string JavaClassPath(std::string_view className);
}  // namespace Detail

// Static calls on the Android-side class com.vellumkit.<Name>.<Name>, where the name is the one given to
// RegisterClassName or else the simple name of T; T only names the class. Every call follows the thread
// rule of ThreadDispatcher, and a Java exception reaches the caller as Sdk::Java::JavaException.
template <class T>
class ZqAndroidJavaSingletone {
public:
    // The class handle, made on first use and kept for the process.
    static Sdk::Java::JavaClass Instance() {
        State& state = TheState();
        {
            std::lock_guard lock(state.mutex);
            if (state.instance) {
                return *state.instance;
            }
        }
        // Made outside the lock; when two threads race, the first handle stored stays and either serves.
        Sdk::Java::JavaClass made = ThreadDispatcher::CheckThreadAttach([&state] {
            std::string path;
            {
                std::lock_guard lock(state.mutex);
                if (state.className.empty()) {
                    state.className = Detail::SimpleTypeName(typeid(T));
                }
                path = Detail::JavaClassPath(state.className);
            }
            return Sdk::Java::VirtualMachine::FindClass(std::move(path));
        });
        std::lock_guard lock(state.mutex);
        if (!state.instance) {
            state.instance = std::move(made);
        }
        return *state.instance;
    }

    // Must come before the first call for T.
    static void RegisterClassName(std::string name) {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.className = std::move(name);
    }

    // TResult is void, bool, int32_t or Sdk::Java::JavaString (absent for a Java null).
    template <Sdk::Java::JavaResult TResult = void>
    static TResult CallStatic(std::string_view methodName, Sdk::Java::JavaArguments args = {}) {
        return ThreadDispatcher::CheckThreadAttach(
            [&] { return Instance().template CallStatic<TResult>(methodName, std::move(args)); });
    }

    // Forgets the handle and the registered name. Part of ResetFrameworkState.
    static void Reset() {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.instance.reset();
        state.className.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<Sdk::Java::JavaClass> instance;
        std::string className;
    };

    static State& TheState() {
        static State state;
        static const bool added = (PerTypeState::AddReset(&Reset), true);
        (void)added;
        return state;
    }
};

}  // namespace Modules::General

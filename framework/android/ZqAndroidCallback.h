#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Exceptions.h"
#include "sdk/java/VellumkitCallback.h"

namespace Modules::General {

// The handler behind one Java callback proxy and when it runs: a negative time (or not a number) runs it
// at once on the thread that delivered the Java call; otherwise it runs on the main thread at the first
// scheduler pass after that many seconds of real time.
class ZqAndroidCallback {
public:
    // The handler, taking its arguments from an array.
    using Invoker = std::function<void(const Sdk::Java::JavaArguments&)>;

    // A handler of one OnCallback shape; its parameters are bool, int32_t, Sdk::Java::JavaString and
    // Sdk::Java::JavaStringArray in the order of that shape.
    template <class... A>
    requires Sdk::Java::kIsCallbackShape<A...>
    void Setup(Engine::Action<A...> callback, float t) {
        time = t;
        proxyCallback = nullptr;
        if (callback) {
            proxyCallback = [callback = std::move(callback)](const Sdk::Java::JavaArguments& args) {
                Call(callback, args, std::index_sequence_for<A...>{});
            };
        }
    }

    // Runs, or schedules, the handler with args. Arguments that do not fit the handler's parameters are
    // a programming error that fails when the handler runs.
    void DynamicInvoke(Sdk::Java::JavaArguments args) const;

    [[nodiscard]] const Invoker& ProxyCallback() const { return proxyCallback; }

private:
    template <class... A, size_t... I>
    static void Call(const Engine::Action<A...>& callback, const Sdk::Java::JavaArguments& args,
                     std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            throw Engine::ArgumentException(
                "Parameter count mismatch: the callback takes " + std::to_string(sizeof...(A)) +
                    " arguments, the Java side gave " + std::to_string(args.size()) + ".",
                "args");
        }
        callback(Argument<A>(args, I)...);
    }

    template <class T>
    static const T& Argument(const Sdk::Java::JavaArguments& args, size_t index) {
        if (const T* value = args[index].Get<T>()) {
            return *value;
        }
        throw Engine::InvalidCastException(
            "Argument " + std::to_string(index) + " of the Java callback is a " +
            Sdk::Java::JavaTypeName(args[index].Type()) + ", the handler takes a " +
            Sdk::Java::JavaTypeName(Sdk::Java::JavaTypeOf<T>()) + ".");
    }

    Invoker proxyCallback;
    float time = -1.0f;
};

}  // namespace Modules::General

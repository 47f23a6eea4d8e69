/*
 * Asks the Java helper for the device's advertising identifier and turns its two listeners into a
 * single call of the handler. Each listener wraps a lambda that holds its own copy of the handler,
 * and both share one flag, so whichever arrives first answers and the other is dropped.
 */
#include "framework/statistics/PlatformAdvertisingIdentifier.h"

#include <memory>
#include <utility>

#include "framework/android/ThreadDispatcher.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General {

bool PlatformAdvertisingIdentifier::RequestAdvertisingIdentifierAsync(Handler handler) {
    using Sdk::Java::JavaString;
    // Both listeners are delivered on the main thread, so a plain flag keeps the answer to one.
    auto answered = std::make_shared<bool>(false);
    const auto answer = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<JavaString, bool>([handler, answered](const JavaString& id, bool trackingEnabled) {
            // std::exchange sets the flag and returns its old value: the first listener sees false
            // and answers, a later one sees true and does nothing.
            if (!std::exchange(*answered, true)) {
                handler(id.value_or(""), trackingEnabled, "");
            }
        }),
        0.0f);
    const auto error = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<JavaString>([handler, answered](const JavaString& message) {
            if (!std::exchange(*answered, true)) {
                // A null and an empty message both become "unknown error", because an empty error
                // text would tell the handler that the request succeeded.
                handler("", false, message && !message->empty() ? *message : "unknown error");
            }
        }),
        0.0f);
    return ThreadDispatcher::CheckThreadAttach([&] {
        return Sdk::Java::VirtualMachine::FindClass(std::string(JavaClassPath))
            .CallStatic<bool>(RequestMethodName, {answer, error});
    });
}

}  // namespace Modules::General

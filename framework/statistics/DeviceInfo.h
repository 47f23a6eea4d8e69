#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Task.h"
#include "sdk/java/JavaValue.h"

namespace Modules::General {

// Static device facts and the pseudonymous device id: the salted SHA-1 of the device's unique
// identifier, computed once per installation and kept in the preferences store. Main thread only.
class DeviceInfo {
public:
    static constexpr std::string_view DeviceIdKey = "deviceIdKey";
    // The environment variable that replaces the built-in salt; the salt is never logged.
    static constexpr std::string_view DeviceIdHashSaltVariable = "CREAMLINE_DEVICE_ID_SALT";

    DeviceInfo() = delete;

    // The salt of the device id: the setting when it is given and not empty, else the built-in one.
    static std::string DeviceIdHashSalt();

    // The platform's device unique identifier, unchanged.
    static std::string UUID();
    // The Android release text (Build.VERSION.RELEASE); absent when the platform gives none.
    static Sdk::Java::JavaString OperationSystemVersion();

    // Answers, before it returns, with the id known to this process, else the stored one, else a new one
    // computed from the device's identifier and stored without flushing the store.
    static void RequestDeviceId(Engine::Action<std::string> callback);
    // The same id as a task, complete when it returns since the id is always answered at once (delay is
    // the poll step of a caller that waits for it, in milliseconds); a failure completes it faulted.
    static Engine::Task<std::string> RequestDeviceIdAsync(int32_t delay);

    // Forgets the id known to this process, as a restart does (for tests and the host's shutdown).
    static void ResetDeviceId();

private:
    static std::string& deviceId();
};

}  // namespace Modules::General

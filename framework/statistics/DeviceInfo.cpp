/*
 * Finds or derives the device id and reads the Android release text. A request tries the process
 * copy, then the stored text, then a salted hash of the platform's identifier, and stops at the
 * first that is not empty. The process copy is one static string shared by the request, its task
 * form and the reset.
 */
#include "framework/statistics/DeviceInfo.h"

#include <cstdlib>
#include <exception>

#include "engine/runtime/SystemInfo.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/statistics/HashUtilities.h"
#include "framework/statistics/StorageUtility.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General {
namespace {

// The built-in salt, kept so that ids computed by earlier builds stay the same.
constexpr std::string_view kDefaultDeviceIdHashSalt = "k8vn3hpy5sjd0fca7mtx2lwe6gbu9ori";

// The invariant culture's lower case: device identifiers are ASCII.
std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::string& DeviceInfo::deviceId() {
    static std::string id;
    return id;
}

// Read again at each call, but a changed salt does not alter an id already in memory or in the
// store.
std::string DeviceInfo::DeviceIdHashSalt() {
    const char* setting = std::getenv(std::string(DeviceIdHashSaltVariable).c_str());
    if (setting != nullptr && *setting != '\0') {
        return setting;
    }
    return std::string(kDefaultDeviceIdHashSalt);
}

std::string DeviceInfo::UUID() {
    return Engine::SystemInfo::deviceUniqueIdentifier();
}

Sdk::Java::JavaString DeviceInfo::OperationSystemVersion() {
    return ThreadDispatcher::CheckThreadAttach([] {
        return Sdk::Java::VirtualMachine::FindClass("android.os.Build$VERSION")
            .GetStatic<Sdk::Java::JavaString>("RELEASE");
    });
}

void DeviceInfo::RequestDeviceId(Engine::Action<std::string> callback) {
    std::string& id = deviceId();
    if (id.empty()) {
        id = StorageUtility::Instance().Load(DeviceIdKey);
    }
    if (id.empty()) {
        // Lower case comes first, so "AB12" and "ab12" give the same id.
        id = HashUtilities::Sha1Hash(ToLower(UUID()), DeviceIdHashSalt());
        StorageUtility::Instance().Save(DeviceIdKey, id);
    }
    callback(id);
}

Engine::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int32_t) {
    try {
        // Called only to fill deviceId(), which the next line reads.
        RequestDeviceId({});
        return Engine::Task<std::string>::FromResult(deviceId());
    } catch (...) {
        return Engine::Task<std::string>::FromException(std::current_exception());
    }
}

// The stored id stays, so the next request loads it instead of hashing again.
void DeviceInfo::ResetDeviceId() {
    deviceId().clear();
}

}  // namespace Modules::General

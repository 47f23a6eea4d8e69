/*
 * Signs the player in through static methods of a Java class and keeps the name and id that come
 * back. Authenticate wraps the caller's callback in a Java proxy; when the answer arrives,
 * OnAuthenticated reads the player's JSON, stores the profile and only then calls the caller. The
 * sign-in state itself is not kept here but asked of Java each time. The dummy user makes no Java
 * call and answers every request with failure.
 */
#include "host/gpgs/LocalUserGpgs.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

// The class handle, made when the class is first used and kept for the process.
const Sdk::Java::JavaClass& JavaClass() {
    static const Sdk::Java::JavaClass javaClass =
        Sdk::Java::VirtualMachine::FindClass(std::string(LocalUserGpgs::kJavaClass));
    return javaClass;
}

}  // namespace

UserProfileGpgs::UserProfileGpgs(const NativeUserProfile& profile)
    : userName_(profile.displayName), id_(profile.id) {}

// Returns a copy made under the lock, because a sign-in answer may replace the name from another
// thread.
std::string UserProfileGpgs::userName() const {
    std::lock_guard lock(mutex_);
    return userName_;
}

std::string UserProfileGpgs::id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

void UserProfileGpgs::SetProfile(std::string userName, std::string id) {
    std::lock_guard lock(mutex_);
    userName_ = std::move(userName);
    id_ = std::move(id);
}

// Looks the Java class up at construction, so the lookup is not left to the first sign-in or state
// query.
LocalUserGpgs::LocalUserGpgs() {
    (void)JavaClass();
}

bool LocalUserGpgs::authenticated() const {
    return JavaClass().CallStatic<bool>("ZqLocalUserGPGSIsAuthenticated");
}

bool LocalUserGpgs::underage() const {
    return JavaClass().CallStatic<bool>("ZqLocalUserGPGSIsUnderage");
}

// The user must be owned by a shared_ptr, as GpgsManager::Make does, or shared_from_this throws.
void LocalUserGpgs::Authenticate(Engine::Action<bool> callback) {
    // The proxy keeps the player alive until the Java side has answered.
    auto proxy = ZqAndroidJavaCallback::ProxyCallback(
        Engine::Action<bool>([self = shared_from_this(), callback](bool success) {
            self->OnAuthenticated(success, callback);
        }),
        -1.0f);
    JavaClass().CallStatic("ZqLocalUserGPGSAuthenticate", {proxy});
}

void LocalUserGpgs::OnAuthenticated(bool success, const Engine::Action<bool>& callback) {
    // A failed sign-in leaves the stored name and id untouched.
    if (success) {
        const std::string json =
            JavaClass().CallStatic<Sdk::Java::JavaString>("ZqLocalUserGPGSGetCurrentPlayerJSON").value_or("");
        // A null Java string has become an empty one by now; either way there is no profile to
        // read, and the sign-in is reported without a warning.
        if (!json.empty()) {
            // A player text that does not read as a player leaves the name and id as they were; the
            // sign-in is still reported.
            try {
                if (const auto profile = ReadNativeUserProfile(ParseJson(json))) {
                    SetProfile(profile->displayName, profile->id);
                } else {
                    Engine::Log::Warning(
                        "The signed-in player's profile is empty; the player's name is unchanged.");
                }
            } catch (const Engine::Exception& e) {
                Engine::Log::Warning(std::string("The signed-in player's profile does not read: ") +
                                     e.what());
            }
        }
    }
    // Runs after the profile is stored, so the callback can already read the new name and id. It
    // gets the sign-in's own result, whatever became of the profile.
    if (callback) {
        callback(success);
    }
}

// This overload throws instead of answering, so the callback is not called; the dummy's version
// does answer.
void LocalUserGpgs::Authenticate(Engine::Action<bool, std::string>) {
    throw Engine::NotImplementedException();
}

void LocalUserGpgs::LoadFriends(Engine::Action<bool>) {
    throw Engine::NotImplementedException();
}

Social::Array<Social::IUserProfile> LocalUserGpgs::friends() const {
    throw Engine::NotImplementedException();
}

// Answers before returning, on the caller's own thread, so the caller must be ready for its
// callback to run inside this call.
void LocalUserGpgsDummy::Authenticate(Engine::Action<bool> callback) {
    if (callback) {
        callback(false);
    }
}

void LocalUserGpgsDummy::Authenticate(Engine::Action<bool, std::string> callback) {
    if (callback) {
        callback(false, "");
    }
}

void LocalUserGpgsDummy::LoadFriends(Engine::Action<bool> callback) {
    if (callback) {
        callback(false);
    }
}

}  // namespace Modules::General::GooglePlayGameServices

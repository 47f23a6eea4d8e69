#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "host/gpgs/GpgsContracts.h"
#include "host/gpgs/NativeRecords.h"

namespace Modules::General::GooglePlayGameServices {

namespace Social = Engine::SocialPlatforms;

// A play-games player: a name and an id, never a friend, always online, no picture.
class UserProfileGpgs : public virtual Social::IUserProfile {
public:
    UserProfileGpgs() = default;
    explicit UserProfileGpgs(const NativeUserProfile& profile);

    [[nodiscard]] std::string userName() const override;
    [[nodiscard]] std::string id() const override;
    [[nodiscard]] bool isFriend() const override { return false; }
    [[nodiscard]] Social::UserState state() const override { return Social::UserState::Online; }
    [[nodiscard]] Engine::Ref<Engine::Texture2D> image() const override { return {}; }

protected:
    // The signed-in player's name and id arrive on the Java thread while the game may read them.
    void SetProfile(std::string userName, std::string id);

private:
    mutable std::mutex mutex_;
    std::string userName_;
    std::string id_;
};

// The player signed in to Google Play Games, through the bridge's Java class
// "com.vellumkit.ZqSocialGPGS.ZqLocalUserGPGS", called on the calling thread.
class LocalUserGpgs final : public UserProfileGpgs,
                            public Abstraction::GooglePlayGameServices::ILocalUserGpgs,
                            public std::enable_shared_from_this<LocalUserGpgs> {
public:
    static constexpr std::string_view kJavaClass = "com.vellumkit.ZqSocialGPGS.ZqLocalUserGPGS";

    LocalUserGpgs();

    [[nodiscard]] bool authenticated() const override;
    [[nodiscard]] bool underage() const override;
    // Signs in; on success the player's name and id are read from the Java side before `callback` runs
    // (on the Java thread, also on failure).
    void Authenticate(Engine::Action<bool> callback) override;

    // Not offered by the bridge: each throws Engine::NotImplementedException.
    void Authenticate(Engine::Action<bool, std::string> callback) override;
    void LoadFriends(Engine::Action<bool> callback) override;
    [[nodiscard]] Social::Array<Social::IUserProfile> friends() const override;

private:
    void OnAuthenticated(bool success, const Engine::Action<bool>& callback);
};

// The player of a build without the play-games service: nobody, offline, never signed in.
class LocalUserGpgsDummy final : public Abstraction::GooglePlayGameServices::ILocalUserGpgs {
public:
    [[nodiscard]] std::string userName() const override { return ""; }
    [[nodiscard]] std::string id() const override { return ""; }
    [[nodiscard]] bool isFriend() const override { return false; }
    [[nodiscard]] Social::UserState state() const override { return Social::UserState::Offline; }
    [[nodiscard]] Engine::Ref<Engine::Texture2D> image() const override { return {}; }

    void Authenticate(Engine::Action<bool> callback) override;
    void Authenticate(Engine::Action<bool, std::string> callback) override;
    void LoadFriends(Engine::Action<bool> callback) override;
    [[nodiscard]] Social::Array<Social::IUserProfile> friends() const override { return std::nullopt; }
    [[nodiscard]] bool authenticated() const override { return false; }
    [[nodiscard]] bool underage() const override { return false; }
};

}  // namespace Modules::General::GooglePlayGameServices

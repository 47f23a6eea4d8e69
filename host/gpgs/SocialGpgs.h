#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/gpgs/GpgsContracts.h"
#include "host/gpgs/GpgsObjects.h"
#include "sdk/java/JavaValue.h"

namespace Modules::General::GooglePlayGameServices {

namespace Social = Engine::SocialPlatforms;
using Abstraction::GooglePlayGameServices::GooglePermission;
using Abstraction::GooglePlayGameServices::IGpgsSettings;
using Abstraction::GooglePlayGameServices::ILocalUserGpgs;

// The social platform of Google Play Games: every call goes to the bridge's Java class
// "com.vellumkit.ZqSocialGPGS.ZqSocialGPGS" on the calling thread, and every result comes back through a
// callback proxy that runs on the Java thread reporting it. Made through std::make_shared.
class SocialGpgs final : public ISocialGpgs, public std::enable_shared_from_this<SocialGpgs> {
public:
    // Only names the Java class.
    class ZqSocialGPGS {};

    // `settings` may be none; their web client id, when not empty, is sent at activation.
    SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, std::shared_ptr<IGpgsSettings> settings);

    [[nodiscard]] bool IsRequestedAuthCode() const override;
    [[nodiscard]] Abstraction::GooglePlayGameServices::LeaderboardConfiguration LeaderboardConfiguration()
        const override;
    void SetLeaderboardConfiguration(
        Abstraction::GooglePlayGameServices::LeaderboardConfiguration value) override;
    [[nodiscard]] const std::optional<std::string>& webClientId() const { return webClientId_; }

    // Makes this the engine's active social platform and initialises the Java side.
    void Activate() override;
    void SignOut() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    // "" without a Java call when there is no web client id.
    [[nodiscard]] std::string GetServerAuthCode() override;
    [[nodiscard]] bool HasPermission(GooglePermission permission) override;
    void RequestPermission(GooglePermission permission, Engine::Action<bool> callback) override;

    // Unlocks the achievement when `progress` is exactly 100; any other progress reports false at once.
    void ReportProgress(std::string achievementID, double progress, Engine::Action<bool> callback) override;
    void ReportScore(int64_t score, std::string board, Engine::Action<bool> callback) override;
    // Each achievement of the answer in order, or none for an empty or unreadable answer; without a
    // callback nothing is asked.
    void LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>> callback) override;
    void LoadAchievementDescriptions(
        Engine::Action<Social::Array<Social::IAchievementDescription>> callback) override;
    // Time scopes other than today and week load all time.
    void LoadScores(std::string leaderboardID,
                    Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType,
                    Social::TimeScope timeScope, int32_t rowCount,
                    Engine::Action<Social::Array<Social::IScore>> callback) override;
    // With the configured type, time scope and row count.
    void LoadScores(std::string leaderboardID,
                    Engine::Action<Social::Array<Social::IScore>> callback) override;
    void LoadScores(const std::shared_ptr<Social::ILeaderboard>& board,
                    Engine::Action<bool> callback) override;
    [[nodiscard]] bool GetLoading(const std::shared_ptr<Social::ILeaderboard>& board) override;
    [[nodiscard]] std::shared_ptr<Social::IAchievement> CreateAchievement() override;
    [[nodiscard]] std::shared_ptr<Social::ILeaderboard> CreateLeaderboard() override;
    [[nodiscard]] std::shared_ptr<Social::ILocalUser> localUser() const override { return localUser_; }

    // Sign-in goes through the local user; these answer at once as the no-op platform does.
    void LoadUsers(std::vector<std::string> userIDs,
                   Engine::Action<Social::Array<Social::IUserProfile>> callback) override;
    void Authenticate(const std::shared_ptr<Social::ILocalUser>& user,
                      Engine::Action<bool> callback) override;
    void Authenticate(const std::shared_ptr<Social::ILocalUser>& user,
                      Engine::Action<bool, std::string> callback) override;
    void LoadFriends(const std::shared_ptr<Social::ILocalUser>& user, Engine::Action<bool> callback) override;

private:
    // The achievements of a Java answer, bound to this platform.
    std::optional<std::vector<std::shared_ptr<AchievementGpgs>>> ReadAchievements(
        const Sdk::Java::JavaString& json);
    Social::Array<Social::IScore> ReadScores(
        const Sdk::Java::JavaString& json, const std::string& leaderboardID,
        Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType);

    std::shared_ptr<ILocalUserGpgs> localUser_;
    std::optional<std::string> webClientId_;
    mutable std::mutex mutex_;
    Abstraction::GooglePlayGameServices::LeaderboardConfiguration leaderboardConfiguration_;
};

// The social platform of a build without the play-games service: every request is answered at once
// with nothing.
class SocialGpgsDummy final : public ISocialGpgs {
public:
    [[nodiscard]] bool IsRequestedAuthCode() const override { return false; }
    [[nodiscard]] Abstraction::GooglePlayGameServices::LeaderboardConfiguration LeaderboardConfiguration()
        const override;
    void SetLeaderboardConfiguration(
        Abstraction::GooglePlayGameServices::LeaderboardConfiguration value) override;

    void Activate() override {}
    void SignOut() override {}
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    [[nodiscard]] std::string GetServerAuthCode() override { return ""; }
    [[nodiscard]] bool HasPermission(GooglePermission) override { return false; }
    void RequestPermission(GooglePermission permission, Engine::Action<bool> callback) override;
    void ReportProgress(std::string achievementID, double progress, Engine::Action<bool> callback) override;
    void ReportScore(int64_t score, std::string board, Engine::Action<bool> callback) override;
    void LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>> callback) override;
    void LoadAchievementDescriptions(
        Engine::Action<Social::Array<Social::IAchievementDescription>> callback) override;
    void LoadScores(std::string leaderboardID,
                    Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType,
                    Social::TimeScope timeScope, int32_t rowCount,
                    Engine::Action<Social::Array<Social::IScore>> callback) override;
    void LoadScores(std::string leaderboardID,
                    Engine::Action<Social::Array<Social::IScore>> callback) override;
    void LoadScores(const std::shared_ptr<Social::ILeaderboard>& board,
                    Engine::Action<bool> callback) override;
    [[nodiscard]] bool GetLoading(const std::shared_ptr<Social::ILeaderboard>&) override { return false; }
    [[nodiscard]] std::shared_ptr<Social::IAchievement> CreateAchievement() override { return nullptr; }
    [[nodiscard]] std::shared_ptr<Social::ILeaderboard> CreateLeaderboard() override { return nullptr; }
    [[nodiscard]] std::shared_ptr<Social::ILocalUser> localUser() const override { return nullptr; }
    void LoadUsers(std::vector<std::string> userIDs,
                   Engine::Action<Social::Array<Social::IUserProfile>> callback) override;
    void Authenticate(const std::shared_ptr<Social::ILocalUser>& user,
                      Engine::Action<bool> callback) override;
    void Authenticate(const std::shared_ptr<Social::ILocalUser>& user,
                      Engine::Action<bool, std::string> callback) override;
    void LoadFriends(const std::shared_ptr<Social::ILocalUser>& user, Engine::Action<bool> callback) override;

private:
    mutable std::mutex mutex_;
    Abstraction::GooglePlayGameServices::LeaderboardConfiguration leaderboardConfiguration_;
};

}  // namespace Modules::General::GooglePlayGameServices

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/social/SocialPlatform.h"

// The contracts of the framework's Google Play Games bridge: the social platform, the signed-in player,
// saved games, and the achievement, leaderboard and score objects the platform hands out.
namespace Modules::General::Abstraction::GooglePlayGameServices {

namespace Social = Engine::SocialPlatforms;

// The Google permissions the platform asks about, by the integer the Java side takes.
enum class GooglePermission : int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
// Whose scores a leaderboard load brings: the current player's own, the rows around it, or the top.
enum class LeaderboardType : int32_t { CurrentPlayer = 0, Centered = 1, Top = 2 };
// The period of a leaderboard as the Java side numbers it.
enum class LeaderboardTimeSpan : int32_t { Daily = 0, Weekly = 1, AllTime = 2 };

// How the platform's own leaderboards load: whose scores, over which period, and how many rows.
struct LeaderboardConfiguration {
    LeaderboardType leaderboardType = LeaderboardType::CurrentPlayer;
    Social::TimeScope timeScope = Social::TimeScope::Today;
    int32_t rowCount = 0;

    bool operator==(const LeaderboardConfiguration&) const = default;
};

class IGpgsSettings {
public:
    virtual ~IGpgsSettings() = default;

    [[nodiscard]] virtual bool IsGpgsEnabled() const = 0;
    [[nodiscard]] virtual std::string AppId() const = 0;
    [[nodiscard]] virtual std::string WebClientId() const = 0;
};

class ISocialGpgs : public Social::ISocialPlatform {
public:
    using ISocialPlatform::LoadScores;

    // Whether the platform asks for a server auth code (it has a web client id).
    [[nodiscard]] virtual bool IsRequestedAuthCode() const = 0;
    [[nodiscard]] virtual Abstraction::GooglePlayGameServices::LeaderboardConfiguration
    LeaderboardConfiguration() const = 0;
    virtual void SetLeaderboardConfiguration(
        Abstraction::GooglePlayGameServices::LeaderboardConfiguration value) = 0;

    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    [[nodiscard]] virtual std::string GetServerAuthCode() = 0;
    [[nodiscard]] virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, Engine::Action<bool> callback) = 0;
    virtual void LoadScores(std::string leaderboardID, LeaderboardType leaderboardType,
                            Social::TimeScope timeScope, int32_t rowCount,
                            Engine::Action<Social::Array<Social::IScore>> callback) = 0;
};

class ILocalUserGpgs : public virtual Social::ILocalUser {};

class IAchievementGpgs : public Social::IAchievement, public Social::IAchievementDescription {
public:
    // Both contracts name these; one answer serves both.
    [[nodiscard]] std::string id() const override = 0;
    void SetId(std::string value) override = 0;
    [[nodiscard]] bool hidden() const override = 0;

    [[nodiscard]] virtual bool IsIncremental() const = 0;
};

class ILeaderboardGpgs : public Social::ILeaderboard {
public:
    [[nodiscard]] virtual Abstraction::GooglePlayGameServices::LeaderboardType LeaderboardType() const = 0;
    virtual void LoadLocalUserScore(Engine::Action<bool> callback) = 0;
};

class IScoreGpgs : public Social::IScore {};

// The player's cloud save: typed values by key, kept here and sent to and loaded from the saved-game
// service as one JSON object.
class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;

    // Raised with whether a load brought a save, and whether a save was stored.
    virtual Engine::Event<bool>& OnProgressLoad() = 0;
    virtual Engine::Event<bool>& OnProgressSaved() = 0;
    [[nodiscard]] virtual bool IsAuthenticated() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Initialize() = 0;

    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) = 0;
    virtual void SetInt(const std::string& key, int32_t value, bool shouldSaveImmediately) = 0;
    virtual void SetDateTime(const std::string& key, Engine::DateTime value, bool shouldSaveImmediately) = 0;
    virtual void SetString(const std::string& key, std::optional<std::string> value,
                           bool shouldSaveImmediately) = 0;

    [[nodiscard]] virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    [[nodiscard]] virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    [[nodiscard]] virtual double GetDouble(const std::string& key, double defaultValue) = 0;
    [[nodiscard]] virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    [[nodiscard]] virtual Engine::DateTime GetDateTime(const std::string& key,
                                                       Engine::DateTime defaultValue) = 0;
    [[nodiscard]] virtual std::optional<std::string> GetString(const std::string& key,
                                                               std::optional<std::string> defaultValue) = 0;

    [[nodiscard]] virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

}  // namespace Modules::General::Abstraction::GooglePlayGameServices

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"

// The engine's contracts of a social platform (a game service with a signed-in player, achievements
// and leaderboards), which a platform's wrappers implement so that game code written against them works
// on any of them. Results arrive through callbacks, on whichever thread the platform delivers them.
namespace Engine::SocialPlatforms {

enum class UserState : int32_t { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3 };
// The period a leaderboard's scores are taken from.
enum class TimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };
enum class UserScope : int32_t { Global = 0, FriendsOnly = 1 };

// The rows of a leaderboard to load: `count` rows from rank `from` (1 is the best).
struct Range {
    int32_t from = 0;
    int32_t count = 0;

    bool operator==(const Range&) const = default;
};

// A list a platform hands back, or none (a failed or empty load, as the platform reports it).
template <class T>
using Array = std::optional<std::vector<std::shared_ptr<T>>>;

class IUserProfile {
public:
    virtual ~IUserProfile() = default;

    [[nodiscard]] virtual std::string userName() const = 0;
    [[nodiscard]] virtual std::string id() const = 0;
    [[nodiscard]] virtual bool isFriend() const = 0;
    [[nodiscard]] virtual UserState state() const = 0;
    [[nodiscard]] virtual Ref<Texture2D> image() const = 0;
};

// The player signed in on this device.
class ILocalUser : public virtual IUserProfile {
public:
    virtual void Authenticate(Action<bool> callback) = 0;
    // The callback also gets the platform's error text.
    virtual void Authenticate(Action<bool, std::string> callback) = 0;
    virtual void LoadFriends(Action<bool> callback) = 0;

    [[nodiscard]] virtual Array<IUserProfile> friends() const = 0;
    [[nodiscard]] virtual bool authenticated() const = 0;
    [[nodiscard]] virtual bool underage() const = 0;
};

// What a player sees of an achievement.
class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;

    [[nodiscard]] virtual std::string id() const = 0;
    virtual void SetId(std::string value) = 0;
    [[nodiscard]] virtual std::string title() const = 0;
    [[nodiscard]] virtual Ref<Texture2D> image() const = 0;
    [[nodiscard]] virtual std::string achievedDescription() const = 0;
    [[nodiscard]] virtual std::string unachievedDescription() const = 0;
    [[nodiscard]] virtual bool hidden() const = 0;
    [[nodiscard]] virtual int32_t points() const = 0;
};

// The player's progress on an achievement.
class IAchievement {
public:
    virtual ~IAchievement() = default;

    virtual void ReportProgress(Action<bool> callback) = 0;

    [[nodiscard]] virtual std::string id() const = 0;
    virtual void SetId(std::string value) = 0;
    [[nodiscard]] virtual double percentCompleted() const = 0;
    virtual void SetPercentCompleted(double value) = 0;
    [[nodiscard]] virtual bool completed() const = 0;
    [[nodiscard]] virtual bool hidden() const = 0;
    [[nodiscard]] virtual DateTime lastReportedDate() const = 0;
};

class IScore {
public:
    virtual ~IScore() = default;

    virtual void ReportScore(Action<bool> callback) = 0;

    [[nodiscard]] virtual std::string leaderboardID() const = 0;
    virtual void SetLeaderboardID(std::string value) = 0;
    [[nodiscard]] virtual int64_t value() const = 0;
    virtual void SetValue(int64_t value) = 0;
    [[nodiscard]] virtual DateTime date() const = 0;
    [[nodiscard]] virtual std::string formattedValue() const = 0;
    [[nodiscard]] virtual std::string userID() const = 0;
    [[nodiscard]] virtual int32_t rank() const = 0;
};

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    virtual void SetUserFilter(std::vector<std::string> userIDs) = 0;
    virtual void LoadScores(Action<bool> callback) = 0;

    [[nodiscard]] virtual bool loading() const = 0;
    [[nodiscard]] virtual std::string id() const = 0;
    virtual void SetId(std::string value) = 0;
    [[nodiscard]] virtual UserScope userScope() const = 0;
    virtual void SetUserScope(UserScope value) = 0;
    [[nodiscard]] virtual Range range() const = 0;
    virtual void SetRange(Range value) = 0;
    [[nodiscard]] virtual TimeScope timeScope() const = 0;
    virtual void SetTimeScope(TimeScope value) = 0;
    [[nodiscard]] virtual std::shared_ptr<IScore> localUserScore() const = 0;
    [[nodiscard]] virtual uint32_t maxRange() const = 0;
    [[nodiscard]] virtual Array<IScore> scores() const = 0;
    [[nodiscard]] virtual std::string title() const = 0;
};

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;

    [[nodiscard]] virtual std::shared_ptr<ILocalUser> localUser() const = 0;
    virtual void LoadUsers(std::vector<std::string> userIDs, Action<Array<IUserProfile>> callback) = 0;
    virtual void ReportProgress(std::string achievementID, double progress, Action<bool> callback) = 0;
    virtual void LoadAchievementDescriptions(Action<Array<IAchievementDescription>> callback) = 0;
    virtual void LoadAchievements(Action<Array<IAchievement>> callback) = 0;
    [[nodiscard]] virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(int64_t score, std::string board, Action<bool> callback) = 0;
    virtual void LoadScores(std::string leaderboardID, Action<Array<IScore>> callback) = 0;
    [[nodiscard]] virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    // The operations that the engine's own objects forward to their platform.
    virtual void Authenticate(const std::shared_ptr<ILocalUser>& user, Action<bool> callback) = 0;
    virtual void Authenticate(const std::shared_ptr<ILocalUser>& user,
                              Action<bool, std::string> callback) = 0;
    virtual void LoadFriends(const std::shared_ptr<ILocalUser>& user, Action<bool> callback) = 0;
    virtual void LoadScores(const std::shared_ptr<ILeaderboard>& board, Action<bool> callback) = 0;
    [[nodiscard]] virtual bool GetLoading(const std::shared_ptr<ILeaderboard>& board) = 0;
};

// The platform that game code reaches through the engine: none until one makes itself active.
class Social {
public:
    [[nodiscard]] static std::shared_ptr<ISocialPlatform> Active();
    static void SetActive(std::shared_ptr<ISocialPlatform> platform);
};

}  // namespace Engine::SocialPlatforms

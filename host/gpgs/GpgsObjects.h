/*
 * Declares the achievement, score and leaderboard objects built on the bridge's contracts.
 * Achievements and scores are plain values copied from a native record, without locking, and they
 * report back through the platform they hold. A leaderboard starts with no rows and fills itself
 * through that same platform, so its id has to be set before a load. Because the answers arrive on
 * another thread, its changing state sits behind a mutex or in atomics.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/gpgs/GpgsContracts.h"
#include "host/gpgs/NativeRecords.h"

// The achievement, score and leaderboard objects that the play-games platform hands out and reads back.
namespace Modules::General::GooglePlayGameServices {

namespace Social = Engine::SocialPlatforms;
using Abstraction::GooglePlayGameServices::ISocialGpgs;

// Serves as both the achievement and its description. completed() and hidden() follow the native
// state, not the percentage, so SetPercentCompleted changes what ReportProgress sends but not what
// those two answer.
class AchievementGpgs final : public Abstraction::GooglePlayGameServices::IAchievementGpgs {
public:
    // An empty achievement bound to the platform; the caller sets its id and percentage.
    explicit AchievementGpgs(std::shared_ptr<ISocialGpgs> socialGpgsImplementor);
    // Copies the record's values once; later progress on the service side does not show in this
    // object.
    AchievementGpgs(const NativeAchievement& achievement, std::shared_ptr<ISocialGpgs> socialGpgsImplementor);

    // Only a standard achievement reports (an incremental one throws Engine::NotImplementedException);
    // the platform unlocks it at exactly 100 percent.
    void ReportProgress(Engine::Action<bool> callback) override;

    [[nodiscard]] std::string id() const override { return id_; }
    void SetId(std::string value) override { id_ = std::move(value); }
    [[nodiscard]] double percentCompleted() const override { return percentCompleted_; }
    void SetPercentCompleted(double value) override { percentCompleted_ = value; }
    [[nodiscard]] bool completed() const override { return state == AchievementState::Unlocked; }
    [[nodiscard]] bool hidden() const override { return state == AchievementState::Hidden; }
    [[nodiscard]] Engine::DateTime lastReportedDate() const override { return lastReportedDate_; }
    [[nodiscard]] std::string title() const override { return title_; }
    // Gives an empty reference for every achievement, so callers must be ready for one without a
    // picture.
    [[nodiscard]] Engine::Ref<Engine::Texture2D> image() const override { return {}; }
    [[nodiscard]] std::string achievedDescription() const override { return achievedDescription_; }
    [[nodiscard]] std::string unachievedDescription() const override { return unachievedDescription_; }
    [[nodiscard]] int32_t points() const override { return points_; }
    [[nodiscard]] bool IsIncremental() const override { return type == AchievementType::Incremental; }

    AchievementState state = AchievementState::Unlocked;
    // Decides both IsIncremental and whether ReportProgress is allowed.
    AchievementType type = AchievementType::Standart;
    int32_t currentSteps = 0;
    int32_t totalSteps = 0;
    // May be null; ReportProgress then logs an error and answers false.
    std::shared_ptr<ISocialGpgs> socialGpgs;

private:
    std::string id_;
    std::string title_;
    double percentCompleted_ = 0.0;
    Engine::DateTime lastReportedDate_;
    std::string achievedDescription_;
    std::string unachievedDescription_;
    int32_t points_ = 0;
};

// One row of a leaderboard. The board id and the value can be changed before reporting, but the
// date, formatted text, user id and rank stay as the native record gave them, so formattedValue()
// does not follow SetValue.
class ScoreGpgs final : public Abstraction::GooglePlayGameServices::IScoreGpgs {
public:
    ScoreGpgs(std::string leaderboardId, const NativeScore& score,
              std::shared_ptr<ISocialGpgs> socialGpgsImplementor);

    // Sends the value and board id as they are at the time of the call. Without a platform it logs
    // an error and answers false.
    void ReportScore(Engine::Action<bool> callback) override;

    [[nodiscard]] std::string leaderboardID() const override { return leaderboardID_; }
    void SetLeaderboardID(std::string value) override { leaderboardID_ = std::move(value); }
    [[nodiscard]] int64_t value() const override { return value_; }
    void SetValue(int64_t value) override { value_ = value; }
    [[nodiscard]] Engine::DateTime date() const override { return date_; }
    [[nodiscard]] std::string formattedValue() const override { return formattedValue_; }
    [[nodiscard]] std::string userID() const override { return userID_; }
    [[nodiscard]] int32_t rank() const override { return rank_; }

    std::shared_ptr<ISocialGpgs> socialGpgs;

private:
    std::string leaderboardID_;
    int64_t value_ = 0;
    Engine::DateTime date_;
    std::string formattedValue_;
    std::string userID_;
    int32_t rank_ = 0;
};

// A leaderboard whose scores, and the current player's own score, are loaded through the platform. The
// loads report on the Java thread, which is where `scores`, `localUserScore` and `loading` change.
class LeaderboardGpgs final : public Abstraction::GooglePlayGameServices::ILeaderboardGpgs,
                              public std::enable_shared_from_this<LeaderboardGpgs> {
public:
    // The title and the maximum range have no setter, so title() and maxRange() return these
    // defaults for every board. The range is not passed on by the loads.
    static constexpr const char* DefaultTitle = "Default";
    static constexpr uint32_t DefaultMaxRange = 25;
    static constexpr Abstraction::GooglePlayGameServices::LeaderboardType DefaultLeaderboardType =
        Abstraction::GooglePlayGameServices::LeaderboardType::CurrentPlayer;
    static constexpr Social::TimeScope DefaultTimeScope = Social::TimeScope::AllTime;

    // Takes the default type and time scope: the current player's scores over all time.
    explicit LeaderboardGpgs(std::shared_ptr<ISocialGpgs> socialGpgsImplementor);
    LeaderboardGpgs(Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType,
                    Social::TimeScope scope, std::shared_ptr<ISocialGpgs> socialGpgsImplementor);

    // Loads the board's scores; a board of other players' scores then also loads the current player's.
    // Reports true once everything arrived, false for an empty answer or without a platform.
    void LoadScores(Engine::Action<bool> callback) override;
    // Works alone or as the second step of LoadScores. It asks for the current player's rows
    // whatever the board's own type, with the board's id and time scope, and reports true only if
    // a row came.
    void LoadLocalUserScore(Engine::Action<bool> callback) override;

    // Stays true across both steps of LoadScores, so it does not drop between the board's rows and
    // the player's own score.
    [[nodiscard]] bool loading() const override { return loading_.load(); }
    [[nodiscard]] std::string id() const override;
    void SetId(std::string value) override;
    // Atomic because a caller may set it while the answer to a first load is starting the second.
    // Each request reads it afresh, so a change between the two applies to the second only.
    [[nodiscard]] Social::TimeScope timeScope() const override { return timeScope_.load(); }
    void SetTimeScope(Social::TimeScope value) override { timeScope_.store(value); }
    [[nodiscard]] std::shared_ptr<Social::IScore> localUserScore() const override;
    [[nodiscard]] uint32_t maxRange() const override { return maxRange_; }
    // Copies the handle under the lock. A later load puts a new array in its place rather than
    // editing the old one, so a caller can go on reading the array it got.
    [[nodiscard]] Social::Array<Social::IScore> scores() const override;
    [[nodiscard]] std::string title() const override { return title_; }
    [[nodiscard]] Abstraction::GooglePlayGameServices::LeaderboardType LeaderboardType() const override {
        return leaderboardType_;
    }

    // Not offered by the platform: each throws Engine::NotImplementedException.
    [[nodiscard]] Social::UserScope userScope() const override;
    void SetUserScope(Social::UserScope value) override;
    [[nodiscard]] Social::Range range() const override;
    void SetRange(Social::Range value) override;
    void SetUserFilter(std::vector<std::string> userIDs) override;

    std::shared_ptr<ISocialGpgs> socialGpgs;

private:
    // Stores the rows, then either ends the load or starts the one for the player's own score.
    void OnScoresLoaded(const Social::Array<Social::IScore>& loaded, const Engine::Action<bool>& callback);
    // Ends a load: it clears the loading flag, keeps the first row and answers the caller.
    void OnLocalUserScoreLoaded(const Social::Array<Social::IScore>& loaded,
                                const Engine::Action<bool>& callback);

    // Guards id_, scores_ and localUserScore_. It is not held while the platform or a callback is
    // called, since either may come back into the getters.
    mutable std::mutex mutex_;
    std::string id_;
    std::string title_ = DefaultTitle;
    uint32_t maxRange_ = DefaultMaxRange;
    std::atomic<Social::TimeScope> timeScope_ = DefaultTimeScope;
    // Fixed at construction, so it is read without the lock on whichever thread the answer
    // arrives.
    Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType_ = DefaultLeaderboardType;
    std::atomic<bool> loading_ = false;
    Social::Array<Social::IScore> scores_;
    std::shared_ptr<Social::IScore> localUserScore_;
};

}  // namespace Modules::General::GooglePlayGameServices

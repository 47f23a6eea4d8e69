/*
 * Fills achievements and scores from native records and sends reports and loads through the social
 * platform each object holds. Reporting passes the object's current values straight on. Loading a
 * leaderboard is asynchronous: LoadScores marks the board as loading, OnScoresLoaded stores the
 * rows, and a board that is not the current player's own then goes on to LoadLocalUserScore before
 * the caller hears the result. An object without a platform logs an error and answers false.
 */
#include "host/gpgs/GpgsObjects.h"

#include "engine/core/Exceptions.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

using Abstraction::GooglePlayGameServices::LeaderboardType;

// The share of an achievement done, in percent, as the Android side reports it.
double PercentCompleted(const NativeAchievement& achievement) {
    // The cast comes before the division to keep the fraction: 3 of 4 steps gives 0.75 and so 75
    // percent, where integer division would give 0. A step total of zero or less counts as 0
    // percent, which also avoids dividing by zero. Other types have no partial progress, only 0 or
    // 100.
    if (achievement.type == AchievementType::Incremental) {
        return achievement.totalSteps <= 0
                   ? 0.0
                   : static_cast<double>(achievement.currentSteps) / achievement.totalSteps * 100.0;
    }
    return achievement.state == AchievementState::Unlocked ? 100.0 : 0.0;
}

// An empty callback is allowed and skipped, so callers need not test for one.
void Answer(const Engine::Action<bool>& callback, bool result) {
    if (callback) {
        callback(result);
    }
}

}  // namespace

AchievementGpgs::AchievementGpgs(std::shared_ptr<ISocialGpgs> socialGpgsImplementor)
    : socialGpgs(std::move(socialGpgsImplementor)) {}

// Both descriptions are filled from the same native text, so the two getters return equal strings.
AchievementGpgs::AchievementGpgs(const NativeAchievement& achievement,
                                 std::shared_ptr<ISocialGpgs> socialGpgsImplementor)
    : state(achievement.state),
      type(achievement.type),
      currentSteps(achievement.currentSteps),
      totalSteps(achievement.totalSteps),
      socialGpgs(std::move(socialGpgsImplementor)),
      id_(achievement.id),
      title_(achievement.name),
      percentCompleted_(PercentCompleted(achievement)),
      lastReportedDate_(achievement.LastReportedDate()),
      achievedDescription_(achievement.description),
      unachievedDescription_(achievement.description),
      // The points are a 32-bit number in the contract; a larger value keeps its low 32 bits.
      points_(static_cast<int32_t>(achievement.xpValue)) {}

void AchievementGpgs::ReportProgress(Engine::Action<bool> callback) {
    // This check comes first, so for another type the exception takes the place of an answer and
    // the callback is not called, with or without a platform.
    if (type != AchievementType::Standart) {
        throw Engine::NotImplementedException();
    }
    if (socialGpgs) {
        socialGpgs->ReportProgress(id_, percentCompleted_, std::move(callback));
        return;
    }
    CustomDebug::LogError("Can't report progress for achievement!");
    Answer(callback, false);
}

ScoreGpgs::ScoreGpgs(std::string leaderboardId, const NativeScore& score,
                     std::shared_ptr<ISocialGpgs> socialGpgsImplementor)
    : socialGpgs(std::move(socialGpgsImplementor)),
      leaderboardID_(std::move(leaderboardId)),
      value_(score.score),
      date_(score.Date()),
      formattedValue_(score.displayScore),
      userID_(score.playerId),
      // The rank is a 32-bit number in the contract; a larger value keeps its low 32 bits.
      rank_(static_cast<int32_t>(score.rank)) {}

void ScoreGpgs::ReportScore(Engine::Action<bool> callback) {
    if (socialGpgs) {
        socialGpgs->ReportScore(value_, leaderboardID_, std::move(callback));
        return;
    }
    CustomDebug::LogError("Can't report score!!!");
    Answer(callback, false);
}

LeaderboardGpgs::LeaderboardGpgs(std::shared_ptr<ISocialGpgs> socialGpgsImplementor)
    : socialGpgs(std::move(socialGpgsImplementor)) {}

LeaderboardGpgs::LeaderboardGpgs(Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType,
                                 Social::TimeScope scope, std::shared_ptr<ISocialGpgs> socialGpgsImplementor)
    : socialGpgs(std::move(socialGpgsImplementor)), timeScope_(scope), leaderboardType_(leaderboardType) {}

void LeaderboardGpgs::LoadScores(Engine::Action<bool> callback) {
    if (!socialGpgs) {
        CustomDebug::LogError("Error: can't load scores!");
        Answer(callback, false);
        return;
    }
    // Set before the request goes out, because the answer may come on another thread before
    // LoadScores returns; setting it afterwards could overwrite the false that the answer stored.
    loading_ = true;
    // The lambda owns the board, so a caller may let go of it while the load runs. This needs a
    // board held by a shared_ptr; shared_from_this throws std::bad_weak_ptr for one that is not.
    socialGpgs->LoadScores(
        id(), leaderboardType_, timeScope(), -1,
        Engine::Action<Social::Array<Social::IScore>>(
            [self = shared_from_this(), callback](const Social::Array<Social::IScore>& loaded) {
                self->OnScoresLoaded(loaded, callback);
            }));
}

void LeaderboardGpgs::OnScoresLoaded(const Social::Array<Social::IScore>& loaded,
                                     const Engine::Action<bool>& callback) {
    // A null array and an empty one are treated alike: the scores of an earlier load stay in place
    // and the player's own score is not asked for.
    if (!loaded || loaded->empty()) {
        loading_ = false;
        Answer(callback, false);
        return;
    }
    {
        // The lock must end with this block: LoadLocalUserScore calls id(), which takes the same
        // non-recursive mutex, and the callback may call the getters.
        std::lock_guard lock(mutex_);
        scores_ = loaded;
    }
    // The board stays marked as loading through the second request, and the caller's answer
    // becomes that of the second request. A Top board that gets 25 rows but no row for the player
    // keeps the 25 rows and answers false. A CurrentPlayer board already has the player's rows, so
    // it ends here and leaves localUserScore as it was.
    if (leaderboardType_ != LeaderboardType::CurrentPlayer) {
        LoadLocalUserScore(callback);
        return;
    }
    loading_ = false;
    Answer(callback, true);
}

void LeaderboardGpgs::LoadLocalUserScore(Engine::Action<bool> callback) {
    if (!socialGpgs) {
        CustomDebug::LogError("Error: can't load local user scores!");
        Answer(callback, false);
        return;
    }
    loading_ = true;
    socialGpgs->LoadScores(
        id(), LeaderboardType::CurrentPlayer, timeScope(), -1,
        Engine::Action<Social::Array<Social::IScore>>(
            [self = shared_from_this(), callback](const Social::Array<Social::IScore>& loaded) {
                self->OnLocalUserScoreLoaded(loaded, callback);
            }));
}

void LeaderboardGpgs::OnLocalUserScoreLoaded(const Social::Array<Social::IScore>& loaded,
                                             const Engine::Action<bool>& callback) {
    // Cleared before the callback runs, so the callback sees a finished board and can start
    // another load.
    loading_ = false;
    const bool found = loaded && !loaded->empty();
    if (found) {
        std::lock_guard lock(mutex_);
        // Only the first row is kept. An empty answer leaves the score of an earlier load in
        // place.
        localUserScore_ = loaded->front();
    }
    Answer(callback, found);
}

std::string LeaderboardGpgs::id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

void LeaderboardGpgs::SetId(std::string value) {
    std::lock_guard lock(mutex_);
    id_ = std::move(value);
}

std::shared_ptr<Social::IScore> LeaderboardGpgs::localUserScore() const {
    std::lock_guard lock(mutex_);
    return localUserScore_;
}

Social::Array<Social::IScore> LeaderboardGpgs::scores() const {
    std::lock_guard lock(mutex_);
    return scores_;
}

Social::UserScope LeaderboardGpgs::userScope() const {
    throw Engine::NotImplementedException();
}

void LeaderboardGpgs::SetUserScope(Social::UserScope) {
    throw Engine::NotImplementedException();
}

Social::Range LeaderboardGpgs::range() const {
    throw Engine::NotImplementedException();
}

void LeaderboardGpgs::SetRange(Social::Range) {
    throw Engine::NotImplementedException();
}

void LeaderboardGpgs::SetUserFilter(std::vector<std::string>) {
    throw Engine::NotImplementedException();
}

}  // namespace Modules::General::GooglePlayGameServices

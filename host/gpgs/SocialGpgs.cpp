/*
 * Forwards achievement, score, permission and sign-out requests to static methods of a Java class
 * and turns the JSON text that comes back into objects bound to the platform. A load wraps its
 * callback in a lambda that owns a shared pointer to the platform, passes it to Java as a proxy,
 * and parses the answer when that proxy runs. Requests with no Java call behind them, such as
 * loading users or friends, answer on the calling thread before they return. The leaderboard
 * configuration is the one member that changes after construction, so a mutex guards it. The
 * second platform makes no Java calls and answers its callbacks with false or nullopt.
 */
#include "host/gpgs/SocialGpgs.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/android/ZqAndroidJavaSingletone.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::GooglePlayGameServices {
namespace {

using Abstraction::GooglePlayGameServices::LeaderboardConfiguration;
using Abstraction::GooglePlayGameServices::LeaderboardTimeSpan;
using Abstraction::GooglePlayGameServices::LeaderboardType;
using Sdk::Java::JavaString;
using Java = ZqAndroidJavaSingletone<SocialGpgs::ZqSocialGPGS>;

// Every proxy of the platform runs its delegate at once on the Java thread.
constexpr float kOnJavaThread = -1.0f;

// The answer type is deduced from the Action, which a bare lambda would not allow. That is why the
// loaders below spell out Engine::Action<JavaString> around theirs.
template <class... A>
auto Proxy(Engine::Action<A...> callback) {
    return ZqAndroidJavaCallback::ProxyCallback(std::move(callback), kOnJavaThread);
}

// Runs the callback before the request returns, so a caller must be ready for it while still
// inside its own call.
void Answer(const Engine::Action<bool>& callback, bool result) {
    if (callback) {
        callback(result);
    }
}

// Passes nullopt rather than an empty list, so the receiver has to test the optional before it
// iterates.
template <class T>
void AnswerNone(const Engine::Action<Social::Array<T>>& callback) {
    if (callback) {
        callback(std::nullopt);
    }
}

// The Java side's period: today and week as they are, anything else all time.
LeaderboardTimeSpan TimeSpanOf(Social::TimeScope scope) {
    const auto value = static_cast<int32_t>(scope);
    // The cast relies on both enums giving today and week the same numbers, 0 and 1; renumbering
    // either one would silently load another period. A scope of 2 becomes AllTime.
    return value == 0 || value == 1 ? static_cast<LeaderboardTimeSpan>(value) : LeaderboardTimeSpan::AllTime;
}

// A vector of shared_ptr<From> does not convert to a vector of shared_ptr<To>, so a new vector is
// built by converting each pointer. The objects are not copied, and both lists share their
// ownership. A missing list stays missing instead of turning into an empty one.
template <class To, class From>
Social::Array<To> Upcast(const std::optional<std::vector<std::shared_ptr<From>>>& list) {
    if (!list) {
        return std::nullopt;
    }
    return std::vector<std::shared_ptr<To>>(list->begin(), list->end());
}

}  // namespace

SocialGpgs::SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, std::shared_ptr<IGpgsSettings> settings)
    : localUser_(std::move(localUser)) {
    // The settings are read once and not kept, so a later change to them has no effect here. With
    // no settings or an empty id, webClientId_ stays nullopt.
    if (settings) {
        std::string id = settings->WebClientId();
        if (!id.empty()) {
            webClientId_ = std::move(id);
        }
    }
}

// webClientId_ is written only in the constructor, so it is read here without the mutex.
bool SocialGpgs::IsRequestedAuthCode() const {
    return webClientId_.has_value() && !webClientId_->empty();
}

// Returns a copy made under the lock, so type, time scope and row count belong to the same
// setting. Callers take one copy and read its fields instead of calling again for each.
LeaderboardConfiguration SocialGpgs::LeaderboardConfiguration() const {
    std::lock_guard lock(mutex_);
    return leaderboardConfiguration_;
}

void SocialGpgs::SetLeaderboardConfiguration(
    Abstraction::GooglePlayGameServices::LeaderboardConfiguration value) {
    // Replaces the configuration as a whole. A load already sent to Java keeps the values it was
    // sent with.
    std::lock_guard lock(mutex_);
    leaderboardConfiguration_ = value;
}

void SocialGpgs::Activate() {
    CustomDebug::Log("Activate social for Android");
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the object, so
    // activation cannot move into the constructor. The platform is made active before the Java
    // initialisation is started.
    Social::Social::SetActive(shared_from_this());
    Java::CallStatic("ZqSocialGPGSInit", {JavaString(webClientId_)});
}

void SocialGpgs::SignOut() {
    Java::CallStatic("ZqSocialGPGSSignOut");
}

void SocialGpgs::ShowAchievementsUI() {
    Java::CallStatic("ZqSocialGPGSShowAchievementsUI");
}

void SocialGpgs::ShowLeaderboardUI() {
    Java::CallStatic("ZqSocialGPGSShowLeaderboardUI");
}

std::string SocialGpgs::GetServerAuthCode() {
    if (!IsRequestedAuthCode()) {
        return "";
    }
    // A null code from Java also becomes "", so a caller cannot tell it from a missing web client
    // id.
    return Java::CallStatic<JavaString>("ZqSocialGPGSGetServerAuthCode").value_or("");
}

bool SocialGpgs::HasPermission(GooglePermission permission) {
    // The permission crosses as its number, so the enum values must agree with the ones the Java
    // side expects.
    return Java::CallStatic<bool>("ZqSocialGPGSHasPermission", {static_cast<int32_t>(permission)});
}

void SocialGpgs::RequestPermission(GooglePermission permission, Engine::Action<bool> callback) {
    // Sent with or without a callback, unlike the loads, because the request has an effect of its
    // own. The same holds for unlocking an achievement and submitting a score.
    Java::CallStatic("ZqSocialGPGSRequestPermission",
                     {static_cast<int32_t>(permission), Proxy(std::move(callback))});
}

void SocialGpgs::ReportProgress(std::string achievementID, double progress, Engine::Action<bool> callback) {
    // Only whole unlocks reach the Java side; partial progress is not reported there.
    if (progress == 100.0) {
        Java::CallStatic("ZqSocialGPGSUnlockAchievement",
                         {std::move(achievementID), Proxy(std::move(callback))});
        return;
    }
    // The comparison with 100.0 is exact, so 99.9 ends here and the callback hears false before
    // the method returns.
    Answer(callback, false);
}

void SocialGpgs::ReportScore(int64_t score, std::string board, Engine::Action<bool> callback) {
    Java::CallStatic("ZqSocialGPGSSubmitScore", {score, std::move(board), Proxy(std::move(callback))});
}

// Gives nullopt for a missing or empty text, a JSON null, a text that does not read, and an array
// without a usable item. A list that is returned therefore holds at least one achievement.
std::optional<std::vector<std::shared_ptr<AchievementGpgs>>> SocialGpgs::ReadAchievements(
    const JavaString& json) {
    if (!json || json->empty()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<AchievementGpgs>> achievements;
    try {
        const Engine::Json list = ParseJson(*json);
        if (list.is_null()) {
            return std::nullopt;
        }
        if (!list.is_array()) {
            // Thrown inside the try so that a wrong JSON type takes the same way out as a parse
            // error: one warning and nullopt.
            throw Engine::FormatException(std::string("The achievements are a JSON array, not ") +
                                          list.type_name() + ".");
        }
        for (const Engine::Json& item : list) {
            // An item that reads as nothing is skipped without ending the loop: three items with
            // an unreadable second one give two achievements, in their original order.
            if (const auto achievement = ReadNativeAchievement(item)) {
                achievements.push_back(std::make_shared<AchievementGpgs>(*achievement, shared_from_this()));
            }
        }
    } catch (const Engine::Exception& e) {
        // Reported like an answer without achievements, so that the caller always hears back.
        Engine::Log::Warning(std::string("The play-games achievements do not read: ") + e.what());
        // Drops what was collected so far: if the third item throws, the first two are not
        // delivered either.
        return std::nullopt;
    }
    if (achievements.empty()) {
        return std::nullopt;
    }
    return achievements;
}

void SocialGpgs::LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>> callback) {
    if (!callback) {
        return;
    }
    // The answer may arrive after this call has returned, so the lambda owns the platform through
    // self. ReadAchievements needs a live, shared object to bind the achievements to.
    Java::CallStatic(
        "ZqSocialGPGSLoadAchievements",
        {Proxy(Engine::Action<JavaString>([self = shared_from_this(), callback](const JavaString& json) {
            callback(Upcast<Social::IAchievement>(self->ReadAchievements(json)));
        }))});
}

void SocialGpgs::LoadAchievementDescriptions(
    Engine::Action<Social::Array<Social::IAchievementDescription>> callback) {
    if (!callback) {
        return;
    }
    // Asks the same Java method as LoadAchievements, since one AchievementGpgs serves as both
    // achievement and description; only the upcast differs. Calling both loads sends two requests.
    Java::CallStatic(
        "ZqSocialGPGSLoadAchievements",
        {Proxy(Engine::Action<JavaString>([self = shared_from_this(), callback](const JavaString& json) {
            callback(Upcast<Social::IAchievementDescription>(self->ReadAchievements(json)));
        }))});
}

// Differs from ReadAchievements in what nullopt means: here it stands only for a missing or empty
// text. A text that does not read, or one without scores, gives an empty list.
Social::Array<Social::IScore> SocialGpgs::ReadScores(const JavaString& json, const std::string& leaderboardID,
                                                     LeaderboardType leaderboardType) {
    if (!json || json->empty()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Social::IScore>> scores;
    const auto add = [&](const Engine::Json& item) {
        // Each score takes its leaderboard id from the request, not from the parsed item.
        if (const auto score = ReadNativeScore(item)) {
            scores.push_back(std::make_shared<ScoreGpgs>(leaderboardID, *score, shared_from_this()));
        }
    };
    try {
        const Engine::Json answer = ParseJson(*json);
        if (leaderboardType == LeaderboardType::CurrentPlayer) {
            // One score, or none when the answer reads as nothing.
            add(answer);
        } else if (answer.is_array()) {
            for (const Engine::Json& item : answer) {
                add(item);
            }
        } else if (!answer.is_null()) {
            // A JSON null never gets here and counts as no scores, without a warning. An object or
            // a number does, and ends in the catch below.
            throw Engine::FormatException(std::string("The scores are a JSON array, not ") +
                                          answer.type_name() + ".");
        }
    } catch (const Engine::Exception& e) {
        // Reported like an empty answer, so that the caller always hears back.
        Engine::Log::Warning(std::string("The play-games scores do not read: ") + e.what());
        // Scores added before the failure are removed, so the caller gets the whole answer or an
        // empty list, not a part of it.
        scores.clear();
    }
    return scores;
}

void SocialGpgs::LoadScores(std::string leaderboardID, LeaderboardType leaderboardType,
                            Social::TimeScope timeScope, int32_t rowCount,
                            Engine::Action<Social::Array<Social::IScore>> callback) {
    if (!callback) {
        return;
    }
    // Built before the Java call because that call moves leaderboardID away. Braced arguments are
    // evaluated from left to right, so a lambda written in the last place would copy a string
    // already moved from.
    auto handler = [self = shared_from_this(), callback, leaderboardID,
                    leaderboardType](const JavaString& json) {
        callback(self->ReadScores(json, leaderboardID, leaderboardType));
    };
    Java::CallStatic("ZqSocialGPGSLoadScores",
                     {std::move(leaderboardID), static_cast<int32_t>(leaderboardType),
                      static_cast<int32_t>(TimeSpanOf(timeScope)), rowCount,
                      Proxy(Engine::Action<JavaString>(std::move(handler)))});
}

void SocialGpgs::LoadScores(std::string leaderboardID,
                            Engine::Action<Social::Array<Social::IScore>> callback) {
    // One copy serves all three values, so a concurrent SetLeaderboardConfiguration cannot mix an
    // old type with a new row count.
    const auto configuration = LeaderboardConfiguration();
    LoadScores(std::move(leaderboardID), configuration.leaderboardType, configuration.timeScope,
               configuration.rowCount, std::move(callback));
}

void SocialGpgs::LoadScores(const std::shared_ptr<Social::ILeaderboard>& board,
                            Engine::Action<bool> callback) {
    if (!board) {
        // A null board is a caller's error and throws; the callback is not told.
        throw Engine::ArgumentNullException("board");
    }
    board->LoadScores(std::move(callback));
}

bool SocialGpgs::GetLoading(const std::shared_ptr<Social::ILeaderboard>& board) {
    if (!board) {
        throw Engine::ArgumentNullException("board");
    }
    return board->loading();
}

std::shared_ptr<Social::IAchievement> SocialGpgs::CreateAchievement() {
    return std::make_shared<AchievementGpgs>(shared_from_this());
}

std::shared_ptr<Social::ILeaderboard> SocialGpgs::CreateLeaderboard() {
    const auto configuration = LeaderboardConfiguration();
    // The board receives the configured type and time scope, but not the row count.
    return std::make_shared<LeaderboardGpgs>(configuration.leaderboardType, configuration.timeScope,
                                             shared_from_this());
}

void SocialGpgs::LoadUsers(std::vector<std::string>,
                           Engine::Action<Social::Array<Social::IUserProfile>> callback) {
    AnswerNone(callback);
}

void SocialGpgs::Authenticate(const std::shared_ptr<Social::ILocalUser>&, Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgs::Authenticate(const std::shared_ptr<Social::ILocalUser>&,
                              Engine::Action<bool, std::string> callback) {
    if (callback) {
        // Written out because Answer takes only callbacks with a single bool.
        callback(false, "");
    }
}

void SocialGpgs::LoadFriends(const std::shared_ptr<Social::ILocalUser>&, Engine::Action<bool> callback) {
    Answer(callback, false);
}

// The configuration is stored so that a value set reads back as it was, though no load of this
// class uses it.
LeaderboardConfiguration SocialGpgsDummy::LeaderboardConfiguration() const {
    std::lock_guard lock(mutex_);
    return leaderboardConfiguration_;
}

void SocialGpgsDummy::SetLeaderboardConfiguration(
    Abstraction::GooglePlayGameServices::LeaderboardConfiguration value) {
    std::lock_guard lock(mutex_);
    leaderboardConfiguration_ = value;
}

void SocialGpgsDummy::RequestPermission(GooglePermission, Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgsDummy::ReportProgress(std::string, double, Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgsDummy::ReportScore(int64_t, std::string, Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgsDummy::LoadAchievements(Engine::Action<Social::Array<Social::IAchievement>> callback) {
    AnswerNone(callback);
}

void SocialGpgsDummy::LoadAchievementDescriptions(
    Engine::Action<Social::Array<Social::IAchievementDescription>> callback) {
    AnswerNone(callback);
}

void SocialGpgsDummy::LoadScores(std::string, LeaderboardType, Social::TimeScope, int32_t,
                                 Engine::Action<Social::Array<Social::IScore>> callback) {
    AnswerNone(callback);
}

void SocialGpgsDummy::LoadScores(std::string, Engine::Action<Social::Array<Social::IScore>> callback) {
    AnswerNone(callback);
}

// The board is not looked at, so a null one answers false here where SocialGpgs throws.
void SocialGpgsDummy::LoadScores(const std::shared_ptr<Social::ILeaderboard>&,
                                 Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgsDummy::LoadUsers(std::vector<std::string>,
                                Engine::Action<Social::Array<Social::IUserProfile>> callback) {
    AnswerNone(callback);
}

void SocialGpgsDummy::Authenticate(const std::shared_ptr<Social::ILocalUser>&,
                                   Engine::Action<bool> callback) {
    Answer(callback, false);
}

void SocialGpgsDummy::Authenticate(const std::shared_ptr<Social::ILocalUser>&,
                                   Engine::Action<bool, std::string> callback) {
    if (callback) {
        callback(false, "");
    }
}

void SocialGpgsDummy::LoadFriends(const std::shared_ptr<Social::ILocalUser>&, Engine::Action<bool> callback) {
    Answer(callback, false);
}

}  // namespace Modules::General::GooglePlayGameServices

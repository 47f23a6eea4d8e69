/*
 * Plays the Java side of Play Games inside the process: Install scripts handlers for three Java
 * classes on the VirtualMachine, and those handlers answer from one shared State. A typical
 * handler unpacks its arguments, works and journals under the state's mutex, then releases it
 * before posting a result to the caller's proxy. The Script and Add methods prepare what the
 * handlers will answer, and the readers return copies of what the calls have changed. Most calls
 * succeed only while a player is signed in. Reset restores the default data and drops the journal
 * but leaves the handlers installed.
 */
#include "sdk/playgames/PlayGamesService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "sdk/java/VirtualMachine.h"

namespace Sdk::PlayGames {
namespace {

using Sdk::Java::Answer;
using Sdk::Java::IVellumkitCallback;
using Sdk::Java::JavaArguments;
using Sdk::Java::JavaString;
using Sdk::Java::JavaValue;
using Sdk::Java::VirtualMachine;
using Callback = std::shared_ptr<IVellumkitCallback>;

// This is 86,400,000 ms; Ranked uses it for the daily window and seven times it, 604,800,000 ms,
// for the weekly one.
constexpr int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
// The service hands out at most this many rows of a leaderboard at a time.
constexpr int32_t kMaxRows = 25;

// Entries stay in the order they were added; Ranked sorts a filtered copy, so loading scores does
// not disturb them.
struct Board {
    std::vector<ScoreEntry> entries;
};

// Everything the service knows; Reset puts back a fresh one.
struct Data {
    // The fields from here to failing are the scripted answers, which the handlers read but do not
    // change. The ones below them hold the session and the stored progress.
    SignInAnswer signInAnswer = SignInAnswer::Success;
    Player player;
    // Copied into granted at each successful sign-in, so a change made while signed in shows only
    // after the next one.
    std::set<Permission> permissionsOnSignIn = {Permission::Profile, Permission::DriveAppFolder,
                                                Permission::GamesLite};
    bool permissionRequestGranted = true;
    std::string serverAuthCode = "4/desktop-server-auth-code";
    std::set<Failing> failing;

    // Empty until Init is called, and also after an Init with a null id. GetServerAuthCode needs a
    // non-empty one.
    std::optional<std::string> webClientId;
    bool signedIn = false;
    std::set<Permission> granted;
    // Proxies of sign-ins answered with Later, in the order they came; FinishSignIn reports to
    // them and empties the list.
    std::vector<Callback> heldSignIns;

    std::vector<Achievement> achievements;
    std::map<std::string, Board> boards;

    // No value means there is no save, which LoadGame answers with an empty string.
    std::optional<std::string> cloudSave;
    // The save's version, and the one this device last read or wrote: a save over a newer version is
    // a conflict.
    int64_t cloudVersion = 0;
    // Both versions start at 0. A write from another device makes them 1 and 0, so saving is
    // refused; a load makes them 1 and 1, and the next save 2 and 2.
    int64_t seenVersion = 0;
    bool savedGamesInitialized = false;
    Callback onSaved;
    Callback onLoaded;
};

// The mutex sits outside Data because a std::mutex cannot be copied or moved. That lets Reset
// assign a fresh Data while the lock is held.
struct State : Data {
    std::mutex mutex;
};

// Handlers fetch the state through here on each call instead of capturing it, so they need no
// reinstalling after a Reset.
State& TheState() {
    static State state;
    return state;
}

// Handlers that change the state call this with the lock still held, so records appear in the same
// order as the changes they describe.
void Record(std::string_view call, Engine::Json args = Engine::Json::object()) {
    Sdk::Journal::Append(PlayGamesService::kJournalName, call, std::move(args));
}

// The Java side reports through the proxy later, on its own thread; a missing proxy is a Java null that
// the bridge would not call.
void Report(const Callback& proxy, JavaArguments arguments) {
    if (proxy) {
        VirtualMachine::PostCallback(proxy, std::move(arguments));
    }
}

// Returns a reference into the argument list, so it must not outlive that list. A missing argument
// and one of another type end in the same exception, since Get gives a null pointer for a type
// that does not match.
template <class T>
const T& Argument(const JavaArguments& arguments, size_t index, std::string_view method) {
    if (index < arguments.size()) {
        if (const T* value = arguments[index].Get<T>()) {
            return *value;
        }
    }
    // This is the error a Java caller meets when no method has the requested signature; the text
    // shows the arguments actually passed.
    throw Sdk::Java::JavaException(
        "java.lang.NoSuchMethodError",
        std::string(method) + " takes other arguments than (" + Sdk::Java::ToText(arguments) + ")");
}

// Returns a copy of the shared pointer, so the callback stays alive after the argument list is
// gone, as a held sign-in requires.
Callback ProxyArgument(const JavaArguments& arguments, size_t index, std::string_view method) {
    return Argument<Callback>(arguments, index, method);
}

// A null Java string becomes an empty one. For an id this means the lookup simply finds nothing,
// unless something was added under an empty id.
std::string Text(const JavaString& text) {
    return text.value_or("");
}

int64_t NowMillis() {
    return Engine::Clock::UtcNow().ToUnixTimeMilliseconds();
}

// The underage flag is left out here; it has its own call, ZqLocalUserGPGSIsUnderage.
Engine::Json PlayerJson(const Player& player) {
    return {{"id", player.id},
            {"name", player.name},
            {"displayName", player.displayName},
            {"title", player.title},
            {"iconImageUri", player.iconImageUri},
            {"hiResImageUri", player.hiResImageUri}};
}

Engine::Json AchievementJson(const Achievement& a) {
    return {{"id", a.id},
            {"name", a.name},
            {"description", a.description},
            {"xpValue", a.xpValue},
            {"state", a.state},
            {"type", a.type},
            {"lastUpdatedTimestamp", a.lastUpdatedTimestamp},
            {"currentSteps", a.currentSteps},
            {"totalSteps", a.totalSteps},
            {"revealedImageUri", a.revealedImageUri},
            {"unlockedImageUri", a.unlockedImageUri}};
}

// The rank is passed in because an entry does not know its place, which depends on the time span
// chosen. displayScore is the plain decimal number without grouping: 12500 gives "12500".
Engine::Json ScoreJson(const ScoreEntry& entry, int64_t rank) {
    return {{"score", entry.score},
            {"timestampMillis", entry.timestampMillis},
            {"displayScore", std::to_string(entry.score)},
            {"playerId", entry.playerId},
            {"rank", rank}};
}

// Reads the state without locking, so the caller must hold the mutex.
bool Fails(const State& state, Failing call) {
    return state.failing.contains(call);
}

// Ends one sign-in: the player's state changes before the report is posted, so that the bridge can
// read the player from within the report.
void EndSignIn(State& state, SignInAnswer answer, std::vector<std::pair<Callback, bool>>& reports,
               Callback proxy) {
    // The caller holds the mutex and posts the collected reports after releasing it. An answer
    // other than Success leaves signedIn as it was, so a failed attempt does not sign out a player
    // who is already in.
    const bool success = answer == SignInAnswer::Success;
    if (success) {
        state.signedIn = true;
        state.granted = state.permissionsOnSignIn;
    }
    // Indexed by the numeric value of the answer, so the names must keep the order of
    // SignInAnswer's enumerators. Both callers deal with Later themselves and do not pass it here.
    static constexpr const char* kResults[] = {"success", "failure", "cancelled", "held"};
    Record("OnSignIn", {{"result", kResults[static_cast<size_t>(answer)]}});
    reports.emplace_back(std::move(proxy), success);
}

// The current player's rank (1 is best) among entries sorted best first, or 0 without a score.
size_t RankOf(const std::vector<ScoreEntry>& sorted, const std::string& playerId) {
    // Stops at the first match, which in a list sorted best first is the player's best entry if
    // there are several. The result is one more than the index, so callers must rule out 0 before
    // subtracting one.
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].playerId == playerId) {
            return i + 1;
        }
    }
    return 0;
}

// The board's entries within the time span (0 the last day, 1 the last week, else all time), best
// first; equal scores in the order they were reached.
std::vector<ScoreEntry> Ranked(const Board& board, int32_t timeSpan) {
    // Read once, so that the entries are measured against the same moment.
    const int64_t now = NowMillis();
    // A negative window means no limit.
    const int64_t window = timeSpan == 0 ? kMillisPerDay : timeSpan == 1 ? 7 * kMillisPerDay : -1;
    std::vector<ScoreEntry> entries;
    for (const ScoreEntry& entry : board.entries) {
        // The comparison is strict: with the daily window an entry aged 86,399,999 ms stays and
        // one aged 86,400,000 ms drops out. An entry stamped in the future has a negative age and
        // stays.
        if (window < 0 || now - entry.timestampMillis < window) {
            entries.push_back(entry);
        }
    }
    // Scores 50 at time 200, 70 at 300 and 50 at 100 come out as 70, then 50 from time 100, then
    // 50 from time 200. Entries equal in both score and time keep the order in which they were
    // added, which is why the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
        return a.score != b.score ? a.score > b.score : a.timestampMillis < b.timestampMillis;
    });
    return entries;
}

// ZqSocialGPGSLoadScores: type 0 the current player's score as one object ("" without one), type 1 the
// rows around the player, type 2 the top rows.
std::string LoadScores(const State& state, const std::string& boardId, int32_t type, int32_t timeSpan,
                       int32_t rowCount) {
    const auto board = state.boards.find(boardId);
    // An unknown board gives an empty string, whereas a known board without entries gives "[]" for
    // the page types.
    if (board == state.boards.end()) {
        return "";
    }
    const std::vector<ScoreEntry> ranked = Ranked(board->second, timeSpan);
    const size_t playerRank = RankOf(ranked, state.player.id);
    if (type == 0) {
        return playerRank == 0 ? ""
                               : ScoreJson(ranked[playerRank - 1], static_cast<int64_t>(playerRank)).dump();
    }
    // A count outside 1 to 25 becomes 25 instead of failing: 0 and 30 both give 25 rows, while 10
    // stays 10.
    const size_t rows = static_cast<size_t>(rowCount < 1 || rowCount > kMaxRows ? kMaxRows : rowCount);
    size_t first = 0;
    // A player without a score in this time span gets the top rows, as for type 2.
    if (type == 1 && playerRank > 0) {
        // Half of the other rows go before the player. With 10 rows that is 4, so rank 20 starts
        // at index 15. Rank 3 has only 2 entries before it and starts at 0; comparing before
        // subtracting keeps the unsigned value from wrapping.
        const size_t before = (rows - 1) / 2;
        first = playerRank - 1 > before ? playerRank - 1 - before : 0;
        // Pulls the page back near the end of the list so that it stays full. With 22 entries and
        // 10 rows, rank 20 moves from index 15 to 12 and the page shows ranks 13 to 22. A list
        // shorter than a page starts at 0.
        first = std::min(first, ranked.size() > rows ? ranked.size() - rows : 0);
    }
    Engine::Json page = Engine::Json::array();
    // Ranks come from the position in the whole filtered list, not from the position on the page.
    for (size_t i = first; i < ranked.size() && i < first + rows; ++i) {
        page.push_back(ScoreJson(ranked[i], static_cast<int64_t>(i + 1)));
    }
    return page.dump();
}

void InstallSocial() {
    const std::string social(kSocialClass);
    VirtualMachine::Script(
        social, "ZqSocialGPGSInit", Answer::Runs([](const JavaArguments& args) {
            // Taken before the lock and before any change, so a call with wrong arguments throws
            // without touching the state.
            const JavaString webClientId = Argument<JavaString>(args, 0, "ZqSocialGPGSInit");
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            state.webClientId = webClientId;
            // A null id is journaled as JSON null, which keeps it apart from an empty string.
            Record("Init", {{"webClientId", webClientId ? Engine::Json(*webClientId) : Engine::Json()}});
            return JavaValue();
        }));
    VirtualMachine::Script(social, "ZqSocialGPGSSignOut", Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               // Only the session ends: the web client id, achievements, scores
                               // and held sign-ins stay.
                               state.signedIn = false;
                               state.granted.clear();
                               Record("SignOut");
                               return JavaValue();
                           }));
    // Both screens share one handler that merely journals whether the screen would have appeared.
    // Capturing ui by value copies a pointer to a string literal, which outlives the loop.
    for (const char* ui : {"ZqSocialGPGSShowAchievementsUI", "ZqSocialGPGSShowLeaderboardUI"}) {
        VirtualMachine::Script(social, ui, Answer::Runs([ui](const JavaArguments&) {
                                   // IsSignedIn takes the mutex itself, so this handler must not
                                   // hold it: std::mutex is not recursive.
                                   const bool signedIn = PlayGamesService::IsSignedIn();
                                   // Cuts the common prefix, so "ZqSocialGPGSShowAchievementsUI"
                                   // is journaled as "ShowAchievementsUI".
                                   Record(
                                       std::string_view(ui).substr(std::string_view("ZqSocialGPGS").size()),
                                       {{"shown", signedIn}});
                                   return JavaValue();
                               }));
    }
    VirtualMachine::Script(social, "ZqSocialGPGSGetServerAuthCode", Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               // The code needs both a signed-in player and a non-empty id from
                               // Init; otherwise the caller gets an empty string, not a null.
                               const bool available =
                                   state.signedIn && state.webClientId && !state.webClientId->empty();
                               const std::string code = available ? state.serverAuthCode : "";
                               // The journal gets the redacted form, while the caller gets the
                               // code itself.
                               Record("GetServerAuthCode", {{"code", Sdk::Journal::Redacted(code)}});
                               return JavaValue(code);
                           }));
    VirtualMachine::Script(
        social, "ZqSocialGPGSHasPermission", Answer::Runs([](const JavaArguments& args) {
            const auto permission =
                static_cast<Permission>(Argument<int32_t>(args, 0, "ZqSocialGPGSHasPermission"));
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            // Without a signed-in player the answer is false whatever was granted.
            const bool has = state.signedIn && state.granted.contains(permission);
            Record("HasPermission", {{"permission", static_cast<int32_t>(permission)}, {"result", has}});
            return JavaValue(has);
        }));
    VirtualMachine::Script(
        social, "ZqSocialGPGSRequestPermission", Answer::Runs([](const JavaArguments& args) {
            const auto permission =
                static_cast<Permission>(Argument<int32_t>(args, 0, "ZqSocialGPGSRequestPermission"));
            const Callback proxy = ProxyArgument(args, 1, "ZqSocialGPGSRequestPermission");
            bool granted = false;
            {
                State& state = TheState();
                std::lock_guard lock(state.mutex);
                // The scripted answer applies to whichever permission is asked for. A refusal does
                // not take back a permission granted earlier.
                granted = state.signedIn && state.permissionRequestGranted;
                if (granted) {
                    state.granted.insert(permission);
                }
                Record("RequestPermission",
                       {{"permission", static_cast<int32_t>(permission)}, {"granted", granted}});
            }
            // Posted after the inner scope has released the mutex, so that a callback which calls
            // the service again can take it. The other reporting handlers use the same
            // arrangement.
            Report(proxy, {granted});
            return JavaValue();
        }));
    VirtualMachine::Script(
        social, "ZqSocialGPGSUnlockAchievement", Answer::Runs([](const JavaArguments& args) {
            const std::string id = Text(Argument<JavaString>(args, 0, "ZqSocialGPGSUnlockAchievement"));
            const Callback proxy = ProxyArgument(args, 1, "ZqSocialGPGSUnlockAchievement");
            bool unlocked = false;
            {
                State& state = TheState();
                std::lock_guard lock(state.mutex);
                const auto found = std::find_if(state.achievements.begin(), state.achievements.end(),
                                                [&id](const Achievement& a) { return a.id == id; });
                // When unlocked is true, found points at an achievement; the lines below depend on
                // that before they dereference it.
                unlocked = state.signedIn && !Fails(state, Failing::UnlockAchievement) &&
                           found != state.achievements.end();
                // State 0 means unlocked. Unlocking a second time still reports success but keeps
                // the first timestamp. An achievement at 3 of 10 steps goes to 10 of 10 on its
                // first unlock.
                if (unlocked && found->state != 0) {
                    found->state = 0;
                    found->currentSteps = found->totalSteps;
                    found->lastUpdatedTimestamp = NowMillis();
                }
                Record("UnlockAchievement", {{"id", id}, {"result", unlocked}});
            }
            Report(proxy, {unlocked});
            return JavaValue();
        }));
    VirtualMachine::Script(
        social, "ZqSocialGPGSSubmitScore", Answer::Runs([](const JavaArguments& args) {
            const int64_t score = Argument<int64_t>(args, 0, "ZqSocialGPGSSubmitScore");
            const std::string boardId = Text(Argument<JavaString>(args, 1, "ZqSocialGPGSSubmitScore"));
            const Callback proxy = ProxyArgument(args, 2, "ZqSocialGPGSSubmitScore");
            bool submitted = false;
            {
                State& state = TheState();
                std::lock_guard lock(state.mutex);
                const auto board = state.boards.find(boardId);
                // The board must already exist: submitting to an unknown id fails instead of
                // creating one.
                submitted =
                    state.signedIn && !Fails(state, Failing::SubmitScore) && board != state.boards.end();
                if (submitted) {
                    auto& entries = board->second.entries;
                    const auto mine =
                        std::find_if(entries.begin(), entries.end(),
                                     [&state](const ScoreEntry& e) { return e.playerId == state.player.id; });
                    // Submitting keeps the player's best score. With 100 held, 120 replaces it and
                    // gets a new timestamp; 80 or another 100 changes nothing, so the earlier time
                    // still counts in a tie. The report is true in each of these cases.
                    if (mine == entries.end()) {
                        entries.push_back({state.player.id, score, NowMillis()});
                    } else if (score > mine->score) {
                        *mine = {state.player.id, score, NowMillis()};
                    }
                }
                Record("SubmitScore", {{"score", score}, {"leaderboard", boardId}, {"result", submitted}});
            }
            Report(proxy, {submitted});
            return JavaValue();
        }));
    VirtualMachine::Script(social, "ZqSocialGPGSLoadAchievements",
                           Answer::Runs([](const JavaArguments& args) {
                               const Callback proxy = ProxyArgument(args, 0, "ZqSocialGPGSLoadAchievements");
                               // Stays empty when the player is signed out or the call is scripted
                               // to fail. A signed-in player with no achievements gets "[]", so
                               // the two can be told apart.
                               std::string json;
                               {
                                   State& state = TheState();
                                   std::lock_guard lock(state.mutex);
                                   if (state.signedIn && !Fails(state, Failing::LoadAchievements)) {
                                       Engine::Json list = Engine::Json::array();
                                       for (const Achievement& a : state.achievements) {
                                           list.push_back(AchievementJson(a));
                                       }
                                       json = list.dump();
                                   }
                                   Record("LoadAchievements", {{"answer", json}});
                               }
                               Report(proxy, {json});
                               return JavaValue();
                           }));
    VirtualMachine::Script(social, "ZqSocialGPGSLoadScores", Answer::Runs([](const JavaArguments& args) {
                               const std::string boardId =
                                   Text(Argument<JavaString>(args, 0, "ZqSocialGPGSLoadScores"));
                               const int32_t type = Argument<int32_t>(args, 1, "ZqSocialGPGSLoadScores");
                               const int32_t timeSpan = Argument<int32_t>(args, 2, "ZqSocialGPGSLoadScores");
                               const int32_t rowCount = Argument<int32_t>(args, 3, "ZqSocialGPGSLoadScores");
                               const Callback proxy = ProxyArgument(args, 4, "ZqSocialGPGSLoadScores");
                               std::string json;
                               {
                                   State& state = TheState();
                                   std::lock_guard lock(state.mutex);
                                   if (state.signedIn && !Fails(state, Failing::LoadScores)) {
                                       // Runs under the lock because it reads the boards by
                                       // reference. Its own empty answers, for an unknown board or
                                       // for type 0 without a score, look the same to the caller
                                       // as a failed call.
                                       json = LoadScores(state, boardId, type, timeSpan, rowCount);
                                   }
                                   Record("LoadScores", {{"leaderboard", boardId},
                                                         {"type", type},
                                                         {"timeSpan", timeSpan},
                                                         {"rowCount", rowCount},
                                                         {"answer", json}});
                               }
                               Report(proxy, {json});
                               return JavaValue();
                           }));
}

void InstallLocalUser() {
    const std::string localUser(kLocalUserClass);
    // The status queries on this class are not journaled; only the authentication call is.
    VirtualMachine::Script(
        localUser, "ZqLocalUserGPGSIsAuthenticated",
        Answer::Runs([](const JavaArguments&) { return JavaValue(PlayGamesService::IsSignedIn()); }));
    VirtualMachine::Script(localUser, "ZqLocalUserGPGSIsUnderage", Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               return JavaValue(state.signedIn && state.player.underage);
                           }));
    VirtualMachine::Script(localUser, "ZqLocalUserGPGSAuthenticate",
                           Answer::Runs([](const JavaArguments& args) {
                               Callback proxy = ProxyArgument(args, 0, "ZqLocalUserGPGSAuthenticate");
                               // Collects what EndSignIn decides under the lock, so that the
                               // posting can wait until the lock is released.
                               std::vector<std::pair<Callback, bool>> reports;
                               {
                                   State& state = TheState();
                                   std::lock_guard lock(state.mutex);
                                   Record("SignIn");
                                   // With Later nothing is reported now: the proxy is kept until
                                   // FinishSignIn supplies the outcome.
                                   if (state.signInAnswer == SignInAnswer::Later) {
                                       state.heldSignIns.push_back(std::move(proxy));
                                   } else {
                                       EndSignIn(state, state.signInAnswer, reports, std::move(proxy));
                                   }
                               }
                               for (auto& [callback, success] : reports) {
                                   Report(callback, {success});
                               }
                               return JavaValue();
                           }));
    VirtualMachine::Script(localUser, "ZqLocalUserGPGSGetCurrentPlayerJSON",
                           Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               // An empty string stands for no player when signed out.
                               return JavaValue(state.signedIn ? PlayerJson(state.player).dump() : "");
                           }));
}

// Saving and loading need both a signed-in player and a prior ZqSavedGamesGPGSInit. Their results
// go to the listeners set through ZqSavedGamesGPGSSetCallbacks, not to a proxy passed with the
// call.
void InstallSavedGames() {
    const std::string saved(kSavedGamesClass);
    VirtualMachine::Script(saved, "ZqSavedGamesGPGSInit", Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               state.savedGamesInitialized = true;
                               Record("SavedGamesInit");
                               return JavaValue();
                           }));
    VirtualMachine::Script(saved, "ZqSavedGamesGPGSSetCallbacks", Answer::Runs([](const JavaArguments& args) {
                               // Both proxies are read before either is stored, so a wrong second
                               // argument leaves the old pair in place.
                               Callback onSaved = ProxyArgument(args, 0, "ZqSavedGamesGPGSSetCallbacks");
                               Callback onLoaded = ProxyArgument(args, 1, "ZqSavedGamesGPGSSetCallbacks");
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               state.onSaved = std::move(onSaved);
                               state.onLoaded = std::move(onLoaded);
                               Record("SetCallbacks");
                               return JavaValue();
                           }));
    VirtualMachine::Script(
        saved, "ZqSavedGamesGPGSSaveGameProgress", Answer::Runs([](const JavaArguments& args) {
            const JavaString json = Argument<JavaString>(args, 0, "ZqSavedGamesGPGSSaveGameProgress");
            Callback listener;
            bool savedOk = false;
            {
                State& state = TheState();
                std::lock_guard lock(state.mutex);
                // Differing versions mean the cloud copy changed since this device last read or
                // wrote it. Saving over it would lose that change, so saves are refused until a
                // successful load or a delete brings the versions level.
                const bool conflict = state.cloudVersion != state.seenVersion;
                savedOk = state.signedIn && state.savedGamesInitialized && !conflict &&
                          !Fails(state, Failing::SaveGame);
                if (savedOk) {
                    state.cloudSave = json;
                    // Raises the cloud version and marks it as seen in one step, so this device's
                    // own saves do not conflict with each other: 3 and 3 become 4 and 4.
                    state.seenVersion = ++state.cloudVersion;
                }
                // A conflict is settled by keeping the other device's copy, which this device then loads.
                Record("SaveGame", {{"json", json ? Engine::Json(*json) : Engine::Json()},
                                    {"result", savedOk},
                                    {"conflict", conflict}});
                // Copied under the lock because another call may replace the listener. It is told
                // about refused saves too, with false.
                listener = state.onSaved;
            }
            Report(listener, {savedOk});
            return JavaValue();
        }));
    VirtualMachine::Script(
        saved, "ZqSavedGamesGPGSLoadGameProgress", Answer::Runs([](const JavaArguments&) {
            Callback listener;
            std::string json;
            {
                State& state = TheState();
                std::lock_guard lock(state.mutex);
                // A load that fails leaves seenVersion alone, so a conflict is still there
                // afterwards.
                if (state.signedIn && state.savedGamesInitialized && !Fails(state, Failing::LoadGame)) {
                    json = state.cloudSave.value_or("");
                    state.seenVersion = state.cloudVersion;
                }
                Record("LoadGame", {{"answer", json}});
                listener = state.onLoaded;
            }
            Report(listener, {json});
            return JavaValue();
        }));
    VirtualMachine::Script(saved, "ZqSavedGamesGPGSDeleteGameProgress",
                           Answer::Runs([](const JavaArguments&) {
                               State& state = TheState();
                               std::lock_guard lock(state.mutex);
                               // Neither a version conflict nor a scripted failure stops a delete,
                               // and no listener is told; the outcome is only in the journal.
                               const bool deleted = state.signedIn && state.savedGamesInitialized;
                               if (deleted) {
                                   state.cloudSave.reset();
                                   // A delete counts as a new version that this device has seen,
                                   // so it can save again straight away even if there was a
                                   // conflict before.
                                   state.seenVersion = ++state.cloudVersion;
                               }
                               Record("DeleteGame", {{"result", deleted}});
                               return JavaValue();
                           }));
}

}  // namespace

// Has to run before the bridge calls these Java methods, since this is what gives them their
// answers.
void PlayGamesService::Install() {
    InstallSocial();
    InstallLocalUser();
    InstallSavedGames();
}

// Affects sign-ins that start from now on; those already held wait for FinishSignIn.
void PlayGamesService::ScriptSignIn(SignInAnswer answer) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.signInAnswer = answer;
}

// Scores belong to a player by id. After a change of id, entries submitted under the old one count
// as another player's.
void PlayGamesService::ScriptPlayer(Player player) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.player = std::move(player);
}

void PlayGamesService::ScriptPermissionsOnSignIn(std::set<Permission> permissions) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.permissionsOnSignIn = std::move(permissions);
}

void PlayGamesService::ScriptPermissionRequest(bool granted) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.permissionRequestGranted = granted;
}

void PlayGamesService::ScriptServerAuthCode(std::string code) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.serverAuthCode = std::move(code);
}

// The switch stays on until it is turned off or Reset runs, so the chosen call fails repeatedly
// and not just once.
void PlayGamesService::ScriptFailure(Failing call, bool failing) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (failing) {
        state.failing.insert(call);
    } else {
        state.failing.erase(call);
    }
}

void PlayGamesService::FinishSignIn(SignInAnswer answer) {
    // Later is not an outcome, so the held sign-ins simply stay held.
    if (answer == SignInAnswer::Later) {
        return;
    }
    std::vector<std::pair<Callback, bool>> reports;
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        // Ends the held sign-ins in the order they arrived, all with the same answer. Moving each
        // proxy out leaves empty pointers behind, which the clear below removes.
        for (Callback& proxy : state.heldSignIns) {
            EndSignIn(state, answer, reports, std::move(proxy));
        }
        state.heldSignIns.clear();
    }
    for (auto& [callback, success] : reports) {
        Report(callback, {success});
    }
}

void PlayGamesService::AddAchievement(Achievement achievement) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Ids are not checked for duplicates; unlocking finds the first achievement with the id, so a
    // second one would stay locked.
    state.achievements.push_back(std::move(achievement));
}

void PlayGamesService::AddLeaderboard(std::string id) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Adding a board that already exists keeps it and its scores.
    state.boards.try_emplace(std::move(id));
}

void PlayGamesService::AddScore(const std::string& leaderboardId, ScoreEntry entry) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Creates the board if it is missing. Unlike a submitted score, the entry is appended without
    // looking for an earlier one by the same player, so one player can hold several rows.
    state.boards[leaderboardId].entries.push_back(std::move(entry));
}

void PlayGamesService::WriteSaveFromAnotherDevice(std::optional<std::string> json) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.cloudSave = std::move(json);
    // Only the cloud version moves, which is what makes this device's next save a conflict.
    // Passing no value acts as a deletion by the other device and counts as a change as well.
    ++state.cloudVersion;
}

bool PlayGamesService::IsSignedIn() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.signedIn;
}

std::optional<std::string> PlayGamesService::CloudSave() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.cloudSave;
}

std::vector<Achievement> PlayGamesService::Achievements() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.achievements;
}

std::vector<ScoreEntry> PlayGamesService::Scores(const std::string& leaderboardId) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const auto board = state.boards.find(leaderboardId);
    // An unknown board and an empty one look alike here. The entries come in stored order, not
    // ranked.
    return board == state.boards.end() ? std::vector<ScoreEntry>{} : board->second.entries;
}

int32_t PlayGamesService::PendingSignIns() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return static_cast<int32_t>(state.heldSignIns.size());
}

std::vector<JournalRecord> PlayGamesService::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

std::vector<JournalRecord> PlayGamesService::CallsOf(std::string_view call) {
    return Sdk::Journal::CallsOf(kJournalName, call);
}

void PlayGamesService::Reset() {
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        // Assigns only the Data part, since the mutex held here cannot be assigned. Held sign-ins
        // are dropped without a report to their proxies.
        static_cast<Data&>(state) = Data();
    }
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::PlayGames

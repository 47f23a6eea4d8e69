#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/journal/Journal.h"

namespace Sdk::PlayGames {

// The Android-side classes of the framework's play-games bridge that this stand-in answers.
inline constexpr std::string_view kSocialClass = "com.vellumkit.ZqSocialGPGS.ZqSocialGPGS";
inline constexpr std::string_view kLocalUserClass = "com.vellumkit.ZqSocialGPGS.ZqLocalUserGPGS";
inline constexpr std::string_view kSavedGamesClass = "com.vellumkit.ZqSocialGPGS.ZqSavedGamesGPGS";

// The Google permissions the bridge asks about, by the integer the Java side takes.
enum class Permission : int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };

// How the next sign-ins end: signed in; failed (no account, no network); cancelled by the player in the
// sign-in screen; or held until FinishSignIn, as when the player looks at the screen for a while.
enum class SignInAnswer { Success, Failure, Cancel, Later };

// The calls a test can make fail: the Java side then answers false or an empty text, as the service
// does when it is unreachable.
enum class Failing { UnlockAchievement, SubmitScore, LoadAchievements, LoadScores, SaveGame, LoadGame };

// The signed-in player.
struct Player {
    std::string id = "g01234567890";
    std::string name = "Desktop Player";
    std::string displayName = "Desktop Player";
    std::string title = "Novice";
    std::string iconImageUri = "content://com.google.android.gms.games/images/icon";
    std::string hiResImageUri = "content://com.google.android.gms.games/images/hires";
    bool underage = false;
};

// An achievement of the game as the service keeps it; state 0 unlocked, 1 revealed, 2 hidden; type 0
// standard, 1 incremental.
struct Achievement {
    std::string id{};
    std::string name{};
    std::string description{};
    int64_t xpValue = 0;
    int32_t state = 1;
    int32_t type = 0;
    int64_t lastUpdatedTimestamp = 0;  // milliseconds since 1970-01-01 UTC
    int32_t currentSteps = 0;
    int32_t totalSteps = 0;
    std::string revealedImageUri{};
    std::string unlockedImageUri{};
};

// One player's best score on a leaderboard; higher is better.
struct ScoreEntry {
    std::string playerId{};
    int64_t score = 0;
    int64_t timestampMillis = 0;
};

// Google Play Games Services with the framework's Android-side bridge classes, as the desktop sees them:
// sign-in with its permissions, the player, achievements, leaderboards and one saved game per player.
// Install() answers the bridge's Java methods in Sdk::Java::VirtualMachine; like the service on a phone
// the methods return at once and report their results later, through the callback proxies they were
// given, on the Java thread. Every call and every report is journaled as "playgames" (the server auth
// code only redacted). Safe to use from any thread.
class PlayGamesService {
public:
    static constexpr std::string_view kJournalName = "playgames";

    // Answers every Java method of the three bridge classes from this stand-in's state. The VM forgets
    // this at its Reset, so tests install again after it.
    static void Install();

    // Scripts. Sign-ins succeed until scripted otherwise; a success grants `permissionsOnSignIn`
    // (all three by default) and makes `player` the current player.
    static void ScriptSignIn(SignInAnswer answer);
    static void ScriptPlayer(Player player);
    static void ScriptPermissionsOnSignIn(std::set<Permission> permissions);
    // Whether a permission request is granted by the player (true until scripted).
    static void ScriptPermissionRequest(bool granted);
    // What ZqSocialGPGSGetServerAuthCode answers once signed in with a web client id.
    static void ScriptServerAuthCode(std::string code);
    static void ScriptFailure(Failing call, bool failing = true);
    // Ends the sign-ins held by SignInAnswer::Later with `answer` (Later itself keeps them held).
    static void FinishSignIn(SignInAnswer answer);

    static void AddAchievement(Achievement achievement);
    static void AddLeaderboard(std::string id);
    // Another player's best score.
    static void AddScore(const std::string& leaderboardId, ScoreEntry entry);
    // The cloud save as another device of the same player wrote it: this device's next save conflicts,
    // and the service keeps the other device's copy.
    static void WriteSaveFromAnotherDevice(std::optional<std::string> json);

    // What tests read back.
    [[nodiscard]] static bool IsSignedIn();
    [[nodiscard]] static std::optional<std::string> CloudSave();
    [[nodiscard]] static std::vector<Achievement> Achievements();
    [[nodiscard]] static std::vector<ScoreEntry> Scores(const std::string& leaderboardId);
    [[nodiscard]] static int32_t PendingSignIns();
    [[nodiscard]] static std::vector<JournalRecord> Journal();
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view call);

    // Forgets the scripts, the player's state, achievements, leaderboards, the cloud save, held
    // sign-ins and this stand-in's journal records.
    static void Reset();
};

}  // namespace Sdk::PlayGames

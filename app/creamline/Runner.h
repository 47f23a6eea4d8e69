#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/creamline/RewardBoxesPlayer.h"
#include "app/creamline/ScriptedPlayer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace Creamline {

struct RunOptions {
    // None: $XDG_DATA_HOME/creamline, else ~/.local/share/creamline. An empty folder name is refused.
    std::optional<std::string> dataDir;
    std::string assetsDir = "assets";
    uint64_t seed = 0;
    int64_t frames = 600;
    int fps = 60;
    Engine::LogLevel logLevel = Engine::LogLevel::Warning;
    ConsentAnswer consent = ConsentAnswer::Accept;
    // The language the device is set to; none keeps the engine's default (English).
    std::optional<Engine::SystemLanguage> language;
    // Frames after which a picture of the screen and a dump of the scene go into the data folder's
    // Snapshots/.
    std::vector<int64_t> snapshots;
    // Stop once this many levels ended (won, lost or left) and their boxes led back to the sweet shop, or at
    // `frames`; 0: play all the frames.
    int levels = 0;
    LevelPlayer player = LevelPlayer::Auto;
    VideoAnswer videos = VideoAnswer::Watch;
    // Frames before which the player asks the debug menu for a restart of the game in the running process.
    std::vector<int64_t> softRestartFrames;
    // Frames before which the player asks for a restart of the whole process, as the debug menu can.
    std::vector<int64_t> hardRestartFrames;
    // Errors and exceptions the game logged do not fail the run.
    bool allowErrors = false;
    // The wall clock at the start of the run, which then moves with the game time; none: the machine's.
    std::optional<Engine::DateTime> clock;
    // Where to write the run's summary, one JSON object; none: no summary.
    std::optional<std::string> summaryPath;
    // A scenario file of steps to carry out on top of the player; none: the player alone.
    std::optional<std::string> scenarioPath;
};

// Boots the game and plays; writes a short account to `out` and problems to `err`. Returns the exit code.
// The data folder is locked for the run: a second runner on the same folder is refused (kExitData).
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

// The default data folder of the current user.
std::string DefaultDataDir();

}  // namespace Creamline

#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/creamline/ScriptedPlayer.h"
#include "engine/core/Log.h"

namespace Creamline {

struct RunOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/creamline, else ~/.local/share/creamline
    std::string assetsDir = "assets";
    uint64_t seed = 0;
    int64_t frames = 600;
    int fps = 60;
    Engine::LogLevel logLevel = Engine::LogLevel::Warning;
    ConsentAnswer consent = ConsentAnswer::Accept;
};

// Boots the game and plays; writes a short account to `out` and problems to `err`. Returns the exit code.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

// The default data folder of the current user.
std::string DefaultDataDir();

}  // namespace Creamline

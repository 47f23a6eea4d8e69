#pragma once

namespace Creamline {

// The runner's exit status, so that a script can tell how a run ended without reading its output.
enum ExitCode : int {
    // The run went through: it reached a room and the game logged no error or exception.
    kExitOk = 0,
    // The game logged an error or an exception (unless --allow-errors).
    kExitGameErrors = 1,
    // The command line was wrong; its message says how.
    kExitUsage = 2,
    // The game's data cannot be read: no assets folder, or an unreadable main scene.
    kExitAssets = 3,
    // The player's data cannot be used: the data folder cannot be made or locked or is in use by another
    // runner, the journal or the summary cannot be written, a timeline's journal or a scenario cannot be
    // read.
    kExitData = 4,
    // The game never entered a room.
    kExitNoRoom = 5,
    // A snapshot or timeline picture could not be written.
    kExitPicture = 6,
    // The run was ended by SIGINT or SIGTERM (128 + the signal's number), after its closing lines.
    kExitInterruptedBase = 128,
};

}  // namespace Creamline

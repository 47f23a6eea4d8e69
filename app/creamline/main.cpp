// The headless desktop runner: boots the game from its assets and plays a number of frames.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/creamline/AssetsFolder.h"
#include "app/creamline/ExitCodes.h"
#include "app/creamline/Fonts.h"
#include "app/creamline/Runner.h"
#include "app/creamline/Scenario.h"
#include "app/creamline/Timeline.h"
#include "app/creamline/WallClock.h"

// Turns the command line into settings, then hands control to one of two subcommands: run, which
// plays the game, or timeline, which draws a journal. CLI11 keeps references to the variables
// bound here and fills them during parse, so they must outlive that call and mean nothing before
// it. Some flags write straight into the run's options; others land in local variables and are
// copied over only if given, so an absent flag leaves the option's own default. The chosen
// subcommand's result becomes the exit code, while a parse that stops early returns before either
// starts.
int main(int argc, char** argv) {
    CLI::App app{"creamline: the cream-piping game, played headless"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("creamline ") + CREAMLINE_VERSION);

    // The initial values of these fields are the real defaults. capture_default_str copies them
    // into the help when it is called, so a default changed after the registrations below would
    // not show there.
    Creamline::RunOptions options;
    CLI::App* run = app.add_subcommand("run", "boot the game from its assets and play");
    std::string dataDir;
    // The returned handle is kept so that count() can tell, after parsing, whether the flag was
    // given at all.
    CLI::Option* dataDirOption = run->add_option(
        "--data-dir", dataDir, "folder of the player's data (default: $XDG_DATA_HOME/creamline)")
        ->type_name("DIR");
    // The game's random source takes a 32-bit seed: a larger or negative one is refused, not wrapped.
    int64_t seed = 0;
    // The 64-bit variable lets 4294967296 and -1 be read intact and then refused by the range
    // check. The empty description keeps CLI11 from adding its own range text to the help, which
    // already states the limits.
    run->add_option("--seed", seed, "seed of the game's random source, 0 to 4294967295")->type_name("N")
        ->check(CLI::Range(int64_t{0}, int64_t{4'294'967'295}).description(""))
        ->capture_default_str();
    run->add_option("--frames", options.frames, "frames to play, up to 10000000")->type_name("N")
        ->check(CLI::Range(0, 10'000'000).description(""))
        ->capture_default_str();
    // The lower limit of 1 rules out a rate of zero, which has no frame length; 1000 means one
    // millisecond of game time a frame.
    run->add_option("--fps", options.fps, "frames per second of game time, 1 to 1000")->type_name("N")
        ->check(CLI::Range(1, 1000).description(""))
        ->capture_default_str();
    CLI::Option* assetsOption = run->add_option(
        "--assets", options.assetsDir, "folder of the game's data (default: the one beside the runner or in its source tree)")
        ->type_name("DIR");
    const std::map<std::string, Engine::LogLevel> levels = {{"error", Engine::LogLevel::Error},
                                                            {"warning", Engine::LogLevel::Warning},
                                                            {"info", Engine::LogLevel::Info}};
    // The transformer swaps the name for its enum value before conversion and refuses names
    // outside the map. default_str only sets what the help shows: the value used without the flag
    // is the field's initial one, so the two must be kept in step.
    run->add_option("--log-level", options.logLevel, "how much the game's log shows: error, warning or info")->type_name("LEVEL")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case).description(""))
        ->default_str("warning");

    run->add_option("--soft-restart-at", options.softRestartFrames,
                    "restart the game in the running process before this frame (may be repeated)")
        ->type_name("FRAME");
    run->add_option("--hard-restart-at", options.hardRestartFrames,
                    "restart the game's process before this frame (may be repeated)")
        ->type_name("FRAME");

    const std::map<std::string, Creamline::ConsentAnswer> answers = {
        {"accept", Creamline::ConsentAnswer::Accept}, {"wait", Creamline::ConsentAnswer::Wait}};
    run->add_option("--consent", options.consent, "the player's answer to the consent popup: accept or wait")->type_name("ANSWER")
        ->transform(CLI::CheckedTransformer(answers, CLI::ignore_case).description(""))
        ->default_str("accept");

    const std::map<std::string, Engine::SystemLanguage>& languages = Creamline::LanguageNames();
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    // The variable's initial English is never passed on by itself: it is copied into the options
    // only when this flag was given.
    CLI::Option* languageOption =
        run->add_option("--language", language, "the language the device is set to (english, arabic, hebrew, ...)")->type_name("NAME")
            ->transform(CLI::CheckedTransformer(languages, CLI::ignore_case).description(""));
    // With extra arguments off, each flag takes exactly one frame: two pictures need --snapshot 10
    // --snapshot 20, while --snapshot 10 20 is a usage error.
    run->add_option("--snapshot", options.snapshots,
                    "after this frame, draw the screen into the data folder's Snapshots/ (repeatable)")
        ->type_name("FRAME")
        ->check(CLI::Range(int64_t{0}, int64_t{10'000'000}).description(""))
        ->allow_extra_args(false);

    run->add_option("--levels", options.levels, "stop once this many levels ended and their boxes led back to the sweet shop (0: play all the frames)")->type_name("N")
        ->check(CLI::Range(0, 1'000'000).description(""))
        ->capture_default_str();
    const std::map<std::string, Creamline::LevelPlayer> players = {{"auto", Creamline::LevelPlayer::Auto},
                                                                   {"reckless", Creamline::LevelPlayer::Reckless},
                                                                   {"idle", Creamline::LevelPlayer::Idle}};
    run->add_option("--player", options.player,
                    "how levels are played: auto (as a person would), reckless (always holding) or idle")
        ->type_name("PLAYER")
        ->transform(CLI::CheckedTransformer(players, CLI::ignore_case).description(""))
        ->default_str("auto");
    const std::map<std::string, Creamline::VideoAnswer> videos = {{"watch", Creamline::VideoAnswer::Watch},
                                                                  {"decline", Creamline::VideoAnswer::Decline}};
    run->add_option("--videos", options.videos, "rewarded videos offered: watch or decline")->type_name("ANSWER")
        ->transform(CLI::CheckedTransformer(videos, CLI::ignore_case).description(""))
        ->default_str("watch");

    std::string clock;
    CLI::Option* clockOption =
        run->add_option("--clock", clock,
                        "fix the wall clock at this ISO-8601 date and time (2026-03-01T09:30:00Z) at the start; "
                        "it then moves with the game time")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    // In a CLI11 validator an empty string means accepted and any other text is
                    // the error message, so a bad date ends as a usage error before anything
                    // boots.
                    return Creamline::ParseIsoDateTime(text)
                               ? std::string()
                               : "'" + text + "' is not an ISO-8601 date and time with a zone (2026-03-01T09:30:00Z)";
                },
                ""))
            ->type_name("DATE");
    std::string summary;
    CLI::Option* summaryOption = run->add_option(
        "--summary", summary,
        "write a JSON summary of the run to this file (rooms, boxes, events, ads, errors, inventory, exit status)")
        ->type_name("FILE");
    std::string scenario;
    CLI::Option* scenarioOption = run->add_option(
        "--scenario", scenario,
        "carry out the steps of this JSON scenario on top of the player (taps, background, ad fill, ...)")
        ->type_name("FILE");
    run->add_flag("--allow-errors", options.allowErrors,
                  "exit with 0 even when the game logged errors or exceptions");

    CLI::App* timeline =
        app.add_subcommand("timeline", "draw a journal's ad, analytics and room events on a time axis");
    std::string journal, picture;
    // Separate from the run's --fps: each subcommand owns its options, so the same flag name can
    // have its own variable and default.
    int timelineFps = 60;
    // Positional arguments fill in the order they are added, so the journal must stay registered
    // before the picture.
    timeline->add_option("JOURNAL", journal, "the journal of a run (journal.jsonl in its data folder)")->required();
    timeline->add_option("PNG", picture, "the picture to write")->required();
    timeline->add_option("--fps", timelineFps, "frames per second of a journal whose records carry no game time, 1 to 1000")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""))
        ->capture_default_str();

    try {
        // Past this call exactly one subcommand was given and the checks above have passed.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and --version end the program as asked; a mistake prints its message and exits with the
        // runner's one usage code, whatever CLI11's kind of mistake.
        const int code = app.exit(e);
        return code == 0 ? Creamline::kExitOk : Creamline::kExitUsage;
    }
    // The range check makes this cast lossless; without it, -1 would become 18446744073709551615.
    options.seed = static_cast<uint64_t>(seed);
    if (scenarioOption->count() > 0) {
        options.scenarioPath = scenario;
    }
    if (summaryOption->count() > 0) {
        options.summaryPath = summary;
    }
    // The validator kept only the text, so it is parsed again here. Without the flag the clock
    // stays unset.
    if (clockOption->count() > 0) {
        options.clock = Creamline::ParseIsoDateTime(clock);
    }
    if (dataDirOption->count() > 0) {
        options.dataDir = dataDir;
    }
    // The test is reversed here because this flag writes directly into the options: the default
    // folder is looked up only when no path was given, so it can't overwrite one.
    if (assetsOption->count() == 0) {
        options.assetsDir = Creamline::DefaultAssetsDir();
    }
    if (languageOption->count() > 0) {
        options.language = language;
    }
    // Since one subcommand is required, not timeline means run. The code is stored rather than
    // returned so that the font caches are released after either one has finished.
    const int code = timeline->parsed()
                         ? Creamline::Timeline::Run(journal, picture, timelineFps, std::cout, std::cerr)
                         : Creamline::Run(options, std::cout, std::cerr);
    Creamline::ReleaseFontCaches();
    return code;
}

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
#include "app/creamline/Fonts.h"
#include "app/creamline/Runner.h"
#include "app/creamline/Timeline.h"

int main(int argc, char** argv) {
    CLI::App app{"creamline: the cream-piping game, played headless"};
    app.require_subcommand(1);

    Creamline::RunOptions options;
    CLI::App* run = app.add_subcommand("run", "boot the game from its assets and play");
    std::string dataDir;
    CLI::Option* dataDirOption = run->add_option(
        "--data-dir", dataDir, "folder of the player's data (default: $XDG_DATA_HOME/creamline)");
    run->add_option("--seed", options.seed, "seed of the game's random source")->capture_default_str();
    run->add_option("--frames", options.frames, "frames to play")
        ->check(CLI::Range(0, 10'000'000))
        ->capture_default_str();
    run->add_option("--fps", options.fps, "frames per second of game time")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    CLI::Option* assetsOption = run->add_option(
        "--assets", options.assetsDir, "folder of the game's data (default: the one beside the runner or in its source tree)");
    const std::map<std::string, Engine::LogLevel> levels = {{"error", Engine::LogLevel::Error},
                                                            {"warning", Engine::LogLevel::Warning},
                                                            {"info", Engine::LogLevel::Info}};
    run->add_option("--log-level", options.logLevel, "error, warning or info")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
        ->capture_default_str();

    run->add_option("--soft-restart-at", options.softRestartFrames,
                    "restart the game in the running process before this frame (may be repeated)");
    run->add_option("--hard-restart-at", options.hardRestartFrames,
                    "restart the game's process before this frame (may be repeated)");

    const std::map<std::string, Creamline::ConsentAnswer> answers = {
        {"accept", Creamline::ConsentAnswer::Accept}, {"wait", Creamline::ConsentAnswer::Wait}};
    run->add_option("--consent", options.consent, "the player's answer to the consent popup: accept or wait")
        ->transform(CLI::CheckedTransformer(answers, CLI::ignore_case))
        ->capture_default_str();

    const std::map<std::string, Engine::SystemLanguage> languages = {
        {"arabic", Engine::SystemLanguage::Arabic},         {"english", Engine::SystemLanguage::English},
        {"french", Engine::SystemLanguage::French},         {"german", Engine::SystemLanguage::German},
        {"hebrew", Engine::SystemLanguage::Hebrew},         {"italian", Engine::SystemLanguage::Italian},
        {"japanese", Engine::SystemLanguage::Japanese},     {"portuguese", Engine::SystemLanguage::Portuguese},
        {"russian", Engine::SystemLanguage::Russian},       {"spanish", Engine::SystemLanguage::Spanish},
        {"thai", Engine::SystemLanguage::Thai},             {"turkish", Engine::SystemLanguage::Turkish},
        {"chinese", Engine::SystemLanguage::ChineseSimplified}};
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    CLI::Option* languageOption =
        run->add_option("--language", language, "the language the device is set to (english, arabic, hebrew, ...)")
            ->transform(CLI::CheckedTransformer(languages, CLI::ignore_case));
    run->add_option("--snapshot", options.snapshots,
                    "after this frame, draw the screen into the data folder's Snapshots/ (repeatable)")
        ->check(CLI::Range(int64_t{0}, int64_t{10'000'000}))
        ->allow_extra_args(false);

    run->add_option("--levels", options.levels, "stop once this many levels ended (0: play all the frames)")
        ->check(CLI::Range(0, 1'000'000))
        ->capture_default_str();
    const std::map<std::string, Creamline::LevelPlayer> players = {{"auto", Creamline::LevelPlayer::Auto},
                                                                   {"reckless", Creamline::LevelPlayer::Reckless},
                                                                   {"idle", Creamline::LevelPlayer::Idle}};
    run->add_option("--player", options.player,
                    "how levels are played: auto (as a person would), reckless (always holding) or idle")
        ->transform(CLI::CheckedTransformer(players, CLI::ignore_case))
        ->capture_default_str();
    const std::map<std::string, Creamline::VideoAnswer> videos = {{"watch", Creamline::VideoAnswer::Watch},
                                                                  {"decline", Creamline::VideoAnswer::Decline}};
    run->add_option("--videos", options.videos, "rewarded videos offered: watch or decline")
        ->transform(CLI::CheckedTransformer(videos, CLI::ignore_case))
        ->capture_default_str();

    CLI::App* timeline =
        app.add_subcommand("timeline", "draw a journal's ad, analytics and room events on a time axis");
    std::string journal, picture;
    int timelineFps = 60;
    timeline->add_option("JOURNAL", journal, "the journal of a run (journal.jsonl in its data folder)")->required();
    timeline->add_option("PNG", picture, "the picture to write")->required();
    timeline->add_option("--fps", timelineFps, "frames per second of a journal whose records carry no game time")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (dataDirOption->count() > 0) {
        options.dataDir = dataDir;
    }
    if (assetsOption->count() == 0) {
        options.assetsDir = Creamline::DefaultAssetsDir();
    }
    if (languageOption->count() > 0) {
        options.language = language;
    }
    const int code = timeline->parsed()
                         ? Creamline::Timeline::Run(journal, picture, timelineFps, std::cout, std::cerr)
                         : Creamline::Run(options, std::cout, std::cerr);
    Creamline::ReleaseFontCaches();
    return code;
}

// The headless desktop runner: boots the game from its assets and plays a number of frames.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/creamline/Runner.h"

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
    run->add_option("--assets", options.assetsDir, "folder of the game's data")->capture_default_str();
    const std::map<std::string, Engine::LogLevel> levels = {{"error", Engine::LogLevel::Error},
                                                            {"warning", Engine::LogLevel::Warning},
                                                            {"info", Engine::LogLevel::Info}};
    run->add_option("--log-level", options.logLevel, "error, warning or info")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
        ->capture_default_str();

    const std::map<std::string, Creamline::ConsentAnswer> answers = {
        {"accept", Creamline::ConsentAnswer::Accept}, {"wait", Creamline::ConsentAnswer::Wait}};
    run->add_option("--consent", options.consent, "the player's answer to the consent popup: accept or wait")
        ->transform(CLI::CheckedTransformer(answers, CLI::ignore_case))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (dataDirOption->count() > 0) {
        options.dataDir = dataDir;
    }
    return Creamline::Run(options, std::cout, std::cerr);
}

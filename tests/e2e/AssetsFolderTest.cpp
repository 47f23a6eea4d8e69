#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.h"
#include "app/creamline/ExitCodes.h"

namespace {

// Started from a folder that has no game data, without --assets, the runner finds the game's data in the
// source tree it was built in.
TEST(AssetsFolder, TheRunnerFindsTheGamesDataFromAnyFolder) {
    TempFolder elsewhere, data;
    const RunResult result = RunCreamline({"run", "--frames", "200", "--data-dir", data.str()}, elsewhere.path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("scene loaded: Main"), std::string::npos) << result.output;

    // A folder given by name is taken as it is, even where the default would have worked.
    const RunResult given =
        RunCreamline({"run", "--frames", "30", "--assets", "assets", "--data-dir", data.str()}, elsewhere.path());
    EXPECT_EQ(given.exitCode, Creamline::kExitAssets) << given.output;
    EXPECT_NE(given.output.find("no game data at 'assets'"), std::string::npos) << given.output;
}

}  // namespace

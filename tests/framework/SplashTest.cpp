/*
 * Checks how the splash helpers size, load and give up on a splash image. The sizing rule is
 * tested alone first, with a mode number and a screen resolution. The loading tests then go
 * through the whole path: the bytes are requested, decoded into a texture, the mode is asked of
 * the Java side, and the size is stored in the helper. The streaming-assets path, the screen
 * resolution and the scripted Java answer are shared state, so each test sets what it needs before
 * it calls LoadSplash.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "framework/splash/SplashHelper.h"
#include "framework/splash/SplashHelperAndroid.h"
#include "framework/splash/SplashHelperDummy.h"
#include "framework/splash/SplashHelperUtility.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Modules::General;
using Engine::Vector2;
using Sdk::Java::Answer;
using Sdk::Java::VirtualMachine;

namespace {

const std::string kUtilities = "com.vellumkit.Utilities.Utilities";
const std::string kStreamingAssets = std::string(CREAMLINE_TEST_DATA) + "/splash/StreamingAssets";

class Splash : public FrameworkFixture {
protected:
    // Fixes the number the Java utility class will answer with. It has to run before LoadSplash,
    // which asks for the mode during the load.
    static void ScriptMode(int32_t mode) {
        VirtualMachine::Script(kUtilities, "UtilitiesGetMetaDataInt", Answer::Returns(mode));
    }
};

// Sizes are compared as text, so a failed check prints both components, and they count as equal as
// soon as std::to_string prints them alike.
std::string Text(Vector2 size) {
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

struct SizeCase {
    Vector2 texture;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t mode;
    Vector2 expected;
};

}  // namespace

// For a 500 x 500 image on a 1000 x 2000 screen the side ratios are 2 and 4. Mode 0 leaves the
// image at 500 x 500, mode 1 takes the smaller ratio and gives 1000 x 1000, and mode 2 takes the
// larger and gives 2000 x 2000, wider than the screen. Mode 0 still shrinks an image that is too
// big, as 1080 x 1920 on 540 x 960 shows.
TEST_F(Splash, TheSplashModeScalesTheImageAgainstTheScreen) {
    const std::vector<SizeCase> cases = {
        {{1080, 1920}, 540, 960, 0, {540, 960}},   {{1080, 1920}, 540, 960, 1, {540, 960}},
        {{1080, 1920}, 540, 960, 2, {540, 960}},   {{500, 500}, 1000, 2000, 0, {500, 500}},
        {{500, 500}, 1000, 2000, 1, {1000, 1000}}, {{500, 500}, 1000, 2000, 2, {2000, 2000}},
    };
    for (const SizeCase& c : cases) {
        Engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        EXPECT_EQ(Text(SplashHelperUtility::CalculateSplashSize(c.texture, c.mode)), Text(c.expected))
            << Text(c.texture) << " on " << c.screenWidth << " x " << c.screenHeight << ", mode " << c.mode;
    }
}

TEST_F(Splash, AnUnknownSplashModeIsNotImplemented) {
    try {
        (void)SplashHelperUtility::CalculateSplashSize({500, 500}, 3);
        // Reached only if the call returns; without it a missing exception would let the test
        // pass.
        FAIL() << "mode 3 should fail";
    } catch (const Engine::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Splash type with value 3 not implemented!");
    }
}

TEST_F(Splash, TheImageBesideTheStreamingAssetsLoadsAsAClampedTextureSizedByTheManifestsMode) {
    Engine::Application::SetStreamingAssetsPath(kStreamingAssets);
    Engine::Screen::SetResolution(1000, 2000);
    ScriptMode(1);
    SplashHelper helper;
    // The size is zero until a load has succeeded, so the 1000 x 1000 below can only come from
    // LoadSplash.
    EXPECT_EQ(Text(helper.SplashSize()), Text({0, 0}));

    const auto texture = helper.LoadSplash();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 500);
    EXPECT_EQ(texture->height(), 500);
    EXPECT_EQ(texture->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_TRUE(texture->dontSave());
    EXPECT_EQ(Text(helper.SplashSize()), Text({1000, 1000}));
    const auto modeCalls = VirtualMachine::CallsOf("UtilitiesGetMetaDataInt");
    ASSERT_EQ(modeCalls.size(), 1u);
    EXPECT_EQ(modeCalls[0].className, kUtilities);
    // Recorded string arguments carry their quotes, hence the quotes put around the key.
    EXPECT_EQ(modeCalls[0].arguments, "\"" + std::string(SplashHelperAndroid::SplashMetaDataKey) + "\"");
    helper.UnloadSplash(texture);
}

TEST_F(Splash, WithoutAnImageThereIsNoTextureAndTheSizeStaysZero) {
    // Builds a request that ignores the path it is given and returns an already finished task. The
    // inner lambda copies the bytes because it outlives the parameter.
    const auto answering = [](std::vector<uint8_t> bytes) {
        return [bytes](const std::string&) { return Engine::Task<std::vector<uint8_t>>::FromResult(bytes); };
    };
    struct Case {
        std::string name;
        std::string streamingAssets;
        SplashHelperAndroid::Request request;
    };
    const std::vector<Case> cases = {
        {"missing file", std::string(CREAMLINE_TEST_DATA) + "/links/StreamingAssets", {}},
        {"no streaming-assets path", "", {}},
        {"not a PNG", kStreamingAssets, answering({'G', 'I', 'F', '8', '9', 'a'})},
    };
    ScriptMode(1);
    for (const Case& c : cases) {
        Engine::Application::SetStreamingAssetsPath(c.streamingAssets);
        SplashHelperAndroid helper(c.request);
        EXPECT_EQ(helper.LoadSplash(), nullptr) << c.name;
        EXPECT_EQ(Text(helper.SplashSize()), Text({0, 0})) << c.name;
    }
    // The mode is asked for only once there is an image, so none of the three cases may have
    // reached the Java call.
    EXPECT_TRUE(VirtualMachine::CallsOf("UtilitiesGetMetaDataInt").empty());
}

TEST_F(Splash, AWaitThatRunsOutGivesNoTextureAndSaysSoInTheLog) {
    Engine::LogCapture log;
    // Declared before the helper, whose request refers to it, so it is destroyed after the helper.
    // Its task never finishes, and with a limit of 0 ms the wait ends without a result.
    Engine::TaskCompletionSource<std::vector<uint8_t>> neverAnswered;
    Engine::Application::SetStreamingAssetsPath(kStreamingAssets);
    SplashHelperAndroid helper([&](const std::string&) { return neverAnswered.Task(); },
                               std::chrono::milliseconds(0));
    EXPECT_EQ(helper.LoadSplash(), nullptr);
    EXPECT_TRUE(log.Contains("the splash image did not load within 0 ms", Engine::LogLevel::Warning));
}

TEST_F(Splash, AnUnknownModeFailsTheLoadAndKeepsTheSize) {
    Engine::Application::SetStreamingAssetsPath(kStreamingAssets);
    ScriptMode(7);
    SplashHelperAndroid helper;
    EXPECT_THROW((void)helper.LoadSplash(), Engine::NotImplementedException);
    // The exception leaves LoadSplash before a size is stored, so the helper still reports zero.
    EXPECT_EQ(Text(helper.SplashSize()), Text({0, 0}));
}

TEST_F(Splash, TheDummyHelperImplementsNothing) {
    SplashHelperDummy dummy;
    EXPECT_THROW((void)dummy.SplashSize(), Engine::NotImplementedException);
    EXPECT_THROW((void)dummy.LoadSplash(), Engine::NotImplementedException);
    EXPECT_THROW(dummy.UnloadSplash(nullptr), Engine::NotImplementedException);
}

/*
 * Plays haptic pulses through the static Haptics interface and reads them back from its journal,
 * which keeps type, frame and time in playing order. The scene fixture drives the clock through
 * Frame, and the enabled switch decides whether a pulse is recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/runtime/Time.h"
#include "tests/engine/SceneTestSupport.h"

using namespace Engine;

namespace {

class HapticsTest : public SceneTest::SceneFixture {
protected:
    static std::vector<HapticType> Types() {
        std::vector<HapticType> types;
        for (const HapticPulse& pulse : Haptics::Journal()) {
            types.push_back(pulse.type);
        }
        return types;
    }
};

TEST_F(HapticsTest, PulsesAreJournaledWithTheirFrameAndTime) {
    const std::vector<HapticType> kinds = {
        HapticType::Selection,   HapticType::Success,      HapticType::Warning,    HapticType::Failure,
        HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact};
    for (HapticType kind : kinds) {
        // Time advances before each pulse, so the third one, at index 2, falls in frame 3 at 3 *
        // 0.5 = 1.5 seconds. Halves are exact in binary, which permits the plain comparison below.
        Frame(0.5);
        Haptics::Play(kind);
    }
    EXPECT_EQ(Types(), kinds);
    EXPECT_EQ(Haptics::Journal()[2].frame, 3);
    EXPECT_EQ(Haptics::Journal()[2].time, 1.5);
}

TEST_F(HapticsTest, NothingPlaysWhileDisabledOrForNone) {
    Haptics::Play(HapticType::None);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::HeavyImpact);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_TRUE(Haptics::Journal().empty());

    // Switching back on must not replay the pulse refused before; only the new one appears.
    Haptics::SetEnabled(true);
    Haptics::Play(HapticType::Selection);
    EXPECT_EQ(Types(), std::vector<HapticType>{HapticType::Selection});
    Haptics::ClearJournal();
    EXPECT_TRUE(Haptics::Journal().empty());
}

}  // namespace

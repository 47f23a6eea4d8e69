/*
 * Tests the cells of GameplayRules, which take their values from PlayerPrefs, or a default where
 * no value is stored, and write a new value back. Stored values have to be in place before the
 * rules object is made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/env/GameplayRules.h"

namespace {

class GameplayRulesTest : public ::testing::Test {
protected:
    // The store is built with the fixture object, before SetUp runs, so each test starts on empty
    // preferences of its own.
    void SetUp() override { Engine::PlayerPrefs::SetStore(store); }

    std::shared_ptr<Engine::MemoryPrefsStore> store = std::make_shared<Engine::MemoryPrefsStore>();
};

TEST_F(GameplayRulesTest, CellsStartWithTheirDefaultsAndWriteNothing) {
    const GameplayRules rules;
    EXPECT_EQ(rules.CreamSkin.Value(), "WhiteStar");
    EXPECT_EQ(rules.CameraView.Value(), "0");
    EXPECT_EQ(rules.CreamForm.Value(), "Straight");
    EXPECT_EQ(rules.ScorePerTickNormalGame.Value(), 1);
    EXPECT_EQ(rules.ScorePerTickFastGame.Value(), 3);
    EXPECT_FALSE(rules.FastGame.Value());
    EXPECT_TRUE(rules.FeverNumbers.Value());
    EXPECT_TRUE(rules.Keys.Value());
    EXPECT_TRUE(rules.Effects.Value());
    // Falling back to a default must not store it, or a later change of the default would not
    // reach existing players.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("CreamSkin"));
}

TEST_F(GameplayRulesTest, StoredValuesAreReadUnderTheirKeys) {
    Engine::PlayerPrefs::SetString("CreamSkin", "Mint");
    Engine::PlayerPrefs::SetString("CameraView", "2");
    Engine::PlayerPrefs::SetString("CreamForm", "Wave");
    Engine::PlayerPrefs::SetInt("ScorePerTickNormalGame", 4);
    Engine::PlayerPrefs::SetInt("ScorePerTickFastGame", 9);
    // Switches are stored as integers, and 0 has to override a default of true, as it does for
    // FeverNumbers.
    Engine::PlayerPrefs::SetInt("FastGame", 1);
    Engine::PlayerPrefs::SetInt("FeverNumbers", 0);
    Engine::PlayerPrefs::SetInt("Keys", 2);  // only 1 reads as true
    Engine::PlayerPrefs::SetInt("Effects", 0);

    const GameplayRules rules;
    EXPECT_EQ(rules.CreamSkin.Value(), "Mint");
    EXPECT_EQ(rules.CameraView.Value(), "2");
    EXPECT_EQ(rules.CreamForm.Value(), "Wave");
    EXPECT_EQ(rules.ScorePerTickNormalGame.Value(), 4);
    EXPECT_EQ(rules.ScorePerTickFastGame.Value(), 9);
    EXPECT_TRUE(rules.FastGame.Value());
    EXPECT_FALSE(rules.FeverNumbers.Value());
    EXPECT_FALSE(rules.Keys.Value());
    EXPECT_FALSE(rules.Effects.Value());
}

TEST_F(GameplayRulesTest, ChoosingACreamSkinStoresItWithoutAFlush) {
    GameplayRules rules;
    rules.CreamSkin.SetValue("Rainbow");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CreamSkin"), "Rainbow");
    EXPECT_EQ(store->FlushCount(), 0u);
    // A second rules object sees the value, so it went to the preferences and not just into the
    // first cell. Writing it out is left to a later flush.
    EXPECT_EQ(GameplayRules().CreamSkin.Value(), "Rainbow");
}

}  // namespace

/*
 * Tests the sound facade over the real sound module: creating it, the keys it can play, the stored
 * on/off switch, fading, and silence during full-screen ads. Creating the facade builds the sound
 * manager from a template, reads the stored switch and subscribes to the registered ad manager, so
 * prefs and ad manager have to be ready before that point. Sounds started through the facade
 * return ids, and the tests use these ids to ask the sound manager for volume and activity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/services/Services.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/sound/SoundManager.h"
#include "tests/framework/FakeAdvertisingManager.h"
#include "tests/shell/SoundTestSupport.h"

namespace SoundFacadeTest {

using Engine::Guid;
using Modules::General::CustomPrefs;
using Modules::General::Services;
using Modules::Sound::SoundManager;
using namespace Modules::General::Abstraction;
using EventOnlyAdvertisingManager = TestFakes::FakeAdvertisingManager;

// Keeps the sound manager beside the facade, so a test can act through the one and look at the
// result in the other.
class SoundFacade : public SoundTest::SoundFixture {
protected:
    // The registered ad manager; the registry keeps its first one for the process, so this one is bound
    // only when no other test bound one before.
    static std::shared_ptr<IAdvertisingManager> AdManager() {
        if (Services::AdvertisingManager() == nullptr) {
            // The fake is made known to the type registry under its interface first, and only then
            // bound as the single instance.
            Engine::TypeRegistry::Register<EventOnlyAdvertisingManager>("ShellTest",
                                                                        "EventOnlyAdvertisingManager")
                .Interface<IAdvertisingManager>()
                .Constructor<>();
            Services::CreateService<IAdvertisingManager, EventOnlyAdvertisingManager>(
                std::make_shared<EventOnlyAdvertisingManager>())
                .AsSingleton();
        }
        return Services::AdvertisingManager();
    }

    std::unique_ptr<SoundHelper> Create() {
        auto helper = std::make_unique<SoundHelper>(Template());
        // The manager exists only once the facade has been constructed, so this field is null
        // until a test calls this method.
        manager = SoundManager::InstanceIfExist();
        EXPECT_TRUE(manager);
        return helper;
    }

    // Requires an id that is still tracked, since the source found for it is used without a check.
    float VolumeOf(const Guid& id) const { return manager->GetSourceByPlaybackGuid(id)->volume(); }

    Engine::Ref<SoundManager> manager;
};

TEST_F(SoundFacade, MakesTheSoundModuleFromItsTemplateToSurviveSceneLoads) {
    EXPECT_FALSE(SoundHelper::InstanceIfExist());
    const auto helper = Create();
    EXPECT_TRUE(SoundHelper::InstanceIfExist());
    // The module has to live in the persistent scene; in an ordinary scene it would be destroyed
    // with the next scene load.
    EXPECT_EQ(manager->gameObject().scene(), Engine::SceneRuntime::persistentScene());
    EXPECT_TRUE(helper->IsSoundEnabled());

    const std::optional<Guid> click = helper->PlaySound(AudioKeys::UI::Click, false);
    ASSERT_TRUE(click.has_value());
    EXPECT_TRUE(helper->IsPlaybackActive(*click));
    // A key the lists do not hold gives the all-zero id, which is never tracked.
    EXPECT_EQ(helper->PlaySound("NoSuchSound", false), Guid::Empty());
    EXPECT_FALSE(helper->IsPlaybackActive(Guid::Empty()));
}

// A table of keys and expected categories, so a key without a template, a template without a clip,
// or one filed under the wrong category is reported by its key. A new audio key is covered only
// after it is added here.
TEST_F(SoundFacade, EveryAudioKeyHasATemplateWithAClipInTheCategoryOfItsGroup) {
    using Category = SoundManager::MusicCategory;
    const struct {
        std::string_view key;
        Category category;
    } cases[] = {
        {AudioKeys::UI::Click, Category::UI},
        {AudioKeys::UI::UnlockedNewObject, Category::UI},
        {AudioKeys::UI::Win, Category::UI},
        {AudioKeys::UI::Applause, Category::UI},
        {AudioKeys::UI::ChestOpen, Category::UI},
        {AudioKeys::UI::Coins, Category::UI},
        {AudioKeys::UI::DessertUnlock, Category::UI},
        {AudioKeys::UI::PopupCloud, Category::UI},
        {AudioKeys::UI::Star01, Category::UI},
        {AudioKeys::UI::Star02, Category::UI},
        {AudioKeys::UI::Star03, Category::UI},
        {AudioKeys::UI::UpgradeDevice, Category::UI},
        {AudioKeys::UI::Unlocked2, Category::UI},
        {AudioKeys::UI::ShopRespanwObjects, Category::UI},
        {AudioKeys::UI::ConfettiDrop, Category::UI},
        {AudioKeys::UI::BarUpgrade, Category::UI},
        {AudioKeys::UI::Whoosh, Category::UI},
        {AudioKeys::UI::StarMini1, Category::UI},
        {AudioKeys::UI::StarMini2, Category::UI},
        {AudioKeys::UI::StarMini3, Category::UI},
        {AudioKeys::UI::CardsDisappear, Category::UI},
        {AudioKeys::UI::CardsFlip, Category::UI},
        {AudioKeys::UI::CardsRespawn, Category::UI},
        {AudioKeys::UI::CardsShuffle, Category::UI},
        {AudioKeys::UI::CardsWin, Category::UI},
        {AudioKeys::Gameplay::CreamLoop, Category::InGame},
        {AudioKeys::Gameplay::Fireworks, Category::InGame},
        {AudioKeys::Gameplay::Block, Category::InGame},
        {AudioKeys::Gameplay::Box, Category::InGame},
        {AudioKeys::Gameplay::BoxPlastic, Category::InGame},
        {AudioKeys::Gameplay::BoxGold, Category::InGame},
        {AudioKeys::Gameplay::BoxBurger, Category::InGame},
        {AudioKeys::Gameplay::KeyCollect, Category::InGame},
        {AudioKeys::Gameplay::BreakStick, Category::InGame},
        {AudioKeys::Gameplay::FeverMode_intrigue, Category::InGame},
        {AudioKeys::Gameplay::FeverMode_on, Category::InGame},
        {AudioKeys::Gameplay::FeverMode_off, Category::InGame},
        {AudioKeys::Music::MusicMetagame, Category::Music},
        {AudioKeys::Music::MusicGameplay, Category::Music},
    };
    const auto helper = Create();
    for (const auto& each : cases) {
        // The lookup writes the category it found into this variable. It starts at None for each
        // key, so a value left from the key before cannot make the check pass.
        Category category = Category::None;
        const auto config = manager->SoundConfigByKey(each.key, category);
        ASSERT_TRUE(config) << each.key;
        EXPECT_EQ(category, each.category) << each.key;
        ASSERT_TRUE(config->Clip()) << each.key;
        EXPECT_GT(config->Clip()->length(), 0.0f) << each.key;
        // The template object must bear the key as its name.
        EXPECT_EQ(config->gameObject().name(), each.key);
    }
}

TEST_F(SoundFacade, WithTheStoredSwitchOffNothingPlaysAndSwitchingOnStartsNoMusic) {
    // The switch is stored before the facade is created, because the facade takes its starting
    // state from it.
    CustomPrefs::SetBool(SoundHelper::SOUND_KEY, false, false);
    const auto helper = Create();
    EXPECT_FALSE(helper->IsSoundEnabled());
    // A disabled facade returns no id at all, which differs from the all-zero id that an unknown
    // key gives while sound is on.
    EXPECT_EQ(helper->PlaySound(AudioKeys::UI::Click, false), std::nullopt);
    helper->PlayMusic(AudioKeys::Music::MusicMetagame);
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).empty());

    helper->SetIsSoundEnabled(true);
    // The fallback is the opposite of the expected value, so a switch that was never stored would
    // fail here.
    EXPECT_TRUE(CustomPrefs::GetBool(SoundHelper::SOUND_KEY, false));
    // Music asked for while sound was off is not remembered: switching on leaves the category
    // empty, and the music starts only with a new request.
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).empty());
    helper->PlayMusic(AudioKeys::Music::MusicMetagame);
    EXPECT_EQ(manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).size(), 1u);
}

TEST_F(SoundFacade, TurningTheSwitchOffStopsTheMusicAtOnceAndStoresItWithoutAFlush) {
    const auto helper = Create();
    helper->PlayMusic(AudioKeys::Music::MusicGameplay);
    // The id can be read directly because sound is on and the key is known; the looping sound
    // keeps running, so it is still there to compare with the music.
    const Guid cream = *helper->PlaySound(AudioKeys::Gameplay::CreamLoop, true);
    // The count is taken just before the change, so only flushes caused by the switch itself would
    // show.
    const size_t flushes = store->FlushCount();

    helper->SetIsSoundEnabled(false);
    EXPECT_TRUE(manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).empty());
    // Only the music is stopped by the switch. A sound already playing goes on until it is stopped
    // by its id, which works with the switch off too.
    EXPECT_TRUE(helper->IsPlaybackActive(cream));
    EXPECT_FALSE(CustomPrefs::GetBool(SoundHelper::SOUND_KEY, true));
    EXPECT_EQ(store->FlushCount(), flushes);

    helper->StopSound(cream);
    EXPECT_FALSE(helper->IsPlaybackActive(cream));
    // Stopping without an id is accepted and does nothing, so a caller may pass on the empty
    // result of a sound that did not start.
    helper->StopSound(std::nullopt);
}

TEST_F(SoundFacade, FadingTheMusicOutLeavesItTrackedAndSilent) {
    const auto helper = Create();
    helper->PlayMusic(AudioKeys::Music::MusicMetagame);
    const Guid music = manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).at(0);
    helper->FadeOutCurrentlyPlayingMusic(0.5f);
    // Enough frames to outlast the half-second fade.
    Frames(40);
    // A fade lowers the volume without ending the playback, so the id stays active until the music
    // is stopped explicitly.
    EXPECT_TRUE(helper->IsPlaybackActive(music));
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);

    helper->StopMusic();
    EXPECT_FALSE(helper->IsPlaybackActive(music));
}

TEST_F(SoundFacade, FullScreenAdsSilenceTheModuleUntilTheyHide) {
    // The ad manager comes first because the facade subscribes to its events while it is being
    // created.
    const auto ads = AdManager();
    const auto helper = Create();
    helper->PlayMusic(AudioKeys::Music::MusicMetagame);
    const Guid music = manager->ActiveSoundsGuidsByCategory(SoundManager::MusicCategory::Music).at(0);
    const Guid cream = *helper->PlaySound(AudioKeys::Gameplay::CreamLoop, true);

    // A banner does not cover the game, so its show leaves the music at 0.6; its hide further down
    // likewise does not lift the silence of an interstitial.
    ads->OnAdShow().Invoke(AdModule::Banner, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f);

    ads->OnAdShow().Invoke(AdModule::Interstitial, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(cream), 0.0f);
    // A sound started during the silence still gets an id and is tracked, but plays at zero. Once
    // the interstitial hides it rises to 0.8, its own volume, just as the music returns to 0.6 and
    // the loop to 0.7.
    const Guid click = *helper->PlaySound(AudioKeys::UI::Click, true);
    EXPECT_FLOAT_EQ(VolumeOf(click), 0.0f);
    ads->OnAdHide().Invoke(AdModule::Banner, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(cream), 0.0f);

    ads->OnAdHide().Invoke(AdModule::Interstitial, AdActionResultType::Success);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f);
    EXPECT_FLOAT_EQ(VolumeOf(cream), 0.7f);
    EXPECT_FLOAT_EQ(VolumeOf(click), 0.8f);
    // Silence for an ad is kept apart from the player's switch, which still reads as on.
    EXPECT_TRUE(helper->IsSoundEnabled());

    // A rewarded video that fails to display never hides: the silence lasts until a later ad closes.
    ads->OnAdShow().Invoke(AdModule::RewardedVideo, AdActionResultType::Error);
    EXPECT_FLOAT_EQ(VolumeOf(cream), 0.0f);
    // The result passed with the event makes no difference here: a show with Error silences and a
    // hide with Skip restores.
    ads->OnAdHide().Invoke(AdModule::RewardedVideo, AdActionResultType::Skip);
    EXPECT_FLOAT_EQ(VolumeOf(cream), 0.7f);
}

// Destroying the facade must remove both of its handlers, as the ad manager outlives it and would
// otherwise call into a dead object.
TEST_F(SoundFacade, AGoneFacadeNoLongerFollowsTheAds) {
    const auto ads = AdManager();
    // Counts are compared with those from before the facade, since the shared ad manager may
    // already carry other handlers.
    const int shows = ads->OnAdShow().Count();
    const int hides = ads->OnAdHide().Count();
    auto helper = Create();
    EXPECT_EQ(ads->OnAdShow().Count(), shows + 1);
    EXPECT_EQ(ads->OnAdHide().Count(), hides + 1);
    helper.reset();
    EXPECT_EQ(ads->OnAdShow().Count(), shows);
    EXPECT_EQ(ads->OnAdHide().Count(), hides);
}

}  // namespace SoundFacadeTest

/*
 * Runs the result window after a level: a stars stage, then a coins stage. Init records the
 * rewards with the keeper, shows an ad and starts the intro; each stage then resets the buttons,
 * plays a timeline that unlocks them, and leads through MoveNext to what follows. currentState
 * selects the ad schedule, placement and bonus, so it must be set before the look is refreshed.
 * Sequences come from NewSequence, so they can be paused while a new shape is presented. After the
 * coins, GoToNextState shows another ad and GoToMetagame closes the box, by way of the chests if
 * there are enough keys.
 */
#include "progression/rewards/LevelCompleteBox.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "framework/debug/CustomDebug.h"
#include "progression/rewards/CounterBounce.h"
#include "progression/rewards/LevelRewardKeeper.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/CounterHandOff.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/sound/AudioKeys.h"
#include "shell/storage/Timer.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;

using RewardBoxTools::SetShown;

void SetAlpha(const Engine::Ref<Engine::Image>& image, float alpha) {
    if (image) {
        Engine::Color color = image->color();
        color.a = alpha;
        image->SetColor(color);
    }
}

// The scale drops to zero when the tween is built, not when it starts. An element placed late in a
// sequence therefore stays invisible until its turn comes.
std::shared_ptr<Engine::Tween> ScaleIn(Engine::Transform& transform, float duration, const Engine::AnimationCurve& curve,
                                       const Engine::Object& target) {
    transform.SetLocalScale(Engine::Vector3::zero());
    return Engine::DOScale(transform, 1.0f, duration)->SetEase(curve)->SetTarget(target);
}

// The lambdas hold their own reference to the group and test it, so the tween may outlive the
// group; it then reads 0 and writes nothing.
std::shared_ptr<Engine::Tween> FadeGroup(const Engine::Ref<Engine::CanvasGroup>& group, float to, float duration,
                                         const Engine::Object& target) {
    return Engine::Tween::To([group] { return group ? group->alpha() : 0.0f; },
                             [group](float alpha) {
                                 if (group) {
                                     group->SetAlpha(alpha);
                                 }
                             },
                             to, duration)
        ->SetTarget(target);
}

// A missing manager, missing settings and a thrown exception all end as None, so a problem with
// the ad setup costs the player the bonus offer but does not keep the box from opening.
LevelCompleteBox::ShowingAdsState PlacementState(const std::string& placement) {
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (manager == nullptr) {
        return LevelCompleteBox::ShowingAdsState::None;
    }
    try {
        const auto settings = manager->GetPlacementSettings(placement);
        return settings != nullptr ? settings->showAdsState : LevelCompleteBox::ShowingAdsState::None;
    } catch (const std::exception& e) {
        Engine::Log::Warning("LevelCompleteBox: no rewarded schedule for '" + placement + "': " + e.what());
        return LevelCompleteBox::ShowingAdsState::None;
    }
}

}  // namespace

void LevelCompleteBox::OnCreate() {
    UpdateFontColors(completionFontColor);
    UIMessageBox::OnCreate();
}

// Sets the box up for one result. The type and both ad schedules have to be in place before
// UpdateColorScheme, which picks colours and button sprites from them.
void LevelCompleteBox::Init(int32_t starsCount, int32_t moneyCount, std::shared_ptr<MetagameRoomContext> context,
                            LevelCompleteBoxType type, Engine::Action<std::shared_ptr<MetagameRoomContext>> hide) {
    onHide = std::move(hide);
    mrContext = std::move(context);
    bucksReward = moneyCount;
    starsReward = starsCount;
    bonusStarsReward = 0;
    currentType = type;
    // Backs and icons are hidden at once, because StarsAnimation comes only after the ad and the
    // intro and the stars must not be visible until then.
    for (const LevelCompleteStar& slot : stars) {
        SetAlpha(slot.back, 0.0f);
        if (slot.icon) {
            slot.icon->transform().SetLocalScale(Engine::Vector3::zero());
        }
    }
    coinsAdsState = PlacementState("ResultCoins");
    starsAdsState = PlacementState("ResultStars");
    ResetStarsConfiguration();
    UpdateColorScheme();

    // The level's rewards are safe from here on: a kill in the middle of the animations leaves them kept,
    // and the next start credits them.
    LevelRewardKeeper::Keep(std::max(starsReward, 0), std::max(bucksReward, 0));

    // The intro starts whatever the ad's result is. Only a watched or skipped ad counts as seen;
    // the other results leave sawAdsBeforeResults false.
    RewardBoxTools::ShowAd(AdModule::Interstitial, "BeforeResult", [box = Self()](AdResult result) {
        if (!box) {
            return;
        }
        box->sawAdsBeforeResults = result == AdResult::Success || result == AdResult::Skip;
        box->ShowAnimation();
    });
}

void LevelCompleteBox::Start() {
    abTestData = CreamAbTestData{};
    if (noThanksButton) {
        // ArrangeButtons can move this button to the video button's place, so the original
        // position has to be recorded before that happens; it is what the button returns to in a
        // stage with a bonus.
        initialNoThanksButtonPosition = noThanksButton->transform().position();
    }
    if (videoButton) {
        videoButton->Init(AdModule::RewardedVideo, "", [box = Self()] {
            if (box) {
                box->VideoButton_OnClick();
            }
        });
    }
}

// The token checks keep a repeated call from adding a second listener, which would run each click
// or shape twice. OnDisable empties the tokens, so enabling the box again subscribes anew.
void LevelCompleteBox::OnEnable() {
    if (noThanksButton && !declineToken) {
        declineToken = noThanksButton->onClick.Add([box = Self()] {
            if (box) {
                box->NoThanksButton_OnClick();
            }
        });
    }
    if (Inventory* inventory = RewardBoxTools::TheInventory(); inventory != nullptr && !shapeToken) {
        shapeToken = inventory->OnShapeReceived.Add([box = Self()](std::string name) {
            if (box) {
                box->Inventory_OnShapeReceived(name);
            }
        });
    }
    // Cleared on both enable and disable, so the guard in GoToMetagame holds for one showing of
    // the box only.
    chestsShow = false;
}

void LevelCompleteBox::OnDisable() {
    if (noThanksButton && declineToken) {
        noThanksButton->onClick.Remove(declineToken);
    }
    declineToken = {};
    if (Inventory* inventory = RewardBoxTools::TheInventory(); inventory != nullptr && shapeToken) {
        inventory->OnShapeReceived.Remove(shapeToken);
    }
    shapeToken = {};
    chestsShow = false;
}

// The tweens of this box have it as target, nested ones included, so one call reaches them.
void LevelCompleteBox::OnDestroy() {
    Engine::Tweens::Kill(*this, true);
}

// The answer changes with currentState, so a caller that wants the new stage's schedule must set
// the state first.
LevelCompleteBox::ShowingAdsState LevelCompleteBox::ShowAdsState() const {
    return currentState == LevelCompleteBoxState::Bucks ? coinsAdsState : starsAdsState;
}

// This is the factor for the whole payout, while MultiplyReward computes only the part on top, so
// the two must agree. For an Extra box with 50 coins the label says 250, and the bonus is 200 on
// top of the 50. With a factor of 2 the label says 100 and the bonus is 50.
int32_t LevelCompleteBox::BucksMultiplier() const {
    return currentType == LevelCompleteBoxType::Extra ? 5 : abTestData.videoCoinsMultiplierOnComplete;
}

// With a price of 10 and 8 stars owned the result is 2: the second star to land completes the
// shape. The -1 for a missing inventory matches no star, since the timelines compare it with
// numbers from 1 up.
int32_t LevelCompleteBox::StarsForNextShape() const {
    Inventory* inventory = RewardBoxTools::TheInventory();
    return inventory != nullptr ? inventory->GetNextShapeStarsPrice() - inventory->Stars() : -1;
}

std::string LevelCompleteBox::VideoPlacement() const {
    switch (currentState) {
        case LevelCompleteBoxState::Bucks:
            return "complete_bucks";
        case LevelCompleteBoxState::Stars:
            return "complete_stars";
    }
    return "";
}

// Sequences made here can be ended through their target and paused through ownTweens. That list
// holds weak pointers, so it does not keep a finished sequence alive, and its readers must lock
// each entry first.
std::shared_ptr<Engine::Sequence> LevelCompleteBox::NewSequence() {
    auto sequence = Engine::Sequence::Create();
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    ownTweens.push_back(sequence);
    return sequence;
}

// Waits by means of a box sequence rather than a timer, so the delay also pauses while a shape is
// presented and ends when the box's tweens are killed.
void LevelCompleteBox::AfterDelay(float seconds, Engine::Action<> action) {
    auto sequence = NewSequence();
    sequence->AppendInterval(seconds);
    sequence->AppendCallback(std::move(action));
}

void LevelCompleteBox::UpdateFontColors(Engine::Color color) {
    for (const Engine::Ref<Engine::Text>& text : _texts) {
        if (text) {
            text->SetColor(color);
        }
    }
}

void LevelCompleteBox::UpdateColorScheme() {
    const bool extra = currentType == LevelCompleteBoxType::Extra;
    if (backgroundImage) {
        backgroundImage->SetColor(extra ? extraBackColor : defaultBackColor);
    }
    if (headerImage) {
        headerImage->SetColor(extra ? extraHeaderColor : defaultHeaderColor);
    }
    if (videoButtonBack) {
        videoButtonBack->SetSprite(extra ? extraVideoButtonBack : defaultVideoButtonBack);
    }
    // The free look overrides the sprite chosen from the box type, so this step has to follow that
    // choice.
    if (ShowAdsState() == ShowingAdsState::FreeReward) {
        if (videoButtonBack) {
            videoButtonBack->SetSprite(freeVideoButtonBack);
        }
        if (videoButton) {
            videoButton->IsFreeRewardAvailable = true;
        }
    }
    // The video icon is shown only if the click really leads to a video, not for a free reward.
    if (videoButton && videoButton->VideoIcon()) {
        videoButton->VideoIcon()->SetEnabled(ShowAdsState() == ShowingAdsState::Rewarded);
    }
}

// Leaves one variant of the button's content visible. The stars stage has a single variant for
// both watched and free rewards; the coins stage has one for each.
void LevelCompleteBox::UpdateVideoButton() {
    if (currentState == LevelCompleteBoxState::Stars) {
        SetShown(videoButtonBucksConfig, false);
        SetShown(videoButtonStarsConfig, true);
        SetShown(freeButtonBucksConfig, false);
        return;
    }
    SetShown(videoButtonStarsConfig, false);
    const bool free = coinsAdsState == ShowingAdsState::FreeReward;
    SetShown(freeButtonBucksConfig, free);
    SetShown(videoButtonBucksConfig, !free);
}

void LevelCompleteBox::ResetStarsConfiguration() {
    ResetConfiguration(shapeProgressRoot);
}

void LevelCompleteBox::ResetBucksConfiguration() {
    ResetConfiguration(rewardRoot);
}

// Common starting point of both stages: buttons locked and invisible, stage root at zero scale.
// The stage's timeline then brings each part back, so whatever is reset here without a later step
// in the timeline stays hidden.
void LevelCompleteBox::ResetConfiguration(const Engine::Ref<Engine::Transform>& stageRoot) {
    if (videoButton) {
        videoButton->IsIteractable = false;
        videoButton->transform().SetLocalScale(Engine::Vector3::zero());
    }
    if (noThanksButton) {
        noThanksButton->SetInteractable(false);
        // These are tweens with the button itself as target, which killing the box's own tweens
        // would not reach.
        Engine::Tweens::Kill(*noThanksButton, true);
    }
    if (videoButtonScaleBehaviour) {
        videoButtonScaleBehaviour->SetIsEnabled(false);
    }
    if (stageRoot) {
        stageRoot->SetLocalScale(Engine::Vector3::zero());
    }
    if (noThanksCanvasGroup) {
        noThanksCanvasGroup->SetAlpha(0.0f);
    }
}

void LevelCompleteBox::DisableAllConfigurations() {
    for (const auto& part : bucksConfigObjects) {
        SetShown(part, false);
    }
    for (const auto& part : starsConfigObjects) {
        SetShown(part, false);
    }
}

// The parts of both stages are hidden before one stage is shown, so an object listed in both ends
// up visible.
void LevelCompleteBox::UpdateConfiguration(LevelCompleteBoxState next) {
    DisableAllConfigurations();
    UpdateColorScheme();
    if (next == LevelCompleteBoxState::Stars) {
        EnableStarsConfiguration();
    } else {
        EnableBucksConfiguration();
    }
}

std::shared_ptr<Engine::Sequence> LevelCompleteBox::HeaderAnimation() {
    auto sequence = NewSequence();
    if (headerLabelRoot) {
        sequence->Append(ScaleIn(*headerLabelRoot, baseElementAnimationDuration, scaleAnimationCurve, *this));
    }
    return sequence;
}

// Lays out the intro on one timeline. With an initial delay of 0.5, an element duration of 0.3 and
// a confetti delay of 0.1, the header grows from 0.5 to 0.8 and the confetti falls at 0.6; the
// longer end, 0.8, plus starsAppearanceDelay is when the stars stage begins. Without a header the
// confetti alone sets the end.
std::shared_ptr<Engine::Sequence> LevelCompleteBox::ShowAnimation() {
    RewardBoxTools::PlaySound(AudioKeys::Gameplay::Fireworks);
    auto sequence = NewSequence();
    float length = initialAnimationDelay;
    if (headerLabelRoot) {
        sequence->Insert(initialAnimationDelay,
                         ScaleIn(*headerLabelRoot, baseElementAnimationDuration, scaleAnimationCurve, *this));
        length = initialAnimationDelay + baseElementAnimationDuration;
    }
    const float confettiTime = initialAnimationDelay + confettiDelay;
    sequence->InsertCallback(confettiTime, [box = Self()] {
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
        if (box && RewardBoxTools::EffectsEnabled()) {
            for (const auto& confetti : box->confettiParticles) {
                RewardBoxTools::Replay(confetti);
            }
        }
    });
    length = std::max(length, confettiTime);
    sequence->InsertCallback(length + starsAppearanceDelay, [box = Self()] {
        if (box) {
            box->UpdateConfiguration(LevelCompleteBoxState::Stars);
        }
    });
    return sequence;
}

// Fits the two buttons to the offer. Rewarded shows both, with the decline button as bare text;
// FreeReward hides the decline button; None hides the video button and turns the decline button
// into a full continue button.
void LevelCompleteBox::ArrangeButtons(ShowingAdsState adsState) {
    const bool bonus = adsState != ShowingAdsState::None;
    SetShown(videoButton, bonus);
    SetShown(noThanksButton, adsState != ShowingAdsState::FreeReward);
    if (bonus) {
        if (noThanksLabel) {
            noThanksLabel->SetText("NO, THANKS");
        }
        if (noThanksButton) {
            // The previous stage may have moved the button, so its recorded position is restored
            // instead of being left as found.
            noThanksButton->transform().SetPosition(initialNoThanksButtonPosition);
        }
        if (noThanksImage) {
            noThanksImage->SetColor(Engine::Color::clear());
        }
    } else {
        if (noThanksLabel) {
            noThanksLabel->SetText(Vorn::ExtensionsBase::Translate("label_continue"));
        }
        if (noThanksButton && videoButton) {
            // With no video button on screen, the continue button takes its place. The position is
            // still valid although that button is hidden and scaled to zero.
            noThanksButton->transform().SetPosition(videoButton->transform().position());
        }
        if (noThanksImage) {
            noThanksImage->SetColor(Engine::Color::white());
        }
    }
}

void LevelCompleteBox::EnableStarsConfiguration() {
    currentState = LevelCompleteBoxState::Stars;
    // Applied again although UpdateConfiguration has just done it: the ad schedule it reads now
    // belongs to the stars stage.
    UpdateColorScheme();
    UpdateVideoButton();
    for (const auto& part : starsConfigObjects) {
        SetShown(part, true);
    }
    const bool bonus = starsAdsState != ShowingAdsState::None;
    ArrangeButtons(starsAdsState);
    // The star flights and buttons wait until the earned stars have appeared in their slots,
    // because the flights start from those icons.
    StarsAnimation()->OnComplete([box = Self(), bonus] {
        if (box) {
            box->StarsConfigurationAnimation(bonus);
        }
    });
}

std::shared_ptr<Engine::Sequence> LevelCompleteBox::StarsAnimation() {
    ResetStarsConfiguration();
    auto sequence = NewSequence();
    for (const LevelCompleteStar& slot : stars) {
        SetAlpha(slot.back, 0.0f);
        if (slot.icon) {
            slot.icon->transform().SetLocalScale(Engine::Vector3::zero());
        }
        if (slot.back) {
            sequence->Insert(0.0f, Engine::TweenShortcuts::Alpha(*slot.back, &Engine::Image::color,
                                                                 &Engine::Image::SetColor, 1.0f, starsAnimationDuration)
                                       ->SetTarget(*this));
        }
    }
    landedStars = 0;
    // A reward larger than the number of slots shows only as many stars as there are slots, and a
    // negative one shows none. The full reward is still paid by StarsConfigurationAnimation.
    const int32_t shown = std::min(static_cast<int32_t>(stars.size()), starsReward);
    for (int32_t j = 0; j < shown; ++j) {
        const Engine::Ref<Engine::Image>& icon = stars[static_cast<size_t>(j)].icon;
        if (!icon) {
            continue;
        }
        auto grow = Engine::DOScale(icon->transform(), 1.0f, starsAnimationDuration)->SetEase(starsScaleCurve);
        grow->SetTarget(*this);
        grow->OnComplete([box = Self(), j] {
            RewardLandingHaptic();
            if (RewardBoxTools::SoundEnabled()) {
                static constexpr std::string_view kStarSounds[] = {AudioKeys::UI::Star01, AudioKeys::UI::Star02,
                                                                   AudioKeys::UI::Star03};
                // There are three sounds, so later stars land silently instead of reading past the
                // array.
                if (j < 3) {
                    RewardBoxTools::PlaySound(kStarSounds[j]);
                }
            }
            if (box && RewardBoxTools::EffectsEnabled()) {
                // The particle follows the order of landing and not j. If a slot has no icon its
                // star is skipped, so the two numbers can differ.
                const size_t next = static_cast<size_t>(box->landedStars);
                if (next < box->stars.size()) {
                    RewardBoxTools::Replay(box->stars[next].particle);
                }
            }
            if (box) {
                box->landedStars += 1;
            }
        });
        sequence->Insert(starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(j), grow);
    }
    return sequence;
}

// Credits one star at the end of its flight, or at once without a flight controller. The land
// action does not touch the box, so the star is still credited if the box is gone by then.
void LevelCompleteBox::FlyStar(const Engine::Ref<Engine::Transform>& from, bool levelStar) {
    const auto land = [levelStar] {
        RewardLandingHaptic();
        if (Inventory* inventory = RewardBoxTools::TheInventory()) {
            inventory->AddStars(1, {}, {});
            // Only the level's own stars were recorded by Init, so only they are reported back to
            // the keeper. Without the report a star already paid would stay kept and be credited
            // again at the next start.
            if (levelStar) {
                LevelRewardKeeper::StarCredited();
            }
        }
    };
    if (starsFlightController) {
        starsFlightController->ProcessCoinsAnimation(from, land);
    } else {
        land();
    }
}

// Timeline of the payout: the shape progress grows in, the stars fly one by one, then the video
// button appears if there is a bonus, and last the decline button fades in.
std::shared_ptr<Engine::Sequence> LevelCompleteBox::StarsConfigurationAnimation(bool isStarsBonusesEnabled) {
    ResetStarsConfiguration();
    auto sequence = NewSequence();
    if (shapeProgressRoot) {
        sequence->Insert(0.0f, ScaleIn(*shapeProgressRoot, baseElementAnimationDuration, scaleAnimationCurve, *this));
    }
    float t = baseElementAnimationDuration;
    // Read once before the first flight, because the number of stars owned changes as they land.
    const int32_t forNextShape = StarsForNextShape();
    const float flightTime = starsFlightController ? starsFlightController->AnimationTime() : 0.0f;
    // With a base duration of 0.3, an offset of 0.2, a flight time of 1 and 2 stars missing for
    // the next shape, three stars leave at 0.3, 0.5 and 1.7. The second one completes the shape,
    // so the third waits until it has landed; the shape's window can then pause the timeline
    // before more stars leave.
    for (int32_t i = 0; i < starsReward; ++i) {
        sequence->InsertCallback(t, [box = Self(), i] {
            if (!box) {
                return;
            }
            Engine::Ref<Engine::Transform> from;
            if (!box->stars.empty()) {
                // Stars beyond the number of slots leave from the last one: with 3 slots, star 4
                // uses slot 2. A slot without an icon falls back to the box's own transform.
                const size_t slot = std::min(static_cast<size_t>(i), box->stars.size() - 1);
                if (box->stars[slot].icon) {
                    from = Engine::RefTo(&box->stars[slot].icon->transform());
                }
            }
            box->FlyStar(from ? from : Engine::RefTo(&box->transform()), true);
        });
        t += progressAnimationStarsTimeOffset;
        if (i + 1 == forNextShape) {
            t += flightTime;
        }
    }
    if (isStarsBonusesEnabled && videoButton) {
        const float at = t + baseElementAnimationTimeOffset;
        auto grow = ScaleIn(videoButton->transform(), baseElementAnimationDuration, scaleAnimationCurve, *this);
        videoButton->transform().SetLocalScale(Engine::Vector3::zero());
        // The button is set to its placement and unlocked only at full size, so it cannot be
        // clicked while it grows. Its scale behaviour is switched on last, since before that it
        // would work on the same scale as the tween.
        grow->OnComplete([box = Self()] {
            if (box && box->videoButton) {
                box->videoButton->Reset(box->VideoPlacement());
                box->videoButton->IsIteractable = true;
                if (box->videoButtonScaleBehaviour) {
                    box->videoButtonScaleBehaviour->SetIsEnabled(true);
                }
            }
        });
        sequence->Insert(at, grow);
        // Only a visible offer delays the way out. Without one, the fade starts as soon as the
        // star steps are over.
        t = at + baseElementAnimationDuration + noThanksButtonDelay;
    }
    auto fade = FadeGroup(noThanksCanvasGroup, 1.0f, baseElementAnimationDuration, *this);
    // The button becomes clickable as it begins to appear; until then it is invisible and must not
    // react.
    fade->OnStart([box = Self()] {
        if (box && box->noThanksButton) {
            box->noThanksButton->SetInteractable(true);
        }
    });
    sequence->Insert(t, fade);
    return sequence;
}

// Counterpart of EnableStarsConfiguration for the coins. Both amounts are written before the
// animation starts, so the plain and the multiplied reward are right when they grow into view.
void LevelCompleteBox::EnableBucksConfiguration() {
    currentState = LevelCompleteBoxState::Bucks;
    UpdateColorScheme();
    UpdateVideoButton();
    for (const auto& part : bucksConfigObjects) {
        SetShown(part, true);
    }
    // The variants are chosen a second time because the loop shows each listed part without regard
    // to the ad schedule; a button variant in that list would otherwise stay on.
    UpdateVideoButton();
    const bool bonus = coinsAdsState != ShowingAdsState::None;
    ArrangeButtons(coinsAdsState);
    if (bucksRewardText) {
        bucksRewardText->SetText(std::to_string(bucksReward));
    }
    // The free and the video variant promise the same amount, the full payout and not just the
    // extra.
    const std::string multiplied = std::to_string(bucksReward * BucksMultiplier());
    if (bucksVideoRewardText) {
        bucksVideoRewardText->SetText(multiplied);
    }
    if (bucksFreeRewardText) {
        bucksFreeRewardText->SetText(multiplied);
    }
    BucksConfigurationAnimation(bonus);
}

// Unlike in the stars stage, the wait for the decline button is the same with or without a bonus.
// With an element duration of 0.3 and a button delay of 1, the reward grows from 0 to 0.3, the
// video button from 0.3 to 0.6, and the fade starts at 1.6.
std::shared_ptr<Engine::Sequence> LevelCompleteBox::BucksConfigurationAnimation(bool isCoinsBonusesEnabled) {
    ResetBucksConfiguration();
    auto sequence = NewSequence();
    if (rewardRoot) {
        sequence->Insert(0.0f, ScaleIn(*rewardRoot, baseElementAnimationDuration, scaleAnimationCurve, *this));
    }
    float t = baseElementAnimationDuration;
    if (isCoinsBonusesEnabled && videoButton) {
        auto grow = ScaleIn(videoButton->transform(), baseElementAnimationDuration, scaleAnimationCurve, *this);
        grow->OnComplete([box = Self()] {
            if (box && box->videoButton) {
                box->videoButton->IsIteractable = true;
                box->videoButton->Reset("complete_bucks");
                if (box->videoButtonScaleBehaviour) {
                    box->videoButtonScaleBehaviour->SetIsEnabled(true);
                }
            }
        });
        sequence->Insert(t, grow);
    }
    t += baseElementAnimationDuration + noThanksButtonDelay;
    auto fade = FadeGroup(noThanksCanvasGroup, 1.0f, baseElementAnimationDuration, *this);
    fade->OnStart([box = Self()] {
        if (box && box->noThanksButton) {
            box->noThanksButton->SetInteractable(true);
        }
    });
    sequence->Insert(t, fade);
    return sequence;
}

// The decline button is locked first, so the reward cannot be declined while the ad is running;
// RewardedVideo_OnShown unlocks it if the ad fails.
void LevelCompleteBox::VideoButton_OnClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    if (noThanksButton) {
        noThanksButton->SetInteractable(false);
    }
    // A free reward skips the ad but takes the same path as a watched one.
    if (ShowAdsState() != ShowingAdsState::Rewarded) {
        RewardedVideo_OnShown(AdResult::Success);
        return;
    }
    RewardBoxTools::ShowAd(AdModule::RewardedVideo, VideoPlacement(), [box = Self()](AdResult result) {
        if (box) {
            box->RewardedVideo_OnShown(result);
        }
    });
}

// Sets only the extra part; the base reward stays unchanged and is added where the coins are paid.
// In the stars stage the bonus is a fixed 3 stars, whatever the level gave.
void LevelCompleteBox::MultiplyReward() {
    if (currentState == LevelCompleteBoxState::Stars) {
        bonusStarsReward = 3;
    } else if (currentType == LevelCompleteBoxType::Extra) {
        bonusBucksReward = bucksReward * 4;
    } else {
        bonusBucksReward = bucksReward * (abTestData.videoCoinsMultiplierOnComplete - 1);
    }
}

void LevelCompleteBox::UpdateBucksReward() {
    if (bucksRewardText) {
        bucksRewardText->SetText(std::to_string(bucksReward + bonusBucksReward));
    }
}

// Pays the coins and runs the landed action when the counter has shown them. Without an inventory
// it runs at once, so the box can still move on.
void LevelCompleteBox::PayCoins(int32_t amount, Engine::Action<> landed) {
    Inventory* inventory = RewardBoxTools::TheInventory();
    if (inventory == nullptr) {
        landed();
        return;
    }
    const Engine::Ref<Engine::Transform> root = bucksIconRoot;
    CounterHandOff::Run(
        [inventory, amount, root](Engine::Action<> callback) {
            inventory->AddBucks(amount, root, std::move(callback), "reward", "level_complete");
            // Reported right after AddBucks and not on landing, so a kill during the coin flight
            // does not leave the coins kept for another payout at the next start.
            LevelRewardKeeper::CoinsCredited();
        },
        std::move(landed));
}

// Handles the end of an offer, free or watched. Any result but Success gives no bonus and makes
// both buttons usable again, so the player can retry or decline.
void LevelCompleteBox::RewardedVideo_OnShown(AdResult result) {
    if (result != AdResult::Success) {
        if (noThanksButton) {
            noThanksButton->SetInteractable(true);
        }
        if (videoButton) {
            videoButton->Reset();
        }
        if (result == AdResult::NoInternet) {
            if (const std::shared_ptr<Env>& env = Env::Instance(); env != nullptr && env->UI() != nullptr) {
                env->UI()->Messages().ShowInfoBox("No video available", [] {});
            }
        }
        UpdateVideoButton();
        return;
    }
    // The bonus must be computed first, because the label and the payout below both read it.
    MultiplyReward();
    UpdateBucksReward();
    SetShown(videoButton, false);
    if (currentState == LevelCompleteBoxState::Stars) {
        auto bonus = BonusStarsAnimation();
        // The length is read before the callback is added, since adding it at a later time makes
        // the sequence longer. The stars stage then moves on by itself, autoCloseDelay after the
        // last step.
        const float length = bonus->Duration();
        bonus->InsertCallback(length + autoCloseDelay, [box = Self()] {
            if (box) {
                box->MoveNext();
            }
        });
        return;
    }
    // Base and bonus are paid in one sum: 50 coins with a bonus of 50 fly as 100. The nonzero
    // bonus also tells NoThanksButton_OnClick that the payout has been made.
    const int32_t total = bucksReward + bonusBucksReward;
    if (noThanksButton) {
        noThanksButton->SetInteractable(false);
    }
    PayCoins(total, [box = Self()] {
        RewardLandingHaptic();
        if (box) {
            // The delay gives the player time to see the new balance before the box moves on.
            box->AfterDelay(box->claimDelay, [box] {
                if (box) {
                    box->MoveNext();
                }
            });
        }
    });
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendResultWindow("win", "get_x2", total, 0);
    }
}

// Flies the bonus stars from the video button's star icon, or from the box if there is none. As in
// the level's own payout, a star that completes a shape holds back the next one by the flight
// time.
std::shared_ptr<Engine::Sequence> LevelCompleteBox::BonusStarsAnimation() {
    auto sequence = NewSequence();
    const int32_t forNextShape = StarsForNextShape();
    const float flightTime = starsFlightController ? starsFlightController->AnimationTime() : 0.0f;
    float p = 0.0f;
    for (int32_t k = 0; k < bonusStarsReward; ++k) {
        sequence->InsertCallback(p, [box = Self(), k] {
            static constexpr std::string_view kSounds[] = {AudioKeys::UI::StarMini1, AudioKeys::UI::StarMini2,
                                                           AudioKeys::UI::StarMini3};
            if (k < 3) {
                RewardBoxTools::PlaySound(kSounds[k]);
            }
            if (box) {
                box->FlyStar(box->videoButtonStarsIconRoot ? box->videoButtonStarsIconRoot
                                                           : Engine::RefTo(&box->transform()),
                             false);
            }
        });
        p += progressAnimationStarsTimeOffset * static_cast<float>(k);
        if (k + 1 == forNextShape) {
            p += flightTime;
        }
    }
    return sequence;
}

// Declines the bonus, or continues if none was offered. Both buttons are locked first, so a second
// click cannot start another payout.
void LevelCompleteBox::NoThanksButton_OnClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    if (videoButton) {
        videoButton->IsIteractable = false;
    }
    if (noThanksButton) {
        noThanksButton->SetInteractable(false);
    }
    Engine::Tweens::Kill(*this, true);
    // Set after the kill, because the fade is one of the box's tweens and must have stopped
    // writing the alpha.
    if (noThanksCanvasGroup) {
        noThanksCanvasGroup->SetAlpha(0.0f);
    }
    const int32_t sum = bucksReward + bonusBucksReward;
    // Base coins are paid here only in the coins stage and only if no bonus was added; a bonus
    // means that RewardedVideo_OnShown has already paid the whole sum. In the stars stage the
    // click just leads on to the coins.
    if (currentState == LevelCompleteBoxState::Bucks && bonusBucksReward == 0) {
        PayCoins(bucksReward, [box = Self(), sum] {
            RewardLandingHaptic();
            if (box) {
                box->AfterDelay(box->claimDelay, [box] {
                    if (box) {
                        box->MoveNext();
                    }
                });
            }
            if (const std::shared_ptr<Env>& env = Env::Instance()) {
                env->SendResultWindow("win", "close", sum, 0);
            }
        });
        return;
    }
    MoveNext();
}

// The single way forward: from stars to coins, and from coins out of the box.
void LevelCompleteBox::MoveNext() {
    if (currentState == LevelCompleteBoxState::Stars) {
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
        if (RewardBoxTools::EffectsEnabled()) {
            RewardBoxTools::Replay(transitionalConfetti);
        }
        UpdateConfiguration(LevelCompleteBoxState::Bucks);
        return;
    }
    GoToNextState(onHide);
}

void LevelCompleteBox::GoToNextState(Engine::Action<std::shared_ptr<MetagameRoomContext>> callback) {
    // Several paths end in MoveNext, so this latch keeps a second arrival from showing the ad
    // again and closing the box twice.
    if (leaving) {
        return;
    }
    leaving = true;
    // The ad's result is ignored, since the player has to leave the box either way. The timer of
    // zero length takes GoToMetagame out of the ad's own callback.
    RewardBoxTools::ShowAd(AdModule::Interstitial, "AfterResult", [box = Self(), callback](AdResult) {
        Vorn::AutonomousTimer::Create(0.0f, [box, callback] {
            if (box) {
                box->GoToMetagame(callback);
            }
        });
    });
}

// Closes the box and hands the room context to the callback. With three or more keys and the
// chests enabled, the chests window comes first and the box closes when that window is done.
void LevelCompleteBox::GoToMetagame(Engine::Action<std::shared_ptr<MetagameRoomContext>> callback) {
    Inventory* inventory = RewardBoxTools::TheInventory();
    const Engine::Ref<ContentAsset> prize =
        inventory != nullptr ? inventory->Delivery()->GetPrize(true) : Engine::Ref<ContentAsset>();
    Modules::General::CustomDebug::Log("Prize for chests:" + (prize ? prize->Name : std::string("Null")));

    const std::shared_ptr<Env>& env = Env::Instance();
    if (inventory != nullptr && inventory->Keys() > 2 && abTestData.isNeedShowKeysChests) {
        // Keeps a repeated call from opening a second chests window while the first is being
        // shown.
        if (chestsShow) {
            return;
        }
        chestsShow = true;
        RewardBoxTools::CoverScreen(Self(), [box = Self(), callback, prize](const UIOverlay::OverlayInstancePtr& overlay) {
            const std::shared_ptr<Env>& env = Env::Instance();
            if (box && env != nullptr && env->UI() != nullptr) {
                env->UI()->Messages().ShowChests(
                    [box, callback] {
                        RewardBoxTools::CoverScreen(box, [box, callback](const UIOverlay::OverlayInstancePtr& again) {
                            if (box) {
                                // The context is copied out before Close, so the callback does not
                                // read it from a box that may be gone by then.
                                const std::shared_ptr<MetagameRoomContext> context = box->mrContext;
                                box->Close();
                                callback(context);
                            }
                            again->Close();
                        });
                    },
                    prize, box->mrContext);
            }
            // Reached with or without a box and UI, so the cover does not stay on the screen if
            // the chests cannot be shown.
            overlay->Close();
        });
        return;
    }
    (void)env;
    RewardBoxTools::CoverScreen(Self(), [box = Self(), callback](const UIOverlay::OverlayInstancePtr& overlay) {
        overlay->Close();
        if (box) {
            const std::shared_ptr<MetagameRoomContext> context = box->mrContext;
            box->Close();
            callback(context);
        }
    });
}

// Interrupts the box to present a shape won by the landing stars, then lets it continue. The name
// is copied into the lambdas, because the parameter is a reference and they may run after this
// call has returned.
void LevelCompleteBox::Inventory_OnShapeReceived(const std::string& shapeName) {
    RewardBoxTools::CoverScreen(Self(), [box = Self(), shapeName](const UIOverlay::OverlayInstancePtr& overlay) {
        overlay->Close();
        if (!box) {
            return;
        }
        // Pausing stops the pending star flights, button reveals and delays, so nothing advances
        // behind the shape's window. Finished sequences fail the lock or the activity test and are
        // skipped.
        for (const auto& weak : box->ownTweens) {
            if (const auto tween = weak.lock(); tween != nullptr && tween->IsActive()) {
                tween->Pause();
            }
        }
        ContentManager* content = RewardBoxTools::TheContent();
        const std::shared_ptr<Env>& env = Env::Instance();
        const auto item = content != nullptr ? content->GetItem(ContentAsset::AssetType::Shape, shapeName) : nullptr;
        const auto resume = [box, shapeName] {
            if (!box) {
                return;
            }
            for (const auto& weak : box->ownTweens) {
                if (const auto tween = weak.lock(); tween != nullptr && tween->IsActive()) {
                    tween->Play();
                }
            }
            if (ContentManager* catalogue = RewardBoxTools::TheContent()) {
                const auto infos = catalogue->GetAvailableInfos(
                    ContentAsset::AssetType::Shape,
                    [shapeName](const ContentItemInfo& info) { return info.Name() == shapeName; });
                // Passes the shape to the room context, so that it is known there as the last item
                // received. The lookup takes the first available entry with that exact name;
                // without one the context stays as it was.
                if (!infos.empty() && box->mrContext != nullptr) {
                    box->mrContext->SetLastItemReceived(infos.front());
                }
            }
        };
        if (item != nullptr && env != nullptr && env->UI() != nullptr) {
            env->UI()->Messages().ShowContentReceive(item->Info, resume);
        } else {
            // If the shape cannot be presented, the sequences are resumed right away; otherwise
            // they would stay paused and the buttons might never appear.
            resume();
        }
    });
}

/*
 * Describes the lottery's card and box, the single chest box and a tween component to the engine's
 * type registry. Each class gets a registered name, a base, an argument-free constructor and a set
 * of fields, where a string is tied to a member pointer. RegisterLotteryTypes is the entry point
 * and runs the two file-local helpers after the general reward types. Nothing is kept here, as the
 * result lives in the registry. A member newly added to one of these classes is not picked up by
 * itself; it needs its own Field line.
 */
#include "progression/rewards/LotteryRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "progression/rewards/LotteryBox.h"
#include "progression/rewards/RewardsRegistration.h"
#include "progression/rewards/SingleChestBox.h"
#include "progression/rewards/TweenAnimation.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

void RegisterLottery() {
    using Engine::TypeRegistry;
    // Card goes before LotteryBox, whose cards list refers to it. Constructor<>() has no argument
    // types, so Card must stay default-constructible.
    TypeRegistry::Register<Card>("", "Card", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("IsOpened", &Card::IsOpened)
        .Field("BackRenderer", &Card::BackRenderer)
        .Field("ItemRenderer", &Card::ItemRenderer)
        .Field("CoinsIcon", &Card::CoinsIcon)
        .Field("CoinsText", &Card::CoinsText)
        .Field("OpenRotation", &Card::OpenRotation)
        .Field("ClosedRotation", &Card::ClosedRotation)
        .Field("Confetti", &Card::Confetti);
    // Just UIMessageBox is given as the base, although the class also derives from ILotteryBox.
    // The fields listed are references and tuning values; round state such as openedCards, prizes
    // and hasSeenAds is left out. A newly built box starts with noThanksDelay 1.0 and
    // delayBeforeHide 0.5 from the class's initializers, and keeps them unless something writes
    // these fields.
    TypeRegistry::Register<LotteryBox>("", "LotteryBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("videoButton", &LotteryBox::videoButton)
        .Field("cards", &LotteryBox::cards)
        .Field("continueButton", &LotteryBox::continueButton)
        .Field("continueLabel", &LotteryBox::continueLabel)
        .Field("continueImage", &LotteryBox::continueImage)
        .Field("bestPrizeUi", &LotteryBox::bestPrizeUi)
        .Field("bestPrizeImage", &LotteryBox::bestPrizeImage)
        .Field("animator", &LotteryBox::animator)
        .Field("noThanksDelay", &LotteryBox::noThanksDelay)
        .Field("delayBeforeHide", &LotteryBox::delayBeforeHide)
        .Field("activeColor", &LotteryBox::activeColor)
        .Field("inactiveColor", &LotteryBox::inactiveColor);
}

void RegisterSingleChest() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<TweenAnimation>("", "TweenAnimation", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("easeCurve", &TweenAnimation::easeCurve);
    // The enum is tied to TweenAnimation through the second template argument, so it takes no
    // assembly name. Values pair a string with an enumerator, not with a number, so reordering the
    // enum cannot swap Scale and Rotate here.
    TypeRegistry::RegisterNested<TweenAnimation::AnimationType, TweenAnimation>("AnimationType")
        .Value("Scale", TweenAnimation::AnimationType::Scale)
        .Value("Rotate", TweenAnimation::AnimationType::Rotate);
    // The leading underscore is part of the registered string, and bubblePlate and bubbleIcon go
    // without it. Renaming a C++ member therefore means changing the pointer while leaving the
    // string alone, if the registered name is to stay the same.
    TypeRegistry::Register<SingleChestBox>("", "SingleChestBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("_particleSystems", &SingleChestBox::_particleSystems)
        .Field("_shineAnimation", &SingleChestBox::_shineAnimation)
        .Field("_openForAd", &SingleChestBox::_openForAd)
        .Field("_freeOpenButton", &SingleChestBox::_freeOpenButton)
        .Field("_noThanks", &SingleChestBox::_noThanks)
        .Field("_noThanksGroup", &SingleChestBox::_noThanksGroup)
        .Field("_askPanel", &SingleChestBox::_askPanel)
        .Field("_rewardPanel", &SingleChestBox::_rewardPanel)
        .Field("_get", &SingleChestBox::_get)
        .Field("_chest", &SingleChestBox::_chest)
        .Field("_icon", &SingleChestBox::_icon)
        .Field("_iconIdleAnimation", &SingleChestBox::_iconIdleAnimation)
        .Field("_safe", &SingleChestBox::_safe)
        .Field("bubblePlate", &SingleChestBox::bubblePlate)
        .Field("bubbleIcon", &SingleChestBox::bubbleIcon)
        .Field("_noThanksDelay", &SingleChestBox::_noThanksDelay)
        .Field("_noThanksFadeDuration", &SingleChestBox::_noThanksFadeDuration)
        .Field("_shineScaleCurve", &SingleChestBox::_shineScaleCurve)
        .Field("_shineScaleDuration", &SingleChestBox::_shineScaleDuration)
        .Field("_shineScaleDelay", &SingleChestBox::_shineScaleDelay)
        .Field("_iconJumpCurve", &SingleChestBox::_iconJumpCurve)
        .Field("_iconFirstJumpOffset", &SingleChestBox::_iconFirstJumpOffset)
        .Field("_iconSecondJumpOffset", &SingleChestBox::_iconSecondJumpOffset)
        .Field("_iconFirstJumpDuration", &SingleChestBox::_iconFirstJumpDuration)
        .Field("_iconSecondJumpDuration", &SingleChestBox::_iconSecondJumpDuration)
        .Field("_iconJumpDelay", &SingleChestBox::_iconJumpDelay)
        .Field("_iconScaleDuration", &SingleChestBox::_iconScaleDuration);
}

}  // namespace

void RegisterLotteryTypes() {
    // Goes first because the boxes below build on the reward types. RegisterPiggyTypes makes the
    // same call, so it has to tolerate running more than once.
    RegisterRewardsTypes();
    RegisterLottery();
    RegisterSingleChest();
}

/*
 * Describes the two coin piggy boxes to the engine's type registry, as message boxes with an
 * argument-free constructor and named fields. RegisterPiggyTypes is the entry point: it runs the
 * general reward registration, then one file-local helper per box. The helpers share no state and
 * pass nothing to each other, as their effect is the entries left in the registry. The compiler
 * checks that a member pointer names a real member, but it cannot check the string beside it, so a
 * misspelt or swapped name still builds.
 */
#include "progression/rewards/PiggyRegistration.h"

#include "engine/core/TypeInfo.h"
#include "progression/rewards/CoinsPiggyBox.h"
#include "progression/rewards/CoinsPiggyRewardBox.h"
#include "progression/rewards/RewardsRegistration.h"

namespace {

// The unnamed namespace gives this constant and the helpers internal linkage, so
// LotteryRegistration.cpp can define a kGameAssembly of its own without a clash at link time.
constexpr const char* kGameAssembly = "Assembly-CSharp";

void RegisterPiggyBox() {
    // The member pointers are formed in a free function, so the listed members have to stay
    // accessible from outside the class; making one private stops this chain from compiling. The
    // idle bounce has one curve but two durations, idleBounceDuration and
    // idleIntensiveBounceDuration, which need separate entries.
    Engine::TypeRegistry::Register<CoinsPiggyBox>("", "CoinsPiggyBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("getButton", &CoinsPiggyBox::getButton)
        .Field("getButtonLabel", &CoinsPiggyBox::getButtonLabel)
        .Field("videoButton", &CoinsPiggyBox::videoButton)
        .Field("videoButtonLabel", &CoinsPiggyBox::videoButtonLabel)
        .Field("closeButton", &CoinsPiggyBox::closeButton)
        .Field("piggyIcon", &CoinsPiggyBox::piggyIcon)
        .Field("progressBar", &CoinsPiggyBox::progressBar)
        .Field("progressLabel", &CoinsPiggyBox::progressLabel)
        .Field("coinsRoot", &CoinsPiggyBox::coinsRoot)
        .Field("confetti", &CoinsPiggyBox::confetti)
        .Field("chillConfetti", &CoinsPiggyBox::chillConfetti)
        .Field("bigConfetti", &CoinsPiggyBox::bigConfetti)
        .Field("progressBarMax", &CoinsPiggyBox::progressBarMax)
        .Field("closingDelay", &CoinsPiggyBox::closingDelay)
        .Field("progressCurve", &CoinsPiggyBox::progressCurve)
        .Field("progressDuration", &CoinsPiggyBox::progressDuration)
        .Field("bigConfettiDelay", &CoinsPiggyBox::bigConfettiDelay)
        .Field("afterBigConfettiDelay", &CoinsPiggyBox::afterBigConfettiDelay)
        .Field("idleBounceCurve", &CoinsPiggyBox::idleBounceCurve)
        .Field("idleBounceDuration", &CoinsPiggyBox::idleBounceDuration)
        .Field("idleIntensiveBounceDuration", &CoinsPiggyBox::idleIntensiveBounceDuration)
        .Field("idleBounceTarget", &CoinsPiggyBox::idleBounceTarget)
        .Field("piggyCoinsBounceDuration", &CoinsPiggyBox::piggyCoinsBounceDuration)
        .Field("piggyCoinsBounceTarget", &CoinsPiggyBox::piggyCoinsBounceTarget)
        .Field("weakShine", &CoinsPiggyBox::weakShine)
        .Field("strongShine", &CoinsPiggyBox::strongShine);
}

void RegisterPiggyRewardBox() {
    // Some field names, such as piggyIcon and bigConfetti, also occur in CoinsPiggyBox. The
    // entries stay distinct because the pointers here name CoinsPiggyRewardBox members, so a line
    // copied from the other helper needs its class changed too. The curves listed here have a
    // matching duration, for example piggyScaleUpCurve with piggyScaleUpDuration, while
    // coinsFlightDuration stands without a curve. The ScaleUp and ScaleDown names differ by one
    // word, so compare string and pointer when editing them.
    Engine::TypeRegistry::Register<CoinsPiggyRewardBox>("", "CoinsPiggyRewardBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("coins", &CoinsPiggyRewardBox::coins)
        .Field("glow", &CoinsPiggyRewardBox::glow)
        .Field("coinsTarget", &CoinsPiggyRewardBox::coinsTarget)
        .Field("piggyIcon", &CoinsPiggyRewardBox::piggyIcon)
        .Field("background", &CoinsPiggyRewardBox::background)
        .Field("rewardLabel", &CoinsPiggyRewardBox::rewardLabel)
        .Field("confettiEffect", &CoinsPiggyRewardBox::confettiEffect)
        .Field("bigConfetti", &CoinsPiggyRewardBox::bigConfetti)
        .Field("backgroundTargetAlpha", &CoinsPiggyRewardBox::backgroundTargetAlpha)
        .Field("backgroundFadeInCurve", &CoinsPiggyRewardBox::backgroundFadeInCurve)
        .Field("backgroundFadeInDuration", &CoinsPiggyRewardBox::backgroundFadeInDuration)
        .Field("backgroundFadeOutCurve", &CoinsPiggyRewardBox::backgroundFadeOutCurve)
        .Field("backgroundFadeOutDuration", &CoinsPiggyRewardBox::backgroundFadeOutDuration)
        .Field("coinsAppearanceDelay", &CoinsPiggyRewardBox::coinsAppearanceDelay)
        .Field("coinsAppearanceTimeOffset", &CoinsPiggyRewardBox::coinsAppearanceTimeOffset)
        .Field("coinsScaleUpCurve", &CoinsPiggyRewardBox::coinsScaleUpCurve)
        .Field("coinsScaleUpDuration", &CoinsPiggyRewardBox::coinsScaleUpDuration)
        .Field("coinsFlightDuration", &CoinsPiggyRewardBox::coinsFlightDuration)
        .Field("piggyScaleUpCurve", &CoinsPiggyRewardBox::piggyScaleUpCurve)
        .Field("piggyScaleUpDuration", &CoinsPiggyRewardBox::piggyScaleUpDuration)
        .Field("piggyScaleDownCurve", &CoinsPiggyRewardBox::piggyScaleDownCurve)
        .Field("piggyScaleDownDuration", &CoinsPiggyRewardBox::piggyScaleDownDuration)
        .Field("piggyBounceCurve", &CoinsPiggyRewardBox::piggyBounceCurve)
        .Field("piggyBounceTargetScale", &CoinsPiggyRewardBox::piggyBounceTargetScale)
        .Field("piggyBounceDuration", &CoinsPiggyRewardBox::piggyBounceDuration)
        .Field("rewardLabelScaleUpCurve", &CoinsPiggyRewardBox::rewardLabelScaleUpCurve)
        .Field("rewardLabelScaleUpDuration", &CoinsPiggyRewardBox::rewardLabelScaleUpDuration)
        .Field("rewardLabelScaleDownCurve", &CoinsPiggyRewardBox::rewardLabelScaleDownCurve)
        .Field("rewardLabelScaleDownDuration", &CoinsPiggyRewardBox::rewardLabelScaleDownDuration)
        .Field("hideDelay", &CoinsPiggyRewardBox::hideDelay);
}

}  // namespace

void RegisterPiggyTypes() {
    // Called here as well as in RegisterLotteryTypes, so this entry point does not depend on the
    // lottery having been registered before it. There is no guard at this level: a second call to
    // RegisterPiggyTypes runs the three registrations again and leaves repeats to the code they
    // call.
    RegisterRewardsTypes();
    RegisterPiggyBox();
    RegisterPiggyRewardBox();
}

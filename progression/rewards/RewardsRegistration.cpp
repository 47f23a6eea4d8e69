/*
 * Describes the reward counters, chest parts and result boxes to the engine's TypeRegistry, so
 * that these types and their listed members are known by name. Control enters through
 * RegisterRewardsTypes, which registers the gameplay types and then runs the three local groups in
 * turn. An entry is one chain: it names the type, usually gives a base and a no-argument
 * constructor, and then pairs field names with pointers to members. No reward object is built here
 * and no state is kept outside the registry.
 */
#include "progression/rewards/RewardsRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/GameplayRegistration.h"
#include "progression/rewards/ChestParts.h"
#include "progression/rewards/ChestsBox.h"
#include "progression/rewards/CoinsFlightController.h"
#include "progression/rewards/CoinsFlightController2D.h"
#include "progression/rewards/CurrencyCounters.h"
#include "progression/rewards/KeyCounters.h"
#include "progression/rewards/LevelCompleteBox.h"
#include "progression/shop/ContentReceiveBox.h"

namespace {

// Passed with every registration below, so all these types go under the same assembly name and no
// single entry can drift away from the rest.
constexpr const char* kGameAssembly = "Assembly-CSharp";

// These free functions take the address of each member, so a listed member has to be accessible
// from outside its class. The compiler checks that pointer but not the string beside it: renaming
// a member breaks the build here, while a changed string still compiles and merely registers the
// field under another name.
void RegisterCounters() {
    using Engine::TypeRegistry;
    // The strings follow the members letter for letter, as with flightOutCure. Altering one
    // changes the name under which the registry knows the field, even when the member itself stays
    // as it is.
    TypeRegistry::Register<CoinsFlightController>("", "CoinsFlightController", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("targetRoot", &CoinsFlightController::targetRoot)
        .Field("coinTemplate", &CoinsFlightController::coinTemplate)
        .Field("flightOutCure", &CoinsFlightController::flightOutCure)
        .Field("flightOutTime", &CoinsFlightController::flightOutTime)
        .Field("flightCurve", &CoinsFlightController::flightCurve)
        .Field("flightTime", &CoinsFlightController::flightTime)
        .Field("scaleTime", &CoinsFlightController::scaleTime)
        .Field("flyingCoinsCount", &CoinsFlightController::flyingCoinsCount)
        .Field("movementRandomSide", &CoinsFlightController::movementRandomSide);
    // Not derived from CoinsFlightController: both name Vorn::BehaviourBase as their base. That is
    // why flightCurve is listed in each chain, and why a field added to one does not appear in the
    // other.
    TypeRegistry::Register<CoinsFlightController2D>("", "CoinsFlightController2D", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("coinOriginal", &CoinsFlightController2D::coinOriginal)
        .Field("flightCurve", &CoinsFlightController2D::flightCurve)
        .Field("initialBoomSpeed", &CoinsFlightController2D::initialBoomSpeed);
    TypeRegistry::Register<BucksCounterController>("", "BucksCounterController", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("text", &BucksCounterController::text)
        .Field("flightController", &BucksCounterController::flightController)
        .Field("gainAnimationCurve", &BucksCounterController::gainAnimationCurve)
        .Field("gainAnimationScale", &BucksCounterController::gainAnimationScale)
        .Field("gainAnimationDuration", &BucksCounterController::gainAnimationDuration);
    // Repeats the text and gain animation fields of BucksCounterController, without a
    // flightController. The two entries have no counter base in common, so a gain animation
    // setting meant for both needs a line in both chains.
    TypeRegistry::Register<StarsCounterController>("", "StarsCounterController", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("text", &StarsCounterController::text)
        .Field("gainAnimationCurve", &StarsCounterController::gainAnimationCurve)
        .Field("gainAnimationScale", &StarsCounterController::gainAnimationScale)
        .Field("gainAnimationDuration", &StarsCounterController::gainAnimationDuration);
    // The underscore belongs to the registered name: _counter and _count keep it, while
    // flightController has none.
    TypeRegistry::Register<CoinsCounter>("", "CoinsCounter", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("_counter", &CoinsCounter::_counter)
        .Field("flightController", &CoinsCounter::flightController)
        .Field("_count", &CoinsCounter::_count);
    TypeRegistry::Register<KeysCounterController>("", "KeysCounterController", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("text", &KeysCounterController::text)
        .Field("canvasCamera", &KeysCounterController::canvasCamera)
        .Field("flyingMoveCurve", &KeysCounterController::flyingMoveCurve)
        .Field("flyingScaleCurve", &KeysCounterController::flyingScaleCurve)
        .Field("targetScale", &KeysCounterController::targetScale)
        .Field("flyingDuration", &KeysCounterController::flyingDuration)
        .Field("bounceCurve", &KeysCounterController::bounceCurve)
        .Field("targetBounceScale", &KeysCounterController::targetBounceScale)
        .Field("bounceDuration", &KeysCounterController::bounceDuration);
    // Eight of the nine fields bear the same names as in KeysCounterController; only keys takes
    // the place of text. The entries are still independent, so a new flying or bounce setting for
    // both has to be added twice.
    TypeRegistry::Register<KeysProgressController>("", "KeysProgressController", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("canvasCamera", &KeysProgressController::canvasCamera)
        .Field("keys", &KeysProgressController::keys)
        .Field("flyingMoveCurve", &KeysProgressController::flyingMoveCurve)
        .Field("flyingScaleCurve", &KeysProgressController::flyingScaleCurve)
        .Field("targetScale", &KeysProgressController::targetScale)
        .Field("flyingDuration", &KeysProgressController::flyingDuration)
        .Field("bounceCurve", &KeysProgressController::bounceCurve)
        .Field("targetBounceScale", &KeysProgressController::targetBounceScale)
        .Field("bounceDuration", &KeysProgressController::bounceDuration);
}

// The order runs from the parts outwards: Safe before ChestItem, which has a _safe field, then
// CakesPanel, and last ChestsBox with its _chests and _cakesPanel. A new part fits in ahead of the
// type that refers to it.
void RegisterChests() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<Safe>("", "Safe", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("chestAnimator", &Safe::chestAnimator);
    // Button, with its capital, is a data member here and not the engine's button type; the
    // registered name keeps the capital as well.
    TypeRegistry::Register<ChestItem>("", "ChestItem", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("animationEventsListener", &ChestItem::animationEventsListener)
        .Field("_safe", &ChestItem::_safe)
        .Field("_prizeIcon", &ChestItem::_prizeIcon)
        .Field("_coinsAmount", &ChestItem::_coinsAmount)
        .Field("coinsImage", &ChestItem::coinsImage)
        .Field("confetti", &ChestItem::confetti)
        .Field("Button", &ChestItem::Button);
    // The two scale steps and the two fades have a curve and a duration each, so another step of
    // this kind takes two lines. cakesTimeOffset stands alone and has no curve.
    TypeRegistry::Register<CakesPanel>("", "CakesPanel", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("canvasGroup", &CakesPanel::canvasGroup)
        .Field("cakesIcons", &CakesPanel::cakesIcons)
        .Field("cakesEffects", &CakesPanel::cakesEffects)
        .Field("cakeScaleUpCurve", &CakesPanel::cakeScaleUpCurve)
        .Field("cakeScaleUpDuration", &CakesPanel::cakeScaleUpDuration)
        .Field("cakeScaleDownCurve", &CakesPanel::cakeScaleDownCurve)
        .Field("cakeScaleDownDuration", &CakesPanel::cakeScaleDownDuration)
        .Field("cakesTimeOffset", &CakesPanel::cakesTimeOffset)
        .Field("fadeInCurve", &CakesPanel::fadeInCurve)
        .Field("fadeInDuration", &CakesPanel::fadeInDuration)
        .Field("fadeOutCurve", &CakesPanel::fadeOutCurve)
        .Field("fadeOutDuration", &CakesPanel::fadeOutDuration);
    // Boxes name UIMessageBox as their base where the parts above name Vorn::BehaviourBase. The
    // registry is told this relation here, so the template argument has to be changed along with
    // the class's real base.
    TypeRegistry::Register<ChestsBox>("", "ChestsBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("_openForAd", &ChestsBox::_openForAd)
        .Field("_noThanks", &ChestsBox::_noThanks)
        .Field("_noThanksGroup", &ChestsBox::_noThanksGroup)
        .Field("_askPanel", &ChestsBox::_askPanel)
        .Field("_rewardPanel", &ChestsBox::_rewardPanel)
        .Field("_bestPrizePanel", &ChestsBox::_bestPrizePanel)
        .Field("_rewardIcon", &ChestsBox::_rewardIcon)
        .Field("_bestPrizeIcon", &ChestsBox::_bestPrizeIcon)
        .Field("_cakesPanel", &ChestsBox::_cakesPanel)
        .Field("_get", &ChestsBox::_get)
        .Field("_chests", &ChestsBox::_chests)
        .Field("_particles", &ChestsBox::_particles)
        .Field("_chestsAppearanceOffset", &ChestsBox::_chestsAppearanceOffset)
        .Field("_noThanksDelay", &ChestsBox::_noThanksDelay)
        .Field("_noThanksFadeDuration", &ChestsBox::_noThanksFadeDuration)
        .Field("_coinsHapticInterval", &ChestsBox::_coinsHapticInterval)
        .Field("_coinsHapticCount", &ChestsBox::_coinsHapticCount);
}

void RegisterResultBoxes() {
    using Engine::TypeRegistry;
    // Declared in the shop folder but registered with the rewards, so code that needs this box in
    // the registry depends on RegisterRewardsTypes having run.
    TypeRegistry::Register<ContentReceiveBox>("", "ContentReceiveBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("_get", &ContentReceiveBox::_get)
        .Field("_icon", &ContentReceiveBox::_icon);
    using Star = LevelCompleteBox::LevelCompleteStar;
    // Unlike the behaviours around it, this nested part gets neither a base nor a constructor
    // entry; its fields are the whole description. The registered name writes the nesting with a
    // dot where C++ uses a double colon. It precedes LevelCompleteBox, which has a stars field.
    TypeRegistry::Register<Star>("", "LevelCompleteBox.LevelCompleteStar", kGameAssembly)
        .Field("back", &Star::back)
        .Field("icon", &Star::icon)
        .Field("particle", &Star::particle);
    using Box = LevelCompleteBox;
    // Box and Star are shorthand for the member pointers only; the strings carry the full type
    // names. The look settings come in matching sets: header colour, back colour and video button
    // back each have a default and an extra field, so a further setting that differs between the
    // two looks needs both lines.
    TypeRegistry::Register<Box>("", "LevelCompleteBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("bucksConfigObjects", &Box::bucksConfigObjects)
        .Field("starsConfigObjects", &Box::starsConfigObjects)
        .Field("stars", &Box::stars)
        .Field("confettiParticles", &Box::confettiParticles)
        .Field("transitionalConfetti", &Box::transitionalConfetti)
        .Field("headerLabelRoot", &Box::headerLabelRoot)
        .Field("videoButton", &Box::videoButton)
        .Field("videoButtonBack", &Box::videoButtonBack)
        .Field("videoButtonScaleBehaviour", &Box::videoButtonScaleBehaviour)
        .Field("noThanksLabel", &Box::noThanksLabel)
        .Field("noThanksButton", &Box::noThanksButton)
        .Field("noThanksCanvasGroup", &Box::noThanksCanvasGroup)
        .Field("noThanksImage", &Box::noThanksImage)
        .Field("headerImage", &Box::headerImage)
        .Field("backgroundImage", &Box::backgroundImage)
        .Field("freeVideoButtonBack", &Box::freeVideoButtonBack)
        .Field("defaultHeaderColor", &Box::defaultHeaderColor)
        .Field("defaultBackColor", &Box::defaultBackColor)
        .Field("defaultVideoButtonBack", &Box::defaultVideoButtonBack)
        .Field("extraHeaderColor", &Box::extraHeaderColor)
        .Field("extraBackColor", &Box::extraBackColor)
        .Field("extraVideoButtonBack", &Box::extraVideoButtonBack)
        .Field("bucksRewardText", &Box::bucksRewardText)
        .Field("bucksVideoRewardText", &Box::bucksVideoRewardText)
        .Field("bucksIconRoot", &Box::bucksIconRoot)
        .Field("rewardRoot", &Box::rewardRoot)
        .Field("videoButtonBucksConfig", &Box::videoButtonBucksConfig)
        .Field("bucksFreeRewardText", &Box::bucksFreeRewardText)
        .Field("freeButtonBucksConfig", &Box::freeButtonBucksConfig)
        .Field("shapeProgressRoot", &Box::shapeProgressRoot)
        .Field("videoButtonStarsConfig", &Box::videoButtonStarsConfig)
        .Field("videoButtonStarsIconRoot", &Box::videoButtonStarsIconRoot)
        .Field("starsFlightController", &Box::starsFlightController)
        .Field("initialAnimationDelay", &Box::initialAnimationDelay)
        .Field("starsScaleCurve", &Box::starsScaleCurve)
        .Field("scaleAnimationCurve", &Box::scaleAnimationCurve)
        .Field("starsAnimationDuration", &Box::starsAnimationDuration)
        .Field("starsAnimationTimeOffset", &Box::starsAnimationTimeOffset)
        .Field("starsAppearanceDelay", &Box::starsAppearanceDelay)
        .Field("baseElementAnimationDuration", &Box::baseElementAnimationDuration)
        .Field("baseElementAnimationTimeOffset", &Box::baseElementAnimationTimeOffset)
        .Field("progressAnimationStarsTimeOffset", &Box::progressAnimationStarsTimeOffset)
        .Field("noThanksButtonDelay", &Box::noThanksButtonDelay)
        .Field("claimDelay", &Box::claimDelay)
        .Field("autoCloseDelay", &Box::autoCloseDelay)
        .Field("confettiDelay", &Box::confettiDelay)
        .Field("_texts", &Box::_texts);
}

}  // namespace

// No flag guards this function. A second call runs every registration again, so its being
// idempotent rests on the registry and RegisterGameplayTypes accepting repeated entries.
void RegisterRewardsTypes() {
    // Comes first so that the gameplay types are already in the registry when the reward types are
    // added.
    RegisterGameplayTypes();
    // The three groups have internal linkage and can be reached only from this file. A new group
    // has to be called here too, or its types stay unregistered.
    RegisterCounters();
    RegisterChests();
    RegisterResultBoxes();
}

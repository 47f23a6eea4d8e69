/*
 * Describes the rate prompt's types to the type registry under the game's assembly name, with
 * their bases, constructors and named fields. Every member is paired with its name as a string, so
 * renaming a member in C++ leaves the registered name as it was until the string changes too.
 */
#include "progression/metagame/RateUsRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "progression/metagame/RateUs.h"
#include "progression/rewards/LotteryRegistration.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterRateUsTypes() {
    using Engine::TypeRegistry;
    // Runs first because RateUsPopup::StarButton holds a TweenAnimation, one of the rewards'
    // types.
    RegisterLotteryTypes();
    TypeRegistry::Register<RateUsSettings>("", "RateUsSettings", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("urlIOS", &RateUsSettings::urlIOS)
        .Field("urlAndroid", &RateUsSettings::urlAndroid)
        .Field("urlHuawei", &RateUsSettings::urlHuawei);
    TypeRegistry::Register<RateUsService>("", "RateUsService", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Interface<Modules::General::ISingletonBehaviour>()
        .Constructor<>();
    // Just the three members that refer to the popup's buttons are registered; currentRateStars,
    // previousText and onClosePopup are left out as running state.
    TypeRegistry::Register<RateUsPopup>("", "RateUsPopup", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("closePopupButton", &RateUsPopup::closePopupButton)
        .Field("rateStateButton", &RateUsPopup::rateStateButton)
        .Field("starButtons", &RateUsPopup::starButtons);
    // The popup's fields use StateButton directly and StarButton as a vector's element, so both
    // need field lists of their own.
    TypeRegistry::RegisterNested<RateUsPopup::StateButton, RateUsPopup>("StateButton")
        .Field("activeButton", &RateUsPopup::StateButton::activeButton)
        .Field("inactiveButton", &RateUsPopup::StateButton::inactiveButton);
    TypeRegistry::RegisterNested<RateUsPopup::StarButton, RateUsPopup>("StarButton")
        .Field("button", &RateUsPopup::StarButton::button)
        .Field("bounceAnimator", &RateUsPopup::StarButton::bounceAnimator)
        .Field("fillStar", &RateUsPopup::StarButton::fillStar);
    TypeRegistry::Register<RateUsFeedbackPopupScreen>("", "RateUsFeedbackPopupScreen", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("rootTransform", &RateUsFeedbackPopupScreen::rootTransform);
}

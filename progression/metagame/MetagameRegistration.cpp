/*
 * Describes the sweet shop's classes and nested enums to the engine's type registry, so that they
 * can be found, built and filled by name. The gameplay types go first, then one chained entry per
 * class gives its base, its default constructor and its exposed fields. A class's nested enum is
 * registered right after the class. The entries share one assembly name and keep no other state
 * here.
 */
#include "progression/metagame/MetagameRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/GameplayRegistration.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/MetagamePersBubble.h"
#include "progression/metagame/MetagamePiggyBubble.h"
#include "progression/metagame/MetagameRoomConstructor.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/MetagameShapeUnlocked.h"
#include "progression/metagame/PersCharacter.h"
#include "progression/metagame/ScenePivot.h"
#include "progression/metagame/ShapeProgressController.h"
#include "progression/metagame/StartGameplayButton.h"

namespace {

// Assembly-CSharp is the name Unity gives the default assembly of a project's scripts; the
// top-level entries below are filed under it.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

// To expose a new field, add a Field line with its name and member pointer. The string and the
// pointer are independent: renaming the C++ member leaves the registered name as it was. The body
// holds no guard against a second call, so its idempotence rests on the registry and on
// RegisterGameplayTypes.
void RegisterMetagameTypes() {
    using Engine::TypeRegistry;
    // Runs before the entries below, so a caller of this function gets the gameplay types
    // registered too.
    RegisterGameplayTypes();

    TypeRegistry::Register<ScenePivot>("", "ScenePivot", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("PivotSubject", &ScenePivot::PivotSubject);
    // These values say which bubble a marker belongs to; MetagamePiggyBubble::Show looks up its
    // position through MetaPiggyBubble.
    TypeRegistry::RegisterNested<ScenePivot::Subject, ScenePivot>("Subject")
        .Value("None", ScenePivot::Subject::None)
        .Value("MetaPersBubble", ScenePivot::Subject::MetaPersBubble)
        .Value("MetaPiggyBubble", ScenePivot::Subject::MetaPiggyBubble);

    TypeRegistry::Register<PersCharacter>("", "PersCharacter", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("modelOnStart", &PersCharacter::modelOnStart)
        .Field("modelBoy", &PersCharacter::modelBoy)
        .Field("modelBoy2", &PersCharacter::modelBoy2)
        .Field("modelGirl", &PersCharacter::modelGirl)
        .Field("modelGirl2", &PersCharacter::modelGirl2)
        .Field("modelBarman", &PersCharacter::modelBarman)
        .Field("modelBox", &PersCharacter::modelBox)
        .Field("modelBoxCommon", &PersCharacter::modelBoxCommon)
        .Field("modelBoxPlastic", &PersCharacter::modelBoxPlastic)
        .Field("modelBoxMetall", &PersCharacter::modelBoxMetall)
        .Field("modelBoxFastfood", &PersCharacter::modelBoxFastfood)
        .Field("animator", &PersCharacter::animator);
    // Each name is tied to its enumerator explicitly, so the order of these lines does not set the
    // numbers, which come from the enum itself.
    TypeRegistry::RegisterNested<PersCharacter::Model, PersCharacter>("Model")
        .Value("None", PersCharacter::Model::None)
        .Value("Boy", PersCharacter::Model::Boy)
        .Value("Girl", PersCharacter::Model::Girl)
        .Value("Barman", PersCharacter::Model::Barman)
        .Value("Boy2", PersCharacter::Model::Boy2)
        .Value("Girl2", PersCharacter::Model::Girl2);

    // The subcategory becomes the slot's key in MetagameRoomConstructor::CollectPivots, so it must
    // be unique among the placeholders under one constructor and must match the subCategory of the
    // interior pieces meant for it.
    TypeRegistry::Register<ConstructionPlaceholder>("", "ConstructionPlaceholder", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("subcategory", &ConstructionPlaceholder::subcategory);
    // No fields are exposed: pivots and contentElements are filled at run time by Construct.
    // PlaceholderInfo has no entry either, as it is a plain object made from a placeholder and not
    // a scene component.
    TypeRegistry::Register<MetagameRoomConstructor>("", "MetagameRoomConstructor", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // Field names keep the case of their members, which is why Pers and Barman are capitalised and
    // the others are not.
    TypeRegistry::Register<MetagameController>("", "MetagameController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("roomConstructor", &MetagameController::roomConstructor)
        .Field("camera", &MetagameController::camera)
        .Field("pivots", &MetagameController::pivots)
        .Field("Pers", &MetagameController::Pers)
        .Field("Barman", &MetagameController::Barman);

    // The base differs from the plain engine behaviour used above and has to agree with the class
    // declaration. OnNewShape and startTime are run-time state and are left out.
    TypeRegistry::Register<MetagamePersBubble>("", "MetagamePersBubble", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("persBubble", &MetagamePersBubble::persBubble);
    // Only the two references and the delay are exposed. The callback, the timer, the pending flag
    // and the click token belong to a running bubble and start from their defaults.
    TypeRegistry::Register<MetagamePiggyBubble>("", "MetagamePiggyBubble", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("contentRoot", &MetagamePiggyBubble::contentRoot)
        .Field("button", &MetagamePiggyBubble::button)
        .Field("showingDelay", &MetagamePiggyBubble::showingDelay);
    TypeRegistry::Register<StartGameplayButton>("", "StartGameplayButton", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("jumpPeriod", &StartGameplayButton::jumpPeriod)
        .Field("ButtonStartCommonLevel", &StartGameplayButton::ButtonStartCommonLevel)
        .Field("ButtonStartExtraLevel", &StartGameplayButton::ButtonStartExtraLevel);
    TypeRegistry::Register<ShapeProgressController>("", "ShapeProgressController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("shapeImage", &ShapeProgressController::shapeImage)
        .Field("progressImage", &ShapeProgressController::progressImage)
        .Field("shapeFadedImage", &ShapeProgressController::shapeFadedImage)
        .Field("maskImage", &ShapeProgressController::maskImage)
        .Field("text", &ShapeProgressController::text)
        .Field("completeValue", &ShapeProgressController::completeValue)
        .Field("receiveCurve", &ShapeProgressController::receiveCurve)
        .Field("receiveScale", &ShapeProgressController::receiveScale)
        .Field("receiveDuration", &ShapeProgressController::receiveDuration);
    // The enum is filed under its owner, so its short name needs to be distinct only within that
    // class.
    TypeRegistry::RegisterNested<ShapeProgressController::ShapeProgressState, ShapeProgressController>(
        "ShapeProgressState")
        .Value("None", ShapeProgressController::ShapeProgressState::None)
        .Value("ReceivingShape", ShapeProgressController::ShapeProgressState::ReceivingShape);
    // The menu checks each of these references before using it, so an unset one switches off its
    // part of the menu instead of stopping the rest. UICamera is read by MetagamePiggyBubble,
    // which finds this menu among its parents. The click tokens and the cached coin count and
    // price are not exposed.
    TypeRegistry::Register<MetagameRoomUI>("", "MetagameRoomUI", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("startButton", &MetagameRoomUI::startButton)
        .Field("shopButton", &MetagameRoomUI::shopButton)
        .Field("upgradeButton", &MetagameRoomUI::upgradeButton)
        .Field("settingsButton", &MetagameRoomUI::settingsButton)
        .Field("coinsBoxButton", &MetagameRoomUI::coinsBoxButton)
        .Field("changeLanguageButton", &MetagameRoomUI::changeLanguageButton)
        .Field("upgradeButtonAnimationBool", &MetagameRoomUI::upgradeButtonAnimationBool)
        .Field("coinsBoxButtonScaleBehaviour", &MetagameRoomUI::coinsBoxButtonScaleBehaviour)
        .Field("upgradePrice", &MetagameRoomUI::upgradePrice)
        .Field("optionsPanel", &MetagameRoomUI::optionsPanel)
        .Field("metagamePersBubble", &MetagameRoomUI::metagamePersBubble)
        .Field("metagamePiggyBubble", &MetagameRoomUI::metagamePiggyBubble)
        .Field("newShopItemsIconHelper", &MetagameRoomUI::newShopItemsIconHelper)
        .Field("CanPurchaseIcon", &MetagameRoomUI::CanPurchaseIcon)
        .Field("eventSystem", &MetagameRoomUI::eventSystem)
        .Field("UICamera", &MetagameRoomUI::UICamera);
    TypeRegistry::Register<MetagameShapeUnlocked>("", "MetagameShapeUnlocked", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Icon", &MetagameShapeUnlocked::Icon)
        .Field("GrayBack", &MetagameShapeUnlocked::GrayBack)
        .Field("StartBackColor", &MetagameShapeUnlocked::StartBackColor)
        .Field("EndBackColor", &MetagameShapeUnlocked::EndBackColor)
        .Field("TargetIconPosition", &MetagameShapeUnlocked::TargetIconPosition)
        .Field("AwaitingTime", &MetagameShapeUnlocked::AwaitingTime)
        .Field("MovingTime", &MetagameShapeUnlocked::MovingTime)
        .Field("TargetRescale", &MetagameShapeUnlocked::TargetRescale);
    // The spelling "Awaitig" is the enumerator's own; name and enumerator are kept the same here.
    TypeRegistry::RegisterNested<MetagameShapeUnlocked::State, MetagameShapeUnlocked>("State")
        .Value("None", MetagameShapeUnlocked::State::None)
        .Value("Awaitig", MetagameShapeUnlocked::State::Awaitig)
        .Value("Moving", MetagameShapeUnlocked::State::Moving);
}

/*
 * Describes the debug menu's classes to the type registry: their base, interfaces, constructor and
 * the fields reachable by name. RegisterDebugMenuTypes first runs the registrations of the modules
 * these classes build on and then adds its own, with CheatCheckerBase ahead of the classes derived
 * from it. Callbacks are left out of the fields, since code sets them at run time.
 */
#include "shell/debug/DebugMenuRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/debug/CheatCheckers.h"
#include "shell/debug/CheatController.h"
#include "shell/debug/ItemCheat.h"
#include "shell/debug/MBoxesDebugWindow.h"
#include "shell/env/EnvRegistration.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/ui/UiRegistration.h"
#include "shell/vorn/VornRegistration.h"

namespace {

// Unity's default assembly name for game scripts; the types below are all registered under it.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterDebugMenuTypes() {
    using Engine::TypeRegistry;
    using namespace Vorn;
    // These come first because the chains below name types from outside this folder as their
    // bases, such as StaticBehaviour, BehaviourBase and UIMessageBox.
    RegisterVornTypes();
    RegisterUiTypes();
    RegisterRoomTypes();
    RegisterEnvTypes();

    // The action onChangeOptions has no entry here; it is filled in code, through
    // SetOnChangeOptions.
    TypeRegistry::Register<CheatController>("Vorn", "CheatController", kGameAssembly)
        .Base<StaticBehaviour>()
        .Interface<ICheatController>()
        .Constructor<>()
        .Field("buttonActivateOptions", &CheatController::buttonActivateOptions)
        .Field("bgObject", &CheatController::bgObject)
        .Field("root", &CheatController::root)
        .Field("availableCheats", &CheatController::availableCheats)
        .Field("activeCheats", &CheatController::activeCheats)
        .Field("cheatBuild", &CheatController::cheatBuild)
        .Field("showOptions", &CheatController::showOptions);
    // The callback OnSwitchCheat is not listed, because ItemCheat::Create assigns it to each new
    // row together with the cheat.
    TypeRegistry::Register<ItemCheat>("Vorn", "ItemCheat", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("toggle", &ItemCheat::toggle)
        .Field("text", &ItemCheat::text)
        .Field("cheat", &ItemCheat::cheat);
    // Registered ahead of CheatUIRootMarker and CheatButtonBase, which name it as their base and
    // so list only the one field each adds.
    TypeRegistry::Register<CheatCheckerBase>("Vorn", "CheatCheckerBase", kGameAssembly)
        .Base<BehaviourBase>()
        .Interface<ISubscriber>()
        .Constructor<>()
        .Field("cheat", &CheatCheckerBase::cheat)
        .Field("objects", &CheatCheckerBase::objects);
    TypeRegistry::Register<CheatUIRootMarker>("Vorn", "CheatUIRootMarker", kGameAssembly)
        .Base<CheatCheckerBase>()
        .Constructor<>()
        .Field("subscribed", &CheatUIRootMarker::subscribed);
    TypeRegistry::Register<CheatButtonBase>("Vorn", "CheatButtonBase", kGameAssembly)
        .Base<CheatCheckerBase>()
        .Constructor<>()
        .Field("button", &CheatButtonBase::button);

    // Only the buttons are listed, under the exact spelling of the members, including those that
    // start with a capital.
    TypeRegistry::Register<MBoxesDebugWindow>("", "MBoxesDebugWindow", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("buttonClose", &MBoxesDebugWindow::buttonClose)
        .Field("buttonResult1Star", &MBoxesDebugWindow::buttonResult1Star)
        .Field("buttonResult2Stars", &MBoxesDebugWindow::buttonResult2Stars)
        .Field("buttonResult3Stars", &MBoxesDebugWindow::buttonResult3Stars)
        .Field("buttonResultNoStars", &MBoxesDebugWindow::buttonResultNoStars)
        .Field("buttonResult1StarExtra", &MBoxesDebugWindow::buttonResult1StarExtra)
        .Field("buttonResult2StarsExtra", &MBoxesDebugWindow::buttonResult2StarsExtra)
        .Field("buttonResult3StarsExtra", &MBoxesDebugWindow::buttonResult3StarsExtra)
        .Field("buttonResultNoStarsExtra", &MBoxesDebugWindow::buttonResultNoStarsExtra)
        .Field("SingleChest", &MBoxesDebugWindow::SingleChest)
        .Field("NineChests", &MBoxesDebugWindow::NineChests)
        .Field("lottery", &MBoxesDebugWindow::lottery)
        .Field("CoinsPiggy", &MBoxesDebugWindow::CoinsPiggy)
        .Field("CoinsPiggyReward", &MBoxesDebugWindow::CoinsPiggyReward);
}

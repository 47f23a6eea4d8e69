/*
 * Fills the type registry with a level's behaviours, pairing each class with a name, an assembly
 * name, a base, a constructor without arguments and, where it has them, fields reachable by
 * string. RegisterLevelTypes first runs the registrations of the engine, content, animation
 * helpers, rooms and settings panel, then adds the level's own classes in one straight pass
 * without branches. Field names are string literals beside member pointers, so renaming a C++
 * member leaves the registered name as it was until the string is changed too.
 */
#include "gameplay/level/LevelRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/level/CamShake.h"
#include "gameplay/level/DontLooseCreamController.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/GameplayController.h"
#include "gameplay/level/GameplayRoomUI.h"
#include "gameplay/level/LevelDecorations.h"
#include "gameplay/level/PerfectsView.h"
#include "gameplay/level/SceneVisual.h"
#include "gameplay/level/SpeedFXController.h"
#include "shell/animation/AnimationHelperRegistration.h"
#include "shell/content/ContentRegistration.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/settings/SettingsPanelRegistration.h"

namespace {

// Shared by each Register call below, so the level's types all carry the same assembly name;
// changing it changes the identity under which every one of them is registered.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterLevelTypes() {
    using Engine::TypeRegistry;
    // These five calls come before the level's own entries, so whatever they register is already
    // present when the level classes are added. Keep new level types below them, since those
    // classes build on engine and shell types.
    Engine::RegisterTypes();
    RegisterContentTypes();
    RegisterAnimationHelperTypes();
    RegisterRoomTypes();
    RegisterSettingsPanelTypes();

    // The strings copy the members' spelling to the letter, leading underscores and capitals
    // included, which keeps a registered field easy to trace back to its member.
    TypeRegistry::Register<SceneVisual>("", "SceneVisual", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("_rend", &SceneVisual::_rend)
        .Field("_cam", &SceneVisual::_cam)
        .Field("Schemes", &SceneVisual::Schemes)
        .Field("FeverModeScheme", &SceneVisual::FeverModeScheme)
        .Field("currentColorSchemeIndex", &SceneVisual::currentColorSchemeIndex)
        .Field("thsImage", &SceneVisual::thsImage);
    TypeRegistry::Register<SpeedFXController>("", "SpeedFXController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("baseColor", &SpeedFXController::baseColor)
        .Field("feverColor", &SpeedFXController::feverColor)
        .Field("ownParticleSystem", &SpeedFXController::ownParticleSystem)
        .Field("ownParticleSystemRenderer", &SpeedFXController::ownParticleSystemRenderer);
    // Amplitude is the one field of this class opened to access by name; another value that should
    // be set the same way needs its own Field line here.
    TypeRegistry::Register<CamShake>("", "CamShake", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Amplitude", &CamShake::Amplitude);
    // animationStarted is registered along with the animator, so a value of true set through the
    // registry makes StartRibbonAnimation return before it touches the trigger.
    TypeRegistry::Register<RibbonController>("", "RibbonController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("animator", &RibbonController::animator)
        .Field("animationStarted", &RibbonController::animationStarted);
    // Either reference may stay unset: InitProgressBar checks each one separately, so a bar with a
    // fill but no icon still gets its tint.
    TypeRegistry::Register<ProgressBarController>("", "ProgressBarController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("icon", &ProgressBarController::icon)
        .Field("fill", &ProgressBarController::fill);
    // The class declares no fields, so the entry ends at the constructor; it still needs one to be
    // known to the registry by name.
    TypeRegistry::Register<ComboPanel>("", "ComboPanel", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // The spelling "dontLoose" is part of the registered names. Correcting it in the C++ members
    // alone keeps those names, while correcting the strings gives the fields new ones.
    TypeRegistry::Register<DontLooseCreamController>("", "DontLooseCreamController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("dontLooseCream", &DontLooseCreamController::dontLooseCream)
        .Field("dontLooseAppearCurve", &DontLooseCreamController::dontLooseAppearCurve)
        .Field("dontLooseAppearDuration", &DontLooseCreamController::dontLooseAppearDuration)
        .Field("dontLooseDisappearCurve", &DontLooseCreamController::dontLooseDisappearCurve)
        .Field("dontLooseDisappearDuration", &DontLooseCreamController::dontLooseDisappearDuration)
        .Field("idleAnimationFirstHalfCurve", &DontLooseCreamController::idleAnimationFirstHalfCurve)
        .Field("idleAnimationSecondHalfCurve", &DontLooseCreamController::idleAnimationSecondHalfCurve)
        .Field("idleAnimationScale", &DontLooseCreamController::idleAnimationScale)
        .Field("idleAnimationDelay", &DontLooseCreamController::idleAnimationDelay)
        .Field("dontLooseIdleAnimationDuration", &DontLooseCreamController::dontLooseIdleAnimationDuration)
        .Field("dontLooseMinShowTime", &DontLooseCreamController::dontLooseMinShowTime);

    // PerfectsView copes with gaps in these values: an empty curve leaves the tween's own easing,
    // an empty sprite list gives an empty sprite, and a missing perfectImage still lets the timing
    // run. As above, "negativePrefects" must be used as spelled here.
    TypeRegistry::Register<PerfectsView>("", "PerfectsView", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("perfectImage", &PerfectsView::perfectImage)
        .Field("positivePerfects", &PerfectsView::positivePerfects)
        .Field("negativePrefects", &PerfectsView::negativePrefects)
        .Field("appearCurve", &PerfectsView::appearCurve)
        .Field("appearDuration", &PerfectsView::appearDuration)
        .Field("disappearCurve", &PerfectsView::disappearCurve)
        .Field("disappearDuration", &PerfectsView::disappearDuration)
        .Field("disappearDelay", &PerfectsView::disappearDelay);

    // GameplayRoomUI, registered last, holds a reference to this type in its feverUI field, so the
    // two entries belong together when either class is renamed.
    TypeRegistry::Register<FeverUIHelper>("", "FeverUIHelper", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("feverTextsAnimation", &FeverUIHelper::feverTextsAnimation)
        .Field("feverText_Good", &FeverUIHelper::feverText_Good)
        .Field("feverText_Perfect", &FeverUIHelper::feverText_Perfect)
        .Field("feverStartTextsAnimation", &FeverUIHelper::feverStartTextsAnimation)
        .Field("feverParticles", &FeverUIHelper::feverParticles)
        .Field("DebugPlay", &FeverUIHelper::DebugPlay);

    // Unlike the other classes here, this one names GameplayControllerBase as its base instead of
    // Engine::Behaviour. Its ILevelFeedback side is not mentioned because LevelFeedbackLink finds
    // it with a C++ dynamic_cast, not through the registry. In this list
    // &GameplayController::SceneVisual means the member of that name, not the class registered
    // above.
    TypeRegistry::Register<GameplayController>("", "GameplayController", kGameAssembly)
        .Base<GameplayControllerBase>()
        .Constructor<>()
        .Field("Conveyour", &GameplayController::Conveyour)
        .Field("Valve", &GameplayController::Valve)
        .Field("SceneVisual", &GameplayController::SceneVisual)
        .Field("Camera", &GameplayController::Camera)
        .Field("_camShake", &GameplayController::_camShake)
        .Field("spawnPoint", &GameplayController::spawnPoint)
        .Field("speedParticles", &GameplayController::speedParticles)
        .Field("keyShineEffectRoot", &GameplayController::keyShineEffectRoot)
        .Field("coinShineEffectRoot", &GameplayController::coinShineEffectRoot)
        .Field("speedFXController", &GameplayController::speedFXController)
        .Field("keyConfettiRoot", &GameplayController::keyConfettiRoot)
        .Field("keyConfettiEffect", &GameplayController::keyConfettiEffect);
    // Covers the class's public data members. Private run-time state such as _holdToTimer and
    // _isFinilizing has no entry, as a free function cannot name private members, and starts from
    // its in-class initialisers. _holdToDelay is listed, so its default of 1.0 holds only until
    // another value is set through the registry.
    TypeRegistry::Register<GameplayRoomUI>("", "GameplayRoomUI", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("_texts", &GameplayRoomUI::_texts)
        .Field("_gamePanel", &GameplayRoomUI::_gamePanel)
        .Field("_gameCanvasGroup", &GameplayRoomUI::_gameCanvasGroup)
        .Field("_optionsPanel", &GameplayRoomUI::_optionsPanel)
        .Field("_optionsButton", &GameplayRoomUI::_optionsButton)
        .Field("_quitButton", &GameplayRoomUI::_quitButton)
        .Field("_backgroundButton", &GameplayRoomUI::_backgroundButton)
        .Field("_level", &GameplayRoomUI::_level)
        .Field("_progressFill", &GameplayRoomUI::_progressFill)
        .Field("_progressBarController", &GameplayRoomUI::_progressBarController)
        .Field("_coinsBoxProgressController", &GameplayRoomUI::_coinsBoxProgressController)
        .Field("_holdToRoot", &GameplayRoomUI::_holdToRoot)
        .Field("_holdToPlayLabel", &GameplayRoomUI::_holdToPlayLabel)
        .Field("_holdToDecorateLabel", &GameplayRoomUI::_holdToDecorateLabel)
        .Field("_holdToDelay", &GameplayRoomUI::_holdToDelay)
        .Field("feverUI", &GameplayRoomUI::feverUI);
}

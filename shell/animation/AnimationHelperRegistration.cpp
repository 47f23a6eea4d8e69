/*
 * Describes the animation helper classes to the type registry: base, default constructor,
 * interfaces and the fields that can be reached by name. One function does it all, engine types
 * first and then one chained call per class. The fields listed are mostly settings; references and
 * timers that the components obtain in Awake, Start or their AddTo functions are left out. Names
 * are plain strings beside the member pointers, so renaming a C++ member does not change its
 * registered name.
 */
#include "shell/animation/AnimationHelperRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "shell/animation/AnimatorHelpers.h"
#include "shell/animation/ButtonHelpers.h"
#include "shell/animation/ButtonScaleBehaviour.h"
#include "shell/animation/MaskControllers.h"
#include "shell/animation/TimedAnimations.h"
#include "shell/animation/TopHeaderSprite.h"

namespace {

// Shared by the Register calls below; the nested enum names its outer class instead of an
// assembly.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterAnimationHelperTypes() {
    using Engine::TypeRegistry;
    // Runs before the rest because each Base below refers to an engine type.
    Engine::RegisterTypes();

    // A data asset rather than a component, hence the ScriptableObject base. ButtonScaleBehaviour
    // refers to it in four fields, so one asset can serve several buttons.
    TypeRegistry::Register<ScaleData>("", "ScaleData", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("ease", &ScaleData::ease)
        .Field("duration", &ScaleData::duration)
        .Field("scale", &ScaleData::scale);
    // The three interfaces are listed beside the base, matching the class's inheritance; a handler
    // interface added to the class needs a line here too. The button reference is absent because
    // Awake fetches it, and the enabled and idle-blocked flags are absent because they change
    // through their setters, which also re-evaluate the idle pulse.
    TypeRegistry::Register<ButtonScaleBehaviour>("", "ButtonScaleBehaviour", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Interface<Engine::IPointerDownHandler>()
        .Interface<Engine::IPointerUpHandler>()
        .Interface<Engine::IPointerExitHandler>()
        .Field("disableIfNotInteractable", &ButtonScaleBehaviour::disableIfNotInteractable)
        .Field("pointerDownScaleData", &ButtonScaleBehaviour::pointerDownScaleData)
        .Field("pointerUpScaleData", &ButtonScaleBehaviour::pointerUpScaleData)
        .Field("scaleUpIdleData", &ButtonScaleBehaviour::scaleUpIdleData)
        .Field("scaleDownIdleData", &ButtonScaleBehaviour::scaleDownIdleData)
        .Field("enableIdleAnimation", &ButtonScaleBehaviour::enableIdleAnimation);
    // The enum is registered under its outer class. Its values are listed by hand, so a new state
    // must be added here as well as in the header.
    TypeRegistry::RegisterNested<ButtonScaleBehaviour::ButtonScaleState, ButtonScaleBehaviour>(
        "ButtonScaleState")
        .Value("None", ButtonScaleBehaviour::ButtonScaleState::None)
        .Value("AnimatingPointerDown", ButtonScaleBehaviour::ButtonScaleState::AnimatingPointerDown)
        .Value("AnimatingPointerUp", ButtonScaleBehaviour::ButtonScaleState::AnimatingPointerUp)
        .Value("AnimatingIdle", ButtonScaleBehaviour::ButtonScaleState::AnimatingIdle);

    // Based on Engine::Button, not Behaviour, so that it counts as a button wherever one is looked
    // up. Its two pointer events are not registered as fields; listeners are attached in code.
    TypeRegistry::Register<CustomButton>("", "CustomButton", kGameAssembly)
        .Base<Engine::Button>()
        .Constructor<>();
    // Only the replacement sprite is a setting. The default sprite is read from the image in
    // Start, together with the button and image references.
    TypeRegistry::Register<ButtonImageController>("", "ButtonImageController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("nonInteractableImage", &ButtonImageController::nonInteractableImage);
    // The haptic type is read at each click, so a later change of the field takes effect on the
    // next one.
    TypeRegistry::Register<ButtonTaptic>("", "ButtonTaptic", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("hapticType", &ButtonTaptic::hapticType);

    // Each axis has its own optional curve; an axis without one stays at scale 1. The start time
    // and lifetime are not listed, since Play works them out.
    TypeRegistry::Register<CurveAnimatedScale>("", "CurveAnimatedScale", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("ScaleXCurve", &CurveAnimatedScale::ScaleXCurve)
        .Field("ScaleYCurve", &CurveAnimatedScale::ScaleYCurve)
        .Field("ScaleZCurve", &CurveAnimatedScale::ScaleZCurve);
    // The sprite is the transform that gets scaled and turned, which may differ from the
    // component's own. The finishing time is derived from the two curves in Init.
    TypeRegistry::Register<ShineAnimation>("", "ShineAnimation", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("rotationCurve", &ShineAnimation::rotationCurve)
        .Field("scaleCurve", &ShineAnimation::scaleCurve)
        .Field("shineSprite", &ShineAnimation::shineSprite);
    // The resting scale is not a field here: Awake takes it from the transform, so the bounce is
    // relative to the scale the object was given.
    TypeRegistry::Register<BouncedText>("", "BouncedText", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("labels", &BouncedText::labels)
        .Field("animationCurve", &BouncedText::animationCurve);
    // AddTo overwrites these three when it attaches the component in code, and also sets the
    // finishing time and the end callback, which are not registered.
    TypeRegistry::Register<MovingAnimation>("", "MovingAnimation", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startPosition", &MovingAnimation::startPosition)
        .Field("endPosition", &MovingAnimation::endPosition)
        .Field("animationCurve", &MovingAnimation::animationCurve);
    // The start rotation holds Euler angles in degrees, as AddTo reads them from the object.
    TypeRegistry::Register<RotationAnimation>("", "RotationAnimation", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startRotation", &RotationAnimation::startRotation)
        .Field("animationCurve", &RotationAnimation::animationCurve);
    // Both values are handed to Rotate unchanged on each update, with the axis taken in the
    // object's own space.
    TypeRegistry::Register<RotationAnimationAuto>("", "RotationAnimationAuto", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("speed", &RotationAnimationAuto::speed)
        .Field("axis", &RotationAnimationAuto::axis);
    // The time offset is added to the sine's argument, so it is a phase in radians and not a delay
    // in seconds. The resting position is captured in Start.
    TypeRegistry::Register<FloatingAnimationAuto>("", "FloatingAnimationAuto", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("speed", &FloatingAnimationAuto::speed)
        .Field("amplitude", &FloatingAnimationAuto::amplitude)
        .Field("timeOffset", &FloatingAnimationAuto::timeOffset);
    // Width and height have separate sets of four values, which lets them swing out of step. The
    // amplitude offset is the middle of the swing and the time offset its phase in radians.
    TypeRegistry::Register<CommonBouncing>("", "CommonBouncing", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("WidthAmplitude", &CommonBouncing::WidthAmplitude)
        .Field("WidthAmplitudeOffset", &CommonBouncing::WidthAmplitudeOffset)
        .Field("WidthFrequency", &CommonBouncing::WidthFrequency)
        .Field("WidthTimeOffset", &CommonBouncing::WidthTimeOffset)
        .Field("HeightAmplitude", &CommonBouncing::HeightAmplitude)
        .Field("HeightAmplitudeOffset", &CommonBouncing::HeightAmplitudeOffset)
        .Field("HeightFrequency", &CommonBouncing::HeightFrequency)
        .Field("HeightTimeOffset", &CommonBouncing::HeightTimeOffset);
    // The start delay doubles as the running countdown: Update subtracts from this same field, so
    // at run time it holds the delay still left, not the configured one.
    TypeRegistry::Register<ClocksSpinner>("", "ClocksSpinner", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("curve", &ClocksSpinner::curve)
        .Field("speed", &ClocksSpinner::speed)
        .Field("onStartDelay", &ClocksSpinner::onStartDelay);

    // Has no fields, since its listeners are added in code and the event name is a constant of the
    // class.
    TypeRegistry::Register<AnimationEventsListener>("", "AnimationEventsListener", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // The animator and the cached value are left out because Start fills them in.
    TypeRegistry::Register<AnimationBool>("", "AnimationBool", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("triggerName", &AnimationBool::triggerName)
        .Field("TrueOnStart", &AnimationBool::TrueOnStart);
    // The flag telling that Start has run is private state and stays unregistered.
    TypeRegistry::Register<AnimationTrigger>("", "AnimationTrigger", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("triggerName", &AnimationTrigger::triggerName);

    // Both references must be set for the mask to have an effect; with either one empty the update
    // does nothing.
    TypeRegistry::Register<GraphicMaskController>("", "GraphicMaskController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("graphic", &GraphicMaskController::graphic)
        .Field("maskRectTransform", &GraphicMaskController::maskRectTransform);
    // The view is declared as a plain Engine::Graphic, so it goes through the same mask code as
    // the controller above.
    TypeRegistry::Register<SkeletonViewMaskController>("", "SkeletonViewMaskController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("skeletonView", &SkeletonViewMaskController::skeletonView)
        .Field("maskRectTransform", &SkeletonViewMaskController::maskRectTransform);
    TypeRegistry::Register<TopHeaderSprite>("", "TopHeaderSprite", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

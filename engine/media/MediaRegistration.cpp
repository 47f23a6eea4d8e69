/*
 * Describes the engine's media types to the type registry through chained calls: enums as pairs of
 * name and value, plain structs as named fields, and objects and components as a base, a
 * constructor and, where they have them, named fields. One function does it all in a fixed order:
 * resource types first, then tweening, animation, audio and haptics. Within a group, enums and
 * plain structs come ahead of the types whose fields use them. Names are given as strings beside
 * member pointers, so renaming a C++ member does not change the name it is registered under.
 */
#include "engine/media/MediaRegistration.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"
#include "engine/haptics/Haptics.h"
#include "engine/resources/ResourceRegistration.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

// One function, since it is the friend that reaches the private serialized fields.
void RegisterMediaTypes() {
    // Runs first because the bases named further down, such as Behaviour, Component and
    // ScriptableObject, are not registered in this function.
    RegisterResourceTypes();

    // Tweening
    TypeRegistry::Register<Ease>("Engine", "Ease")
        .Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic)
        .Value("InElastic", Ease::InElastic)
        .Value("OutElastic", Ease::OutElastic)
        .Value("InBack", Ease::InBack)
        .Value("OutBack", Ease::OutBack)
        .Value("InOutBack", Ease::InOutBack)
        .Value("OutBounce", Ease::OutBounce);
    // Enumerators are paired with their names by hand, so one added to an enum also needs a line
    // here; otherwise this function registers no name for it.
    TypeRegistry::Register<LoopType>("Engine", "LoopType")
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
    TypeRegistry::Register<RotateMode>("Engine", "RotateMode")
        .Value("Fast", RotateMode::Fast)
        .Value("FastBeyond360", RotateMode::FastBeyond360);

    // Animation
    TypeRegistry::Register<AnimatorControllerParameterType>("Engine", "AnimatorControllerParameterType")
        .Value("Float", AnimatorControllerParameterType::Float)
        .Value("Int", AnimatorControllerParameterType::Int)
        .Value("Bool", AnimatorControllerParameterType::Bool)
        .Value("Trigger", AnimatorControllerParameterType::Trigger);
    // Registered ahead of AnimatorCondition, whose mode field picks one of these comparisons.
    TypeRegistry::Register<AnimatorConditionMode>("Engine", "AnimatorConditionMode")
        .Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
    TypeRegistry::Register<AnimatorUpdateMode>("Engine", "AnimatorUpdateMode")
        .Value("Normal", AnimatorUpdateMode::Normal)
        .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
    // A plain struct, so it names neither a base nor a constructor. The string, float and int
    // parameters are separate fields, and one event can carry all three.
    TypeRegistry::Register<AnimationEvent>("Engine", "AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter);
    // The three defaults are registered side by side whatever the type field says. There are four
    // parameter types but three defaults: Trigger has none under its own name.
    TypeRegistry::Register<AnimatorControllerParameter>("Engine", "AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    // The one threshold field serves all the modes, so a condition has the same registered shape
    // whichever mode it uses.
    TypeRegistry::Register<AnimatorCondition>("Engine", "AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    // hasExitTime and exitTime are registered separately, so the time keeps its own value even
    // while the flag is false.
    TypeRegistry::Register<AnimatorStateTransition>("Engine", "AnimatorStateTransition")
        .Field("from", &AnimatorStateTransition::from)
        .Field("to", &AnimatorStateTransition::to)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf)
        .Field("conditions", &AnimatorStateTransition::conditions);
    TypeRegistry::Register<AnimatorState>("Engine", "AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("speed", &AnimatorState::speed)
        .Field("loop", &AnimatorState::loop)
        .Field("events", &AnimatorState::events);
    // The first type here with a base and a constructor. The empty argument list of Constructor
    // names the default constructor, so the class must keep one.
    TypeRegistry::Register<AnimatorController>("Engine", "AnimatorController")
        .Base<ScriptableObject>()
        .Constructor<>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("transitions", &AnimatorController::transitions);
    // controller_ is registered under a different name, runtimeAnimatorController, while the other
    // two fields take the member name without its trailing underscore. Keep that difference in
    // mind when searching for the field by name.
    TypeRegistry::Register<Animator>("Engine", "Animator")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("runtimeAnimatorController", &Animator::controller_)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_);
    // Derives from Component directly, whereas Animator, AudioSource and AudioListener are
    // registered with Behaviour as their base. It registers no fields.
    TypeRegistry::Register<AnimationEventReceiver>("Engine", "AnimationEventReceiver")
        .Base<Component>()
        .Constructor<>();

    // Audio
    TypeRegistry::Register<AudioClip>("Engine", "AudioClip")
        .Base<Object>()
        .Constructor<>()
        .Field("length", &AudioClip::length_)
        .Field("frequency", &AudioClip::frequency_)
        .Field("channels", &AudioClip::channels_);
    // Placed before AudioMixer, whose exposedParameters field comes next.
    TypeRegistry::Register<AudioMixerParameter>("Engine", "AudioMixerParameter")
        .Field("name", &AudioMixerParameter::name)
        .Field("value", &AudioMixerParameter::value);
    TypeRegistry::Register<AudioMixer>("Engine", "AudioMixer")
        .Base<Object>()
        .Constructor<>()
        .Field("exposedParameters", &AudioMixer::exposedParameters_);
    // The link between group and mixer is registered from this side only: the group names its
    // mixer, while the mixer's own registration lists just its exposed parameters.
    TypeRegistry::Register<AudioMixerGroup>("Engine", "AudioMixerGroup")
        .Base<Object>()
        .Constructor<>()
        .Field("audioMixer", &AudioMixerGroup::audioMixer_);
    // Comes after the clip and mixer group types because the clip and outputAudioMixerGroup fields
    // refer to them. The remaining fields are playback settings held by the source itself.
    TypeRegistry::Register<AudioSource>("Engine", "AudioSource")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup_);
    TypeRegistry::Register<AudioListener>("Engine", "AudioListener").Base<Behaviour>().Constructor<>();

    // Haptics
    TypeRegistry::Register<HapticType>("Engine", "HapticType")
        .Value("Selection", HapticType::Selection)
        .Value("Success", HapticType::Success)
        .Value("Warning", HapticType::Warning)
        .Value("Failure", HapticType::Failure)
        .Value("LightImpact", HapticType::LightImpact)
        .Value("MediumImpact", HapticType::MediumImpact)
        .Value("HeavyImpact", HapticType::HeavyImpact)
        .Value("None", HapticType::None);
}

}  // namespace Engine

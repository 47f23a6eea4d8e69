/*
 * Describes the finish's classes to the type registry: a class's name and assembly, its base, how
 * it is constructed and which fields can be reached by name. The engine, level and UI
 * registrations run first, then the entries of this function in order. Fields are listed by hand
 * as a string and a member pointer, so a new member stays unknown to the registry until it gets a
 * line here. Renaming a member in C++ does not change its registered string.
 */
#include "gameplay/finish/FinishRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/finish/Confiture.h"
#include "gameplay/finish/ConfitureFallingPieces.h"
#include "gameplay/finish/DelitiousSmallPiece.h"
#include "gameplay/finish/FinalAnimatedBox.h"
#include "gameplay/finish/FinalCreamBehaviour.h"
#include "gameplay/finish/FinalJar.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/LevelFailedBox.h"
#include "gameplay/finish/LevelResultFailBox.h"
#include "gameplay/finish/TransformsTreeSerializer.h"
#include "gameplay/level/LevelRegistration.h"
#include "shell/ui/UiRegistration.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterFinishTypes() {
    using Engine::TypeRegistry;
    // Behaviour, ScriptableObject and UIMessageBox are named as bases below but have no entry in
    // this function; these three calls run before any class that names them.
    Engine::RegisterTypes();
    RegisterLevelTypes();
    RegisterUiTypes();

    // The points, rotations and timer are public but not listed, because Init gives them their
    // values at run time.
    TypeRegistry::Register<DelitiousSmallPiece>("", "DelitiousSmallPiece", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // The ten fields cover the whole class, including the two marked there as unread, so that
    // their values have a member to land in.
    TypeRegistry::Register<FinishingFlowConfig>("", "FinishingFlowConfig", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("SceneItemsMoveOutGraph", &FinishingFlowConfig::SceneItemsMoveOutGraph)
        .Field("SceneItemsMoveInGraph", &FinishingFlowConfig::SceneItemsMoveInGraph)
        .Field("FinalItemRotationGraph", &FinishingFlowConfig::FinalItemRotationGraph)
        .Field("ConfitureFallingMaterial", &FinishingFlowConfig::ConfitureFallingMaterial)
        .Field("ConfitureMaterial", &FinishingFlowConfig::ConfitureMaterial)
        .Field("DelitiousMainPieces", &FinishingFlowConfig::DelitiousMainPieces)
        .Field("MainPieceTargetPosition", &FinishingFlowConfig::MainPieceTargetPosition)
        .Field("MainPieceTargetRotation", &FinishingFlowConfig::MainPieceTargetRotation)
        .Field("CreamPowShader", &FinishingFlowConfig::CreamPowShader)
        .Field("ConfitureColors", &FinishingFlowConfig::ConfitureColors);
    // The curve is the one setting. Heights, spring power and squeeze time are private state that
    // begins from the member initialisers.
    TypeRegistry::Register<FinalJar>("", "FinalJar", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("StressCurve", &FinalJar::StressCurve);
    TypeRegistry::Register<FinalAnimatedBox>("", "FinalAnimatedBox", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("FinalBoxColors", &FinalAnimatedBox::FinalBoxColors)
        .Field("BoxObjects", &FinalAnimatedBox::BoxObjects)
        .Field("TapeObjects", &FinalAnimatedBox::TapeObjects)
        .Field("TypeOfBox", &FinalAnimatedBox::TypeOfBox);
    // The owner is passed as the second type argument for a nested type. FinalBoxColors and
    // TypeOfBox, listed above, hold values of this type and of the enum below.
    TypeRegistry::RegisterNested<FinalAnimatedBox::BoxColor, FinalAnimatedBox>("BoxColor")
        .Field("Box", &FinalAnimatedBox::BoxColor::Box)
        .Field("Tape", &FinalAnimatedBox::BoxColor::Tape);
    // Each enumerator is tied to its string by hand, so one added to BoxType needs a line here to
    // have a name in the registry.
    TypeRegistry::RegisterNested<FinalAnimatedBox::BoxType, FinalAnimatedBox>("BoxType")
        .Value("Unknown", FinalAnimatedBox::BoxType::Unknown)
        .Value("Common", FinalAnimatedBox::BoxType::Common)
        .Value("Plastic", FinalAnimatedBox::BoxType::Plastic)
        .Value("Metall", FinalAnimatedBox::BoxType::Metall)
        .Value("Soap", FinalAnimatedBox::BoxType::Soap)
        .Value("FastFood", FinalAnimatedBox::BoxType::FastFood);
    // Variants is the only field listed for the serializer itself. Its two nested types get their
    // own entries below, one with a transform and its local position, rotation and scale, the
    // other with a name and data.
    TypeRegistry::Register<TransformsTreeSerializer>("", "TransformsTreeSerializer", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Variants", &TransformsTreeSerializer::Variants);
    TypeRegistry::RegisterNested<TransformsTreeSerializer::TransformInfo, TransformsTreeSerializer>(
        "TransformInfo")
        .Field("Transform", &TransformsTreeSerializer::TransformInfo::Transform)
        .Field("LocalPosition", &TransformsTreeSerializer::TransformInfo::LocalPosition)
        .Field("LocalRotation", &TransformsTreeSerializer::TransformInfo::LocalRotation)
        .Field("LocalScale", &TransformsTreeSerializer::TransformInfo::LocalScale);
    TypeRegistry::RegisterNested<TransformsTreeSerializer::TransformVariant, TransformsTreeSerializer>(
        "TransformVariant")
        .Field("Name", &TransformsTreeSerializer::TransformVariant::Name)
        .Field("Data", &TransformsTreeSerializer::TransformVariant::Data);
    // Adds only the field that is new in this class; Variants is listed on its base and not
    // repeated.
    TypeRegistry::Register<TransformsTreeSerializerComponent>("", "TransformsTreeSerializerComponent",
                                                              kGameAssembly)
        .Base<TransformsTreeSerializer>()
        .Constructor<>()
        .Field("CurrentVariantName", &TransformsTreeSerializerComponent::CurrentVariantName);
    // No constructor is registered here, unlike for Confiture and ConfitureFalling, which name
    // this class as their base. Reset is listed once, on the base, and neither of the two lists it
    // again.
    TypeRegistry::Register<ConfitureEffect>("", "ConfitureEffect", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Field("Reset", &ConfitureEffect::Reset);
    TypeRegistry::Register<Confiture>("", "Confiture", kGameAssembly).Base<ConfitureEffect>().Constructor<>();
    TypeRegistry::Register<ConfitureFalling>("", "ConfitureFalling", kGameAssembly)
        .Base<ConfitureEffect>()
        .Constructor<>();
    // On an object with a mesh, Awake overwrites all three values through FindCapsuleParams, so
    // values set beforehand last only where there is no mesh.
    TypeRegistry::Register<FinalCreamBehaviour>("", "FinalCreamBehaviour", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("capsuleFrom", &FinalCreamBehaviour::capsuleFrom)
        .Field("capsuleTo", &FinalCreamBehaviour::capsuleTo)
        .Field("capsuleRadius", &FinalCreamBehaviour::capsuleRadius);
    // The widgets, sprites, colour and timings are listed. The two actions and the countdown state
    // are left out, as Init and Update set them while the box runs.
    TypeRegistry::Register<LevelFailedBox>("", "LevelFailedBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("texts", &LevelFailedBox::texts)
        .Field("counterImage", &LevelFailedBox::counterImage)
        .Field("continueButton", &LevelFailedBox::continueButton)
        .Field("noThanksButton", &LevelFailedBox::noThanksButton)
        .Field("noThanksGroup", &LevelFailedBox::noThanksGroup)
        .Field("counterSprites", &LevelFailedBox::counterSprites)
        .Field("counterBounceCurve", &LevelFailedBox::counterBounceCurve)
        .Field("counterBounceDuration", &LevelFailedBox::counterBounceDuration)
        .Field("noThanksDelay", &LevelFailedBox::noThanksDelay)
        .Field("noThanksFadeDuration", &LevelFailedBox::noThanksFadeDuration)
        .Field("completionFontColor", &LevelFailedBox::completionFontColor);
    TypeRegistry::Register<LevelResultFailBox>("", "LevelResultFailBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("okButton", &LevelResultFailBox::okButton);
    // Derives from Behaviour directly and not from ConfitureEffect, so it lists a Reset of its
    // own.
    TypeRegistry::Register<ConfitureFallingPieces>("", "ConfitureFallingPieces", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Reset", &ConfitureFallingPieces::Reset);
}

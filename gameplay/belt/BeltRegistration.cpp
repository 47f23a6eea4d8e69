/*
 * Enters the belt's component types in the engine's type registry, each with its base, a
 * constructor and the fields that can be reached by name. The engine's physics and rendering types
 * go in first, then the layer name, then the belt's own types. The strings are separate from the
 * C++ identifiers, so renaming a member does not rename its registered field.
 */
#include "gameplay/belt/BeltRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/rendering/RenderingRegistration.h"
#include "gameplay/belt/BeltComponents.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapeGenerator.h"
#include "gameplay/cream/CreamCreator.h"

namespace {

// Passed with each type registered below, so the belt's types all carry the same assembly name.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

using Engine::TypeRegistry;

void RegisterBeltTypes() {
    // The belt's types refer to engine types, as ShapeProgress does to a renderer, so the engine's
    // registrations come first.
    Engine::RegisterPhysicsTypes();
    Engine::RegisterRenderingTypes();
    // An engine reset forgets this name; ResetGameplayState sets it again with the same layer and
    // text, so the two calls must stay alike.
    Engine::LayerMask::SetLayerName(kGameplayLayer, "Gameplay");
    // The events are not registered as fields: listeners have to be attached in code.
    TypeRegistry::Register<CollisionHandler>("", "CollisionHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<Plate>("", "Plate", kGameAssembly).Base<Engine::Behaviour>().Constructor<>();
    TypeRegistry::Register<ShapeProgress>("", "ShapeProgress", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("mRenderer", &ShapeProgress::mRenderer);
    TypeRegistry::Register<ShapeVisualRandomizer>("", "ShapeVisualRandomizer", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<ConveyourRoot>("", "ConveyourRoot", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // The leading underscore is part of some field names and not of others, so each string has to
    // be kept exactly as it stands.
    TypeRegistry::Register<ShapeGenerator>("", "ShapeGenerator", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("_availableShapes", &ShapeGenerator::_availableShapes)
        .Field("_feverModeShapes", &ShapeGenerator::_feverModeShapes)
        .Field("feverModeStartTemplate", &ShapeGenerator::feverModeStartTemplate)
        .Field("obstacleTemplate", &ShapeGenerator::obstacleTemplate)
        .Field("preFinalTemplate", &ShapeGenerator::preFinalTemplate)
        .Field("finalTemplate", &ShapeGenerator::finalTemplate)
        .Field("paperForFinalShape", &ShapeGenerator::paperForFinalShape)
        .Field("_minCountInSet", &ShapeGenerator::_minCountInSet)
        .Field("_maxCountInSet", &ShapeGenerator::_maxCountInSet)
        .Field("AdditionalInterval", &ShapeGenerator::AdditionalInterval)
        .Field("_requiredInterval", &ShapeGenerator::_requiredInterval)
        .Field("_obstacleInterval", &ShapeGenerator::_obstacleInterval);
    // The spelling "lineMeshRenerer" is the registered name; data that names the field has to
    // spell it the same way.
    TypeRegistry::Register<Conveyor>("", "Conveyor", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("shapeShineOriginal", &Conveyor::shapeShineOriginal)
        .Field("baseLineColor", &Conveyor::baseLineColor)
        .Field("feverLineColor", &Conveyor::feverLineColor)
        .Field("lineMeshRenerer", &Conveyor::lineMeshRenerer)
        .Field("_tape", &Conveyor::_tape)
        .Field("_tapeSegment", &Conveyor::_tapeSegment)
        .Field("Speed", &Conveyor::Speed);
}

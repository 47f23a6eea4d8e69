/*
 * Describes the cream types to the type registry: each gets a name, a base, a constructor and,
 * where listed, its fields. The quoted names and the member pointers are separate, and the
 * compiler checks only the pointers, so a mistyped name still builds.
 */
#include "gameplay/cream/CreamRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/cream/CreamParticle.h"
#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/cream/Valve.h"

namespace {

// The name Unity gives by default to the assembly holding a project's scripts; the top-level
// registrations below share it.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

using Engine::TypeRegistry;

void RegisterCreamTypes() {
    // No fields are listed, because a ring gets its working state from CreamParticle::Init.
    TypeRegistry::Register<CreamParticle>("", "CreamParticle", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<CreamCreator>("", "CreamCreator", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("speed", &CreamCreator::speed)
        .Field("newLayerPeriod", &CreamCreator::newLayerPeriod)
        .Field("gravity", &CreamCreator::gravity)
        .Field("strFunction", &CreamCreator::strFunction)
        .Field("CreamMeshObject", &CreamCreator::CreamMeshObject);
    // Registered as nested, with CreamCreator as the enclosing type, so it takes neither a
    // namespace nor an assembly name here.
    TypeRegistry::RegisterNested<CreamCreator::CreamForm, CreamCreator>("CreamForm")
        .Value("None", CreamCreator::CreamForm::None)
        .Value("Sine", CreamCreator::CreamForm::Sine)
        .Value("Straight", CreamCreator::CreamForm::Straight);
    // The two generators that follow name this type as their base, matching the C++ inheritance
    // that lets either stand behind the virtual CreateCreamMesh.
    TypeRegistry::Register<CreamSkinMeshGenerator>("", "CreamSkinMeshGenerator", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<CreamSkinMeshGenerator_Cylinder>("", "CreamSkinMeshGenerator_Cylinder", kGameAssembly)
        .Base<CreamSkinMeshGenerator>()
        .Constructor<>();
    TypeRegistry::Register<CreamSkinMeshGenerator_Stars>("", "CreamSkinMeshGenerator_Stars", kGameAssembly)
        .Base<CreamSkinMeshGenerator>()
        .Constructor<>();
    // The strings repeat the members' exact spelling, underscores and capitals included, so a
    // search for one finds both.
    TypeRegistry::Register<SupplyAnimation>("", "SupplyAnimation", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("_heightVal", &SupplyAnimation::_heightVal)
        .Field("_startScaleVal", &SupplyAnimation::_startScaleVal)
        .Field("_scaleCurve", &SupplyAnimation::_scaleCurve)
        .Field("_HeightCurve", &SupplyAnimation::_HeightCurve)
        .Field("_animTime", &SupplyAnimation::_animTime)
        .Field("_stopScaleVal", &SupplyAnimation::_stopScaleVal)
        .Field("_scaleCurveStop", &SupplyAnimation::_scaleCurveStop)
        .Field("_HeightCurveStop", &SupplyAnimation::_HeightCurveStop)
        .Field("_animTimeStop", &SupplyAnimation::_animTimeStop)
        .Field("failAnimationRotaion", &SupplyAnimation::failAnimationRotaion)
        .Field("failAnimationMoveX", &SupplyAnimation::failAnimationMoveX)
        .Field("failAnimationMoveY", &SupplyAnimation::failAnimationMoveY)
        .Field("failAnimationMoveZ", &SupplyAnimation::failAnimationMoveZ);
    TypeRegistry::Register<Valve>("", "Valve", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("creamCreator", &Valve::creamCreator)
        .Field("particles", &Valve::particles)
        .Field("_supplyAnimation", &Valve::_supplyAnimation);
}

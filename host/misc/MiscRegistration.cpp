#include "host/misc/MiscRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTypes.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "host/misc/ObjectPool.h"
#include "host/misc/Pool.h"
#include "host/misc/PoolableReference.h"

namespace {

using Engine::TypeRegistry;

void RegisterPoolTypes() {
    using namespace Modules::General::Pool;
    const char* ns = "Modules.General.Pool";
    const char* assembly = "Modules.General";

    TypeRegistry::Register<IPoolRestorable>(ns, "IPoolRestorable", assembly).AsInterface();
    TypeRegistry::Register<IPoolRespawnable>(ns, "IPoolRespawnable", assembly).AsInterface();
    TypeRegistry::Register<PoolableObject>(ns, "PoolableObject", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

void RegisterObsoletePoolTypes() {
    using namespace Modules::General::Obsolete;
    const char* ns = "Modules.General.Obsolete";
    const char* assembly = "Modules.General";

    TypeRegistry::Register<IPoolCallback>(ns, "IPoolCallback", assembly).AsInterface();
    TypeRegistry::Register<ObjectPool>(ns, "ObjectPool", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("template", &ObjectPool::template_)
        .Field("Parent", &ObjectPool::Parent)
        .Field("preInstantiateCount", &ObjectPool::preInstantiateCount)
        .Field("autoExtend", &ObjectPool::autoExtend)
        .Field("currentCount", &ObjectPool::currentCount)
        .Field("countInPool", &ObjectPool::countInPool);
    TypeRegistry::Register<PoolableObjectInfo>(ns, "PoolableObjectInfo", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("poolReference", &PoolableObjectInfo::poolReference)
        .Field("inPool", &PoolableObjectInfo::inPool)
        .Field("distanceToPutToPoolX", &PoolableObjectInfo::distanceToPutToPoolX)
        .Field("distanceToPutToPoolRightX", &PoolableObjectInfo::distanceToPutToPoolRightX)
        .Field("distanceToPutToPoolY", &PoolableObjectInfo::distanceToPutToPoolY)
        .Field("distanceToPutToPoolZ", &PoolableObjectInfo::distanceToPutToPoolZ)
        .Field("checkX", &PoolableObjectInfo::checkX)
        .Field("checkRightX", &PoolableObjectInfo::checkRightX)
        .Field("checkY", &PoolableObjectInfo::checkY)
        .Field("checkZ", &PoolableObjectInfo::checkZ)
        .Field("isDisappearDistanceZFixed", &PoolableObjectInfo::isDisappearDistanceZFixed)
        .Field("checkLifeTime", &PoolableObjectInfo::checkLifeTime)
        .Field("lifeTime", &PoolableObjectInfo::lifeTime)
        .Field("lifeTimeCounter", &PoolableObjectInfo::lifeTimeCounter);
    TypeRegistry::Register<PoolManager>(ns, "PoolManager", assembly)
        .Base<Engine::Behaviour>()
        .Interface<Modules::General::ISingletonBehaviour>()
        .Constructor<>();
}

}  // namespace

void RegisterMiscTypes() {
    Engine::RegisterSceneTypes();
    RegisterPoolTypes();
    RegisterObsoletePoolTypes();
}

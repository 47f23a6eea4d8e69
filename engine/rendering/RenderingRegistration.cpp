/*
 * One function describes the rendering types to the TypeRegistry, tying each serialized field name
 * to a member pointer. It first runs the registrations of the resource, UI and 2D physics types,
 * then goes through materials, meshes, renderers, cameras and particles. Many of the members are
 * private, which is why classes such as Renderer and Shader declare this function a friend. State
 * that is not listed here, such as the materials a renderer owns, is not part of the registered
 * fields.
 */
#include "engine/rendering/RenderingRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/physics2d/Physics2DRegistration.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/ResourceRegistration.h"
#include "engine/scene/SceneRegistration.h"
#include "engine/ui/UiRegistration.h"

namespace Engine {

namespace {

// The name is passed in because each instantiation is registered as a type of its own and needs a
// distinct one; the two field names are the same for every value type.
template <class T>
void RegisterMaterialProperty(const char* name) {
    TypeRegistry::Register<MaterialProperty<T>>("Engine", name)
        .Field("name", &MaterialProperty<T>::name)
        .Field("value", &MaterialProperty<T>::value);
}

}  // namespace

void RegisterRenderingTypes() {
    // These come first because fields registered below use types from other modules, such as the
    // sprite of a SpriteRenderer.
    RegisterResourceTypes();
    RegisterUiTypes();
    RegisterPhysics2DTypes();

    TypeRegistry::Register<Bounds>("Engine", "Bounds")
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents);
    // The shader's name is held by the Object base, so only the property list is added.
    // Registering the type does not make a shader findable by name; Shader::Add does that.
    TypeRegistry::Register<Shader>("Engine", "Shader")
        .Base<Object>()
        .Constructor<>()
        .Field("properties", &Shader::properties_);

    // One registration for each value type; a property with a new value type needs its own line
    // here.
    RegisterMaterialProperty<float>("MaterialFloatProperty");
    RegisterMaterialProperty<int32_t>("MaterialIntProperty");
    RegisterMaterialProperty<Color>("MaterialColorProperty");
    RegisterMaterialProperty<Vector4>("MaterialVectorProperty");
    RegisterMaterialProperty<std::shared_ptr<Texture2D>>("MaterialTextureProperty");
    // The string is the serialized name and need not match the member: "shaderKeywords" is bound
    // to keywords_. Renaming a member leaves the data format alone, while changing a string
    // changes it.
    TypeRegistry::Register<Material>("Engine", "Material")
        .Base<Object>()
        .Constructor<>()
        .Field("shader", &Material::shader_)
        .Field("renderQueue", &Material::renderQueue_)
        .Field("floats", &Material::floats_)
        .Field("ints", &Material::ints_)
        .Field("colors", &Material::colors_)
        .Field("vectors", &Material::vectors_)
        .Field("textures", &Material::textures_)
        .Field("shaderKeywords", &Material::keywords_);

    TypeRegistry::Register<Mesh>("Engine", "Mesh")
        .Base<Object>()
        .Constructor<>()
        .Field("vertices", &Mesh::vertices_)
        .Field("normals", &Mesh::normals_)
        .Field("uv", &Mesh::uv_)
        .Field("colors", &Mesh::colors_)
        .Field("subMeshes", &Mesh::subMeshes_)
        .Field("bounds", &Mesh::bounds_);

    // Renderer is abstract, so it has no Constructor entry; the concrete renderers below name it
    // as their base. It registers "enabled" itself, since it derives from Component and keeps its
    // own flag. ownMaterials_ is left out, so a freshly loaded renderer treats its materials as
    // shared and copies them on first access through material().
    TypeRegistry::Register<Renderer>("Engine", "Renderer")
        .Base<Component>()
        .Field("enabled", &Renderer::enabled_)
        .Field("sortingLayerName", &Renderer::sortingLayerName_)
        .Field("sortingOrder", &Renderer::sortingOrder_)
        .Field("sharedMaterials", &Renderer::sharedMaterials_);
    // No fields of its own: the mesh comes from the MeshFilter on the same object.
    TypeRegistry::Register<MeshRenderer>("Engine", "MeshRenderer").Base<Renderer>().Constructor<>();
    TypeRegistry::Register<SkinnedMeshRenderer>("Engine", "SkinnedMeshRenderer")
        .Base<Renderer>()
        .Constructor<>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh_)
        .Field("bones", &SkinnedMeshRenderer::bones_)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone_);
    // The value goes straight into lengthScale_, just as SetLengthScale would store it, with no
    // range check.
    TypeRegistry::Register<ParticleSystemRenderer>("Engine", "ParticleSystemRenderer")
        .Base<Renderer>()
        .Constructor<>()
        .Field("lengthScale", &ParticleSystemRenderer::lengthScale_);
    TypeRegistry::Register<SpriteRenderer>("Engine", "SpriteRenderer")
        .Base<Renderer>()
        .Constructor<>()
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
    TypeRegistry::Register<MeshFilter>("Engine", "MeshFilter")
        .Base<Component>()
        .Constructor<>()
        .Field("sharedMesh", &MeshFilter::sharedMesh_);

    TypeRegistry::Register<Camera>("Engine", "Camera")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("depth", &Camera::depth_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("backgroundColor", &Camera::backgroundColor_);

    TypeRegistry::Register<ParticleSystem>("Engine", "ParticleSystem")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("main", &ParticleSystem::main_)
        .Field("emissionRate", &ParticleSystem::emissionRate_);
    using MainModule = ParticleSystem::MainModule;
    // MainModule is the type nested in ParticleSystem, so it is registered with its enclosing
    // class as the second template argument and only its short name.
    TypeRegistry::RegisterNested<MainModule, ParticleSystem>("MainModule")
        .Field("duration", &MainModule::duration)
        .Field("loop", &MainModule::loop)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startColor", &MainModule::startColor)
        .Field("maxParticles", &MainModule::maxParticles);
}

}  // namespace Engine

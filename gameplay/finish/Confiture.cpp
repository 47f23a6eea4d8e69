/*
 * Builds fifty sprinkles into a single mesh and then animates them by changing only an array of
 * floats on the material, never the mesh. Create makes the object and calls Init, which supplies a
 * placement function to the shared Build and fills the start values. From then on each Update
 * refills the values if Reset is set, lowers them by the frame time and sends them. The two
 * effects differ in where a piece's position is stored: in the vertices for Confiture, in the uv
 * for ConfitureFalling.
 */
#include "gameplay/finish/Confiture.h"

#include "engine/core/Random.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace {

// Turns a coordinate into an angle in radians: a shift of 0.01 already turns a piece by 1 radian,
// so pieces close together still lie at clearly different angles.
constexpr float kAngleFactor = 100.0f;
// Height units per second.
constexpr float kFallSpeed = 1.4f;

}  // namespace

// Defined in the source file, so it can only be instantiated for effects created here; an effect
// in another source file would need the definition moved to the header.
template <class T>
Engine::Ref<T> ConfitureEffect::CreateObject(const char* name, int32_t layer) {
    const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
    object->SetLayer(layer);
    return object->AddComponent<T>();
}

// Null until Build has added the mesh filter.
std::shared_ptr<Engine::Mesh> ConfitureEffect::ResultMesh() const {
    const auto filter = GetComponent<Engine::MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

void ConfitureEffect::Build(const FinishingFlowConfig& config, const std::shared_ptr<Engine::Material>& sourceMaterial,
                            const std::function<ConfitureMesh::PiecePlacement(int32_t)>& placement) {
    // These are the templates, not the fifty pieces. With the single box of 8 vertices and 36
    // indices the combined mesh has 400 vertices and 1800 indices.
    meshInfos = ConfitureMesh::CreateMeshInfos();
    const MeshInfo combined =
        ConfitureMesh::CreateMeshResultInfo(meshInfos, config.ConfitureColors, ItemsCount, placement);
    const auto renderer = gameObject().AddComponent<Engine::MeshRenderer>();
    // The source has to be set first, because the copy is taken from it through material().
    // Without a source, material stays null and Send does nothing.
    renderer->SetSharedMaterial(sourceMaterial);
    // The per-piece arrays go to this effect's own copy, not to the shared asset.
    material = sourceMaterial ? renderer->material() : nullptr;
    gameObject().AddComponent<Engine::MeshFilter>()->SetSharedMesh(ConfitureMesh::CreateResultMesh(combined));
}

void ConfitureEffect::Fill(std::array<float, ItemsCount>& values, float min, float max) {
    for (float& value : values) {
        value = Engine::Random::Range(min, max);
    }
}

// The property name has to match the array name the material's shader uses.
void ConfitureEffect::Send(const char* property, const std::array<float, ItemsCount>& values) const {
    if (material) {
        material->SetFloatArray(property, values);
    }
}

Engine::Ref<Confiture> Confiture::Create(Engine::Transform& parent, int32_t layer,
                                         const FinishingFlowConfig& finishingFlowConfig,
                                         const MeshSurfacePoints& meshSurfacePoints) {
    const Engine::Ref<Confiture> confiture = CreateObject<Confiture>("Confiture", layer);
    Engine::Transform& transform = confiture->transform();
    transform.SetParent(&parent, false);
    // An identity local pose means the surface points, used as vertex offsets, are read in the
    // parent's space.
    transform.SetLocalPosition(Engine::Vector3::zero());
    transform.SetLocalRotation(Engine::Quaternion::identity());
    transform.SetLocalScale(Engine::Vector3::one());
    confiture->Init(finishingFlowConfig, meshSurfacePoints);
    return confiture;
}

void Confiture::Init(const FinishingFlowConfig& finishingFlowConfig, const MeshSurfacePoints& meshSurfacePoints) {
    // Fewer points than pieces are shared in turn: with 20 points, piece 23 stands on point 3. The
    // placement captures the list by reference, which holds because Build calls it before
    // returning and doesn't store it.
    const std::vector<Engine::Vector3> points = meshSurfacePoints.GetPoints(0.333f, 0.1f, 0.9f, ItemsCount);
    Build(finishingFlowConfig, finishingFlowConfig.ConfitureMaterial, [&points](int32_t piece) {
        // A cream without a qualifying point gives a single zero point, which every piece then shares.
        const Engine::Vector3 point = points[static_cast<size_t>(piece) % points.size()];
        ConfitureMesh::PiecePlacement place;
        place.angley = kAngleFactor * point.z;
        place.anglex = kAngleFactor * point.x;
        place.offset = point;
        return place;
    });
    // Sent at once so the material has its scales before the first Update.
    FillScales();
    SendScales();
}

void Confiture::FillScales() {
    Fill(scales, 0.8f, 1.5f);
}

// One unit per second, so pieces starting between 0.8 and 1.5 reach zero after 0.8 to 1.5 seconds.
// The values then continue below zero and are sent that way.
void Confiture::ProcessScales() {
    const float deltaTime = Engine::Time::deltaTime();
    for (float& scale : scales) {
        scale -= deltaTime;
    }
}

void Confiture::SendScales() const {
    Send("scales", scales);
}

void Confiture::Update() {
    // Refilling comes before the step and the send, so the new values reach the material in the
    // same frame.
    if (Reset) {
        Reset = false;
        FillScales();
    }
    ProcessScales();
    SendScales();
}

Engine::Ref<ConfitureFalling> ConfitureFalling::Create(Engine::Transform& offsetTransform, int32_t layer,
                                                       const FinishingFlowConfig& finishingFlowConfig) {
    const Engine::Ref<ConfitureFalling> falling = CreateObject<ConfitureFalling>("ConfitureFalling", layer);
    Engine::Transform& transform = falling->transform();
    // Placed in world space one unit above the given transform and not parented to it, so later
    // movement of that transform doesn't carry the shower along.
    transform.SetPosition(offsetTransform.position() + Engine::Vector3(0.0f, 1.0f, 0.0f));
    transform.SetRotation(Engine::Quaternion::identity());
    transform.SetLocalScale(Engine::Vector3::one());
    falling->Init(finishingFlowConfig);
    return falling;
}

void ConfitureFalling::Init(const FinishingFlowConfig& finishingFlowConfig) {
    Build(finishingFlowConfig, finishingFlowConfig.ConfitureFallingMaterial, [](int32_t) {
        const float ox = Engine::Random::Range(-0.55f, 0.55f);
        const float oz = Engine::Random::Range(-0.2f, 0.2f);
        ConfitureMesh::PiecePlacement place;
        place.angley = kAngleFactor * oz;
        place.anglex = kAngleFactor * ox;
        // The offset is left at its default, so the box corners alone don't tell where a piece
        // belongs; its x and z travel in the uv of each of its vertices.
        place.uv = Engine::Vector2(ox, oz);
        return place;
    });
    FillHeights();
}

void ConfitureFalling::FillHeights() {
    // The start heights span 1.5 units, so at 1.4 units per second the highest piece passes a
    // given level up to about 1.07 seconds after the lowest.
    Fill(heights, -1.0f, 0.5f);
}

void ConfitureFalling::ProcessHeights() {
    const float fall = kFallSpeed * Engine::Time::deltaTime();
    for (float& height : heights) {
        height -= fall;
    }
}

void ConfitureFalling::SendHeights() const {
    Send("heights", heights);
}

void ConfitureFalling::Update() {
    if (Reset) {
        Reset = false;
        FillHeights();
    }
    ProcessHeights();
    SendHeights();
}

/*
 * Advances the cream in two stages per frame. StepSimulation resizes, recycles and moves the rings
 * already released; UpdateTimings then sinks the nozzle ring prevPart, lays or closes through
 * CreateNewLayer, and rebuilds the mesh. Switching off mostly just flips turnedOn, and the strand
 * is closed at the next layer tick. Rings move between allParts, kept oldest first, and partsPool,
 * so their objects are reused. Init comes first, as it supplies the belt, the collision callback,
 * the mesh and the skin.
 */
#include "gameplay/cream/CreamCreator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/cream/Valve.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/sound/SoundHelper.h"
#include "shell/vorn/MathUtils.h"

namespace {

constexpr float kReferenceFrameTime = 0.0166666f;
constexpr const char* kDefaultSkin = "WhiteStar";

// Accepts just the exact spellings that FormName writes, so a stored form survives a restart. The
// two functions must change together; for other text the caller picks the fallback.
std::optional<CreamCreator::CreamForm> ParseForm(const std::string& text) {
    if (text == "None") {
        return CreamCreator::CreamForm::None;
    }
    if (text == "Sine") {
        return CreamCreator::CreamForm::Sine;
    }
    if (text == "Straight") {
        return CreamCreator::CreamForm::Straight;
    }
    return std::nullopt;
}

const char* FormName(CreamCreator::CreamForm form) {
    switch (form) {
        case CreamCreator::CreamForm::None:
            return "None";
        case CreamCreator::CreamForm::Sine:
            return "Sine";
        case CreamCreator::CreamForm::Straight:
            break;
    }
    return "Straight";
}

// The pointer is borrowed from Env and may be null, so callers test it on each use and do not keep
// it.
SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env && env->Sound() ? env->Sound().get() : nullptr;
}

}  // namespace

// Ten sub-steps per unit of speed scale: 1.5 gives 15. A very small scale such as 0.04 gives 0,
// and StepSimulation then skips the physics.
int32_t CreamCreator::SubStepsFor(float speedScale) {
    // Halves round to even: 12.5 sub-steps are 12.
    return static_cast<int32_t>(std::nearbyint(speedScale * 10.0f));
}

float CreamCreator::BurstGravityFor(float r) {
    return Vorn::MathUtils::LerpFloat(1.0f, 10.0f * r * r, 0.25f, 10.0f, r, true);
}

int32_t CreamCreator::BurstCountFor(float r, bool impressive) {
    const float base = static_cast<float>(impressive ? IMPRESSIVE_PUSHING : UNIMPRESSIVE_PUSHING);
    return static_cast<int32_t>(std::nearbyint(Vorn::MathUtils::LerpFloat(1.0f, base, 0.25f, 0.65f * base, r, true)));
}

void CreamCreator::Init(Engine::Ref<Conveyor> belt, CreamCollisionCallback collide) {
    conveyor = std::move(belt);
    onCollide = std::move(collide);
    const GameplayRules* rules = GameplayEnv::Rules();
    const std::string formText = rules ? rules->CreamForm.Value() : std::string("Straight");
    if (std::optional<CreamForm> form = ParseForm(formText)) {
        currentCreamForm = *form;
    } else {
        Engine::Log::Warning("Unknown cream form '" + formText + "', using Straight");
        currentCreamForm = CreamForm::Straight;
    }
    // Replaces the header's default, so a value assigned before Init is lost.
    minCreamXPosition = -3.75f;
    if (CreamMeshObject) {
        creamMFilter = CreamMeshObject->GetComponent<Engine::MeshFilter>();
        if (!creamMFilter) {
            creamMFilter = CreamMeshObject->AddComponent<Engine::MeshFilter>();
        }
    }
    // UpdateMesh keeps refilling this one mesh object, so it has to exist before the first layer
    // is meshed.
    creamMesh = std::make_shared<Engine::Mesh>();
    creamMesh->MarkDynamic();
    if (creamMFilter) {
        creamMFilter->SetMesh(creamMesh);
    }
    SetCreamSkinName(rules ? rules->CreamSkin.Value() : std::string(kDefaultSkin));
}

void CreamCreator::SetCreamSkinName(const std::string& value) {
    SetCreamSkinWithoutSaving(value);
    if (GameplayRules* rules = GameplayEnv::Rules()) {
        // Stores creamSkinName rather than value: after a fallback the preference holds the skin
        // that was chosen, not the one that failed to load.
        rules->CreamSkin.SetValue(creamSkinName);
    }
}

void CreamCreator::SetCreamSkinWithoutSaving(const std::string& name) {
    const ContentManager* content = GameplayEnv::Content();
    Engine::Ref<CreamSkinAsset> skin =
        content ? content->LoadContentAsset<CreamSkinAsset>(ContentAsset::AssetType::CreamSkin, name) : nullptr;
    std::string chosen = name;
    // The fallback is tried once, and not when the default skin itself was the one requested. If
    // no skin loads, creamSkinAsset ends up null, the material stays as it was and UpdateMesh does
    // nothing.
    if (!skin && name != kDefaultSkin && content) {
        Engine::Log::Warning("Cream skin '" + name + "' does not load, using " + kDefaultSkin);
        chosen = kDefaultSkin;
        skin = content->LoadContentAsset<CreamSkinAsset>(ContentAsset::AssetType::CreamSkin, chosen);
    }
    creamSkinName = chosen;
    creamSkinAsset = skin;
    if (!skin) {
        return;
    }
    if (CreamMeshObject) {
        if (Engine::Ref<Engine::Renderer> renderer = CreamMeshObject->GetComponent<Engine::Renderer>()) {
            renderer->SetSharedMaterial(skin->Material);
        }
    }
    if (Engine::Ref<Valve> valve = GetComponentInParent<Valve>(true)) {
        skin->SetMainColorToParticles(valve->gameObject());
    }
}

void CreamCreator::SetCurrentCreamForm(CreamForm value) {
    currentCreamForm = value;
    if (GameplayRules* rules = GameplayEnv::Rules()) {
        rules->CreamForm.SetValue(FormName(value));
    }
}

void CreamCreator::UpdateSelf(Engine::Vector3 displacement, float speedScale) {
    if (!GameplayControllerBase::IsGameplayActive() || !gameObject().activeInHierarchy()) {
        return;
    }
    // No time passed (the first frame, or time scale 0): nothing to simulate, and the frame-rate
    // compensation below would divide by zero.
    const float dt = Engine::Time::deltaTime();
    if (!(dt > 0.0f)) {
        return;
    }
    // Frame-rate compensation relative to 1/60 s, where r and g are both about 1. For a frame of
    // 1/30 s, r is about 0.71 and g about 1.12, and UpdateSize receives about 1.41 times the speed
    // scale.
    const float r = RescaleFor(dt);
    const float g = 1.0f / std::pow(r, 0.33334f);
    // The simulation goes before the timings, so a ring laid in this frame takes its first physics
    // step in the next one.
    StepSimulation(allParts, SubStepsFor(speedScale), true, g, r, displacement, speedScale);
    UpdateTimings(true, speedScale, 1.0f / speedScale);
}

std::shared_ptr<CollisionDetectorMap> CreamCreator::ConveyorColliders() const {
    return conveyor ? conveyor->Colliders() : nullptr;
}

// Runs one frame, or one round of the opening burst, on the given rings: sizes first, then
// recycling, then n physics sub-steps. The recycling test looks at all live rings, even when parts
// holds just the burst's rings.
void CreamCreator::StepSimulation(const std::vector<CreamParticle*>& parts, int32_t n, bool checkCollisions, float g,
                                  float r, Engine::Vector3 displacement, float speedScale) {
    // parts may be allParts itself, which recycling changes; walk a copy.
    scratch.assign(parts.begin(), parts.end());
    for (CreamParticle* part : scratch) {
        part->UpdateSize(minCreamXPosition, checkCollisions, speedScale / r);
    }
    if (std::any_of(allParts.begin(), allParts.end(), [](const CreamParticle* p) { return p->CanBeDestroyed(); })) {
        const std::vector<CreamParticle*> live = allParts;
        for (CreamParticle* part : live) {
            if (part->CanBeDestroyed()) {
                OnPartDestroyed(part);
            }
        }
    }
    // For the whole strand this reads allParts again, so rings recycled just above are left out.
    // For a burst it is the copy of the new rings, and older cream gets no extra physics.
    const std::vector<CreamParticle*>& simulated = &parts == &allParts ? allParts : scratch;
    if (n > 0) {
        // The belt's displacement is split evenly, so the sub-steps together add up to it once.
        // With n at 15, each carries a fifteenth.
        const Engine::Vector3 step = displacement / static_cast<float>(n);
        for (int32_t i = 0; i < n; ++i) {
            RefreshPhysics(simulated, g, step);
        }
    }
    for (CreamParticle* part : simulated) {
        if (part->IsFree()) {
            part->ApplyPositionAndRotation();
        }
    }
}

// Two passes, so that every ring is precalculated before any ring applies its result. Merged into
// one loop, later rings would be calculated after their neighbours had already changed. Rings that
// are not free are precalculated but not applied.
void CreamCreator::RefreshPhysics(const std::vector<CreamParticle*>& parts, float g, Engine::Vector3 step) {
    for (CreamParticle* part : parts) {
        part->Precalculate(g, step);
    }
    for (CreamParticle* part : parts) {
        if (part->IsFree()) {
            part->ApplyPrecalculations();
        }
    }
}

void CreamCreator::UpdateTimings(bool recreateMesh, float speedScale, float newLayerPeriodScale) {
    const float dt = Engine::Time::deltaTime();
    elapsed += dt * speedScale;
    if (prevPart != nullptr) {
        // The nozzle ring is not free yet, so the physics does not apply to it and it is lowered
        // here by hand.
        prevPart->MoveTo(prevPart->Position() - Engine::Vector3(0.0f, speed * dt * std::sqrt(speedScale), 0.0f));
    }
    float period = 1.0f;
    if (currentCreamForm == CreamForm::Straight) {
        period = newLayerPeriod * newLayerPeriodScale;
    } else if (currentCreamForm == CreamForm::Sine) {
        period = newLayerPeriod * 0.5f * newLayerPeriodScale;
    }
    if (elapsed > period) {
        // Subtracting the period instead of zeroing keeps the remainder, so the average rate does
        // not drift with frame length.
        elapsed -= period;
        CreateNewLayer();
    }
    if (recreateMesh && allParts.size() >= 2) {
        UpdateMesh();
    }
}

// Takes the most recently pooled ring, or builds a new object when the pool is empty. A reused
// ring still carries its old state until CreateNewLayer calls Init on it.
CreamParticle* CreamCreator::GetPartObject() {
    if (!partsPool.empty()) {
        CreamParticle* part = partsPool.back();
        partsPool.pop_back();
        part->gameObject().SetActive(true);
        return part;
    }
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Part");
    object->transform().SetParent(&transform(), false);
    Engine::Ref<CreamParticle> part = object->AddComponent<CreamParticle>();
    ++createdPartObjects;
    return part.Get();
}

// While on, lays a ring at the nozzle and links it to the last one; while off, closes the strand.
// With no strand open, the closing branch just resets the starting values, so repeated ticks while
// off do no harm.
void CreamCreator::CreateNewLayer() {
    if (turnedOn) {
        // A belt that does not move freezes nothing: at the cap the oldest ring goes back to the pool
        // to make room.
        while (allParts.size() >= kMaxLiveParts) {
            OnPartDestroyed(allParts.front());
        }
        CreamParticle* part = GetPartObject();
        part->transform().SetRotation(Engine::Quaternion::LookRotation(Engine::Vector3::up(), Engine::Vector3::left()));
        part->Init(this, generation, transform().position(), targetScale, str, ConveyorColliders(), onCollide,
                   creamSkinAsset);
        if (prevPart != nullptr) {
            // The sideways swing is given only once the previous ring has reached the ground.
            if (prevPart->IsTouchGround()) {
                part->additionalOrthoVector =
                    Engine::Vector3::forward() * sineAmp * std::sin(10.0f * Engine::Time::realtimeSinceStartup());
            }
            // The link length is the gap at this moment, that is, how far the previous ring has
            // sunk from the nozzle. It must be taken before SetFree hands that ring to the
            // physics.
            const float distance = (part->Position() - prevPart->Position()).magnitude();
            prevPart->SetConnectionToNext(part, distance);
            part->SetConnectionToPrev(prevPart, distance);
            prevPart->SetFree();
        }
        allParts.push_back(part);
        if (newCreatedParts) {
            newCreatedParts->push_back(part);
        }
        ++lastFamilyLength;
        prevPart = part;
        ++generation;
        // Each ring is wider than the last, levelling off at 0.26: the scales run 0.01, 0.11,
        // 0.17, 0.206. They are updated after Init, so the first ring gets the starting value.
        targetScale = targetScale * 0.6f + 0.104f;
        // Settles at 0.65. The very first strand starts from 1.0 and goes on to 0.9125; later
        // strands start from strFunction.
        str = str * 0.75f + 0.1625f;
        if (currentCreamForm == CreamForm::Sine) {
            // Grows from 0 towards 0.02, so a sine strand begins almost straight.
            sineAmp = sineAmp * 0.95f + 0.001f;
        } else if (currentCreamForm == CreamForm::Straight) {
            sineAmp = 0.0f;
        }
        return;
    }
    if (prevPart != nullptr) {
        prevPart->SetFree();
        prevPart->SetTargetScaleWithFade(0.0f);
        prevPart->SetStrFunction(strFunction);
        const bool stopped = conveyor && conveyor->IsStopped();
        const float a = stopped ? 1.1f : 1.0f;
        const float b = stopped ? 0.5f : 0.0f;
        const float dt = Engine::Time::deltaTime();
        const float k = dt > 0.0f ? Vorn::MathUtils::LerpFloat(1.0f, a, 0.25f, b, kReferenceFrameTime / dt, true) : a;
        prevPart->ResetAdditionalOrthoVector();
        if (prevPart->IsTouchGround()) {
            // Walks back from the nozzle end and stops at the first ring that sticks, so rings
            // held by the belt get no push.
            for (CreamParticle* ring = prevPart; ring != nullptr && !ring->Sticks(); ring = ring->PrevItem()) {
                ring->SetAdditionalSpeedVector(Engine::Vector3::right() * (0.0075f * k));
            }
        } else {
            int32_t j = 0;
            for (CreamParticle* ring = prevPart; ring != nullptr; ring = ring->PrevItem(), ++j) {
                // The push fades and reverses along the strand. With k at 1 and 10 rings, the
                // newest gets 0.005, the sixth 0 and the tenth -0.004. lastFamilyLength is at
                // least 1 here, because it is counted up whenever prevPart is set; it must not be
                // reset before this loop.
                ring->SetAdditionalSpeedVector(
                    Engine::Vector3::right() *
                    (0.005f * k + static_cast<float>(j) * (-0.01f * k / static_cast<float>(lastFamilyLength))));
            }
        }
    }
    lastFamilyLength = 0;
    prevPart = nullptr;
    str = strFunction;
    targetScale = 0.01f;
    sineAmp = 0.0f;
}

// Clears the neighbours' links to this ring before its own, since NextItem and PrevItem are needed
// to find them. A pooled ring must not stay reachable from a live one.
void CreamCreator::Unlink(CreamParticle* part) {
    if (CreamParticle* next = part->NextItem()) {
        next->DestroyConnectionToPrev();
    }
    if (CreamParticle* prev = part->PrevItem()) {
        prev->DestroyConnectionToNext();
    }
    part->DestroyConnectionToNext();
    part->DestroyConnectionToPrev();
}

// Erases from allParts, so callers must not be iterating over that vector itself; they loop over a
// copy or take the front again each time.
void CreamCreator::OnPartDestroyed(CreamParticle* part) {
    part->gameObject().SetActive(false);
    Unlink(part);
    if (part == prevPart) {
        // The cap reached the nozzle ring itself: the strand starts again at the next layer.
        prevPart = nullptr;
        lastFamilyLength = 0;
    }
    const auto found = std::find(allParts.begin(), allParts.end(), part);
    if (found != allParts.end()) {
        allParts.erase(found);
    }
    partsPool.push_back(part);
}

void CreamCreator::Turn(bool on, bool impressivePushing) {
    if (turnedOn == on || !gameObject().activeInHierarchy()) {
        return;
    }
    if (!on) {
        StopSound();
        turnedOn = false;
        return;
    }
    StartSound();
    turnedOn = true;
    // While this holds a list, CreateNewLayer also records new rings in it, which lets the burst
    // simulate those alone.
    newCreatedParts.emplace();
    const float dt = Engine::Time::deltaTime();
    // The first burst after creation uses the unimpressive count, whatever the caller asked for.
    const bool first = veryFirstValving;
    veryFirstValving = false;
    // Without frame time the burst has no rate to follow; the cream starts with the next frame.
    if (dt > 0.0f) {
        const float r = RescaleFor(dt);
        const float g = BurstGravityFor(r);
        const int32_t count = BurstCountFor(r, impressivePushing && !first);
        for (int32_t i = 0; i < count; ++i) {
            // Collision checks are off and the belt displacement is zero, so the burst only
            // develops the strand under the nozzle.
            StepSimulation(*newCreatedParts, 2, false, g, r, Engine::Vector3::zero(), 1.0f);
            // Each round adds 1.5 frame times to the layer clock. At 1/60 s, 22 rounds add 0.55,
            // just over one default period of 0.5. The mesh is left for the next UpdateSelf.
            UpdateTimings(false, 1.5f, 1.0f);
        }
    }
    newCreatedParts.reset();
}

void CreamCreator::StartSound() {
    // A held id means the loop is already playing; starting another would lose the id needed to
    // stop the first.
    if (playedCreamLoopSoungGUID) {
        return;
    }
    if (SoundHelper* sound = Sound()) {
        playedCreamLoopSoungGUID = sound->PlaySound("CreamLoop", true);
    }
}

void CreamCreator::StopSound() {
    if (!playedCreamLoopSoungGUID) {
        return;
    }
    if (SoundHelper* sound = Sound()) {
        sound->StopSound(playedCreamLoopSoungGUID);
    }
    playedCreamLoopSoungGUID.reset();
}

void CreamCreator::UpdateMesh() {
    if (!creamSkinAsset || !creamMesh) {
        return;
    }
    if (auto* generator = dynamic_cast<CreamSkinMeshGenerator*>(creamSkinAsset->SkinMeshGenerator.Get())) {
        generator->CreateCreamMesh(*creamMesh, allParts);
    }
}

// Hands the cream laid so far over as a separate object and empties the creator. Switching off for
// a moment makes CreateNewLayer take its closing branch, which clears prevPart before the rings
// are pooled. The earlier state is restored at the end, so extrusion goes on with a new strand.
Engine::Ref<Engine::GameObject> CreamCreator::DetachCreamMesh() {
    const bool wasOn = turnedOn;
    turnedOn = false;
    CreateNewLayer();
    UpdateMesh();
    for (CreamParticle* part : allParts) {
        Unlink(part);
        partsPool.push_back(part);
    }
    allParts.clear();
    Engine::Ref<Engine::GameObject> copy;
    if (CreamMeshObject) {
        copy = Engine::Instantiate(CreamMeshObject, CreamMeshObject->transform().parent(), true);
        if (copy) {
            if (Engine::Ref<Engine::Renderer> renderer = copy->GetComponent<Engine::Renderer>()) {
                if (std::shared_ptr<Engine::Material> material = renderer->sharedMaterial()) {
                    // The copy gets its own material and mesh, so later skin changes and mesh
                    // rebuilds do not reach it.
                    renderer->SetMaterial(Engine::Material::CopyOf(*material));
                }
            }
            if (Engine::Ref<Engine::MeshFilter> filter = copy->GetComponent<Engine::MeshFilter>()) {
                filter->SetMesh(creamMesh ? Engine::Mesh::CopyOf(*creamMesh) : std::make_shared<Engine::Mesh>());
            }
        }
    }
    // Runs after the copy is made, because it rebuilds the live mesh from the now empty ring list.
    UpdateMesh();
    turnedOn = wasOn;
    return copy;
}

void CreamCreator::DestroyChildrenIslands() {
    if (allParts.empty()) {
        return;
    }
    std::unordered_set<CreamParticle*> kept;
    // Starts from the last element, which is the newest ring, as rings are appended when laid.
    allParts.back()->AddFamily(kept);
    const std::vector<CreamParticle*> live = allParts;
    for (CreamParticle* part : live) {
        if (kept.count(part) == 0) {
            OnPartDestroyed(part);
        }
    }
}

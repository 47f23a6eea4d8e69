/*
 * Simulates one ring of a strand: it grows its radius, follows its linked neighbours, falls,
 * sticks to a plate and then moves by the displacement it is given. Init prepares a new or reused
 * ring; UpdateSize then handles growth and contact, while Precalculate and ApplyPrecalculations
 * move the ring in two phases. The phases must be separate passes over a strand, because
 * Precalculate reads the neighbours' current positions. A set touchedCollider ends both free fall
 * and contact reports. Methods that act on a strand follow the previous links, so they do not
 * reach the rings ahead.
 */
#include "gameplay/cream/CreamParticle.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "gameplay/cream/CreamCreator.h"

// Resets a ring so that a pooled object can start again. The target scale is only stored; the
// radius starts at zero and UpdateSize grows it. puffSpeed is not reset, because UpdateSize
// overwrites it with 0.02 while the ring is not free.
void CreamParticle::Init(CreamCreator* creator, int32_t gen, Engine::Vector3 position, float scale, float str,
                         std::shared_ptr<CollisionDetectorMap> colliders, CreamCollisionCallback callback,
                         Engine::Ref<CreamSkinAsset> skin) {
    creamCreator = creator;
    creamSkinAsset = std::move(skin);
    onCollide = std::move(callback);
    generation = gen;
    targetScale = scale;
    strFunction = str;
    isFree = false;
    IsFreezed = false;
    inTouchedRegion = false;
    stillRotate = true;
    _position = position;
    transform().SetPosition(position);
    connectionToNextPart.reset();
    connectionToPrevPart.reset();
    touchedPlateTransform = {};
    touchedCollider = nullptr;
    onPlatePoint = Engine::Vector3::zero();
    additionalSpeedVector = Engine::Vector3::zero();
    additionalOrthoVector = Engine::Vector3::zero();
    plateColliders = std::move(colliders);

    float twist = 0.0f;
    const std::vector<float>* amps = nullptr;
    if (creamSkinAsset) {
        creamSkinAsset->PrecalculateAmps(perimeterSegs);
        amps = &creamSkinAsset->precalculatedAmps();
        twist = creamSkinAsset->MeshTwistingAngle;
    }
    // The plates the ring may meet: those reaching from at most 1.5 right of it to at least 0.2 left.
    nearestColliderIDs.clear();
    if (plateColliders) {
        for (const auto& [id, detector] : *plateColliders) {
            if (detector->Min.x - position.x <= 1.5f && position.x - detector->Max.x <= 0.2f) {
                nearestColliderIDs.push_back(id);
            }
        }
    }
    for (int32_t i = 0; i < perimeterSegs; ++i) {
        const auto k = static_cast<size_t>(i);
        // Points without a precalculated amplitude use 1, so a ring with no skin is a plain
        // circle.
        const float amp = amps != nullptr && k < amps->size() ? (*amps)[k] : 1.0f;
        perimeter[k] = 0.0f;
        perimeterStops[k] = false;
        perimeterPoints[k] = _position;
        // Points are 30 degrees apart (2 pi / 12), and each generation adds one more twist: with a
        // twist of 0.1, point 3 of generation 2 is at 1.571 + 0.2 = 1.771.
        angle[k] = static_cast<float>(i) * 0.5235988f + twist * static_cast<float>(generation);
        cos[k] = amp * std::cos(angle[k]);
        sin[k] = amp * std::sin(angle[k]);
    }
    commonPerimeter = 0.0f;
    allPerimeterStops = false;
    CalculateDirs();
}

// Must run again whenever cos, sin or the rotation changes, because UpdateSize takes the ring's
// orientation from dirs alone.
void CreamParticle::CalculateDirs() {
    const Engine::Quaternion rotation = transform().rotation();
    const Engine::Vector3 right = rotation * Engine::Vector3::right();
    const Engine::Vector3 up = rotation * Engine::Vector3::up();
    for (size_t i = 0; i < perimeterSegs; ++i) {
        dirs[i] = right * cos[i] + up * sin[i];
    }
}

// A point that enters a plate keeps its radius while the others go on growing, which flattens the
// ring against the plate.
void CreamParticle::UpdateSize(float minX, bool checkCollisions, float s) {
    if (isFree) {
        const float b = 0.82f - 0.2f * (s - 1.0f);
        // The speed eases toward 0.07 * s. At s = 1, b is 0.82, so a speed of 0.02 becomes 0.0126
        // + 0.0164 = 0.029.
        puffSpeed = (1.0f - b) * 0.07f * s + b * puffSpeed;
    } else {
        puffSpeed = 0.02f;
    }
    if (!allPerimeterStops) {
        const float grown = commonPerimeter * (1.0f - puffSpeed) + puffSpeed * targetScale;
        // The gain is puffSpeed times the gap to the target, so at a speed of 0.07 growth ends
        // once the gap is under about 0.0057. A ring that does not stick keeps going, so a later
        // change of targetScale still takes effect on it.
        if (grown - commonPerimeter < 0.0004f && Sticks()) {
            allPerimeterStops = true;
        }
        commonPerimeter = grown;
        for (size_t i = 0; i < perimeterSegs; ++i) {
            if (!perimeterStops[i]) {
                // The radius is written before the flag, so points still growing get the final
                // value in the step that stops them.
                perimeter[i] = grown;
                perimeterStops[i] = allPerimeterStops;
            }
        }
    }
    // Stopped points are rebuilt too, since their centre can still move and their direction can
    // still turn.
    for (size_t i = 0; i < perimeterSegs; ++i) {
        perimeterPoints[i] = _position + dirs[i] * perimeter[i];
    }
    if (!allPerimeterStops && checkCollisions) {
        candidates_.clear();
        if (Sticks()) {
            candidates_.push_back(touchedCollider.get());
        } else if (plateColliders) {
            for (int32_t id : nearestColliderIDs) {
                // The id was collected in Init and its detector may have left the map since, hence
                // the null check.
                const std::shared_ptr<CollisionDetector>* found = plateColliders->Find(id);
                if (found != nullptr && (*found)->IsNear(_position.x, _position.y, commonPerimeter)) {
                    candidates_.push_back(found->get());
                }
            }
        }
        for (size_t i = 0; i < perimeterSegs && !candidates_.empty(); ++i) {
            // Points aimed clearly upward are skipped, so contact does not limit the upper side of
            // the ring.
            if (perimeterStops[i] || dirs[i].y >= 0.01f) {
                continue;
            }
            for (CollisionDetector* candidate : candidates_) {
                if (!candidate->IsPointInside(perimeterPoints[i])) {
                    continue;
                }
                perimeterStops[i] = true;
                // Once TriggerEntered has made Sticks() true, further points that hit in this same
                // loop stop without another report.
                if (!Sticks()) {
                    // The report may change the detector map; keep the detector alive through it.
                    std::shared_ptr<CollisionDetector> held;
                    if (const std::shared_ptr<CollisionDetector>* found = plateColliders->Find(candidate->ID)) {
                        held = *found;
                    }
                    const Engine::Ref<Engine::Collider> collider = candidate->collider;
                    if (onCollide) {
                        onCollide(collider, *this, perimeterPoints[i]);
                    }
                    if (held) {
                        TriggerEntered(collider, held);
                    }
                }
                break;
            }
        }
    }
    if (_position.x < minX) {
        IsFreezed = true;
    }
}

// The first plate wins. Without a collider the ring still sticks, but gets no plate transform or
// local point.
void CreamParticle::TriggerEntered(const Engine::Ref<Engine::Collider>& collider,
                                   const std::shared_ptr<CollisionDetector>& detector) {
    if (Sticks()) {
        return;
    }
    touchedCollider = detector;
    if (collider) {
        touchedPlateTransform = Engine::Ref<Engine::Transform>(&collider->transform());
        onPlatePoint = collider->transform().InverseTransformPoint(_position);
    }
    SendInTouchedRegionEvent();
}

// Stops at the first ring already marked, relying on an earlier walk having marked those behind
// it.
void CreamParticle::SendInTouchedRegionEvent() {
    for (CreamParticle* ring = this; ring != nullptr && !ring->inTouchedRegion; ring = ring->PrevItem()) {
        ring->inTouchedRegion = true;
    }
}

// A ring that is not free leaves precalculatedPosition as it was, so ApplyPrecalculations has a
// fresh value only for free rings.
void CreamParticle::Precalculate(float g, Engine::Vector3 d) {
    if (!isFree) {
        return;
    }
    // Tested before IsFreezed, so a stuck ring goes on moving by d even when frozen.
    if (Sticks()) {
        precalculatedPosition = _position - d;
        return;
    }
    precalculatedPosition = _position;
    if (IsFreezed) {
        return;
    }
    const float gravity = creamCreator != nullptr ? creamCreator->gravity : 0.1f;
    const Engine::Vector3 p = _position + additionalSpeedVector + additionalOrthoVector - Engine::Vector3(0.0f, gravity * g, 0.0f);
    Engine::Vector3 sum;
    int32_t count = 0;
    for (const std::optional<Connection>* link : {&connectionToNextPart, &connectionToPrevPart}) {
        if (!link->has_value()) {
            continue;
        }
        const Engine::Vector3 q = (*link)->part->_position;
        const Engine::Vector3 offset = _position - q;
        // Each link asks for the point at its rest length along the present direction: with the
        // neighbour at x = 0, this ring at 0.2 and a rest length of 0.1, that is about 0.1. The
        // small addend avoids a division by zero when the centres coincide.
        sum += q + offset * ((*link)->restLength / (offset.magnitude() + 0.0001f));
        ++count;
    }
    // A strFunction of 0.8 takes 80 % from the mean of the links and 20 % from the fall; an
    // unlinked ring takes the fall whole.
    precalculatedPosition = count > 0 ? (sum / static_cast<float>(count)) * strFunction + p * (1.0f - strFunction) : p;
}

void CreamParticle::ApplyPositionAndRotation() {
    Engine::Transform& t = transform();
    t.SetPosition(_position);
    if (!stillRotate) {
        return;
    }
    const Engine::Quaternion before = t.rotation();
    if (connectionToNextPart && connectionToPrevPart) {
        const Engine::Vector3 back = _position - connectionToPrevPart->part->_position;
        const Engine::Vector3 ahead = connectionToNextPart->part->_position - _position;
        const Engine::Quaternion q1 =
            Engine::Quaternion::LookRotation(back, Engine::Vector3::Cross(Engine::Vector3::forward(), back));
        const Engine::Quaternion q2 =
            Engine::Quaternion::LookRotation(ahead, Engine::Vector3::Cross(Engine::Vector3::forward(), ahead));
        // The goal lies halfway between the directions from the previous ring and to the next.
        // Going a fifth of the way per call smooths the turn.
        t.SetRotation(Engine::Quaternion::Lerp(before, Engine::Quaternion::Lerp(q1, q2, 0.5f), 0.2f));
        CalculateDirs();
    }
    if (inTouchedRegion && Sticks()) {
        const Engine::Quaternion after = t.rotation();
        const float turned = Engine::Vector3::Angle(before * Engine::Vector3::up(), after * Engine::Vector3::up()) +
                             Engine::Vector3::Angle(before * Engine::Vector3::right(), after * Engine::Vector3::right()) +
                             Engine::Vector3::Angle(before * Engine::Vector3::forward(), after * Engine::Vector3::forward());
        // Once a stuck ring hardly turns, later calls write only its position.
        if (turned < 0.01f) {
            stillRotate = false;
        }
    }
}

void CreamParticle::MoveTo(Engine::Vector3 position) {
    _position = position;
    transform().SetPosition(position);
}

std::vector<CreamParticle::Connection> CreamParticle::GetConnections() const {
    std::vector<Connection> links;
    if (connectionToNextPart) {
        links.push_back(*connectionToNextPart);
    }
    if (connectionToPrevPart) {
        links.push_back(*connectionToPrevPart);
    }
    return links;
}

void CreamParticle::SetTargetScaleWithFade(float scale) {
    // Each earlier ring takes the mean of the new value and its own old target, until the change is under
    // 0.0125; a ring's new target depends only on its own old one, so the walk can go front to back.
    for (CreamParticle* ring = this; ring != nullptr && std::fabs(ring->targetScale - scale) >= 0.0125f;
         ring = ring->PrevItem()) {
        // Computed before targetScale is overwritten. With old targets of 1 and a scale of 2, the
        // rings get 2, 1.5, 1.25 and so on.
        const float next = (scale + ring->targetScale) / 2.0f;
        ring->targetScale = scale;
        scale = next;
    }
}

void CreamParticle::SetTargetScaleWithFadeWithTail(float scale, float fade) {
    for (CreamParticle* ring = this; ring != nullptr && fade <= 1.0f; ring = ring->PrevItem(), fade += 0.1f) {
        // Eases from the new scale to the old target: fade 0 gives a = 0 and the new scale, fade
        // 0.5 gives a * a = 0.25 and so 75 % of it, and fade 1 leaves the ring unchanged.
        const float a = 0.5f * std::sin(fade * Engine::Mathf::PI - Engine::Mathf::PI / 2.0f) + 0.5f;
        ring->targetScale = (1.0f - a * a) * scale + a * a * ring->targetScale;
    }
}

void CreamParticle::SetStrFunction(float v) {
    for (CreamParticle* ring = this; ring != nullptr; ring = ring->PrevItem()) {
        ring->strFunction = v;
    }
}

bool CreamParticle::IsTouchGround() const {
    for (const CreamParticle* ring = this; ring != nullptr; ring = ring->PrevItem()) {
        if (ring->Sticks()) {
            return true;
        }
    }
    return false;
}

// Halves the offset instead of clearing it, so repeated calls let it die away; the walk ends at
// the first stuck ring.
void CreamParticle::ResetAdditionalOrthoVector() {
    for (CreamParticle* ring = this; ring != nullptr && !ring->Sticks(); ring = ring->PrevItem()) {
        ring->additionalOrthoVector = ring->additionalOrthoVector / 2.0f;
    }
}

void CreamParticle::AddFamily(std::unordered_set<CreamParticle*>& set) {
    for (CreamParticle* ring = this; ring != nullptr; ring = ring->PrevItem()) {
        set.insert(ring);
    }
}

// The same angle that Init adds to the ring's points, or zero without a skin.
float CreamParticle::GetGenerationMeshAngleOffset() const {
    return creamSkinAsset ? creamSkinAsset->MeshTwistingAngle * static_cast<float>(generation) : 0.0f;
}
float CreamParticle::GetGenerationTextureAngleOffset() const {
    return creamSkinAsset ? creamSkinAsset->TextureTwistingAngle * static_cast<float>(generation) : 0.0f;
}
float CreamParticle::GetGenerationTextureV() const {
    return creamSkinAsset ? creamSkinAsset->TextureLengthScale * static_cast<float>(generation) : 0.0f;
}
float CreamParticle::GetTextureUScale() const { return creamSkinAsset ? creamSkinAsset->TextureWidthScale : 0.0f; }

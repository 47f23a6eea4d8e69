/*
 * Keeps an object's local pose as the stored truth and derives its world matrix, inverse matrix
 * and world rotation from it on demand. Setters write local fields and end in MarkDirty, which
 * spreads staleness down the tree; getters call UpdateWorld, which pulls fresh values down from
 * the ancestors. World-space setters first convert their value into the parent's space and then go
 * through the local ones. Hierarchy changes go through SceneInternals, with SetParent rewriting
 * the local pose when the world pose has to stay.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneInternals.h"

namespace Engine {

using Detail::SceneInternals;

namespace {

// The scale along the axes of `rotation` of a matrix's linear part: exact when the matrix is a
// rotation by `rotation` times a scale, the nearest scale vector otherwise.
Vector3 ScaleAlong(const Matrix4x4& matrix, Quaternion rotation) {
    // Each world-space image of a local axis is projected on that axis as `rotation` alone would
    // turn it. With identity rotation and scale (2, 3, 4), right maps to (2, 0, 0) and its dot
    // with (1, 0, 0) gives 2. A mirrored axis gives a negative component.
    return {Vector3::Dot(rotation * Vector3::right(), matrix.MultiplyVector(Vector3::right())),
            Vector3::Dot(rotation * Vector3::up(), matrix.MultiplyVector(Vector3::up())),
            Vector3::Dot(rotation * Vector3::forward(), matrix.MultiplyVector(Vector3::forward()))};
}

// Declared ahead because it and FindInChildren call each other, one path segment per round.
Transform* FindPath(const GameObject& object, std::string_view path);

// Tries every child with the first name of the path, so that a later sibling of the same name is
// searched when an earlier one does not hold the rest.
Transform* FindInChildren(const std::vector<std::shared_ptr<GameObject>>& children, std::string_view path) {
    // "Panel/Button" splits into "Panel" and, for the recursive call, "Button". Without a slash,
    // npos makes substr take the whole path.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name() != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &child->transform();
        }
        if (Transform* found = FindPath(*child, path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 value) {
    WriteLocalPosition(value);
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Written directly so that the single MarkDirty in WriteLocalPosition covers both values, and
    // the position hook already sees the new rotation.
    localRotation_ = rotation;
    WriteLocalPosition(position);
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 value) {
    const Transform* up = parent();
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    WriteLocalPosition(up != nullptr ? up->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (worldDirty_) {
        UpdateWorld();
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* up = parent();
    // World rotation is parent * local, so the parent's inverse has to stand on the left. For a
    // parent turned 90 degrees about y, a wanted 120 about y is stored as 30.
    SetLocalRotation(up != nullptr ? Quaternion::Inverse(up->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::lossyScale() const {
    return ScaleAlong(localToWorldMatrix(), rotation());
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        UpdateWorld();
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Must come before the inverseDirty_ test: refreshing the world matrix sets that flag, so
    // testing first could return the inverse of an outdated matrix.
    const Matrix4x4& world = localToWorldMatrix();
    if (inverseDirty_) {
        worldToLocal_ = world.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::UpdateWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Reading the parent refreshes it first, recursively up to the root. A transform therefore
    // becomes fresh only once its ancestors are, which keeps the rule that a stale one has no
    // fresh descendants.
    if (const Transform* up = parent()) {
        localToWorld_ = up->localToWorldMatrix() * local;
        // Rotations are composed on their own rather than extracted from the matrix, where scale
        // and skew are mixed in.
        worldRotation_ = up->rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

void Transform::WriteLocalPosition(Vector3 value) {
    localPosition_ = value;
    OnLocalPositionWritten();
    MarkDirty();
}

void Transform::MarkDirty() {
    // Repeated writes without a read in between stop here, so they cost no further walk through
    // the subtree.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    inverseDirty_ = true;
    if (owner_ != nullptr) {
        for (const auto& child : owner_->children_) {
            child->transform_->MarkDirty();
        }
    }
}

void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    OnLocalPositionWritten();
    worldDirty_ = true;
}

void Transform::OnAfterDeserialize() {
    // A new transform starts out stale, and MarkDirty would return at once. Clearing the flag
    // first forces the walk to the children.
    worldDirty_ = false;
    MarkDirty();
}

Transform* Transform::parent() const {
    return owner_ != nullptr && owner_->parent_ != nullptr ? owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& object = Owner();
    GameObject* newParent = parent != nullptr ? &parent->Owner() : nullptr;
    // Reparenting to the current parent changes nothing: the sibling order stays and no hook runs.
    if (newParent == object.parent_) {
        return;
    }
    if (object.destroying_ || (newParent != nullptr && newParent->destroying_)) {
        Log::Error("Cannot change the parent of '" + object.name() +
                   "' while it or its new parent is being destroyed.");
        return;
    }
    // IsChildOf also holds for the transform itself, so this one test refuses both self-parenting
    // and cycles, which would make the upward walks endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + newParent->name() + "' the parent of '" + object.name() +
                   "': it is that object or lies below it.");
        return;
    }
    // The world pose has to be taken before relinking; afterwards it would be computed from the
    // new parent.
    const Matrix4x4 world = worldPositionStays ? localToWorldMatrix() : Matrix4x4::identity();
    const Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion::identity();

    const int32_t scene = object.scene_;
    SceneInternals::Link(SceneInternals::Unlink(object), newParent, scene);

    if (worldPositionStays) {
        localRotation_ =
            parent != nullptr ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        localPosition_ =
            parent != nullptr ? parent->InverseTransformPoint(world.GetPosition()) : world.GetPosition();
        // Uses the localRotation_ assigned just above, so the rotation must be set before the
        // scale. If the new parent's scale introduces skew, the result is only the nearest scale.
        localScale_ =
            ScaleAlong(parent != nullptr ? parent->worldToLocalMatrix() * world : world, localRotation_);
    }
    MarkDirty();
    OnParentChanged(worldPositionStays);
    SceneInternals::RefreshActive(object);
}

Transform& Transform::root() const {
    const GameObject* object = &Owner();
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return *object->transform_;
}

bool Transform::IsChildOf(const Transform& parent) const {
    for (const GameObject* object = owner_; object != nullptr; object = object->parent_) {
        if (object->transform_ == &parent) {
            return true;
        }
    }
    return false;
}

int32_t Transform::childCount() const {
    return owner_ != nullptr ? static_cast<int32_t>(owner_->children_.size()) : 0;
}

Transform* Transform::GetChild(int32_t index) const {
    // Without an owner childCount is 0, so every index throws here before owner_ is dereferenced.
    if (index < 0 || index >= childCount()) {
        throw ArgumentOutOfRangeException("index",
                                          "Transform child out of bounds: " + std::to_string(index) + ".");
    }
    return owner_->children_[static_cast<size_t>(index)]->transform_;
}

int32_t Transform::GetSiblingIndex() const {
    const auto& siblings = SceneInternals::Siblings(Owner());
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& each) { return each.get() == owner_; });
    return static_cast<int32_t>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    auto& siblings = SceneInternals::Siblings(Owner());
    const int32_t from = GetSiblingIndex();
    const int32_t to = std::clamp(index, 0, static_cast<int32_t>(siblings.size()) - 1);
    const auto begin = siblings.begin();
    if (from < to) {
        // Moves one element and shifts those between by one. In A B C D, moving 0 to 2 gives B C A
        // D; the other branch, moving 3 to 1, gives A D B C.
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else if (to < from) {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int32_t>(SceneInternals::Siblings(Owner()).size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    return owner_ != nullptr ? FindPath(*owner_, path) : nullptr;
}

namespace {

Transform* FindPath(const GameObject& object, std::string_view path) {
    // Ends the recursion, and also means that an empty path finds the object itself and "Panel/"
    // finds Panel.
    if (path.empty()) {
        return &object.transform();
    }
    return FindInChildren(SceneInternals::Children(object), path);
}

}  // namespace

void Transform::DetachChildren() {
    if (owner_ == nullptr) {
        return;
    }
    // Iterates over a copy because SetParent removes each child from the owner's list, which would
    // invalidate the loop's iterators.
    const auto children = owner_->children_;
    for (const auto& child : children) {
        child->transform_->SetParent(nullptr, true);
    }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection applies rotation only, so the distance moved is in world units whatever
    // the object's scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    // Self is handled by turning the axis into world space, so both cases multiply on the left.
    // Normalizing keeps rounding errors from building up over repeated turns.
    SetRotation((Quaternion::AngleAxis(angle, worldAxis) * rotation()).normalized());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - position();
    // A target at practically the same position gives no direction to face, so the rotation is
    // left as it is.
    if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
        return;
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

// The space a translation or rotation is given in.
enum class Space { World = 0, Self = 1 };

// Position, rotation and scale of an object, and its place in the hierarchy. Space is left-handed with
// y up; an object's world matrix is its parent's world matrix times TRS(local pose). World matrices are
// computed on demand and cached until the local pose of the object or of an ancestor changes.
//
// Parents and children are handed out as plain pointers: valid while the object is alive and in the
// hierarchy; hold a Ref<Transform> to keep one across frames.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale as far as a scale vector can express it (exact without skew).
    Vector3 lossyScale() const;

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // The parent, or nullptr at the top level.
    Transform* parent() const;
    // Moves the object under `parent` (nullptr: to the top level of its scene) as its last child. With
    // worldPositionStays the world pose is kept (the local one is recomputed), else the local pose is
    // kept. Activation hooks run when activeInHierarchy changes. Parenting to itself or a descendant,
    // and changing the hierarchy of an object being destroyed, are refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The top-level ancestor (itself at the top level).
    Transform& root() const;
    // True when this is `parent` or lies below it.
    bool IsChildOf(const Transform& parent) const;

    int32_t childCount() const;
    // Throws ArgumentOutOfRangeException outside 0 .. childCount - 1.
    Transform* GetChild(int32_t index) const;
    // The position among the siblings (the top-level objects of the scene for a top-level object).
    int32_t GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a path of child names ("Panel/Button"), inactive ones included; nullptr if none.
    Transform* Find(std::string_view path) const;
    // Moves every child to the top level, keeping its world pose.
    void DetachChildren();

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate({x, y, z}, relativeTo);
    }
    // Rotates by Euler angles (degrees) about the local axes (Self) or the world axes (World).
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate({x, y, z}, relativeTo); }
    // Rotates by angle degrees about an axis given in local (Self) or world (World) space.
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // Turns forward toward the point, with up as near to worldUp as it can be.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Local to world with position, rotation and scale.
    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return worldToLocalMatrix().MultiplyPoint3x4(point);
    }
    // Rotation only: the length is kept.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    // Rotation and scale, without position.
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return worldToLocalMatrix().MultiplyVector(vector);
    }

    // The local pose was filled in directly by a file reader.
    void OnAfterDeserialize() override;

protected:
    // Called after localPosition_ was written, before the world caches are marked stale.
    virtual void OnLocalPositionWritten() {}
    // Called after the object moved under another parent.
    virtual void OnParentChanged(bool worldPositionStays) {}

    void WriteLocalPosition(Vector3 value);
    // Marks the cached world matrices of this transform and of every descendant stale.
    void MarkDirty();

    Vector3 localPosition_;

private:
    friend class GameObject;
    friend class Detail::SceneInternals;
    friend void RegisterSceneTypes();

    void UpdateWorld() const;
    // Takes over the local pose of the transform this one replaces.
    void CopyLocalPose(const Transform& other);

    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

    // Invariant: a stale transform has only stale descendants, so marking can stop at a stale one.
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace Engine

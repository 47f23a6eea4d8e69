#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// A 2D shape attached to an object, offset from its pivot in the object's local space. Headless there is
// no simulation; the shape is data that queries and layout read.
class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value) { offset_ = value; }

    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;

protected:
    Collider2D() = default;

private:
    friend void RegisterPhysics2DTypes();

    bool isTrigger_ = false;
    Vector2 offset_;
};

// A rectangle of a size in the object's local space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    Vector2 size() const { return size_; }
    void SetSize(Vector2 value) { size_ = value; }

    Bounds bounds() const override;

private:
    friend void RegisterPhysics2DTypes();

    Vector2 size_{1.0f, 1.0f};
};

}  // namespace Engine

#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Behaviour.h"

// What the physics engine hands a contact notification.
struct Collision {
    Engine::Ref<Engine::Collider> collider;
    Engine::Vector3 point;
};

// Relays the contact and overlap notifications of its object as events.
class CollisionHandler : public Engine::Behaviour {
public:
    Engine::Event<const Collision&> ContactEnterEvent;
    Engine::Event<const Collision&> ContactExitEvent;
    Engine::Event<const Engine::Ref<Engine::Collider>&> OverlapEnterEvent;
    Engine::Event<const Engine::Ref<Engine::Collider>&> OverlapExitEvent;
    Engine::Event<const Engine::Ref<Engine::Collider>&> OverlapStayEvent;

    // The notifications, as the physics engine delivers them.
    void OnCollisionEnter(const Collision& collision) { ContactEnterEvent.Invoke(collision); }
    void OnCollisionExit(const Collision& collision) { ContactExitEvent.Invoke(collision); }
    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) { OverlapEnterEvent.Invoke(other); }
    void OnTriggerExit(const Engine::Ref<Engine::Collider>& other) { OverlapExitEvent.Invoke(other); }
    void OnTriggerStay(const Engine::Ref<Engine::Collider>& other) { OverlapStayEvent.Invoke(other); }
};

// Moves its object along world +z by one unit per second of scaled time.
class Plate : public Engine::Behaviour {
protected:
    void Update() override;
};

// Keeps a renderer's height in the aspect of its material's main texture.
class ShapeProgress : public Engine::Behaviour {
public:
    // The sprite is not used: the aspect comes from the material.
    void SetImage(const Engine::Ref<Engine::Sprite>& sprite) { UpdateAspect(); }
    // Local scale (x, x * height / width, 0) when the material has a "_MainTex" texture.
    void UpdateAspect();

    Engine::Ref<Engine::Renderer> mRenderer;

protected:
    void Awake() override { UpdateAspect(); }
};

// Turns its object to a random world rotation when created.
class ShapeVisualRandomizer : public Engine::Behaviour {
protected:
    void Awake() override;
};

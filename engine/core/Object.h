#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Base of every scene object, component, asset and container-built service. Owned through
// std::shared_ptr; code that only refers to an object holds an Engine::Ref, which tests false
// once the object has been destroyed.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }

    int32_t GetInstanceID() const { return instanceId_; }

    // True once the object was destroyed (for scene objects: at the end of the frame in which
    // Destroy was asked). A destroyed object is "none" to every Ref.
    bool IsDestroyed() const { return destroyed_.load(std::memory_order_acquire); }

    // Marks the object destroyed; the owner (a scene, a resource cache) drops it afterwards.
    void MarkDestroyed() { destroyed_.store(true, std::memory_order_release); }

private:
    std::string name_;
    int32_t instanceId_;
    std::atomic<bool> destroyed_{false};
};

}  // namespace Engine

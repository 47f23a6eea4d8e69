#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Modules::Advertising {

// An asset of the packaged resources, loaded on first use (and again once the loaded one was destroyed).
template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // None when the resource is missing or not a T.
    std::shared_ptr<T> Asset() {
        if (asset_ == nullptr || asset_->IsDestroyed()) {
            asset_ = Engine::Resources::Load<T>(path_);
        }
        return asset_;
    }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

// A template of the packaged resources and one live copy of it in the current scene. The copy goes with
// its scene; the next Instance after that makes a new one.
template <class T>
class ResourceSceneObject : public ResourceAsset<Engine::GameObject> {
public:
    using ResourceAsset<Engine::GameObject>::ResourceAsset;

    // The copy's T, made from the template when there is no live copy; none when the template is missing
    // or has no T.
    Engine::Ref<T> Instance() {
        if (!instance_) {
            if (const std::shared_ptr<Engine::GameObject> original = Asset()) {
                if (const Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(Engine::Ref(original))) {
                    instance_ = copy->GetComponent<T>();
                    if (!instance_) {
                        Engine::Destroy(copy);
                    }
                }
            }
        }
        return instance_;
    }

private:
    Engine::Ref<T> instance_;
};

}  // namespace Modules::Advertising

/*
 * Copies a game object with its subtree, or a single asset, by writing registered fields to JSON
 * and reading them into new objects. Copy works in passes: CopyObject builds the dormant hierarchy
 * and records which copy belongs to which original, then CopyFields fills in the components, then
 * the copy is named, placed and woken. The order matters, because references can be redirected
 * only once the whole hierarchy is recorded, and hooks run on waking should find a finished
 * object. CopyReferences holds the state that the passes share and lives for one copy.
 */
#include "engine/resources/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/resources/FileReferenceReader.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {
namespace {

// Writes references as local ids and reads them back: an object of the original maps to its copy,
// anything else to itself.
class CopyReferences {
public:
    // All pairs must be recorded before the first CopyFields, since IdOf fixes an object's target
    // the first time it meets it. For an original recorded twice, the first copy stays.
    void Map(const Object* original, const std::shared_ptr<Object>& copy) { copies_.emplace(original, copy); }

    std::shared_ptr<Object> CopyOf(const Object* original) const {
        auto found = copies_.find(original);
        return found != copies_.end() ? found->second : nullptr;
    }

    // None for an object that no shared_ptr owns: such a reference cannot be kept.
    std::optional<int64_t> IdOf(const Object* object) {
        // The same object gets the same id again, also across the components that share this
        // instance.
        if (auto found = ids_.find(object); found != ids_.end()) {
            return found->second;
        }
        std::shared_ptr<Object> target = CopyOf(object);
        if (target == nullptr) {
            // Not part of what is copied, so the copy will refer to the very same object.
            target = std::const_pointer_cast<Object>(object->weak_from_this().lock());
        }
        if (target == nullptr) {
            return std::nullopt;
        }
        // An id is the index of its target: the first object met gets 0, the next 1. Entries are
        // never removed, so ids stay valid.
        const auto id = static_cast<int64_t>(targets_.size());
        ids_.emplace(object, id);
        targets_.push_back(std::move(target));
        return id;
    }

    std::shared_ptr<Object> Target(int64_t id) const {
        return id >= 0 && id < static_cast<int64_t>(targets_.size()) ? targets_[id] : nullptr;
    }

    // Copies the registered fields of `original` into `copy`, both of run-time type `type`.
    void CopyFields(const TypeInfo& type, const Object& original, Object& copy) {
        Engine::Json fields;
        {
            // The writer lives only in this block, so it is no longer the thread's current one
            // when reading starts.
            LocalReferenceWriter writer([this](const Object* object) { return IdOf(object); });
            fields = Detail::WriteFields(type, &original);
        }
        FileReferenceReader references([this](int64_t id) { return Target(id); });
        // Assets that the fields refer to are retained for the copy, so they do not depend on the
        // original staying alive.
        references.SetOwner(&copy);
        ObjectReferenceReader::Scope scope(&references);
        Detail::ReadFields(type, &copy, fields);
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> copies_;
    std::unordered_map<const Object*, int64_t> ids_;
    // Owning pointers, which keep the targets alive between writing and reading.
    std::vector<std::shared_ptr<Object>> targets_;
};

// Carries a complete message for the log. It does not derive from std::exception, so Copy tells it
// apart from other errors.
struct CopyFailure {
    std::string message;
};

// Copies values relative to the parent, so inside the subtree each child keeps its place. The
// rectangle's values are copied only when both sides have them.
void CopyPose(const Transform& from, Transform& to) {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    const auto* rectFrom = dynamic_cast<const RectTransform*>(&from);
    auto* rectTo = dynamic_cast<RectTransform*>(&to);
    if (rectFrom != nullptr && rectTo != nullptr) {
        rectTo->SetAnchorMin(rectFrom->anchorMin());
        rectTo->SetAnchorMax(rectFrom->anchorMax());
        rectTo->SetPivot(rectFrom->pivot());
        rectTo->SetSizeDelta(rectFrom->sizeDelta());
        rectTo->SetAnchoredPosition(rectFrom->anchoredPosition());
    }
}

std::vector<GameObject*> Children(const GameObject& object) {
    std::vector<GameObject*> children;
    const Transform& transform = object.transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        children.push_back(&transform.GetChild(i)->gameObject());
    }
    return children;
}

using ComponentPairs = std::vector<std::pair<std::shared_ptr<Component>, std::shared_ptr<Component>>>;

// Makes the dormant copy of one object and, recursively, of its children, with their components; every
// object made is appended to `made`, the top one first.
void CopyObject(const GameObject& original, Scene scene, GameObject* parent, CopyReferences& references,
                ComponentPairs& components, std::vector<std::shared_ptr<GameObject>>& made) {
    std::shared_ptr<GameObject> copy = GameObject::CreateForLoad(original.name(), scene).Lock();
    // Recorded before anything below can throw, so that a failed copy can be destroyed from its
    // top object.
    made.push_back(copy);
    if (parent != nullptr) {
        copy->transform().SetParent(&parent->transform(), false);
    }
    // Added before the transform is mapped and posed, because both steps use whatever transform
    // the copy has by then.
    if (dynamic_cast<const RectTransform*>(&original.transform()) != nullptr) {
        copy->AddComponent<RectTransform>();
    }
    references.Map(&original, copy);
    references.Map(&original.transform(), copy->transform().weak_from_this().lock());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    CopyPose(original.transform(), copy->transform());
    for (const Ref<Component>& component : original.GetComponents<Component>()) {
        // The transform is already mapped and posed, so it must not be added a second time or go
        // through the field copy.
        if (component.Get() == &original.transform()) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Of(component.Get());
        if (type == nullptr) {
            throw CopyFailure{"the component " + TypeNameHelper::Demangle(typeid(*component.Get())) +
                              " of '" + original.name() +
                              "' is of an unregistered type and cannot be copied"};
        }
        std::shared_ptr<Component> added = copy->AddComponent(*type).Lock();
        if (!added) {
            throw CopyFailure{"the component " + type->FullName() + " of '" + original.name() +
                              "' could not be added to the copy"};
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.Get())) {
            dynamic_cast<Behaviour&>(*added).SetEnabled(behaviour->enabled());
        }
        references.Map(component.Get(), added);
        // Only the pair is noted here. The fields wait until the whole subtree exists, since they
        // may refer to a component of a child that has not been made yet.
        components.emplace_back(component.Lock(), added);
    }
    for (GameObject* child : Children(original)) {
        CopyObject(*child, scene, copy.get(), references, components, made);
    }
    copy->SetActive(original.activeSelf());
}

// Chooses where the copy ends up. A given pose is a world pose, whatever the parent. Without one,
// a parent and no worldPositionStays keep the copied local pose; otherwise the copy takes the
// original's world pose. For example, with a root original at x = 5 and an unrotated, unscaled
// parent at x = 2, the copy lands at x = 7 when worldPositionStays is false and stays at x = 5,
// locally 3, when it is true.
void Place(GameObject& copy, const GameObject& original, Transform* parent, bool worldPositionStays,
           const std::optional<std::pair<Vector3, Quaternion>>& pose) {
    Transform& transform = copy.transform();
    if (pose) {
        if (parent != nullptr) {
            transform.SetParent(parent, false);
        }
        transform.SetPositionAndRotation(pose->first, pose->second);
    } else if (parent != nullptr && !worldPositionStays) {
        transform.SetParent(parent, false);
    } else {
        // The local pose copied earlier is relative to the original's parent, which the copy does
        // not have, so the world pose is set before any new parent is attached.
        transform.SetPositionAndRotation(original.transform().position(), original.transform().rotation());
        if (parent != nullptr) {
            transform.SetParent(parent, true);
        }
    }
}

// The placed and awake copy of `original`'s subtree, or none (with an error). When `wanted` (an object or
// component of the original) is given, `found` receives its copy.
std::shared_ptr<GameObject> Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                                 const std::optional<std::pair<Vector3, Quaternion>>& pose,
                                 const Object* wanted = nullptr, std::shared_ptr<Object>* found = nullptr) {
    // The copy belongs to its parent's scene; without a parent it goes to the active one.
    const Scene scene = parent != nullptr ? parent->gameObject().scene() : SceneRuntime::activeScene();
    CopyReferences references;
    ComponentPairs components;
    std::vector<std::shared_ptr<GameObject>> made;
    bool failed = true;
    try {
        CopyObject(original, scene, nullptr, references, components, made);
        for (const auto& [from, to] : components) {
            // Of cannot be null here, since CopyObject has already thrown for an unregistered
            // type.
            const TypeInfo& type = *TypeRegistry::Of(from.get());
            try {
                references.CopyFields(type, *from, *to);
            } catch (const SerializationError& e) {
                throw CopyFailure{"the field '" + e.path + "' of " + type.FullName() + " on '" +
                                  from->gameObject().name() + "' cannot be copied: " + e.problem};
            }
            // Runs as soon as this component's own fields are read; components later in the list
            // have not received theirs yet.
            to->OnAfterDeserialize();
        }
        failed = false;
    } catch (const CopyFailure& e) {
        Log::Error("Instantiate: " + e.message);
    } catch (const std::exception& e) {
        Log::Error("Instantiate: copying '" + original.name() + "' failed: " + e.what());
    }
    if (failed) {
        // The copy never woke, so destroying it runs no hook.
        if (!made.empty()) {
            // The first object made is the top one, and the others were attached below it, so
            // destroying it is enough for a half-built copy.
            DestroyImmediate(made.front().get());
        }
        return nullptr;
    }
    std::shared_ptr<GameObject> copy = made.front();
    copy->SetName(original.name() + "(Clone)");
    Place(*copy, original, parent, worldPositionStays, pose);
    if (found != nullptr) {
        *found = references.CopyOf(wanted);
    }
    // Waking comes last, so hooks see the final name, place and fields. Passing the top object is
    // enough to hand over the subtree.
    SceneRuntime::AwakeLoaded({Ref<GameObject>(copy)});
    return copy;
}

// Throws before anything is made, whereas a failure during copying is logged and gives an empty
// result.
const GameObject& Required(const Ref<GameObject>& original) {
    if (!original) {
        throw ArgumentException("The Object you want to instantiate is null.", "original");
    }
    return *original;
}

}  // namespace

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent, bool worldPositionStays) {
    return Copy(Required(original), parent, worldPositionStays, std::nullopt);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            Transform* parent) {
    // The false has no effect, because Place looks at the pose first.
    return Copy(Required(original), parent, false, std::pair(position, rotation));
}

namespace Detail {

// Copies the whole game object that holds the component, with its children, and returns the
// matching component of the copy.
Ref<Component> InstantiateComponent(const Ref<Component>& original, Transform* parent,
                                    bool worldPositionStays,
                                    const std::optional<std::pair<Vector3, Quaternion>>& pose) {
    if (!original) {
        throw ArgumentException("The Object you want to instantiate is null.", "original");
    }
    std::shared_ptr<Object> found;
    Copy(original->gameObject(), parent, worldPositionStays, pose, original.Get(), &found);
    // `found` is still null when copying failed, which makes this an empty Ref.
    return Ref<Component>(std::dynamic_pointer_cast<Component>(found));
}

// Copies one object's fields only. Nothing is mapped, so each kept reference, even one to the
// original itself, still points where the original's does.
std::shared_ptr<Object> CopyAsset(const std::shared_ptr<Object>& original) {
    if (!original || original->IsDestroyed()) {
        throw ArgumentException("The Object you want to instantiate is null.", "original");
    }
    const TypeInfo* type = TypeRegistry::Of(original.get());
    // An unregistered type and a type that yields no instance end in the same error below.
    std::shared_ptr<Object> copy = type != nullptr ? type->CreateInstance() : nullptr;
    if (copy == nullptr) {
        Log::Error("Instantiate: '" + original->name() +
                   "' is not of a registered type with a parameterless constructor and cannot be copied");
        return nullptr;
    }
    try {
        CopyReferences().CopyFields(*type, *original, *copy);
    } catch (const SerializationError& e) {
        Log::Error("Instantiate: the field '" + e.path + "' of '" + original->name() +
                   "' cannot be copied: " + e.problem);
        return nullptr;
    }
    copy->SetName(original->name() + "(Clone)");
    // Runs after the fields and the name are set. Unlike a field that cannot be copied, a hook
    // that fails is only logged, and the copy is still returned.
    if (auto* configuration = dynamic_cast<ScriptableObject*>(copy.get())) {
        try {
            configuration->OnAfterLoad();
        } catch (const std::exception& e) {
            Log::Error("Instantiate: OnAfterLoad of '" + copy->name() + "' failed: " + e.what());
        }
    }
    return copy;
}

}  // namespace Detail
}  // namespace Engine

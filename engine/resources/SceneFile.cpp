/*
 * Turns a scene or template document into game objects of a given scene. Build checks the outer
 * shape and hands the list to a Builder, which goes over it in three passes: create objects and
 * components, place them in the hierarchy, then read component fields. Ids are gathered in the
 * first pass, so later passes can resolve references in any file order. The first problem is
 * thrown, logged by Build and followed by the destruction of what was made, so the caller gets the
 * complete list of roots or none.
 */
#include "engine/resources/SceneFile.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/FileReferenceReader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"

namespace Engine {
namespace {

using json = Json;

// A problem at a place in the file ("objects[2] (Door)", "field 'layer'").
struct BuildError {
    // Empty when the document as a whole is wrong; Build then leaves the place out of the message.
    std::string where;
    std::string problem;
};

// These lists are closed: a key outside them is an error, so a misspelt "postion" is reported
// instead of silently leaving a default.
constexpr std::array<std::string_view, 9> kObjectKeys = {"id",     "name", "active",    "tag",       "layer",
                                                         "parent", "rect", "transform", "components"};
constexpr std::array<std::string_view, 4> kComponentKeys = {"id", "type", "enabled", "fields"};
constexpr std::array<std::string_view, 5> kRectKeys = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                       "sizeDelta"};

template <size_t N>
bool IsOneOf(const std::string& key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Gives places such as "objects[2] (Door): field 'layer'".
std::string Field(const std::string& where, const std::string& key) {
    return where + ": field '" + key + "'";
}

// A value read with its field codec; a problem names `key` (and where inside it).
template <class T>
T ReadValue(const json& value, T result, const std::string& where, const std::string& key) {
    // The codec fills `result`, which arrives holding the caller's starting value.
    try {
        FieldCodec<T>::Read(value, result);
    } catch (const SerializationError& e) {
        throw BuildError{Field(where, e.Within(key).path), e.problem};
    }
    return result;
}

template <class T>
T Read(const json& object, const char* key, T fallback, const std::string& where) {
    // Only a missing key gives the fallback. A key that is present with null goes to the codec
    // like other values.
    return object.contains(key) ? ReadValue<T>(object[key], std::move(fallback), where, key) : fallback;
}

// Works for one run over one document. It keeps pointers into that document, which therefore has
// to outlive it unchanged.
class Builder {
public:
    explicit Builder(Scene scene) : scene_(scene) {}

    std::vector<Ref<GameObject>> Run(const json& objects) {
        // Creates everything before anything is linked, because an object may name a parent that
        // comes later in the file.
        for (size_t i = 0; i < objects.size(); ++i) {
            Create(objects[i], "objects[" + std::to_string(i) + "]");
        }
        for (Pending& object : objects_) {
            Place(object);
        }
        // Comes last, so references in fields can reach all objects and components, and
        // OnAfterDeserialize sees the finished hierarchy.
        for (PendingComponent& component : components_) {
            ReadFields(component);
        }
        // Known only after placing, since before it no object has a parent. The order is that of
        // the file.
        std::vector<Ref<GameObject>> roots;
        for (const Pending& object : objects_) {
            if (object.object->transform().parent() == nullptr) {
                roots.emplace_back(object.object);
            }
        }
        return roots;
    }

    // Destroys everything built so far; the objects never woke, so no hook runs.
    void DestroyAll() {
        for (const Pending& object : objects_) {
            // Children go with their parent, so only parentless objects are destroyed directly. If
            // the failure came in the first pass, nothing is linked yet and each object is handled
            // by itself.
            if (!object.object->IsDestroyed() && object.object->transform().parent() == nullptr) {
                DestroyImmediate(object.object.get());
            }
        }
    }

private:
    // `data` points into the document, and `where` already holds index and name for the messages
    // of later passes.
    struct Pending {
        std::shared_ptr<GameObject> object;
        const json* data;
        std::string where;
    };
    // `fields` is null when the file gives none. The entry is queued all the same, because
    // OnAfterDeserialize has to run.
    struct PendingComponent {
        std::shared_ptr<Component> component;
        const TypeInfo* type;
        const json* fields;
        std::string where;
    };

    void Create(const json& data, const std::string& index) {
        if (!data.is_object()) {
            throw BuildError{index, "expected an object, found " + Detail::JsonKind(data)};
        }
        for (const auto& [key, value] : data.items()) {
            if (!IsOneOf(key, kObjectKeys)) {
                throw BuildError{Field(index, key), "unknown field of an object"};
            }
        }
        // Until the name is read, messages can only use the index; from the next line on they say
        // "objects[2] (Door)".
        const std::string name = Read<std::string>(data, "name", "GameObject", index);
        const std::string where = index + " (" + name + ")";
        std::shared_ptr<GameObject> object = GameObject::CreateForLoad(name, scene_).Lock();
        // Recorded right after creation and before the steps that can throw. An object missing
        // from this list would be left in the scene by DestroyAll.
        objects_.push_back(Pending{object, &data, where});
        AddId(data, object, where);
        // The object gets its rect transform before its other components, and before Place
        // attaches children or sets a pose.
        if (Read<bool>(data, "rect", false, where) && !object->AddComponent<RectTransform>()) {
            throw BuildError{Field(where, "rect"), "the RectTransform could not be added"};
        }
        if (!data.contains("components")) {
            return;
        }
        const json& components = data["components"];
        if (!components.is_array()) {
            throw BuildError{Field(where, "components"),
                             "expected a list, found " + Detail::JsonKind(components)};
        }
        for (size_t i = 0; i < components.size(); ++i) {
            AddComponent(*object, components[i], where + " components[" + std::to_string(i) + "]");
        }
    }

    // `where` is taken by value because the type name is added to it once the type is known.
    void AddComponent(GameObject& object, const json& data, std::string where) {
        if (!data.is_object()) {
            throw BuildError{where, "expected an object, found " + Detail::JsonKind(data)};
        }
        for (const auto& [key, value] : data.items()) {
            if (!IsOneOf(key, kComponentKeys)) {
                throw BuildError{Field(where, key), "unknown field of a component"};
            }
        }
        if (!data.contains("type") || !data["type"].is_string()) {
            throw BuildError{Field(where, "type"), "expected a registered component type name"};
        }
        const std::string typeName = data["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::FindByFullName(typeName);
        const TypeInfo& componentType = TypeRegistry::Require<Component>();
        // An abstract type is registered but cannot be instantiated, so it is refused with the
        // same message as an unknown one.
        if (type == nullptr || !componentType.IsAssignableFrom(*type) || type->IsAbstract()) {
            throw BuildError{Field(where, "type"), "'" + typeName + "' is not a registered component type"};
        }
        // Covers types derived from Transform too, so a RectTransform cannot be listed here and
        // has to be requested with "rect".
        if (TypeRegistry::Require<Transform>().IsAssignableFrom(*type)) {
            throw BuildError{Field(where, "type"), "the transform is given by \"transform\" and \"rect\""};
        }
        where += " (" + typeName + ")";
        std::shared_ptr<Component> component = object.AddComponent(*type).Lock();
        if (!component) {
            throw BuildError{where, "the component could not be added"};
        }
        AddId(data, component, where);
        const bool enabled = Read<bool>(data, "enabled", true, where);
        // Only a false value needs a Behaviour, so "enabled": true is accepted on any component.
        if (!enabled) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour == nullptr) {
                throw BuildError{Field(where, "enabled"), "only a behaviour can be disabled"};
            }
            behaviour->SetEnabled(false);
        }
        const json* fields = data.contains("fields") ? &data["fields"] : nullptr;
        // `where` is moved away here, so this has to remain its last use.
        components_.push_back(PendingComponent{std::move(component), type, fields, std::move(where)});
    }

    // Objects and components share one range of ids: an object with id 5 and a component with id 5
    // in the same file clash.
    void AddId(const json& data, const std::shared_ptr<Object>& object, const std::string& where) {
        if (!data.contains("id")) {
            return;
        }
        const json& id = data["id"];
        // A number written as 1.0 is a floating-point value to the JSON parser and is refused.
        if (!id.is_number_integer()) {
            throw BuildError{Field(where, "id"), "expected an integer, found " + Detail::JsonKind(id)};
        }
        // emplace leaves the first holder in place and reports the second, so a duplicate can
        // never redirect a reference.
        if (!ids_.emplace(id.get<int64_t>(), object).second) {
            throw BuildError{Field(where, "id"), "the id " + id.dump() + " is used twice in the file"};
        }
    }

    void Place(const Pending& pending) {
        const json& data = *pending.data;
        GameObject& object = *pending.object;
        const std::string& where = pending.where;
        object.SetTag(Read<std::string>(data, "tag", "Untagged", where));
        const auto layer = Read<int32_t>(data, "layer", 0, where);
        if (layer < 0 || layer >= GameObject::kLayerCount) {
            throw BuildError{Field(where, "layer"),
                             "expected a layer from 0 to 31, found " + std::to_string(layer)};
        }
        object.SetLayer(layer);
        // An explicit null means the same as no parent, and the object stays at the top level.
        if (data.contains("parent") && !data["parent"].is_null()) {
            // The parent is set before the pose is read, because the pose values are local to it.
            object.transform().SetParent(&ParentOf(data["parent"], object, where), false);
        }
        // A rect object goes through ReadPose even without a "transform", with an empty one, to
        // receive its default anchored position. A plain object without the key keeps the pose it
        // was created with.
        if (data.contains("transform") || dynamic_cast<RectTransform*>(&object.transform()) != nullptr) {
            ReadPose(data.contains("transform") ? data["transform"] : json::object(), object.transform(), where);
        }
        // Comes last, so the object has its tag, layer, parent and pose before its active flag is
        // applied.
        object.SetActive(Read<bool>(data, "active", true, where));
    }

    Transform& ParentOf(const json& id, const GameObject& child, const std::string& where) {
        const std::string field = Field(where, "parent");
        if (!id.is_number_integer()) {
            throw BuildError{field, "expected the id of an object, found " + Detail::JsonKind(id)};
        }
        auto found = ids_.find(id.get<int64_t>());
        // The id may belong to a component; the cast then gives null and the same error as for an
        // unknown id.
        auto* parent = found != ids_.end() ? dynamic_cast<GameObject*>(found->second.get()) : nullptr;
        if (parent == nullptr) {
            throw BuildError{field, "no object has the id " + id.dump() + " in this file"};
        }
        // Stops circles. If object 1 was placed under 2 and then 2 names 1 as its parent, 1 is
        // already a child of 2 and the file is refused.
        if (parent->transform().IsChildOf(child.transform())) {
            throw BuildError{field, "the object " + id.dump() + " lies below this one"};
        }
        return parent->transform();
    }

    void ReadPose(const json& pose, Transform& transform, const std::string& where) {
        const std::string field = Field(where, "transform");
        if (!pose.is_object()) {
            throw BuildError{field, "expected an object, found " + Detail::JsonKind(pose)};
        }
        auto* rect = dynamic_cast<RectTransform*>(&transform);
        // Checks all keys but applies only position, rotation and scale. The rect keys are merely
        // accepted here and are applied below in a fixed order, whatever order the file has.
        for (const auto& [key, value] : pose.items()) {
            const std::string at = Field(where, "transform." + key);
            if (key == "position") {
                transform.SetLocalPosition(ReadValue(value, Vector3(), where, "transform.position"));
            } else if (key == "rotation") {
                // Euler angles in degrees, or a quaternion.
                transform.SetLocalRotation(
                    value.is_array() && value.size() == 3
                        ? Quaternion::Euler(ReadValue(value, Vector3(), where, "transform.rotation"))
                        : ReadValue(value, Quaternion(), where, "transform.rotation").normalized());
            } else if (key == "scale") {
                // The starting value is one on each axis, unlike the zero vector used for the
                // position.
                transform.SetLocalScale(ReadValue(value, Vector3::one(), where, "transform.scale"));
            } else if (!IsOneOf(key, kRectKeys)) {
                throw BuildError{at, "unknown field of a transform"};
            } else if (rect == nullptr) {
                // Tested after the check for unknown keys, so this message appears only for a real
                // rect key used on a plain transform.
                throw BuildError{at, "only a rect transform (\"rect\": true) has it"};
            }
        }
        if (rect == nullptr) {
            return;
        }
        // Anchors and pivot before the position they anchor.
        const std::array<std::pair<const char*, void (RectTransform::*)(Vector2)>, 5> setters = {{
            {"anchorMin", &RectTransform::SetAnchorMin},
            {"anchorMax", &RectTransform::SetAnchorMax},
            {"pivot", &RectTransform::SetPivot},
            {"sizeDelta", &RectTransform::SetSizeDelta},
            {"anchoredPosition", &RectTransform::SetAnchoredPosition},
        }};
        // With both "position" and "anchoredPosition" in the file, the anchored one is applied
        // later, after the size.
        for (const auto& [key, setter] : setters) {
            if (pose.contains(key)) {
                (rect->*setter)(ReadValue(pose[key], Vector2(), where, std::string("transform.") + key));
            }
        }
        // A rect object placed by neither key sits at its anchors, as a new UI object does.
        if (!pose.contains("anchoredPosition") && !pose.contains("position")) {
            rect->SetAnchoredPosition(Vector2());
        }
    }

    void ReadFields(PendingComponent& pending) {
        if (pending.fields != nullptr) {
            // Looks ids up among the objects and components of this file alone; an unknown id is
            // passed on as none.
            FileReferenceReader references([this](int64_t id) -> std::shared_ptr<Object> {
                auto found = ids_.find(id);
                return found != ids_.end() ? found->second : nullptr;
            });
            // The component becomes the owner of the asset references it reads, so those assets
            // stay loaded while it lives.
            references.SetOwner(pending.component.get());
            ObjectReferenceReader::Scope scope(&references);
            try {
                Detail::ReadFields(*pending.type, pending.component.get(),
                                   *pending.fields);
            } catch (const SerializationError& e) {
                throw BuildError{e.path.empty() ? pending.where + ": fields" : Field(pending.where, e.path),
                                 e.problem};
            }
        }
        // Runs for components without "fields" too, one by one in file order, so components
        // further down may not have their own fields yet. An exception here fails the whole file.
        try {
            pending.component->OnAfterDeserialize();
        } catch (const std::exception& e) {
            throw BuildError{pending.where, std::string("OnAfterDeserialize failed: ") + e.what()};
        }
    }

    Scene scene_;
    // Filled in file order; the order of the roots follows from it.
    std::vector<Pending> objects_;
    std::vector<PendingComponent> components_;
    // Objects and components by file id. The strong pointers keep them reachable until the builder
    // goes.
    std::map<int64_t, std::shared_ptr<Object>> ids_;
};

}  // namespace

// Checks only that the text is JSON; the shape of the document is left to Build. `display` serves
// the log messages.
std::optional<json> SceneFile::Parse(const std::filesystem::path& file, std::string_view display) {
    std::optional<std::string> text = AssetPath::ReadFile(file);
    if (!text) {
        Log::Error(std::string(display) + ": the file cannot be read");
        return std::nullopt;
    }
    try {
        return json::parse(*text);
    } catch (const json::exception& e) {
        // Syntax errors and numbers out of range alike.
        Log::Error(std::string(display) + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<Ref<GameObject>>> SceneFile::Build(const json& document, std::string_view display,
                                                             Scene scene, bool isTemplate) {
    // Declared outside the try block, so the handlers' common exit can still reach what was built.
    Builder builder(scene);
    try {
        if (!document.is_object()) {
            throw BuildError{"", "expected an object with \"objects\", found " + Detail::JsonKind(document)};
        }
        for (const auto& [key, value] : document.items()) {
            // "type" marks a template and is an unknown field in a scene file.
            if (key != "objects" && !(isTemplate && key == "type")) {
                throw BuildError{
                    "field '" + key + "'",
                    "unknown field of a " + std::string(isTemplate ? "template" : "scene") + " file"};
            }
        }
        if (!document.contains("objects") || !document["objects"].is_array()) {
            throw BuildError{"field 'objects'", "expected a list of objects"};
        }
        std::vector<Ref<GameObject>> roots = builder.Run(document["objects"]);
        // Can only be counted after the build, when parents are set: three objects with one parent
        // link between them leave two roots, and a template like that is refused. A scene may have
        // any number, even zero.
        if (isTemplate && roots.size() != 1) {
            throw BuildError{"field 'objects'", "a template has exactly one top-level object, found " +
                                                    std::to_string(roots.size())};
        }
        return roots;
    } catch (const BuildError& e) {
        Log::Error(std::string(display) + ": " + (e.where.empty() ? "" : e.where + ": ") + e.problem);
    } catch (const std::exception& e) {
        Log::Error(std::string(display) + ": " + e.what());
    }
    // Reached only after an exception, including the wrong root count above, when all objects
    // already exist.
    builder.DestroyAll();
    return std::nullopt;
}

}  // namespace Engine

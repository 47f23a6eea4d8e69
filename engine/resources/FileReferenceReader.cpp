/*
 * Turns references between objects into small JSON values and back. Read finds the object by asset
 * path or local id, lets Typed check it against the field's type, retains the asset for the owner
 * and only then calls assign, so a reference that throws leaves its field untouched. For writing,
 * each LocalReferenceWriter puts itself into a per-thread pointer while it lives, and the static
 * Write asks that innermost writer for an id before it falls back to an asset path. SetOwner must
 * come before Read, or nothing is retained.
 */
#include "engine/resources/FileReferenceReader.h"

#include "engine/core/TypeNameHelper.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// The innermost living writer of this thread; the others are reached through their previous_
// pointers.
thread_local LocalReferenceWriter* currentWriter = nullptr;

// The object itself when it is of the expected type; an object (or a template's root) stands for its
// component of the expected type.
std::shared_ptr<Object> Typed(std::type_index expected, const std::shared_ptr<Object>& object,
                              const std::string& what) {
    const TypeInfo* type = TypeRegistry::Find(expected);
    if (type == nullptr) {
        throw SerializationError("", "a reference to the unregistered type " +
                                         TypeNameHelper::GetTypeDisplayName(expected) + " cannot be read");
    }
    if (type->IsInstanceOfType(object.get())) {
        return object;
    }
    auto* gameObject = dynamic_cast<GameObject*>(object.get());
    // Only a field of a component type may look inside a game object; for other types the mismatch
    // is reported below.
    if (gameObject != nullptr && TypeRegistry::Require<Component>().IsAssignableFrom(*type)) {
        if (std::shared_ptr<Component> component = gameObject->GetComponent(*type).Lock()) {
            return component;
        }
        throw SerializationError("", what + " has no component " + TypeNameHelper::GetTypeDisplayName(*type));
    }
    const TypeInfo* actual = TypeRegistry::Of(object.get());
    throw SerializationError("", "expected a reference to " + TypeNameHelper::GetTypeDisplayName(*type) +
                                     ", " + what + " is " +
                                     (actual != nullptr ? TypeNameHelper::GetTypeDisplayName(*actual)
                                                        : std::string("of an unregistered type")));
}

// The loaded asset that `object` is or belongs to (a template holds its objects and components).
std::shared_ptr<Object> AssetOf(const std::shared_ptr<Object>& object) {
    // Only the root of a template has a path, so a component leads to its game object and that to
    // its root. Other objects are looked up directly.
    const GameObject* gameObject = dynamic_cast<const GameObject*>(object.get());
    if (const auto* component = dynamic_cast<const Component*>(object.get())) {
        gameObject = &component->gameObject();
    }
    if (gameObject == nullptr) {
        return Resources::GetPath(object.get()) ? object : nullptr;
    }
    const GameObject& root = gameObject->transform().root().gameObject();
    return Resources::GetPath(&root) ? std::const_pointer_cast<Object>(root.shared_from_this()) : nullptr;
}

}  // namespace

void FileReferenceReader::Read(const Engine::Json& value, std::type_index expected,
                               std::function<void(const std::shared_ptr<Object>&)> assign) {
    // The object must hold this one key; with a second key it matches neither form and ends in the
    // error at the bottom.
    if (value.is_object() && value.size() == 1 && value.contains("asset")) {
        const Engine::Json& path = value["asset"];
        if (!path.is_string()) {
            throw SerializationError("asset", "expected a resource path, found " + Detail::JsonKind(path));
        }
        const std::string text = path.get<std::string>();
        std::shared_ptr<Object> asset = Resources::Load(text);
        if (!asset) {
            throw SerializationError("asset", "no asset could be loaded from '" + text + "'");
        }
        // The type is checked before the asset is retained, so a mismatch leaves no hold on it.
        std::shared_ptr<Object> typed = Typed(expected, asset, "the asset '" + text + "'");
        // It is the loaded asset that is retained, not `typed`, which may be just a component of
        // it.
        if (owner_ != nullptr) {
            Resources::Retain(*owner_, asset);
        }
        assign(typed);
        return;
    }
    // An empty locals_ tests false, so a reader made without a lookup rejects {"ref": id}.
    if (locals_ && value.is_object() && value.size() == 1 && value.contains("ref")) {
        const Engine::Json& id = value["ref"];
        if (!id.is_number_integer()) {
            throw SerializationError("ref", "expected a local id, found " + Detail::JsonKind(id));
        }
        std::shared_ptr<Object> object = locals_(id.get<int64_t>());
        if (!object) {
            throw SerializationError("ref",
                                     "no object or component has the id " + id.dump() + " in this file");
        }
        std::shared_ptr<Object> typed = Typed(expected, object, "the id " + id.dump());
        // A copy refers to the assets its original referred to, and keeps them loaded the same way.
        if (owner_ != nullptr) {
            if (std::shared_ptr<Object> asset = AssetOf(object)) {
                Resources::Retain(*owner_, std::move(asset));
            }
        }
        assign(typed);
        return;
    }
    throw SerializationError("", std::string("expected null, {\"asset\": path}") +
                                     (locals_ ? " or {\"ref\": id}" : "") + ", found " +
                                     Detail::JsonKind(value));
}

// Writers nest like a stack: the new one remembers the current one and takes its place. They must
// therefore be destroyed in reverse order on the thread that made them, as scoped locals are.
LocalReferenceWriter::LocalReferenceWriter(IdLookup lookup)
    : lookup_(std::move(lookup)), previous_(currentWriter) {
    currentWriter = this;
}

LocalReferenceWriter::~LocalReferenceWriter() {
    currentWriter = previous_;
}

Engine::Json LocalReferenceWriter::Write(const Object* object) {
    if (currentWriter != nullptr) {
        // A local id wins over an asset path, so an object known to the lookup is written by id
        // even if it is an asset too. Only the innermost writer is asked.
        if (auto id = currentWriter->lookup_(object)) {
            return {{"ref", *id}};
        }
    }
    if (auto path = Resources::GetPath(object)) {
        return {{"asset", *path}};
    }
    // A component on a template's root is read back from the template's path.
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        const GameObject& owner = component->gameObject();
        // Only the root qualifies: from the template's path, Typed searches the root object and
        // not its children.
        if (owner.transform().parent() == nullptr) {
            if (auto path = Resources::GetPath(&owner)) {
                return {{"asset", *path}};
            }
        }
    }
    // A reference with neither an id nor a path is written as null, so it reads back as none.
    return nullptr;
}

}  // namespace Engine

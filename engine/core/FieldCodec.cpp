/*
 * Carries out the non-template work behind the field codecs, moving registered records, enums and
 * references between JSON and memory. ReadFields hands each JSON item to its field's own read
 * function, which comes back into ReadFields for nested records, and errors collect their path as
 * they unwind. References are read through a reader installed per thread by a Scope, and written
 * through one writer shared by the whole process.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/TypeNameHelper.h"

namespace Engine {
namespace {
thread_local ObjectReferenceReader* currentReader = nullptr;
}

ObjectReferenceReader* ObjectReferenceReader::Current() {
    return currentReader;
}

// Keeps the reader that was active before, so a file read started in the middle of another one
// puts the outer reader back when it ends. Guards must therefore end in the reverse order of their
// creation.
ObjectReferenceReader::Scope::Scope(ObjectReferenceReader* reader) : previous_(currentReader) {
    currentReader = reader;
}

ObjectReferenceReader::Scope::~Scope() {
    currentReader = previous_;
}

namespace Detail {

std::string JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "the integer " + value.dump();
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

void WrongKind(const char* expected, const Json& value) {
    throw SerializationError("", std::string("expected ") + expected + ", found " + JsonKind(value));
}

void ReadFields(const TypeInfo& type, FieldTarget owner, const Json& value) {
    if (!value.is_object()) {
        WrongKind("an object", value);
    }
    // The JSON drives the loop, so a field with no key keeps the value it already had. Fields read
    // before an error stay changed.
    for (const auto& [key, item] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            throw SerializationError(key, "unknown field of " + TypeNameHelper::GetTypeDisplayName(type));
        }
        try {
            field->read(owner, item);
        } catch (const SerializationError& e) {
            // Each level adds its own key: a bad value thrown with an empty path becomes "speed"
            // here and "body.speed" one record further out.
            throw e.Within(key);
        }
    }
}

Json WriteFields(const TypeInfo& type, FieldTarget owner) {
    Json result = Json::object();
    for (const FieldInfo* field : type.AllFields()) {
        result[field->name] = field->write(owner);
    }
    return result;
}

void ReadReference(const Json& value, std::type_index expected,
                   std::function<void(const std::shared_ptr<Object>&)> assign) {
    // An explicit null needs no lookup, so it works even when no reader is installed.
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    ObjectReferenceReader* reader = ObjectReferenceReader::Current();
    if (reader == nullptr) {
        throw SerializationError("", "a reference to " + TypeNameHelper::GetTypeDisplayName(expected) +
                                         " can only be read from a scene, template or asset file");
    }
    reader->Read(value, expected, std::move(assign));
}

int64_t ReadEnum(const TypeInfo* type, const Json& value) {
    // A number is taken without checking that a member has it, which lets the bare numbers written
    // by WriteEnum be read back.
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    if (value.is_string() && type != nullptr) {
        if (auto member = type->EnumValue(value.get<std::string>())) {
            return *member;
        }
        throw SerializationError("", "'" + value.get<std::string>() + "' is not a member of " +
                                         TypeNameHelper::GetTypeDisplayName(*type));
    }
    WrongKind(type != nullptr ? "an enum member name or number" : "an enum number", value);
}

Json WriteEnum(const TypeInfo* type, int64_t value) {
    if (type != nullptr) {
        if (auto name = type->EnumName(value)) {
            return *name;
        }
    }
    return value;
}

// Created on the first call, so a writer can be installed during static initialization. Callers
// assign through the returned reference.
std::function<Json(const Object*)>& ReferenceWriter() {
    static std::function<Json(const Object*)> writer;
    return writer;
}

Json WriteReference(const Object* object) {
    if (object != nullptr && ReferenceWriter()) {
        return ReferenceWriter()(object);
    }
    return nullptr;
}

}  // namespace Detail
}  // namespace Engine

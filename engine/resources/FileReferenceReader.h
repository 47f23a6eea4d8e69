#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace Engine {

// Reads the references inside the file being read: {"asset": "Path"} loads another asset through
// Resources (type-checked against the field), {"ref": id} names an object or component of the
// same file (only where the file has local ids), null is none. Asset references are retained by
// the object whose fields are being read, so they stay loaded as long as it lives.
class FileReferenceReader : public ObjectReferenceReader {
public:
    // The object or component with that local id, or nullptr.
    using LocalLookup = std::function<std::shared_ptr<Object>(int64_t id)>;

    explicit FileReferenceReader(LocalLookup locals = {}) : locals_(std::move(locals)) {}

    // The object whose fields are read next.
    void SetOwner(const Object* owner) { owner_ = owner; }

    void Read(const Engine::Json& value, std::type_index expected,
              std::function<void(const std::shared_ptr<Object>&)> assign) override;

private:
    LocalLookup locals_;
    const Object* owner_ = nullptr;
};

// While alive, references to the objects `lookup` knows are written as {"ref": id} (a copy of
// live objects is written and read back this way); other references fall back to {"asset": path}.
class LocalReferenceWriter {
public:
    using IdLookup = std::function<std::optional<int64_t>(const Object* object)>;

    explicit LocalReferenceWriter(IdLookup lookup);
    ~LocalReferenceWriter();
    LocalReferenceWriter(const LocalReferenceWriter&) = delete;
    LocalReferenceWriter& operator=(const LocalReferenceWriter&) = delete;

    // The writer that RegisterResourceTypes installs as Detail::ReferenceWriter().
    static Engine::Json Write(const Object* object);

private:
    IdLookup lookup_;
    LocalReferenceWriter* previous_;
};

}  // namespace Engine

#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

// A serialized value of the wrong shape. `path` names the field inside the object being read
// ("speed", "points[2].x"); the reader of a file adds the file's name in front.
class SerializationError : public FormatException {
public:
    SerializationError(std::string path, std::string problem)
        : FormatException(path.empty() ? problem : path + ": " + problem),
          path(std::move(path)),
          problem(std::move(problem)) {}

    // The same error one level further out ("x" inside "points[2]" becomes "points[2].x").
    SerializationError Within(const std::string& outer) const {
        if (path.empty()) {
            return SerializationError(outer, problem);
        }
        return SerializationError(outer + (path.front() == '[' ? "" : ".") + path, problem);
    }

    std::string path;
    std::string problem;
};

// Reads references to other objects while a file is being read: objects of the same file by
// local id, other assets by resource path. The scene, template and asset readers install one.
class ObjectReferenceReader {
public:
    virtual ~ObjectReferenceReader() = default;
    // `assign` receives the object (possibly later in the same read, once every object of the
    // file exists) or nullptr for an explicit null.
    virtual void Read(const Json& value, std::type_index expected,
                      std::function<void(const std::shared_ptr<Object>&)> assign) = 0;

    // The reader of the file being read on this thread, or nullptr.
    static ObjectReferenceReader* Current();

    // Installs a reader for the lifetime of this guard.
    class Scope {
    public:
        explicit Scope(ObjectReferenceReader* reader);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ObjectReferenceReader* previous_;
    };
};

namespace Detail {

std::string JsonKind(const Json& value);
[[noreturn]] void WrongKind(const char* expected, const Json& value);
// Reads the fields of a registered type from a JSON object into `owner`; unknown keys are errors.
void ReadFields(const TypeInfo& type, FieldTarget owner, const Json& value);
Json WriteFields(const TypeInfo& type, FieldTarget owner);
void ReadReference(const Json& value, std::type_index expected,
                   std::function<void(const std::shared_ptr<Object>&)> assign);
int64_t ReadEnum(const TypeInfo* type, const Json& value);
Json WriteEnum(const TypeInfo* type, int64_t value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace Detail

// The JSON form of one serialized field type. Specialisations cover numbers, texts, enums,
// lists, optional values, references and registered records; other types add their own.
template <class M, class>
struct FieldCodec {
    // A registered record (a plain struct with registered fields, read field by field).
    static void Read(const Json& value, M& out) {
        Detail::ReadFields(TypeRegistry::Require<M>(), &out, value);
    }
    static Json Write(const M& value) {
        return Detail::WriteFields(TypeRegistry::Require<M>(), &value);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& value, bool& out) {
        if (!value.is_boolean()) {
            Detail::WrongKind("a boolean", value);
        }
        out = value.get<bool>();
    }
    static Json Write(bool value) { return value; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(const Json& value, M& out) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto v = value.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<M>::max())) {
                    Detail::WrongKind("an integer in range", value);
                }
                out = static_cast<M>(v);
                return;
            }
            const auto v = value.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<M>::max()))) {
                Detail::WrongKind("an integer in range", value);
            }
            out = static_cast<M>(v);
            return;
        }
        if (value.is_number_float()) {
            const double v = value.get<double>();
            if (std::trunc(v) == v && v >= static_cast<double>(std::numeric_limits<M>::min()) &&
                v <= static_cast<double>(std::numeric_limits<M>::max())) {
                out = static_cast<M>(v);
                return;
            }
        }
        Detail::WrongKind("an integer", value);
    }
    static Json Write(M value) { return value; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(const Json& value, M& out) {
        if (!value.is_number()) {
            Detail::WrongKind("a number", value);
        }
        out = value.get<M>();
    }
    static Json Write(M value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& value, std::string& out) {
        if (!value.is_string()) {
            Detail::WrongKind("a text", value);
        }
        out = value.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

// Enums are written by member name when the enum is registered, and read from a name or a number.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static void Read(const Json& value, M& out) {
        out = static_cast<M>(Detail::ReadEnum(TypeRegistry::Get<M>(), value));
    }
    static Json Write(M value) {
        return Detail::WriteEnum(TypeRegistry::Get<M>(), static_cast<int64_t>(value));
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& value, std::optional<T>& out) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        T item{};
        FieldCodec<T>::Read(value, item);
        out = std::move(item);
    }
    static Json Write(const std::optional<T>& value) {
        return value ? Json(FieldCodec<T>::Write(*value)) : Json(nullptr);
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<Detail::IsVector<M>::value>> {
    using Item = typename M::value_type;
    static void Read(const Json& value, M& out) {
        if (!value.is_array()) {
            Detail::WrongKind("a list", value);
        }
        M items(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            try {
                if constexpr (std::is_same_v<Item, bool>) {
                    bool item = false;
                    FieldCodec<bool>::Read(value[i], item);
                    items[i] = item;
                } else {
                    FieldCodec<Item>::Read(value[i], items[i]);
                }
            } catch (const SerializationError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = std::move(items);
    }
    static Json Write(const M& value) {
        Json items = Json::array();
        for (const auto& item : value) {
            items.push_back(Json(FieldCodec<Item>::Write(item)));
        }
        return items;
    }
};

// References to objects of the same file or to assets, resolved by the file's reference reader.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out) {
        Detail::ReadReference(value, typeid(T), [&out](const std::shared_ptr<Object>& object) {
            out = Ref<T>(std::dynamic_pointer_cast<T>(object));
        });
    }
    static Json Write(const Ref<T>& value);
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void Read(const Json& value, std::shared_ptr<T>& out) {
        Detail::ReadReference(value, typeid(T), [&out](const std::shared_ptr<Object>& object) {
            out = std::dynamic_pointer_cast<T>(object);
        });
    }
    static Json Write(const std::shared_ptr<T>& value);
};

namespace Detail {
// How a reference is written back: what the installed writer says (the resources install one
// that gives {"asset": path} for a loaded asset), else null.
Json WriteReference(const Object* object);
std::function<Json(const Object*)>& ReferenceWriter();
}  // namespace Detail

template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& value) {
    return Detail::WriteReference(value.Get());
}

template <class T>
Json FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>>::Write(
    const std::shared_ptr<T>& value) {
    return Detail::WriteReference(value.get());
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Java {

class IVellumkitCallback;
class JavaProxy;
class JavaValue;

// A Java String: absent for a Java null.
using JavaString = std::optional<std::string>;
// A Java String[]: absent for a Java null; each element may be null too.
using JavaStringArray = std::optional<std::vector<JavaString>>;

// The Java type of a boxed value. A null String, String[], proxy or instance keeps its type; `Null` is an
// untyped null (an argument passed as "none"). `Proxy` is a callback proxy of the Java library's one
// callback interface, `Object` a native implementation of any other Java interface (a JavaProxy),
// `Instance` an object of the Java side (a JavaObject).
enum class JavaType { Null, Boolean, Int, Long, String, StringArray, Proxy, Object, Instance };

// A reference to an object of the Java side, made by VirtualMachine::NewObject; the default one is a Java
// null. Its methods are called through Call (VirtualMachine.h); a Java exception arrives as JavaException.
class JavaObject {
public:
    JavaObject() = default;

    [[nodiscard]] bool IsNull() const { return id_ == 0; }
    // The class path of the object's class; empty for null.
    [[nodiscard]] const std::string& className() const { return className_; }
    [[nodiscard]] int64_t id() const { return id_; }

    // Calls the instance method with the result type R (void, boolean, int, long, String or an object);
    // on a null reference it throws java.lang.NullPointerException, as Java does.
    // (Two overloads rather than a defaulted argument: a default would need JavaValue complete here.)
    template <class R = void>
    R Call(std::string_view method) const;
    template <class R = void>
    R Call(std::string_view method, std::vector<JavaValue> arguments) const;

    bool operator==(const JavaObject&) const = default;

private:
    friend class VirtualMachine;
    JavaObject(int64_t id, std::string className) : className_(std::move(className)), id_(id) {}

    std::string className_;
    int64_t id_ = 0;
};

// One boxed argument or result crossing the bridge.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(int32_t value) : value_(value) {}
    JavaValue(int64_t value) : value_(value) {}
    JavaValue(const char* value) : value_(JavaString(value)) {}
    JavaValue(std::string value) : value_(JavaString(std::move(value))) {}
    JavaValue(JavaString value) : value_(std::move(value)) {}
    JavaValue(std::vector<JavaString> value) : value_(JavaStringArray(std::move(value))) {}
    JavaValue(JavaStringArray value) : value_(std::move(value)) {}
    JavaValue(JavaObject object) : value_(std::move(object)) {}
    template <class P>
    requires std::is_convertible_v<P*, IVellumkitCallback*> JavaValue(std::shared_ptr<P> proxy)
        : value_(std::shared_ptr<IVellumkitCallback>(std::move(proxy))) {}
    template <class P>
    requires std::is_convertible_v<P*, JavaProxy*> JavaValue(std::shared_ptr<P> proxy)
        : value_(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    [[nodiscard]] JavaType Type() const { return static_cast<JavaType>(value_.index()); }

    // The value when it is of type T (one of bool, int32_t, int64_t, JavaString, JavaStringArray,
    // std::shared_ptr<IVellumkitCallback>, std::shared_ptr<JavaProxy>, JavaObject), else nullptr.
    template <class T>
    [[nodiscard]] const T* Get() const {
        return std::get_if<T>(&value_);
    }

    // How the journal shows the value: true, 5, 7L, "text", ["a", null], <IVellumkitCallback>, the
    // interface of a JavaProxy in angle brackets, an instance as <android.content.Intent#3>, null.
    [[nodiscard]] std::string ToText() const;

    bool operator==(const JavaValue&) const = default;

private:
    // The order matches JavaType.
    std::variant<std::monostate, bool, int32_t, int64_t, JavaString, JavaStringArray,
                 std::shared_ptr<IVellumkitCallback>, std::shared_ptr<JavaProxy>, JavaObject>
        value_;
};

using JavaArguments = std::vector<JavaValue>;

// The arguments as the journal shows them, separated by ", ".
[[nodiscard]] std::string ToText(const JavaArguments& arguments);

// The Java name of a type, for messages ("boolean", "int", "String", ...).
[[nodiscard]] const char* JavaTypeName(JavaType type);

}  // namespace Sdk::Java

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "sdk/java/JavaValue.h"

namespace Sdk::Java {

// The parameter types of one shape of OnCallback.
struct CallbackShape {
    std::array<JavaType, 5> types{};
    size_t count = 0;
};

namespace Detail {
constexpr CallbackShape Shape(std::initializer_list<JavaType> types) {
    CallbackShape shape;
    for (JavaType type : types) {
        shape.types[shape.count++] = type;
    }
    return shape;
}
constexpr JavaType B = JavaType::Boolean;
constexpr JavaType I = JavaType::Int;
constexpr JavaType S = JavaType::String;
constexpr JavaType A = JavaType::StringArray;
}  // namespace Detail

// Shapes 1 to 19 of OnCallback, in the interface's declaration order.
inline constexpr std::array<CallbackShape, 19> kCallbackShapes = {
    Detail::Shape({}),
    Detail::Shape({Detail::S}),
    Detail::Shape({Detail::S, Detail::B}),
    Detail::Shape({Detail::S, Detail::I}),
    Detail::Shape({Detail::S, Detail::S}),
    Detail::Shape({Detail::S, Detail::S, Detail::B, Detail::B}),
    Detail::Shape({Detail::B}),
    Detail::Shape({Detail::I}),
    Detail::Shape({Detail::S, Detail::S, Detail::S, Detail::I}),
    Detail::Shape({Detail::S, Detail::S, Detail::I}),
    Detail::Shape({Detail::S, Detail::S, Detail::I, Detail::I}),
    Detail::Shape({Detail::I, Detail::B}),
    Detail::Shape({Detail::A}),
    Detail::Shape({Detail::I, Detail::S, Detail::S}),
    Detail::Shape({Detail::I, Detail::S}),
    Detail::Shape({Detail::I, Detail::I, Detail::S}),
    Detail::Shape({Detail::I, Detail::I, Detail::S, Detail::S}),
    Detail::Shape({Detail::I, Detail::I, Detail::I, Detail::S}),
    Detail::Shape({Detail::I, Detail::I, Detail::I, Detail::S, Detail::S}),
};

// The shape (1 to 19) with exactly these parameter types, or 0 when there is none.
template <class Types>
constexpr int ShapeOfTypes(const Types& types) {
    for (size_t shape = 0; shape < kCallbackShapes.size(); ++shape) {
        const CallbackShape& candidate = kCallbackShapes[shape];
        bool matches = candidate.count == std::size(types);
        size_t i = 0;
        for (auto type : types) {
            matches = matches && candidate.types[i++] == type;
        }
        if (matches) {
            return static_cast<int>(shape) + 1;
        }
    }
    return 0;
}

// The Java type of a handler parameter of type T (Null for a type no shape takes).
template <class T>
constexpr JavaType JavaTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return JavaType::Boolean;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return JavaType::Int;
    } else if constexpr (std::is_same_v<T, JavaString>) {
        return JavaType::String;
    } else if constexpr (std::is_same_v<T, JavaStringArray>) {
        return JavaType::StringArray;
    } else {
        return JavaType::Null;
    }
}

// True when a handler taking A... matches one shape of OnCallback.
template <class... A>
inline constexpr bool kIsCallbackShape = ShapeOfTypes(std::array<JavaType, sizeof...(A)>{
                                             JavaTypeOf<A>()...}) != 0;

// The Java library's one callback interface, com.vellumkit.ZqActivity.IVellumkitCallback. A native proxy
// implements every shape of OnCallback; the Java side calls one of them at a time, from its own thread.
// Shapes are numbered 1 to 19 in the interface's declaration order.
class IVellumkitCallback {
public:
    static constexpr std::string_view kJavaInterface = "com.vellumkit.ZqActivity.IVellumkitCallback";

    virtual ~IVellumkitCallback() = default;

    virtual void OnCallback() = 0;
    virtual void OnCallback(const JavaString& message) = 0;
    virtual void OnCallback(const JavaString& messageString, bool messageBool) = 0;
    virtual void OnCallback(const JavaString& messageString, int32_t messageInt) = 0;
    virtual void OnCallback(const JavaString& messageString1, const JavaString& messageString2) = 0;
    virtual void OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                            bool messageBool1, bool messageBool2) = 0;
    virtual void OnCallback(bool messageBool) = 0;
    virtual void OnCallback(int32_t messageInt) = 0;
    virtual void OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                            const JavaString& messageString3, int32_t messageInt) = 0;
    virtual void OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                            int32_t messageInt) = 0;
    virtual void OnCallback(const JavaString& messageString1, const JavaString& messageString2,
                            int32_t messageInt1, int32_t messageInt2) = 0;
    virtual void OnCallback(int32_t messageInt, bool messageBool) = 0;
    virtual void OnCallback(const JavaStringArray& messageStringArray) = 0;
    virtual void OnCallback(int32_t v1, const JavaString& v2, const JavaString& v3) = 0;
    virtual void OnCallback(int32_t v1, const JavaString& v2) = 0;
    virtual void OnCallback(int32_t v1, int32_t v2, const JavaString& v3) = 0;
    virtual void OnCallback(int32_t v1, int32_t v2, const JavaString& v3, const JavaString& v4) = 0;
    virtual void OnCallback(int32_t v1, int32_t v2, int32_t v3, const JavaString& v4) = 0;
    virtual void OnCallback(int32_t v1, int32_t v2, int32_t v3, const JavaString& v4,
                            const JavaString& v5) = 0;

    // The shape whose parameter types are exactly the types of `arguments`, or 0 when there is none.
    [[nodiscard]] static int ShapeOf(const JavaArguments& arguments);

    // Calls the shape of OnCallback that matches `arguments`, as the Java side does. Throws
    // Engine::ArgumentException when no shape matches.
    void Invoke(const JavaArguments& arguments);
};

}  // namespace Sdk::Java

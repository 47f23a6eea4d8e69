/*
 * Turns boxed Java values and their types into text for journals and messages. A single value is
 * rendered by switching on its type, and an argument list joins those renderings. The type names
 * are a separate mapping that looks at no value.
 */
#include "sdk/java/JavaValue.h"

#include "sdk/java/JavaProxy.h"
#include "sdk/java/VellumkitCallback.h"

namespace Sdk::Java {
namespace {

// A null string prints as bare null, which sets it apart from the text "null", printed with its
// quotes.
std::string Quoted(const JavaString& text) {
    return text ? "\"" + *text + "\"" : "null";
}

}  // namespace

std::string JavaValue::ToText() const {
    // Type() is the index of the variant's active member, so within each case the matching Get
    // cannot return nullptr and is dereferenced unchecked. A case that asked for another type
    // would dereference null.
    switch (Type()) {
        case JavaType::Null:
            return "null";
        case JavaType::Boolean:
            return *Get<bool>() ? "true" : "false";
        case JavaType::Int:
            return std::to_string(*Get<int32_t>());
        case JavaType::Long:
            return std::to_string(*Get<int64_t>()) + "L";
        case JavaType::String:
            return Quoted(*Get<JavaString>());
        case JavaType::StringArray: {
            const JavaStringArray& array = *Get<JavaStringArray>();
            // A null array prints null, while an empty one prints [].
            if (!array) {
                return "null";
            }
            std::string text = "[";
            for (size_t i = 0; i < array->size(); ++i) {
                text += (i == 0 ? "" : ", ") + Quoted((*array)[i]);
            }
            return text + "]";
        }
        case JavaType::Proxy:
            return *Get<std::shared_ptr<IVellumkitCallback>>() ? "<IVellumkitCallback>" : "null";
        case JavaType::Object: {
            const auto& proxy = *Get<std::shared_ptr<JavaProxy>>();
            // Only the pointer can be null here; the interface name comes from the proxy itself.
            return proxy ? "<" + proxy->javaInterface() + ">" : "null";
        }
        case JavaType::Instance: {
            const JavaObject& object = *Get<JavaObject>();
            return object.IsNull() ? "null"
                                   : "<" + object.className() + "#" + std::to_string(object.id()) + ">";
        }
    }
    return "?";
}

// An empty list gives an empty string, so a call without arguments shows nothing between its
// parentheses.
std::string ToText(const JavaArguments& arguments) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + arguments[i].ToText();
    }
    return text;
}

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Null:
            return "null";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::String:
            return "String";
        case JavaType::StringArray:
            return "String[]";
        case JavaType::Proxy:
            return "IVellumkitCallback";
        // Both kinds share one name, so a message built from it cannot tell a native proxy from an
        // instance of the Java side.
        case JavaType::Object:
        case JavaType::Instance:
            return "Object";
    }
    return "?";
}

}  // namespace Sdk::Java

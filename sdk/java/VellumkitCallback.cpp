/*
 * Dispatches a dynamically typed argument list to the matching OnCallback overload. The argument
 * types are looked up in the shape table, and the resulting number selects the overload and how
 * each argument is unboxed.
 */
#include "sdk/java/VellumkitCallback.h"

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Sdk::Java {
namespace {

// Lists types and not values, which is what the failure message needs: a string and an int give
// "String, int".
std::string TypesOf(const JavaArguments& arguments) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        text += std::string(i == 0 ? "" : ", ") + JavaTypeName(arguments[i].Type());
    }
    return text;
}

}  // namespace

int IVellumkitCallback::ShapeOf(const JavaArguments& arguments) {
    std::vector<JavaType> types;
    types.reserve(arguments.size());
    for (const JavaValue& argument : arguments) {
        types.push_back(argument.Type());
    }
    // Types must match exactly and in order. String then Int matches the fourth entry of the
    // table, so the result is 4. More arguments than any shape has fail on the count before the
    // type array is indexed.
    return ShapeOfTypes(types);
}

void IVellumkitCallback::Invoke(const JavaArguments& arguments) {
    // These accessors dereference unchecked, which holds only because the shape number has already
    // fixed the type at each index used below.
    const auto b = [&](size_t i) { return *arguments[i].Get<bool>(); };
    const auto n = [&](size_t i) { return *arguments[i].Get<int32_t>(); };
    const auto s = [&](size_t i) -> const JavaString& { return *arguments[i].Get<JavaString>(); };
    // The case numbers are table positions plus one, so the table's order and these cases must
    // change together.
    switch (ShapeOf(arguments)) {
        case 1:
            return OnCallback();
        case 2:
            return OnCallback(s(0));
        case 3:
            return OnCallback(s(0), b(1));
        case 4:
            return OnCallback(s(0), n(1));
        case 5:
            return OnCallback(s(0), s(1));
        case 6:
            return OnCallback(s(0), s(1), b(2), b(3));
        case 7:
            return OnCallback(b(0));
        case 8:
            return OnCallback(n(0));
        case 9:
            return OnCallback(s(0), s(1), s(2), n(3));
        case 10:
            return OnCallback(s(0), s(1), n(2));
        case 11:
            return OnCallback(s(0), s(1), n(2), n(3));
        case 12:
            return OnCallback(n(0), b(1));
        case 13:
            return OnCallback(*arguments[0].Get<JavaStringArray>());
        case 14:
            return OnCallback(n(0), s(1), s(2));
        case 15:
            return OnCallback(n(0), s(1));
        case 16:
            return OnCallback(n(0), n(1), s(2));
        case 17:
            return OnCallback(n(0), n(1), s(2), s(3));
        case 18:
            return OnCallback(n(0), n(1), n(2), s(3));
        case 19:
            return OnCallback(n(0), n(1), n(2), s(3), s(4));
        default:
            // Reached for a long or an untyped null, which no shape takes. A null JavaString still
            // counts as a String and reaches its handler as an absent value.
            throw Engine::ArgumentException(
                "IVellumkitCallback has no OnCallback(" + TypesOf(arguments) + ") shape.", "arguments");
    }
}

}  // namespace Sdk::Java

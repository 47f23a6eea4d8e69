/*
 * Builds readable type names by appending to one output string while walking a TypeInfo.
 * ProcessType picks a branch by the kind of type. Generic types go on to ProcessGenericType, which
 * climbs through the declaring types when full names are wanted and calls ProcessType again for
 * the arguments. A std::type_index is first looked up in TypeRegistry, and its demangled C++ name
 * is the fallback.
 */
#include "engine/core/TypeNameHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {

// Null means "no alias", and the caller then writes the ordinary name. The keys include the
// namespace, so an Int32 from another namespace does not become "int".
const char* BuiltInName(const TypeInfo& type) {
    static const std::unordered_map<std::string_view, const char*> names = {
        {"System.Boolean", "bool"},    {"System.Byte", "byte"},     {"System.Char", "char"},
        {"System.Decimal", "decimal"}, {"System.Double", "double"}, {"System.Single", "float"},
        {"System.Int32", "int"},       {"System.Int64", "long"},    {"System.Object", "object"},
        {"System.SByte", "sbyte"},     {"System.Int16", "short"},   {"System.String", "string"},
        {"System.UInt32", "uint"},     {"System.UInt64", "ulong"},  {"System.UInt16", "ushort"},
        {"System.Void", "void"}};
    if (type.IsGenericType() || type.IsArray() || type.DeclaringType() != nullptr) {
        return nullptr;
    }
    auto it = names.find(type.FullName());
    return it != names.end() ? it->second : nullptr;
}

struct Options {
    bool fullName;
    bool includeGenericParameterNames;
};

void ProcessType(std::string& out, const TypeInfo& type, const Options& options);

// `arguments` is the flat list of the innermost type, outer types' arguments first, and `length`
// ends the share of this level. For Inner`1 nested in Outer`1 with [int, string], the first call
// has offset 1 and length 2; it recurses with length 1 to write "Outer<int>", then adds
// "+Inner<string>".
void ProcessGenericType(std::string& out, const TypeInfo& type, const std::vector<const TypeInfo*>& arguments,
                        size_t length, const Options& options) {
    size_t offset = 0;
    const TypeInfo* declaring = type.DeclaringType();
    if (declaring != nullptr) {
        offset = declaring->GenericArguments().size();
    }
    if (options.fullName) {
        if (declaring != nullptr) {
            ProcessGenericType(out, *declaring, arguments, offset, options);
            out += '+';
        } else if (!type.Namespace().empty()) {
            out += type.Namespace();
            out += '.';
        }
    }
    const size_t tick = type.Name().find('`');
    // A name without an arity mark, such as a plain type nested in a generic one, has no arguments
    // of its own to list.
    if (tick == std::string::npos || tick == 0) {
        out += type.Name();
        return;
    }
    out.append(type.Name(), 0, tick);
    out += '<';
    for (size_t i = offset; i < length; ++i) {
        ProcessType(out, *arguments[i], options);
        // Leaving here after the last argument keeps arguments[i + 1] below within range.
        if (i + 1 == length) {
            continue;
        }
        out += ',';
        // Unnamed parameters give "Name<,>" without a space; with names shown it is "Name<A, B>".
        if (options.includeGenericParameterNames || !arguments[i + 1]->IsGenericParameter()) {
            out += ' ';
        }
    }
    out += '>';
}

void ProcessType(std::string& out, const TypeInfo& type, const Options& options) {
    if (type.IsGenericType()) {
        ProcessGenericType(out, type, type.GenericArguments(), type.GenericArguments().size(), options);
    } else if (type.IsArray()) {
        // The innermost element is named first, then the brackets follow from the outermost array
        // inwards. A one-dimensional array of two-dimensional int arrays thus becomes "int[][,]".
        // Each rank must be at least 1, as rank - 1 commas are written.
        const TypeInfo* inner = &type;
        while (inner->IsArray()) {
            inner = inner->ElementType();
        }
        ProcessType(out, *inner, options);
        for (const TypeInfo* t = &type; t->IsArray(); t = t->ElementType()) {
            out += '[';
            out.append(static_cast<size_t>(t->ArrayRank() - 1), ',');
            out += ']';
        }
    } else if (type.IsGenericParameter()) {
        if (options.includeGenericParameterNames) {
            out += type.Name();
        }
    } else if (const char* builtIn = BuiltInName(type)) {
        out += builtIn;
    } else {
        out += options.fullName ? type.FullName() : type.Name();
    }
}

}  // namespace

std::string TypeNameHelper::GetTypeDisplayName(const TypeInfo& type, bool fullName,
                                               bool includeGenericParameterNames) {
    std::string out;
    ProcessType(out, type, Options{fullName, includeGenericParameterNames});
    return out;
}

std::string TypeNameHelper::GetTypeDisplayName(std::type_index type, bool fullName,
                                               bool includeGenericParameterNames) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) {
        return GetTypeDisplayName(*info, fullName, includeGenericParameterNames);
    }
    return Demangle(type);
}

std::string TypeNameHelper::Demangle(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with std::free. If demangling
    // fails, the raw type.name() is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

namespace Detail {
std::string DisplayName(std::type_index type) {
    return TypeNameHelper::GetTypeDisplayName(type);
}
}  // namespace Detail

}  // namespace Engine

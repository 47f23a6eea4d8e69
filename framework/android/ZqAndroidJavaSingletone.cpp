/*
 * Builds the text that names a Java class from a C++ type: SimpleTypeName reduces the type to its
 * bare name, and JavaClassPath puts a name into the package path twice.
 */
#include "framework/android/ZqAndroidJavaSingletone.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Modules::General::Detail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence free as the deleter. On failure the raw type
    // name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last component at the outer level: template arguments may hold "::" of their own.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name.compare(i, 2, "::") == 0) {
            start = i + 2;
        }
    }
    // For "A::B<C::D>" start is 3 and '<' is at 4, giving "B". Without a '<' the count is huge and
    // substr stops at the end.
    return name.substr(start, name.find('<', start) - start);
}

std::string JavaClassPath(std::string_view className) {
    std::string path = "com.vellumkit.";
    path.append(className).append(".").append(className);
    return path;
}

}  // namespace Modules::General::Detail

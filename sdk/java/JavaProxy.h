#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "sdk/java/JavaException.h"
#include "sdk/java/JavaValue.h"

namespace Sdk::Java {

// A native object standing for an implementation of a Java interface named by its fully qualified
// name. The Java side calls the interface's methods on it by name (VirtualMachine::PostProxyCall, on the
// Java thread); a subclass answers the methods it implements.
class JavaProxy : public virtual Engine::Object {
public:
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}

    [[nodiscard]] const std::string& javaInterface() const { return javaInterface_; }

    // Runs the method with the Java arguments. A method the proxy does not implement, or arguments of
    // other types, throw JavaException "java.lang.NoSuchMethodError".
    virtual void Invoke(std::string_view method, const JavaArguments& arguments) { NoSuchMethod(method, arguments); }

protected:
    [[noreturn]] void NoSuchMethod(std::string_view method, const JavaArguments& arguments) const {
        throw JavaException("java.lang.NoSuchMethodError",
                            "No method " + std::string(method) + "(" + ToText(arguments) + ") in " + javaInterface_);
    }

private:
    std::string javaInterface_;
};

}  // namespace Sdk::Java

#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace Sdk::Java {

// A Java exception thrown by a Java method, as it reaches the native caller. what() reads
// "<java class>: <message>".
class JavaException : public Engine::Exception {
public:
    JavaException(std::string javaClass, std::string message)
        : Engine::Exception(javaClass + ": " + message),
          javaClass(std::move(javaClass)),
          message(std::move(message)) {}

    std::string javaClass;  // "java.lang.IllegalStateException"
    std::string message;
};

}  // namespace Sdk::Java

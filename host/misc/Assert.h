#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"

namespace Modules::Tessel::Assertions {

// A failed check of Assert.
class AssertionException : public Engine::Exception {
public:
    explicit AssertionException(const std::string& message) : Engine::Exception(message) {}
};

// Checks that pass silently or throw an AssertionException with the given message, or with the default
// one when none is given.
class Assert {
public:
    static void IsTrue(bool condition, const std::optional<std::string>& message = std::nullopt);
    // `text` is how the object shows in the message when it is present.
    static void IsNull(const void* obj, const std::optional<std::string>& message = std::nullopt,
                       const std::string& text = {});
    static void IsNotNull(const void* obj, const std::optional<std::string>& message = std::nullopt);
    static void AreEquals(int32_t actual, int32_t expected, const std::optional<std::string>& message = std::nullopt);
    [[noreturn]] static void Throw(const std::optional<std::string>& message = std::nullopt);
};

}  // namespace Modules::Tessel::Assertions

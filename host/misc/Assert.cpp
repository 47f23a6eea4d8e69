/*
 * Throws an AssertionException when a condition does not hold and returns silently when it does.
 * Each check builds its own default text and hands it, with the caller's optional message, to one
 * shared helper that picks between the two.
 */
#include "host/misc/Assert.h"

namespace Modules::Tessel::Assertions {

namespace {

[[noreturn]] void Fail(const std::optional<std::string>& message, const std::string& fallback) {
    // Only the presence of the message is tested, so an empty but present message still replaces
    // the fallback.
    throw AssertionException(message ? *message : fallback);
}

}  // namespace

void Assert::IsTrue(bool condition, const std::optional<std::string>& message) {
    if (!condition) {
        Fail(message, "Assertion exception.\nExpected: 'true'\nBut was: 'false'");
    }
}

void Assert::IsNull(const void* obj, const std::optional<std::string>& message, const std::string& text) {
    if (obj != nullptr) {
        Fail(message, "Assertion exception.\nExpected: 'null'\nBut was: '" + text + "'");
    }
}

void Assert::IsNotNull(const void* obj, const std::optional<std::string>& message) {
    if (obj == nullptr) {
        Fail(message, "Assertion exception.\nExpected: 'not null'\nBut was: 'null'");
    }
}

void Assert::AreEquals(int32_t actual, int32_t expected, const std::optional<std::string>& message) {
    if (actual != expected) {
        // For actual 3 and expected 5 the text reads Expected: '5', But was: '3'.
        Fail(message, "Assertion exception.\nExpected: '" + std::to_string(expected) + "'\nBut was: '" +
                          std::to_string(actual) + "'");
    }
}

void Assert::Throw(const std::optional<std::string>& message) {
    Fail(message, "Assertion exception was thrown explicitly.");
}

}  // namespace Modules::Tessel::Assertions

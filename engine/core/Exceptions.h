#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Base of every error the platform layer and the game throw. what() is the message a rule gives.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : Exception(message) {}
};

class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(
        const std::string& message = "The method or operation is not implemented.")
        : Exception(message) {}
};

class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(const std::string& message) : Exception(message) {}
};

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName,
                                     const std::string& message = "Cannot access a disposed object.")
        : InvalidOperationException(message), objectName(std::move(objectName)) {}
    std::string objectName;
};

class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message) : Exception(message) {}
};

class FormatException : public Exception {
public:
    explicit FormatException(const std::string& message) : Exception(message) {}
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& message) : Exception(message) {}
};

class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(
        const std::string& message = "Index was outside the bounds of the array.")
        : Exception(message) {}
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), paramName(std::move(paramName)) {}
    std::string paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName,
                                   const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

// Several errors reported together, in the order they were collected (a walk over handlers or sources
// that goes on after a failure).
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions,
                                const std::string& message = "One or more errors occurred.")
        : Exception(message), innerExceptions(std::move(innerExceptions)) {}
    std::vector<std::exception_ptr> innerExceptions;
};

// Work that stopped because its cancellation token was signalled.
class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : Exception(message) {}
};

// A task that was cancelled before it completed (a cancelled delay).
class TaskCanceledException : public OperationCanceledException {
public:
    explicit TaskCanceledException(const std::string& message = "A task was canceled.")
        : OperationCanceledException(message) {}
};

// The message of a caught exception for a log line or an error text: what() of a standard exception,
// "unknown exception" for anything else thrown.
inline std::string ExceptionMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Engine

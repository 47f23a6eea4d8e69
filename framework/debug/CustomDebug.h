#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Modules::General {

// The framework's log facade. This build defines no debug target, so every call is dropped; a test may
// attach a sink to see what would have been written. Message texts are only built while a sink is
// attached.
class CustomDebug {
public:
    // The build symbol that would switch logging on.
    static constexpr std::string_view DEFINE_DEBUG = "DEBUG_TARGET";

    // One would-be log line: its level (Info for plain messages), the text and the object it concerns.
    using Sink =
        std::function<void(Engine::LogLevel, std::string_view message, const Engine::Object* context)>;

    CustomDebug() = delete;

    static constexpr bool Enable() { return false; }

    // `message` may be any text, number, bool, exception, object (by its name, also through a pointer or
    // Ref), type with ToString(), or nothing (nullptr, an empty optional, pointer or Ref), which reads
    // "Null".
    template <class M>
    static void Log(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Info, message, context);
    }
    template <class M>
    static void LogWarning(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Warning, message, context);
    }
    template <class M>
    static void LogError(const M& message, const Engine::Object* context = nullptr) {
        Write(Engine::LogLevel::Error, message, context);
    }

    // "{0}"-style formats; a format that does not compose is handed over as it is, so logging never
    // throws.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogLevel::Info, format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogLevel::Warning, format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogLevel::Error, format, args...);
    }

    // Attaches the sink for tests (none detaches it) and returns the previous one.
    static Sink SetSink(Sink sink);

private:
    static bool HasSink();
    static void Emit(Engine::LogLevel level, std::string_view message, const Engine::Object* context);

    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return "Null";
        } else if constexpr (IsOptional<M>::value) {
            return message ? Text(*message) : "Null";
        } else if constexpr (std::is_convertible_v<const M&, const char*>) {
            const char* text = message;
            return text != nullptr ? text : "Null";
        } else if constexpr (std::is_pointer_v<M>) {
            return message != nullptr ? Text(*message) : "Null";
        } else if constexpr (requires { message.get(); }) {
            return message ? Text(*message) : "Null";
        } else if constexpr (requires { message.Get(); }) {
            return message ? Text(*message.Get()) : "Null";
        } else if constexpr (std::is_base_of_v<std::exception, M>) {
            return message.what();
        } else if constexpr (std::is_base_of_v<Engine::Object, M>) {
            return message.name();
        } else {
            return Engine::Format::Compose("{0}", message);
        }
    }

    template <class M>
    static void Write(Engine::LogLevel level, const M& message, const Engine::Object* context) {
        if (HasSink()) {
            Emit(level, Text(message), context);
        }
    }

    template <class... Args>
    static void WriteFormat(Engine::LogLevel level, std::string_view format, const Args&... args) {
        if (!HasSink()) {
            return;
        }
        std::string text;
        try {
            text = Engine::Format::Compose(format, args...);
        } catch (const Engine::FormatException&) {
            text = format;
        }
        Emit(level, text, nullptr);
    }
};

// What CustomDebug writes while it lives, read back as Engine::LogCapture reads the engine's log (tests).
// It attaches its own sink and puts the previous one back when it goes.
class CustomDebugCapture : public Engine::LogCapture {
public:
    CustomDebugCapture();
    ~CustomDebugCapture() override;

private:
    CustomDebug::Sink previousSink;
};

}  // namespace Modules::General

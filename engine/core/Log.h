#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

std::string_view ToString(LogLevel level);

// The kind of a message as the log-message event reports it; an exception that the engine caught and
// logged (a behaviour's hook, a routine) is an Exception.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The platform's levelled log. Every line goes to one sink (stderr unless replaced); lines above
// the current level are dropped. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Error(std::string_view message);
    static void Warning(std::string_view message);
    static void Info(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // An exception the engine caught: an error line with the message, reported to the log-message event
    // as an Exception with the place it came from as its stack trace.
    static void Exception(std::string_view message, std::string_view stackTrace);

    // Raised for every message, whatever the level filter, on the thread that logged it: the text, the
    // stack trace (empty when there is none) and the kind. A message logged by a handler is not
    // reported again.
    using MessageEvent = Event<const std::string&, const std::string&, LogType>;
    static MessageEvent& MessageReceived();

    // Lines more verbose than this are dropped (default Info: everything).
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

// Captures every log line while it lives (tests check expected errors instead of printing them).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    virtual ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // True when some line of that level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    // True when some line of that level is exactly the text.
    bool Has(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

protected:
    // For a capture of another log facade: the lines handed to Record are captured, from any thread. The
    // derived capture attaches itself to its facade and detaches itself again.
    struct ForOtherFacade {};
    explicit LogCapture(ForOtherFacade);
    [[nodiscard]] Log::Sink Recorder() const;

private:
    struct State;
    std::shared_ptr<State> state;
    Log::Sink previous;
    bool ownsEngineSink = true;
};

}  // namespace Engine

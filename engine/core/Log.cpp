/*
 * Sends each message first to the log-message event and then, if the level lets it through, to the
 * current sink or stderr. The level is an atomic read without a lock, while one mutex guards the
 * sink and is held as a line is written. LogCapture installs a sink of its own that stores lines
 * in a shared state with a separate mutex, and puts the previous sink back when destroyed.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::atomic<LogLevel> currentLevel{LogLevel::Info};

LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return LogType::Error;
        case LogLevel::Warning:
            return LogType::Warning;
        case LogLevel::Info:
            return LogType::Log;
    }
    return LogType::Log;
}

// Reports a message to the log-message event, unless it was logged by one of its own handlers.
void Report(std::string_view message, std::string_view stackTrace, LogType type) {
    // One flag per thread: a handler's own message skips the event but still reaches the sink,
    // while other threads go on reporting.
    thread_local bool reporting = false;
    Log::MessageEvent& event = Log::MessageReceived();
    if (reporting || event.Count() == 0) {
        return;
    }
    // Clears the flag on scope exit, so an exception leaving Invoke cannot silence the event on
    // this thread for good.
    struct Reporting {
        Reporting() { reporting = true; }
        ~Reporting() { reporting = false; }
    } scope;
    event.Invoke(std::string(message), std::string(stackTrace), type);
}

void WriteLine(LogLevel level, std::string_view message);

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
    }
    return "info";
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // Reported before the level check in WriteLine, so handlers also see messages that the sink
    // never gets.
    Report(message, {}, TypeOf(level));
    WriteLine(level, message);
}

void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Report(message, stackTrace, LogType::Exception);
    // The stack trace goes to the event alone; the written line holds just the message.
    WriteLine(LogLevel::Error, message);
}

Log::MessageEvent& Log::MessageReceived() {
    static MessageEvent event;
    return event;
}

namespace {

void WriteLine(LogLevel level, std::string_view message) {
    // A larger number is more verbose: at Warning (1), errors (0) and warnings pass and Info (2)
    // is dropped.
    if (static_cast<int>(level) > static_cast<int>(currentLevel.load())) {
        return;
    }
    // Held while the sink runs, so lines from several threads do not mix. The mutex is not
    // recursive, so a sink must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The views need not end in a null character, so each is printed with an explicit length.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::SetLevel(LogLevel level) {
    currentLevel = level;
}
LogLevel Log::Level() {
    return currentLevel.load();
}

Log::Sink Log::SetSink(Sink sink) {
    // Waits for a line being written, so once this returns the log no longer calls the previous
    // sink.
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state(std::make_shared<State>()) {
    // The new sink replaces the old one, so captured lines are not passed on. They arrive after
    // the level filter: at Warning, no Info line is captured.
    previous = Log::SetSink(Recorder());
}

LogCapture::LogCapture(ForOtherFacade) : state(std::make_shared<State>()), ownsEngineSink(false) {}

LogCapture::~LogCapture() {
    if (ownsEngineSink) {
        // Restores whatever was there at construction, so nested captures must end in reverse
        // order of creation.
        Log::SetSink(std::move(previous));
    }
}

Log::Sink LogCapture::Recorder() const {
    // The sink shares ownership of the state and does not refer to the capture, so a copy that
    // outlives the capture still has somewhere to write.
    return [s = state](LogLevel level, std::string_view message) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, std::string(message)});
    };
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state->mutex);
    for (const auto& line : state->lines) {
        if (line.level == level && line.message == text) {
            return true;
        }
    }
    return false;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(state->mutex);
    return state->lines;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(state->mutex);
    for (const auto& line : state->lines) {
        // An empty text is found in every message, so it matches as soon as one line has this
        // level.
        if (line.level == level && line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(state->mutex);
    for (const auto& line : state->lines) {
        if (line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state->mutex);
    size_t n = 0;
    for (const auto& line : state->lines) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->lines.clear();
}

}  // namespace Engine

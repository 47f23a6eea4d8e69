#include "framework/debug/CustomDebug.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Modules::General {
namespace {

// Calls come from any thread; the flag keeps the common case (no sink) to one atomic load.
std::atomic<bool> sinkAttached{false};
std::mutex sinkMutex;
CustomDebug::Sink currentSink;

}  // namespace

CustomDebug::Sink CustomDebug::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    Sink previous = std::exchange(currentSink, std::move(sink));
    sinkAttached.store(static_cast<bool>(currentSink), std::memory_order_release);
    return previous;
}

bool CustomDebug::HasSink() {
    return sinkAttached.load(std::memory_order_acquire);
}

void CustomDebug::Emit(Engine::LogLevel level, std::string_view message, const Engine::Object* context) {
    Sink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    // Called outside the lock so that a sink may itself log or swap the sink.
    if (sink) {
        sink(level, message, context);
    }
}

CustomDebugCapture::CustomDebugCapture() : Engine::LogCapture(ForOtherFacade{}) {
    previousSink =
        CustomDebug::SetSink([record = Recorder()](Engine::LogLevel level, std::string_view message,
                                                   const Engine::Object*) { record(level, message); });
}

CustomDebugCapture::~CustomDebugCapture() {
    CustomDebug::SetSink(std::move(previousSink));
}

}  // namespace Modules::General

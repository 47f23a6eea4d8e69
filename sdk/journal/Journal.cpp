#include "sdk/journal/Journal.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/runtime/Time.h"

namespace Sdk {
namespace {

struct State {
    std::mutex mutex;
    std::vector<JournalRecord> records;
    std::ofstream file;
    std::filesystem::path filePath;
    // The engine's clock is main-thread only; other threads read the frame and time it last showed from
    // here.
    std::atomic<int32_t> mainFrame{0};
    std::atomic<double> mainTime{0.0};
    bool defer = false;
    // Records of other threads waiting for the next Tick, while deferred.
    std::vector<JournalRecord> pending;
};

State& TheState() {
    static State state;
    return state;
}

// Made during static initialisation, so the journal outlives the SDK threads that the stand-ins' own
// function-local state joins at exit, and that may still journal until then.
[[maybe_unused]] const bool journalMadeFirst = (TheState(), true);

// Game time to the microsecond, so that a line shows 1.016667 rather than every digit of a double.
double Microseconds(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// The frame and game time of a record taken now; on the main thread they are also kept for the others.
std::pair<int32_t, double> CurrentFrame(State& state) {
    if (Engine::MainThread::IsCurrent()) {
        const int32_t frame = Engine::Time::frameCount();
        const double time = Microseconds(Engine::Time::unscaledTimeAsDouble());
        state.mainFrame.store(frame, std::memory_order_relaxed);
        state.mainTime.store(time, std::memory_order_relaxed);
        return {frame, time};
    }
    return {state.mainFrame.load(std::memory_order_relaxed), state.mainTime.load(std::memory_order_relaxed)};
}

// Text that is not valid UTF-8 is written with replacement characters rather than failing the line.
std::string Line(const JournalRecord& record) {
    return Journal::ToJson(record).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

// Keeps the record and writes its line; false when the file failed, which is then closed. Called with the
// lock held.
bool Keep(State& state, JournalRecord record) {
    bool written = true;
    if (state.file.is_open()) {
        state.file << Line(record) << '\n';
        state.file.flush();
        if (!state.file) {
            state.file.close();
            written = false;
        }
    }
    state.records.push_back(std::move(record));
    return written;
}

// Takes the deferred records in, at the given frame and time. Called with the lock held.
bool TakePending(State& state, int32_t frame, double time) {
    bool written = true;
    std::vector<JournalRecord> pending = std::move(state.pending);
    state.pending.clear();
    for (JournalRecord& record : pending) {
        record.frame = frame;
        record.time = time;
        written = Keep(state, std::move(record)) && written;
    }
    return written;
}

// Logged outside the lock, so that a log handler may journal.
void ReportFailure(State& state, bool failed) {
    if (failed) {
        std::string path;
        {
            std::lock_guard lock(state.mutex);
            path = state.filePath.string();
        }
        Engine::Log::Error("Journal: writing to " + path + " failed; the journal file is closed.");
    }
}

}  // namespace

void Journal::Append(std::string_view sdk, std::string_view call, Engine::Json args) {
    if (!args.is_object()) {
        throw Engine::ArgumentException("The arguments of a journal record must be a JSON object.", "args");
    }
    State& state = TheState();
    const auto [frame, time] = CurrentFrame(state);
    JournalRecord record{frame, std::string(sdk), std::string(call), std::move(args), time};
    const bool mainThread = Engine::MainThread::IsCurrent();
    bool failed = false;
    {
        std::lock_guard lock(state.mutex);
        if (state.defer && !mainThread) {
            state.pending.push_back(std::move(record));
            return;
        }
        failed = !Keep(state, std::move(record));
    }
    ReportFailure(state, failed);
}

void Journal::Tick() {
    State& state = TheState();
    const auto [frame, time] = CurrentFrame(state);
    bool failed = false;
    {
        std::lock_guard lock(state.mutex);
        failed = !TakePending(state, frame, time);
    }
    ReportFailure(state, failed);
}

void Journal::DeferOtherThreads(bool defer) {
    State& state = TheState();
    const auto [frame, time] = CurrentFrame(state);
    bool failed = false;
    {
        std::lock_guard lock(state.mutex);
        state.defer = defer;
        if (!defer) {
            failed = !TakePending(state, frame, time);
        }
    }
    ReportFailure(state, failed);
}

std::vector<JournalRecord> Journal::Records() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.records;
}

std::vector<JournalRecord> Journal::RecordsFrom(size_t first) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (first >= state.records.size()) {
        return {};
    }
    return {state.records.begin() + static_cast<std::ptrdiff_t>(first), state.records.end()};
}

std::vector<JournalRecord> Journal::Records(std::string_view sdk) {
    std::vector<JournalRecord> records;
    for (JournalRecord& record : Records()) {
        if (record.sdk == sdk) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::vector<JournalRecord> Journal::CallsOf(std::string_view sdk, std::string_view call) {
    std::vector<JournalRecord> records;
    for (JournalRecord& record : Records()) {
        if (record.sdk == sdk && record.call == call) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

void Journal::Forget(std::string_view sdk) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.records, [sdk](const JournalRecord& record) { return record.sdk == sdk; });
    std::erase_if(state.pending, [sdk](const JournalRecord& record) { return record.sdk == sdk; });
}

void Journal::Clear() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.records.clear();
    state.pending.clear();
}

bool Journal::OpenFile(const std::filesystem::path& path, FileMode mode) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    state.file.open(path, std::ios::out | std::ios::binary |
                              (mode == FileMode::Append ? std::ios::app : std::ios::trunc));
    if (!state.file.is_open()) {
        Engine::Log::Error("Journal: cannot open " + path.string() + " for writing.");
        return false;
    }
    state.filePath = path;
    return true;
}

void Journal::CloseFile() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

Engine::Json Journal::ToJson(const JournalRecord& record) {
    Engine::Json line = Engine::Json::object();
    line["frame"] = record.frame;
    line["time"] = record.time;
    line["sdk"] = record.sdk;
    line["call"] = record.call;
    line["args"] = record.args;
    return line;
}

std::string Journal::Redacted(std::string_view secret) {
    return secret.empty() ? "(empty)" : "(hidden, " + std::to_string(secret.size()) + " characters)";
}

}  // namespace Sdk

#include "sdk/journal/Journal.h"

#include <atomic>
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
    // The engine's clock is main-thread only; other threads read the frame it last showed from here.
    std::atomic<int32_t> mainFrame{0};
};

State& TheState() {
    static State state;
    return state;
}

// Made during static initialisation, so the journal outlives the SDK threads that the stand-ins' own
// function-local state joins at exit, and that may still journal until then.
[[maybe_unused]] const bool journalMadeFirst = (TheState(), true);

int32_t CurrentFrame(State& state) {
    if (Engine::MainThread::IsCurrent()) {
        const int32_t frame = Engine::Time::frameCount();
        state.mainFrame.store(frame, std::memory_order_relaxed);
        return frame;
    }
    return state.mainFrame.load(std::memory_order_relaxed);
}

// Text that is not valid UTF-8 is written with replacement characters rather than failing the line.
std::string Line(const JournalRecord& record) {
    return Journal::ToJson(record).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace

void Journal::Append(std::string_view sdk, std::string_view call, Engine::Json args) {
    if (!args.is_object()) {
        throw Engine::ArgumentException("The arguments of a journal record must be a JSON object.", "args");
    }
    State& state = TheState();
    JournalRecord record{CurrentFrame(state), std::string(sdk), std::string(call), std::move(args)};
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) {
        state.file << Line(record) << '\n';
        state.file.flush();
        if (!state.file) {
            Engine::Log::Error("Journal: writing to " + state.filePath.string() +
                               " failed; the journal file is closed.");
            state.file.close();
        }
    }
    state.records.push_back(std::move(record));
}

void Journal::Tick() {
    (void)CurrentFrame(TheState());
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
}

void Journal::Clear() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.records.clear();
}

bool Journal::OpenFile(const std::filesystem::path& path) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    state.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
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
    line["sdk"] = record.sdk;
    line["call"] = record.call;
    line["args"] = record.args;
    return line;
}

std::string Journal::Redacted(std::string_view secret) {
    return secret.empty() ? "(empty)" : "(hidden, " + std::to_string(secret.size()) + " characters)";
}

}  // namespace Sdk

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace Sdk {

// One thing an SDK stand-in was asked, or one callback it delivered.
struct JournalRecord {
    int32_t frame = 0;                           // the frame count of the engine's clock when it happened
    std::string sdk;                             // which stand-in: "mediation", "attribution", "java", ...
    std::string call;                            // the SDK call, or "On..." for a callback
    Engine::Json args = Engine::Json::object();  // the call's arguments by name
    double time = 0.0;                           // the engine's unscaled game time in seconds, to the µs

    bool operator==(const JournalRecord&) const = default;
};

// The shared journal of every SDK stand-in: records kept in memory for tests and, in the desktop runner,
// written as JSON lines to a file. Safe to use from any thread.
class Journal {
public:
    // Records taken on the main thread carry the current frame and game time; those from other threads
    // carry what the main thread last reported (by an append or by Tick), or, while deferred, what Tick
    // shows when it takes them. `args` must be a JSON object.
    static void Append(std::string_view sdk, std::string_view call,
                       Engine::Json args = Engine::Json::object());
    // The host calls this once a frame on the main thread, so that records appended from other threads
    // carry the frame they happened in; deferred records are taken into the journal here, in the order
    // they were appended.
    static void Tick();
    // While on, records appended on other threads wait for the next Tick instead of going into the
    // journal at once, so that they land at a fixed place among the main thread's records (a host that
    // waits for the other threads before it ticks gets the same journal from the same run). Off by
    // default and after Sdk::ResetState; turning it off takes in what waits.
    static void DeferOtherThreads(bool defer);

    [[nodiscard]] static std::vector<JournalRecord> Records();
    [[nodiscard]] static std::vector<JournalRecord> Records(std::string_view sdk);
    // The records from position `first` of the whole journal on (none when it holds fewer), so a
    // reader that polls keeps its place without copying what it has seen. Forget and Clear renumber.
    [[nodiscard]] static std::vector<JournalRecord> RecordsFrom(size_t first);
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view sdk, std::string_view call);
    // Drops the records of one stand-in (its Reset does this), or of all.
    static void Forget(std::string_view sdk);
    static void Clear();

    // From now on every record is also written to `path` (truncated first, or appended to), one JSON
    // object a line, flushed after each line. False, with an error logged, when the file cannot be opened;
    // an earlier file is closed either way.
    enum class FileMode { Truncate, Append };
    static bool OpenFile(const std::filesystem::path& path, FileMode mode = FileMode::Truncate);
    static void CloseFile();

    // {"frame", "time", "sdk", "call", "args"} in that order: the form of one line of the file.
    [[nodiscard]] static Engine::Json ToJson(const JournalRecord& record);
    // How a key or other secret appears in a record: only whether it was given, and its length.
    [[nodiscard]] static std::string Redacted(std::string_view secret);
};

}  // namespace Sdk

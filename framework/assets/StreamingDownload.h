#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Task.h"

namespace Modules::General {

// A download of a streaming-asset file by its address, as the platform's web request gives one: a plain
// "file://" address, or the "jar:file://…!/assets/…" form of a file packed inside the app. The transfer
// runs on a worker; the main thread polls it frame by frame or blocks on it. Only files inside the
// streaming-assets folder are ever read: any other address fails at once with a logged error. A download
// that has not finished when its time-out runs out fails with a time-out error, and its late result is
// dropped. Main thread only.
class StreamingDownload final : public Engine::IDisposable {
public:
    // How long a download may take; the address space is local, so a slow one means a stuck device.
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

    // Fetches the bytes at an address; the default one reads the streaming-asset file the address names.
    using Transport = std::function<Engine::Task<std::vector<uint8_t>>(const std::string& url)>;

    // Starts the download now, with the current time-out.
    static std::shared_ptr<StreamingDownload> Start(std::string url);

    // The time-out of the downloads started from now on.
    static std::chrono::milliseconds timeout();
    static void SetTimeout(std::chrono::milliseconds value);
    // Replaces the transport (none restores the default) and returns the previous one: tests and
    // device stand-ins answer later, fail or never answer.
    static Transport SetTransport(Transport transport);

    explicit StreamingDownload(std::string url);

    const std::string& url() const { return url_; }
    // True once it succeeded, failed, timed out or was disposed.
    bool isDone() const;
    // Why it failed ("" while it runs and after a success).
    std::string error() const;
    // The downloaded bytes and their text; empty unless it succeeded.
    const std::vector<uint8_t>& bytes() const;
    std::string text() const;

    // Blocks the calling thread until the download is done (or its time-out has run out).
    void WaitUntilDone() const;

    // Drops the data; a transfer still running is left to finish unseen.
    void Dispose() override;
    bool isDisposed() const { return disposed_; }

private:
    // Settles the outcome once the transfer completed or the time-out has run out.
    void Settle() const;

    std::string url_;
    Engine::Task<std::vector<uint8_t>> transfer_;
    std::chrono::steady_clock::time_point deadline_;
    mutable bool settled_ = false;
    mutable std::string error_;
    mutable std::vector<uint8_t> bytes_;
    bool disposed_ = false;
};

}  // namespace Modules::General

/*
 * Reads a streaming-asset file on a worker and offers the outcome to polling or blocking callers.
 * The constructor fixes the deadline and starts the transfer, by the set transport or by
 * ReadStreamingFile, which first turns the address into a checked relative path. Nothing is pushed
 * to the caller: isDone, error, bytes and text go through Settle, which moves the result or the
 * time-out into the object once and then leaves it. Time-out and transport are shared static
 * settings, read when a download is constructed.
 */
#include "framework/assets/StreamingDownload.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/StreamingAssets.h"
#include "framework/assets/PathUtils.h"

namespace Modules::General {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Where the files packed inside the app begin, behind the archive's "!/".
constexpr std::string_view kArchiveAssetsFolder = "assets/";

struct DownloadSettings {
    std::chrono::milliseconds timeout = StreamingDownload::kDefaultTimeout;
    StreamingDownload::Transport transport;
};

DownloadSettings& Settings() {
    static DownloadSettings settings;
    return settings;
}

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// The path of an address inside the streaming-assets folder, relative to it, or nullopt when the address
// names anything else.
std::optional<std::string> StreamingRelativePath(std::string_view url) {
    ConsumePrefix(url, PathUtils::WWW_JAR_PREFIX);
    if (!ConsumePrefix(url, PathUtils::WWW_FILE_PREFIX)) {
        return std::nullopt;
    }
    const size_t archiveEnd = url.find("!/");
    if (archiveEnd != std::string_view::npos) {
        std::string_view inner = url.substr(archiveEnd + 2);
        if (!ConsumePrefix(inner, kArchiveAssetsFolder)) {
            return std::nullopt;
        }
        return Engine::AssetPath::Normalise(inner);
    }
    if (!url.starts_with('/')) {
        return std::nullopt;
    }
    std::error_code error;
    // Both sides are made canonical so that links and ".." are resolved before the comparison; the
    // weak form also accepts a file that does not exist, which the worker then reports.
    const fs::path root = fs::weakly_canonical(Engine::StreamingAssets::path(), error);
    if (error) {
        return std::nullopt;
    }
    const fs::path target = fs::weakly_canonical(fs::path(url), error);
    if (error) {
        return std::nullopt;
    }
    const fs::path relative = target.lexically_relative(root);
    // Comparing the first component, not the first characters, refuses "../x" but keeps a file
    // whose name merely starts with two dots.
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return Engine::AssetPath::Normalise(relative.generic_string());
}

Engine::Task<Bytes> ReadStreamingFile(const std::string& url) {
    std::optional<fs::path> file;
    if (std::optional<std::string> relative = StreamingRelativePath(url)) {
        file = Engine::AssetPath::Resolve(Engine::StreamingAssets::path(), *relative);
    }
    if (!file) {
        const std::string message =
            "Refused the address '" + url + "': it is not inside the streaming-assets folder";
        Engine::Log::Error("StreamingDownload: " + message);
        // A refused address becomes a failed task and not a throw, so the caller meets it through
        // error() like a failed read.
        return Engine::Task<Bytes>::FromException(
            std::make_exception_ptr(Engine::ArgumentException(message, "url")));
    }
    // The job owns copies of the path and the address and touches no download object, so it can
    // outlive the one that started it.
    return Engine::Workers::Run([file = *file, url] {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) {
            throw Engine::Exception("File not found: " + url);
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw Engine::Exception("Cannot read the file: " + url);
        }
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
}

}  // namespace

std::shared_ptr<StreamingDownload> StreamingDownload::Start(std::string url) {
    return std::make_shared<StreamingDownload>(std::move(url));
}

std::chrono::milliseconds StreamingDownload::timeout() {
    return Settings().timeout;
}

void StreamingDownload::SetTimeout(std::chrono::milliseconds value) {
    Settings().timeout = value;
}

StreamingDownload::Transport StreamingDownload::SetTransport(Transport transport) {
    return std::exchange(Settings().transport, std::move(transport));
}

StreamingDownload::StreamingDownload(std::string url)
    : url_(std::move(url)), deadline_(std::chrono::steady_clock::now() + Settings().timeout) {
    // url_ and the deadline are set before this runs, so time the transport spends starting the
    // transfer counts against the time-out.
    transfer_ = Settings().transport ? Settings().transport(url_) : ReadStreamingFile(url_);
}

void StreamingDownload::Settle() const {
    if (settled_) {
        return;
    }
    // Completion is tested before the deadline: a transfer that has ended is accepted even when
    // the first poll comes after the time-out. Once settled_ is set, later results are not looked
    // at.
    if (transfer_.IsCompleted()) {
        if (std::exception_ptr failure = transfer_.Exception()) {
            error_ = Engine::ExceptionMessage(failure);
        } else {
            bytes_ = transfer_.Result();
        }
        settled_ = true;
    } else if (std::chrono::steady_clock::now() >= deadline_) {
        error_ = "The download timed out: " + url_;
        Engine::Log::Warning("StreamingDownload: " + error_ + "; it goes on as failed");
        settled_ = true;
    }
}

bool StreamingDownload::isDone() const {
    Settle();
    return settled_;
}

std::string StreamingDownload::error() const {
    Settle();
    return error_;
}

const std::vector<uint8_t>& StreamingDownload::bytes() const {
    Settle();
    return bytes_;
}

std::string StreamingDownload::text() const {
    const std::vector<uint8_t>& data = bytes();
    return std::string(data.begin(), data.end());
}

void StreamingDownload::WaitUntilDone() const {
    if (settled_) {
        return;
    }
    // Rounding up keeps a rest of 0.4 ms from becoming a wait of 0.
    const auto remaining =
        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (remaining.count() > 0) {
        (void)transfer_.Wait(remaining);
    }
    while (!isDone()) {
        // The deadline was reached on the steady clock's coarser tick; a millisecond more settles it.
        (void)transfer_.Wait(std::chrono::milliseconds(1));
    }
}

void StreamingDownload::Dispose() {
    disposed_ = true;
    // Marking it settled keeps Settle and WaitUntilDone away from the emptied transfer_.
    // References handed out by bytes() now see an empty vector; error_ keeps its text.
    settled_ = true;
    bytes_ = {};
    transfer_ = {};
}

}  // namespace Modules::General

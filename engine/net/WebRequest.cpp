/*
 * Runs HTTP transfers on one background thread and hands their results to the requests that
 * started them. SendWebRequest copies the request's settings into a shared WebTransfer, configures
 * a curl handle and queues the transfer; the network thread drives it, and the curl callbacks fill
 * in headers and body. Finish then publishes the outcome by setting the done flag, and the
 * accessors on WebRequest read results only once that flag is set. An abort travels the other way,
 * as a flag that the network thread and the progress callback look at.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Exceptions.h"
#include "engine/net/ResponseHeaderParser.h"

namespace Engine {

namespace Detail {

// The state of one transfer, shared by the request and the network thread. Everything the thread
// writes is written before `done` is set and read only after it.
struct WebTransfer {
    // Owned by this struct, and null when the setup failed before a handle was created.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string url;
    std::string method;
    // Must stay unchanged while the transfer runs, because curl is given a pointer into it and not
    // a copy.
    std::string uploadBody;
    std::optional<std::filesystem::path> downloadFile;
    // While this is open, received bytes go to the file; when it is null they are appended to
    // body.
    std::FILE* file = nullptr;
    bool fileFailed = false;

    // Results.
    std::string body;
    ResponseHeaderParser headers;
    int64_t responseCode = -1;
    bool networkError = false;
    std::string error;

    // Set by the requesting thread and polled by the network thread, so it is atomic and needs no
    // lock.
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;

    // Runs when the last shared_ptr goes. The network thread holds one for as long as the handle
    // is in its multi handle, so the handle is not freed under a running transfer. Finish has
    // normally closed the file and nulled the pointer already.
    ~WebTransfer() {
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }

    // Ends a transfer, either on the network thread or, when the setup fails, on the calling
    // thread. The file is closed before done is set, so a caller that sees isDone can open it with
    // its contents flushed. Closing can itself fail while flushing buffered data, and that turns a
    // success into a failure; an earlier error keeps its own message.
    void Finish(bool failed, std::string message) {
        if (file != nullptr) {
            if (std::fclose(file) != 0 && !failed) {
                failed = true;
                message = "Could not write the downloaded file";
            }
            file = nullptr;
        }
        networkError = failed;
        error = std::move(message);
        // A failed transfer reports -1 even if a status had arrived, for example when a 200
        // response times out in the middle of its body.
        responseCode = failed ? -1 : headers.Status();
        {
            // The flag is set under the mutex so that a waiter in Release cannot miss the
            // notification between testing done and going to sleep.
            std::lock_guard lock(mutex);
            done.store(true, std::memory_order_release);
        }
        finished.notify_all();
    }
};

namespace {

// Curl calls this with one header line at a time, not NUL-terminated, hence the explicit length.
// Returning a different byte count would make curl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    static_cast<WebTransfer*>(user)->headers.Line(std::string_view(data, size * count));
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    if (transfer.file != nullptr) {
        if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
            transfer.fileFailed = true;
            return 0;  // stops the transfer with a write error
        }
        return bytes;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero result makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Complete
// reports as an abort.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Lets an abort stop a transfer that is waiting on a silent server.
    return static_cast<WebTransfer*>(user)->abortRequested.load(std::memory_order_acquire) ? 1 : 0;
}

// The network thread: one curl multi handle that runs every transfer.
class NetworkThread {
public:
    // The thread starts on first use and lives until static objects are destroyed at program exit.
    static NetworkThread& Instance() {
        static NetworkThread thread;
        return thread;
    }

    // Callable from other threads: the queue is guarded by the mutex, and the wake-up cuts short a
    // poll so that the new transfer need not wait for the time-out.
    void Add(std::shared_ptr<WebTransfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void Wake() { curl_multi_wakeup(multi); }

private:
    // The multi handle must exist before the worker starts, since Run uses it at once.
    NetworkThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        worker = std::thread([this] { Run(); });
    }

    // The worker is joined before the multi handle is cleaned up, because Run still removes its
    // remaining handles from it on the way out.
    ~NetworkThread() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        worker.join();
        curl_multi_cleanup(multi);
    }

    // Each pass takes in new transfers, ends aborted ones, lets curl do the work that is ready,
    // collects finished transfers and then sleeps until there is something to do. The running map
    // belongs to this thread alone, so it needs no lock.
    void Run() {
        std::unordered_map<CURL*, std::shared_ptr<WebTransfer>> running;
        while (true) {
            std::deque<std::shared_ptr<WebTransfer>> added;
            bool stop = false;
            {
                std::lock_guard lock(mutex);
                // Swapping the queue out keeps the lock short; adding handles and finishing
                // transfers happen without it.
                added.swap(incoming);
                stop = stopping;
            }
            for (auto& transfer : added) {
                // Aborted while still queued: the handle was not yet added to curl, so there is
                // nothing to remove.
                if (transfer->abortRequested.load(std::memory_order_acquire)) {
                    transfer->Finish(true, "Request aborted");
                    continue;
                }
                curl_multi_add_handle(multi, transfer->easy);
                // Keyed by the easy handle because curl names a finished transfer by it. The
                // stored shared_ptr also keeps valid the raw pointer that the callbacks received.
                running.emplace(transfer->easy, std::move(transfer));
            }
            for (auto it = running.begin(); it != running.end();) {
                // On shutdown this also ends the transfers added just above, so no thread waiting
                // in Release is left without its notification.
                if (stop || it->second->abortRequested.load(std::memory_order_acquire)) {
                    curl_multi_remove_handle(multi, it->first);
                    it->second->Finish(true, "Request aborted");
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
            if (stop) {
                return;
            }
            int active = 0;
            // Does not block; the header, body and progress callbacks run inside this call, on
            // this thread.
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                const auto found = running.find(message->easy_handle);
                if (found == running.end()) {
                    continue;
                }
                std::shared_ptr<WebTransfer> transfer = found->second;
                running.erase(found);
                curl_multi_remove_handle(multi, transfer->easy);
                Complete(*transfer, message->data.result);
            }
            // Sleeps until a socket is ready, a wake-up arrives or 100 ms have passed.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    }

    // Turns curl's result into the request's outcome. An HTTP error status is not a network error:
    // a complete 404 response finishes as a success with responseCode 404. A result of CURLE_OK
    // without a complete header block still counts as a failure.
    static void Complete(WebTransfer& transfer, CURLcode result) {
        if (result == CURLE_OK) {
            if (!transfer.headers.SawStatus() || !transfer.headers.Complete()) {
                transfer.Finish(true, "The server closed the connection without an answer");
            } else {
                transfer.Finish(false, {});
            }
            return;
        }
        // Tested first because a short write in OnBody reaches here as a curl write error, whose
        // general text would not mention the file.
        if (transfer.fileFailed) {
            transfer.Finish(true, "Could not write the downloaded file");
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            transfer.Finish(true, "Request timeout");
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            transfer.Finish(true, "Request aborted");
        } else {
            transfer.Finish(true, curl_easy_strerror(result));
        }
    }

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::shared_ptr<WebTransfer>> incoming;
    bool stopping = false;
    std::thread worker;
};

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length of 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace
}  // namespace Detail

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() {
    Release();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), std::string(kGet));
}

// The content type goes through SetRequestHeader, so a line break in it throws here, before a
// request is returned.
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_shared<WebRequest>(std::move(url), std::string(kPost));
    request->uploadBody_ = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

// A non-null transfer_ marks the request as sent, even when its setup failed, so settings cannot
// change after that.
void WebRequest::RequireNotStarted() const {
    if (transfer_) {
        throw InvalidOperationException("The web request was already sent.");
    }
}

// A colon in the name is refused because it would end the name early on the wire. Setting
// "content-type" after "Content-Type" leaves one entry, under the new spelling.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    RequireNotStarted();
    if (name.empty() || Detail::HasLineBreakOrNul(name) || name.find(':') != std::string::npos) {
        throw ArgumentException("A header name must be a non-empty token.", "name");
    }
    if (Detail::HasLineBreakOrNul(value)) {
        throw ArgumentException("A header value must not hold a line break.", "value");
    }
    // Header names are case-insensitive: a new spelling replaces the old entry.
    std::optional<std::string> existing;
    for (const auto& [key, held] : requestHeaders_) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            existing = key;
        }
    }
    // The old entry is removed after the loop, through a copied key, so that the map does not
    // change while it is being iterated. With an identical spelling the assignment below just
    // overwrites the value.
    if (existing && *existing != name) {
        requestHeaders_.Remove(*existing);
    }
    requestHeaders_[name] = value;
}

void WebRequest::SetDownloadFile(std::filesystem::path path) {
    RequireNotStarted();
    downloadFile_ = std::move(path);
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    RequireNotStarted();
    timeout_ = timeout;
}

void WebRequest::SendWebRequest() {
    RequireNotStarted();
    auto transfer = std::make_shared<Detail::WebTransfer>();
    // Stored before anything can fail, so a setup error is reported through isDone, isNetworkError
    // and error instead of an exception.
    transfer_ = transfer;
    transfer->url = url_;
    transfer->method = method_;
    transfer->uploadBody = uploadBody_;
    transfer->downloadFile = downloadFile_;
    auto& network = Detail::NetworkThread::Instance();  // initialises libcurl before the first handle

    if (downloadFile_) {
        // Opened on the calling thread, which empties an existing file even if the transfer later
        // fails.
        transfer->file = std::fopen(downloadFile_->c_str(), "wb");
        if (transfer->file == nullptr) {
            transfer->Finish(true, "Could not create the download file");
            return;
        }
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        transfer->Finish(true, "Could not start the transfer");
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    // Redirects have a protocol list of their own, so both options are needed to keep a redirect
    // from leading to another scheme.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Stops libcurl from using signals for time-outs, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Detail::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Detail::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Curl calls the progress callback only with this option at 0; without it an abort would not
    // be noticed from inside a transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Detail::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    if (timeout_.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    }
    if (method_ == kPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->uploadBody.data());
        // With the size given, a body that contains NUL bytes is sent whole instead of being
        // measured as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->uploadBody.size()));
    } else if (method_ != kGet) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, transfer->method.c_str());
    }
    // No "Expect: 100-continue" wait on uploads; a header set by the caller replaces this one.
    transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    for (const auto& [name, value] : requestHeaders_) {
        // Curl drops a header written as "X-Empty:" and sends an empty one only for "X-Empty;",
        // hence the semicolon. The list copies each string, so the local line may go out of scope.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    // The last step: from here the network thread uses the handle, so all options must be set
    // before it.
    network.Add(transfer);
}

// Only asks for the stop and returns at once; isDone turns true later, when the network thread has
// ended the transfer. Before sending or after completion it does nothing.
void WebRequest::Abort() {
    if (transfer_ && !transfer_->done.load(std::memory_order_acquire)) {
        transfer_->abortRequested.store(true, std::memory_order_release);
        Detail::NetworkThread::Instance().Wake();
    }
}

bool WebRequest::isDone() const {
    return transfer_ && transfer_->done.load(std::memory_order_acquire);
}

// Checking isDone first is what makes the plain result fields readable here without a lock.
int64_t WebRequest::responseCode() const {
    return isDone() ? transfer_->responseCode : -1;
}

bool WebRequest::isNetworkError() const {
    return isDone() && transfer_->networkError;
}

std::string WebRequest::error() const {
    return isDone() ? transfer_->error : std::string();
}

// Headers that arrived before a failure are still returned, so after a time-out in the body this
// can hold values while responseCode is -1.
std::optional<OrderedMap<std::string, std::string>> WebRequest::GetResponseHeaders() const {
    if (!isDone() || !transfer_->headers.SawStatus()) {
        return std::nullopt;
    }
    return transfer_->headers.Headers();
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    if (!isDone()) {
        return std::nullopt;
    }
    // Asking for "etag" finds "ETag"; the first matching entry in the map's order wins.
    for (const auto& [key, value] : transfer_->headers.Headers()) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return value;
        }
    }
    return std::nullopt;
}

// After a failure this holds whatever part of the body had arrived.
std::string WebRequest::downloadedText() const {
    return isDone() ? transfer_->body : std::string();
}

// Blocks until the transfer is done. The wait tests the flag before sleeping, so a finished
// transfer, or one that failed during setup, returns immediately.
void WebRequest::Release() {
    if (!transfer_) {
        return;
    }
    Abort();
    std::unique_lock lock(transfer_->mutex);
    transfer_->finished.wait(lock, [this] { return transfer_->done.load(std::memory_order_acquire); });
}

}  // namespace Engine

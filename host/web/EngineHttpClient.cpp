/*
 * Sends GET, POST and file download requests through the engine's web request and wraps the
 * answers. The client completes relative URLs and creates request objects, which copy its headers
 * and hold a shared pointer to it. Their SendAsync methods build the final URL, then hand the web
 * request to SendWebRequestAsync, which applies headers and time-out and polls until it is done.
 * The caller then reads body and headers from that same web request, so it has to outlive the
 * wait. Downloads add a temporary file that is either renamed or removed.
 */
#include "host/web/EngineHttpClient.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Delay.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TaskAwait.h"
#include "engine/core/TimeSpan.h"

namespace Http {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The lengths are compared first because std::equal reads as many characters from b as a has.
    // The casts matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "scheme://host:port" of an absolute http or https address, lower case with the default port filled
// in; none for anything else.
std::optional<std::string> OriginOf(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return std::nullopt;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    const size_t authorityStart = schemeEnd + 3;
    // The authority ends at the first of these characters, so an '@' or ':' in the path or query
    // is not taken for part of the host.
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                        : authorityEnd - authorityStart);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) {
        authority.erase(0, at + 1);
    }
    authority = Lower(authority);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // Colons inside the brackets of an IPv6 address do not start a port: "[::1]" has none, while
    // "[::1]:8080" splits into "[::1]" and "8080".
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    std::string host = hasPort ? authority.substr(0, colon) : authority;
    std::string port = hasPort ? authority.substr(colon + 1) : std::string();
    if (port.empty()) {
        port = scheme == "https" ? "443" : "80";
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return scheme + "://" + host + ":" + port;
}

void RemoveQuietly(const std::filesystem::path& path) {
    // The error_code overload reports a missing file or a failed removal without throwing, so
    // cleanup cannot displace the exception a caller is about to pass on.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

EngineHttpClient::EngineHttpClient(std::string endpoint) : endpoint(std::move(endpoint)) {
    while (!this->endpoint.empty() && this->endpoint.back() == '/') {
        this->endpoint.pop_back();
    }
}

void EngineHttpClient::SetTimeout(std::chrono::milliseconds value) {
    if (value.count() <= 0) {
        throw Engine::ArgumentOutOfRangeException("value", "A send needs a positive time-out.");
    }
    timeout = value;
}

std::pair<std::string, bool> EngineHttpClient::GetCompleteUrl(const std::string& url) const {
    if (!url.empty() && url.front() == '/') {
        return {endpoint + url, true};
    }
    return {url, false};
}

std::shared_ptr<IHttpGetRequest> EngineHttpClient::Get(const std::string& url) {
    // The request stores the concrete client, hence the cast from the base pointer. The URL is
    // completed here, once, so the request itself only ever sees the result.
    return std::make_shared<HttpGetRequest>(std::dynamic_pointer_cast<EngineHttpClient>(shared_from_this()),
                                            GetCompleteUrl(url).first);
}

std::shared_ptr<IHttpPostRequest> EngineHttpClient::Post(const std::string& url, std::string postData) {
    return std::make_shared<HttpPostRequest>(std::dynamic_pointer_cast<EngineHttpClient>(shared_from_this()),
                                             GetCompleteUrl(url).first, std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> EngineHttpClient::DownloadFile(const std::string& url,
                                                                         std::string outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(
        std::dynamic_pointer_cast<EngineHttpClient>(shared_from_this()), GetCompleteUrl(url).first,
        std::move(outputPath));
}

bool EngineHttpClient::IsEndpointAddress(const std::string& url) const {
    const auto own = OriginOf(endpoint);
    // An endpoint without an origin matches nothing. Without the first test, two missing origins
    // would compare equal and any malformed address would count as the endpoint's.
    return own && OriginOf(url) == own;
}

std::optional<std::string> EngineHttpClient::FindETag(const HeaderMap& headers) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, "ETag")) {
            return value;
        }
    }
    return std::nullopt;
}

std::string EngineHttpClient::TrimETag(const std::string& tag) {
    // The quotes of a weak tag are kept because they follow the prefix: W/"x" stays whole, while
    // "x" in quotes becomes x.
    if (tag.starts_with("W/")) {
        return tag;
    }
    const size_t first = tag.find_first_not_of('"');
    // A tag that is empty or made of quotes alone has nothing to keep; past this point the search
    // from the end must succeed too.
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = tag.find_last_not_of('"');
    return tag.substr(first, last - first + 1);
}

HeaderMap EngineHttpClient::GetResponseHeaders(const Engine::WebRequest& webRequest) {
    auto received = webRequest.GetResponseHeaders();
    if (!received) {
        return {};
    }
    for (auto& [key, value] : *received) {
        if (EqualsIgnoreCase(key, "ETag")) {
            // Trimmed in place, so the response constructors, which look the tag up with FindETag,
            // already get the short form.
            value = TrimETag(value);
        }
    }
    return std::move(*received);
}

std::string EngineHttpClient::Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Room for the worst case, where each byte becomes three characters.
    encoded.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // Works byte by byte, high half first: a space (0x20) becomes %20, and a two-byte
            // UTF-8 character becomes two such groups. The unsigned type keeps both indexes within
            // 0 to 15.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

Engine::Task<int32_t> EngineHttpClient::SendWebRequestAsync(std::shared_ptr<Engine::WebRequest> webRequest,
                                                            const HeaderMap& headers,
                                                            std::stop_token cancellationToken) const {
    // Decided from the final URL, since a request may carry an absolute address elsewhere. There
    // only the "Authorization" header is held back; the others are still sent.
    const bool ownAddress = IsEndpointAddress(webRequest->url());
    for (const auto& [key, value] : headers) {
        if (!ownAddress && EqualsIgnoreCase(key, "Authorization")) {
            continue;
        }
        webRequest->SetRequestHeader(key, value);
    }
    webRequest->SetTimeout(timeout);
    webRequest->SendWebRequest();
    // Completion is noticed at the next poll, so an answer may be seen about one interval late. A
    // request that is already done returns its code even if the token has been stopped meanwhile.
    while (!webRequest->isDone()) {
        bool cancelled = false;
        std::exception_ptr failure;
        try {
            co_await Engine::Delay(Engine::TimeSpan::FromMilliseconds(static_cast<double>(kPollInterval.count())),
                                   cancellationToken);
        } catch (...) {
            cancelled = true;
            failure = std::current_exception();
        }
        if (cancelled) {
            // The transfer is aborted before the exception goes on, so it does not keep running
            // after the caller has learned of the cancellation.
            webRequest->Abort();
            std::rethrow_exception(failure);
        }
    }
    if (webRequest->isNetworkError()) {
        Engine::Log::Error("Network exception");
    }
    co_return static_cast<int32_t>(webRequest->responseCode());
}

Engine::Task<std::shared_ptr<IHttpGetResponse>> EngineHttpClient::HttpGetRequest::SendAsync(
    std::stop_token cancellationToken) {
    auto self = std::dynamic_pointer_cast<HttpGetRequest>(shared_from_this());  // alive until the send ends
    auto webRequest = Engine::WebRequest::Get(BuildUrl());
    const int32_t code = co_await httpClient->SendWebRequestAsync(webRequest, headers, cancellationToken);
    std::optional<std::string> body;
    // Without a memory body the response's body stays empty as an optional, which callers can tell
    // apart from a body of empty text.
    if (webRequest->hasMemoryBody()) {
        body = webRequest->downloadedText();
    }
    co_return std::make_shared<HttpGetResponse>(code, GetResponseHeaders(*webRequest), std::move(body));
}

Engine::Task<std::shared_ptr<IHttpPostResponse>> EngineHttpClient::HttpPostRequest::SendAsync(
    std::stop_token cancellationToken) {
    auto self = std::dynamic_pointer_cast<HttpPostRequest>(shared_from_this());
    std::string contentType = "application/json";
    // JSON is the default; a "Content-Type" header in any case replaces it, and with several such
    // keys the last one visited wins.
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, "Content-Type")) {
            contentType = value;
        }
    }
    auto webRequest = Engine::WebRequest::Post(BuildUrl(), postData, contentType);
    const int32_t code = co_await httpClient->SendWebRequestAsync(webRequest, headers, cancellationToken);
    std::optional<std::string> body;
    if (webRequest->hasMemoryBody()) {
        body = webRequest->downloadedText();
    }
    co_return std::make_shared<HttpPostResponse>(code, GetResponseHeaders(*webRequest), std::move(body));
}

Engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> EngineHttpClient::HttpDownloadFileRequest::SendAsync(
    std::stop_token cancellationToken) {
    auto self = std::dynamic_pointer_cast<HttpDownloadFileRequest>(shared_from_this());
    // Lies in the output file's own directory, so the rename below does not have to cross file
    // systems.
    const std::filesystem::path temporary = TemporaryPath();
    auto webRequest = Engine::WebRequest::Get(BuildUrl());
    webRequest->SetDownloadFile(temporary);
    int32_t code = 0;
    std::exception_ptr failure;
    try {
        code = co_await httpClient->SendWebRequestAsync(webRequest, headers, cancellationToken);
    } catch (...) {
        failure = std::current_exception();
    }
    // The kept exception is rethrown unchanged after the partial file is removed, so a
    // cancellation still reaches DownloadingQueue as one.
    if (failure) {
        webRequest->Release();
        RemoveQuietly(temporary);
        std::rethrow_exception(failure);
    }
    if (code >= 200 && code < 300 && !webRequest->isNetworkError()) {
        try {
            std::filesystem::rename(temporary, outputPath);  // replaces the old copy in one step
        } catch (...) {
            // The rename can fail, for instance when the target is not writable; the finished body
            // is then discarded and the error goes to the caller.
            RemoveQuietly(temporary);
            throw;
        }
    } else {
        RemoveQuietly(temporary);
    }
    // The path is reported for every code, so it does not prove that a new file arrived; the code
    // has to be checked, as DownloadingQueue does before passing the path on.
    co_return std::make_shared<HttpDownloadFileResponse>(code, GetResponseHeaders(*webRequest), outputPath);
}

}  // namespace Http

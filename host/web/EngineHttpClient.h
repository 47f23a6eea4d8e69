#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "host/web/HttpInterfaces.h"

namespace Http {

// The HTTP client over the engine's web request. URLs starting with '/' are relative to the endpoint.
// Every request starts with its own copy of the client's default headers, so what one request sets does
// not reach later ones; the "Authorization" header goes only to the endpoint's own scheme, host and port.
// Every send has a time-out. Main thread only; the client's continuations come back to the main thread.
// Clients live in a std::shared_ptr (their requests keep them alive).
class EngineHttpClient : public IHttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // How often a send looks whether its web request is done.
    static constexpr std::chrono::milliseconds kPollInterval{100};

    explicit EngineHttpClient(std::string endpoint);

    // The constructor's endpoint without its trailing '/'s.
    [[nodiscard]] const std::string& Endpoint() const { return endpoint; }
    HeaderMap& Headers() override { return headers; }

    // The longest a send may take before it completes as a network failure.
    [[nodiscard]] std::chrono::milliseconds Timeout() const { return timeout; }
    void SetTimeout(std::chrono::milliseconds value);

    // (Endpoint + url, true) for a url that starts with '/'; else (url, false), an empty one included.
    [[nodiscard]] std::pair<std::string, bool> GetCompleteUrl(const std::string& url) const;

    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) override;

    // True when the address has the endpoint's scheme, host and port (the only place credentials go).
    [[nodiscard]] bool IsEndpointAddress(const std::string& url) const;

    template <class TResponse, class TInterface>
    class HttpRequest : public TInterface {
    public:
        HttpRequest(std::shared_ptr<EngineHttpClient> client, std::string url)
            : httpClient(std::move(client)), headers(httpClient->Headers()), Url_(std::move(url)) {}

        [[nodiscard]] std::shared_ptr<IHttpClient> HttpClient() const override { return httpClient; }
        HeaderMap& Headers() override { return headers; }
        HeaderMap& Parameters() override { return parameters; }
        [[nodiscard]] const std::string& Url() const override { return Url_; }

        // The URL with the query parameters appended, keys and values percent-encoded, after a '&' when
        // the URL already has a query.
        [[nodiscard]] std::string BuildUrl() const;

    protected:
        std::shared_ptr<EngineHttpClient> httpClient;
        HeaderMap headers;
        HeaderMap parameters;

    private:
        std::string Url_;
    };

    class HttpGetRequest final : public HttpRequest<IHttpGetResponse, IHttpGetRequest> {
    public:
        using HttpRequest::HttpRequest;
        Engine::Task<std::shared_ptr<IHttpGetResponse>> SendAsync(std::stop_token cancellationToken) override;
    };

    class HttpPostRequest final : public HttpRequest<IHttpPostResponse, IHttpPostRequest> {
    public:
        HttpPostRequest(std::shared_ptr<EngineHttpClient> client, std::string url, std::string postData = "")
            : HttpRequest(std::move(client), std::move(url)), postData(std::move(postData)) {}
        [[nodiscard]] const std::string& PostData() const override { return postData; }
        void SetPostData(std::string value) override { postData = std::move(value); }
        Engine::Task<std::shared_ptr<IHttpPostResponse>> SendAsync(std::stop_token cancellationToken) override;

    private:
        std::string postData;
    };

    // Downloads into a temporary file beside OutputPath, which replaces the output file only when a 2xx
    // answer arrived whole. Any other outcome (304, an error status, a network failure, a cancellation)
    // leaves the output file as it was, a cached copy included.
    class HttpDownloadFileRequest final : public HttpRequest<IHttpDownloadFileResponse, IHttpDownloadFileRequest> {
    public:
        HttpDownloadFileRequest(std::shared_ptr<EngineHttpClient> client, std::string url, std::string outputPath)
            : HttpRequest(std::move(client), std::move(url)), outputPath(std::move(outputPath)) {}
        [[nodiscard]] const std::string& OutputPath() const override { return outputPath; }
        Engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> SendAsync(std::stop_token cancellationToken) override;

        // Where the body goes until it is complete.
        [[nodiscard]] std::string TemporaryPath() const { return outputPath + ".part"; }

    private:
        std::string outputPath;
    };

    // The response of a GET or a POST. A weak ETag (W/"x") is kept whole; a strong one loses its quotes.
    template <class TInterface>
    class HttpBodyResponse final : public TInterface {
    public:
        HttpBodyResponse(int32_t responseCode, std::optional<HeaderMap> headers, std::optional<std::string> body)
            : responseCode(responseCode), headers(headers ? std::move(*headers) : HeaderMap()), body(std::move(body)),
              eTag(FindETag(this->headers)) {}
        [[nodiscard]] int32_t ResponseCode() const override { return responseCode; }
        [[nodiscard]] const HeaderMap& Headers() const override { return headers; }
        [[nodiscard]] const std::optional<std::string>& ETag() const override { return eTag; }
        [[nodiscard]] const std::optional<std::string>& Body() const override { return body; }

    private:
        int32_t responseCode;
        HeaderMap headers;
        std::optional<std::string> body;
        std::optional<std::string> eTag;
    };
    using HttpGetResponse = HttpBodyResponse<IHttpGetResponse>;
    using HttpPostResponse = HttpBodyResponse<IHttpPostResponse>;

    class HttpDownloadFileResponse final : public IHttpDownloadFileResponse {
    public:
        HttpDownloadFileResponse(int32_t responseCode, std::optional<HeaderMap> headers, std::string outputPath)
            : responseCode(responseCode), headers(headers ? std::move(*headers) : HeaderMap()),
              outputPath(std::move(outputPath)), eTag(FindETag(this->headers)) {}
        [[nodiscard]] int32_t ResponseCode() const override { return responseCode; }
        [[nodiscard]] const HeaderMap& Headers() const override { return headers; }
        [[nodiscard]] const std::optional<std::string>& ETag() const override { return eTag; }
        [[nodiscard]] const std::string& OutputPath() const override { return outputPath; }

    private:
        int32_t responseCode;
        HeaderMap headers;
        std::string outputPath;
        std::optional<std::string> eTag;
    };

    // The value under "ETag" (any case), or none.
    [[nodiscard]] static std::optional<std::string> FindETag(const HeaderMap& headers);
    // A strong tag without its surrounding quotes; a weak tag (W/"x") as it is.
    [[nodiscard]] static std::string TrimETag(const std::string& tag);
    // The response headers of a done web request with the ETag trimmed; empty when none arrived.
    [[nodiscard]] static HeaderMap GetResponseHeaders(const Engine::WebRequest& webRequest);
    // Percent-encodes everything but the unreserved characters.
    [[nodiscard]] static std::string Encode(const std::string& text);

private:
    friend class HttpGetRequest;
    friend class HttpPostRequest;
    friend class HttpDownloadFileRequest;

    // Sets the headers (without credentials for a foreign address), starts the web request and polls it
    // until done; a cancelled token aborts it and fails with the cancellation. The response code, or a
    // negative value after the error log "Network exception".
    Engine::Task<int32_t> SendWebRequestAsync(std::shared_ptr<Engine::WebRequest> webRequest, const HeaderMap& headers,
                                              std::stop_token cancellationToken) const;

    std::string endpoint;
    HeaderMap headers;
    std::chrono::milliseconds timeout = kDefaultTimeout;
};

template <class TResponse, class TInterface>
std::string EngineHttpClient::HttpRequest<TResponse, TInterface>::BuildUrl() const {
    if (parameters.Count() == 0) {
        return Url_;
    }
    std::string url = Url_;
    std::string fragment;
    if (const size_t hash = url.find('#'); hash != std::string::npos) {
        fragment = url.substr(hash);
        url.erase(hash);
    }
    std::string query;
    for (const auto& [key, value] : parameters) {
        query += (query.empty() ? "" : "&") + Encode(key) + "=" + Encode(value);
    }
    if (url.find('?') == std::string::npos) {
        url += '?';
    } else if (url.back() != '?' && url.back() != '&') {
        url += '&';
    }
    return url + query + fragment;
}

}  // namespace Http

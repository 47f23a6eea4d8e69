#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "host/web/EngineHttpClient.h"
#include "host/web/HttpInterfaces.h"

namespace Http {

class HttpClientExtensions {
public:
    [[nodiscard]] static std::optional<std::string> GetHeader(IHttpClient& client, const std::string& key);
    static void SetHeader(IHttpClient& client, const std::string& key, const std::string& value);
    // "Authorization: Basic <token>" on the client; requests send it only to the client's endpoint.
    static void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token);
};

class HttpRequestExtensions {
public:
    // A none key throws ArgumentNullException "key".
    template <class T>
    [[nodiscard]] static std::optional<std::string> GetHeader(IHttpRequest<T>& request,
                                                              const std::optional<std::string>& key) {
        return Find(request.Headers(), key);
    }
    template <class T>
    [[nodiscard]] static std::optional<std::string> GetParameter(IHttpRequest<T>& request,
                                                                 const std::optional<std::string>& key) {
        return Find(request.Parameters(), key);
    }
    // A none value changes nothing; a none key throws. Returns the request.
    template <class R>
    static R& SetHeader(R& request, const std::optional<std::string>& key, const std::optional<std::string>& value) {
        Set(request.Headers(), key, value);
        return request;
    }
    template <class R>
    static R& SetParameter(R& request, const std::optional<std::string>& key, const std::optional<std::string>& value) {
        Set(request.Parameters(), key, value);
        return request;
    }
    template <class R>
    static R& SetParameter(R& request, const std::optional<std::string>& key, int32_t value) {
        Set(request.Parameters(), key, std::to_string(value));
        return request;
    }
    // Copies the client's non-empty "Authorization" header onto the request when the request goes to the
    // client's own endpoint. Returns the request.
    template <class R>
    static R& UseAuthorizationHeader(R& request) {
        const auto client = request.HttpClient();
        const auto token = client ? HttpClientExtensions::GetHeader(*client, "Authorization") : std::nullopt;
        const auto* engineClient = dynamic_cast<const EngineHttpClient*>(client.get());
        if (token && !token->empty() && (engineClient == nullptr || engineClient->IsEndpointAddress(request.Url()))) {
            request.Headers()["Authorization"] = *token;
        }
        return request;
    }

private:
    static std::optional<std::string> Find(const HeaderMap& map, const std::optional<std::string>& key);
    static void Set(HeaderMap& map, const std::optional<std::string>& key, const std::optional<std::string>& value);
};

class HttpGetRequestExtensions {
public:
    // If-None-Match with the tag in double quotes (none gives ""); a weak tag (W/"x") goes as it is.
    static IHttpGetRequest& IfNonMatch(IHttpGetRequest& request, const std::optional<std::string>& eTag);
};

class HttpDownloadFileRequestExtensions {
public:
    // As the GET form, but a none tag leaves the header unset.
    static IHttpDownloadFileRequest& IfNonMatch(IHttpDownloadFileRequest& request,
                                                const std::optional<std::string>& eTag);
};

class HttpResponseExtensions {
public:
    [[nodiscard]] static std::optional<std::string> GetHeader(const IHttpResponse& response, const std::string& key);
};

class HttpOperationExtensions {
public:
    // Sends with a token that is never cancelled.
    template <class T>
    static Engine::Task<T> SendAsync(IHttpOperation<T>& operation) {
        return operation.SendAsync(std::stop_token());
    }
};

// The If-None-Match value for a tag as responses report it.
[[nodiscard]] std::string IfNoneMatchValue(const std::optional<std::string>& eTag);

}  // namespace Http

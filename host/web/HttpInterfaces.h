#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Task.h"

// The framework's asynchronous HTTP client: requests are operations sent with a cancellation token that
// complete with a typed response, whatever its status code.
namespace Http {

// Header and query-parameter dictionaries; their order is the order of the wire.
using HeaderMap = Engine::OrderedMap<std::string, std::string>;

template <class T>
class IHttpOperation : public virtual Engine::Object {
public:
    virtual Engine::Task<T> SendAsync(std::stop_token cancellationToken) = 0;
};

// An operation that wraps another (retries, reachability waits).
template <class T>
class IHttpPolicy : public IHttpOperation<T> {};

class IHttpClient;

template <class T>
class IHttpRequest : public IHttpOperation<T> {
public:
    [[nodiscard]] virtual std::shared_ptr<IHttpClient> HttpClient() const = 0;
    virtual HeaderMap& Headers() = 0;
    virtual HeaderMap& Parameters() = 0;
    [[nodiscard]] virtual const std::string& Url() const = 0;
};

class IHttpResponse : public virtual Engine::Object {
public:
    // The status code, or a negative value when no response arrived.
    [[nodiscard]] virtual int32_t ResponseCode() const = 0;
    [[nodiscard]] virtual const HeaderMap& Headers() const = 0;
};

class IHttpGetResponse : public IHttpResponse {
public:
    [[nodiscard]] virtual const std::optional<std::string>& ETag() const = 0;
    [[nodiscard]] virtual const std::optional<std::string>& Body() const = 0;
};

class IHttpPostResponse : public IHttpResponse {
public:
    [[nodiscard]] virtual const std::optional<std::string>& ETag() const = 0;
    [[nodiscard]] virtual const std::optional<std::string>& Body() const = 0;
};

class IHttpDownloadFileResponse : public IHttpResponse {
public:
    [[nodiscard]] virtual const std::optional<std::string>& ETag() const = 0;
    [[nodiscard]] virtual const std::string& OutputPath() const = 0;
};

class IHttpGetRequest : public IHttpRequest<std::shared_ptr<IHttpGetResponse>> {};

class IHttpPostRequest : public IHttpRequest<std::shared_ptr<IHttpPostResponse>> {
public:
    [[nodiscard]] virtual const std::string& PostData() const = 0;
    virtual void SetPostData(std::string value) = 0;
};

class IHttpDownloadFileRequest : public IHttpRequest<std::shared_ptr<IHttpDownloadFileResponse>> {
public:
    [[nodiscard]] virtual const std::string& OutputPath() const = 0;
};

class IHttpClient : public virtual Engine::Object {
public:
    // The default headers every request of this client starts with.
    virtual HeaderMap& Headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) = 0;
};

struct HttpResponseCode {
    static constexpr int32_t Ok = 200;
    static constexpr int32_t NotModified = 304;
    static constexpr int32_t BadRequest = 400;
};

}  // namespace Http

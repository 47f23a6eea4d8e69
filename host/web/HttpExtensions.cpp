/*
 * Reads and writes headers and parameters on clients, requests and responses, reporting a missing
 * entry as nullopt so that it stays distinct from an empty value. The request templates in the
 * header go through Find and Set, which decide what an absent key or value means. Both
 * conditional-request helpers build their tag with IfNoneMatchValue, which keeps the quoting rule
 * in one place.
 */
#include "host/web/HttpExtensions.h"

namespace Http {

std::optional<std::string> HttpClientExtensions::GetHeader(IHttpClient& client, const std::string& key) {
    if (const std::string* value = client.Headers().Find(key)) {
        return *value;
    }
    return std::nullopt;
}

void HttpClientExtensions::SetHeader(IHttpClient& client, const std::string& key, const std::string& value) {
    client.Headers()[key] = value;
}

void HttpClientExtensions::SetBasicAuthorizationToken(IHttpClient& client, const std::string& token) {
    // Nothing is encoded here: the token must already be in the form that follows the scheme name.
    SetHeader(client, "Authorization", "Basic " + token);
}

std::optional<std::string> HttpRequestExtensions::Find(const HeaderMap& map, const std::optional<std::string>& key) {
    if (!key) {
        throw Engine::ArgumentNullException("key");
    }
    if (const std::string* value = map.Find(*key)) {
        return *value;
    }
    return std::nullopt;
}

void HttpRequestExtensions::Set(HeaderMap& map, const std::optional<std::string>& key,
                                const std::optional<std::string>& value) {
    if (!key) {
        throw Engine::ArgumentNullException("key");
    }
    // An entry set earlier survives a none value, whereas an empty string is stored and replaces
    // it.
    if (value) {
        map[*key] = *value;
    }
}

std::string IfNoneMatchValue(const std::optional<std::string>& eTag) {
    // A strong tag is expected without quotes, since they are added below: abc becomes "abc",
    // while W/"abc" already carries its own.
    if (eTag && eTag->starts_with("W/")) {
        return *eTag;
    }
    return "\"" + eTag.value_or("") + "\"";
}

IHttpGetRequest& HttpGetRequestExtensions::IfNonMatch(IHttpGetRequest& request, const std::optional<std::string>& eTag) {
    request.Headers()["If-None-Match"] = IfNoneMatchValue(eTag);
    return request;
}

IHttpDownloadFileRequest& HttpDownloadFileRequestExtensions::IfNonMatch(IHttpDownloadFileRequest& request,
                                                                        const std::optional<std::string>& eTag) {
    if (eTag) {
        request.Headers()["If-None-Match"] = IfNoneMatchValue(eTag);
    }
    return request;
}

std::optional<std::string> HttpResponseExtensions::GetHeader(const IHttpResponse& response, const std::string& key) {
    // Names are compared exactly, so key must have the same letter case as the stored name.
    for (const auto& [name, value] : response.Headers()) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Http

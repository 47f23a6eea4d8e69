// Feeds arbitrary bytes, split into lines, to the response-header parser as a transfer delivers them,
// then puts the ETag found through the client's trimming and If-None-Match forming: nothing may crash,
// and a trimmed tag sent back and trimmed again must stay the same, so that it matches next time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/ResponseHeaderParser.h"
#include "host/web/EngineHttpClient.h"
#include "host/web/HttpExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::ResponseHeaderParser parser;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = text.find('\n', from);
        parser.Line(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from + 1));
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    const auto eTag = Http::EngineHttpClient::FindETag(parser.Headers());
    const std::string tag = Http::EngineHttpClient::TrimETag(eTag.value_or(std::string(text)));
    if (Http::EngineHttpClient::TrimETag(Http::IfNoneMatchValue(tag)) != tag) {
        std::abort();
    }
    return 0;
}

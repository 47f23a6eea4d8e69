#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

namespace Engine {

// Reads the header lines of HTTP responses one at a time, as the transfer delivers them. Each status
// line starts a new response (a redirect or an interim 1xx answer came before), so what it holds in the
// end is the final response's status and headers. Names keep their spelling; a repeated header's
// values are joined by ", "; surrounding white space is dropped; lines without a colon are ignored.
class ResponseHeaderParser {
public:
    void Line(std::string_view line);

    // True once a status line was read; the status is -1 when that line held no number.
    [[nodiscard]] bool SawStatus() const { return sawStatus_; }
    // True once the empty line after the final response's headers was read.
    [[nodiscard]] bool Complete() const { return complete_; }
    [[nodiscard]] int64_t Status() const { return status_; }
    [[nodiscard]] const OrderedMap<std::string, std::string>& Headers() const { return headers_; }

private:
    bool sawStatus_ = false;
    bool complete_ = false;
    int64_t status_ = -1;
    OrderedMap<std::string, std::string> headers_;
};

}  // namespace Engine

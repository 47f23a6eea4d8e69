/*
 * Keeps the status and headers of the latest HTTP response found in a run of header lines. Line
 * treats its input as a status line, an empty line or a name and value pair, and a status line
 * discards the headers gathered before it.
 */
#include "engine/net/ResponseHeaderParser.h"

#include <cctype>

namespace Engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The three-digit status code after the protocol, or -1.
int64_t StatusOf(std::string_view line) {
    // In "HTTP/1.1 200 OK" the space is at index 8, so indexes 9 to 11 must exist and hold digits;
    // the reason text is not examined.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4) {
        return -1;
    }
    int64_t status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
            return -1;
        }
        status = status * 10 + (line[i] - '0');
    }
    return status;
}

}  // namespace

void ResponseHeaderParser::Line(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        headers_.Clear();
        sawStatus_ = true;
        complete_ = false;
        status_ = StatusOf(line);
        return;
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) {
        // An empty line seen before a status line completes nothing.
        complete_ = sawStatus_;
        return;
    }
    const size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::string name(Trim(trimmed.substr(0, colon)));
    const std::string value(Trim(trimmed.substr(colon + 1)));
    if (name.empty()) {
        return;
    }
    // For a repeated name emplace leaves the held value in place, so "a" followed by "b" becomes
    // "a, b".
    auto [entry, inserted] = headers_.emplace(name, value);
    if (!inserted) {
        entry->second += ", " + value;
    }
}

}  // namespace Engine

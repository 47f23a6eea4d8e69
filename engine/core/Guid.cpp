/*
 * Turns 128-bit identifiers into text and back, draws random ones and hashes them for unordered
 * containers. TryParse trims the text and picks a layout from its length, then ReadDigits checks
 * each character and fills the bytes; Parse goes through TryParse and turns a failure into an
 * exception. Bytes follow the order of the written digits throughout, so ToString gives back the
 * parsed value in lower case with hyphens.
 */
#include "engine/core/Guid.h"

#include <algorithm>
#include <random>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads 32 hex digits, with the hyphens of the 8-4-4-4-12 grouping when hyphenated.
std::optional<Guid> ReadDigits(std::string_view text, bool hyphenated) {
    constexpr std::array<size_t, 4> kHyphens = {8, 13, 18, 23};
    if (text.size() != (hyphenated ? 36u : 32u)) {
        return std::nullopt;
    }
    Guid::Bytes bytes{};
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // These four positions must hold a hyphen and use up no digit, so digit falls behind i and
        // still ends at 32.
        if (hyphenated && std::find(kHyphens.begin(), kHyphens.end(), i) != kHyphens.end()) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0) {
            return std::nullopt;
        }
        // The first digit of a pair moves up when the second arrives: "a7" makes the byte 0x0A,
        // then 0xA7.
        bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] << 4 | value);
        ++digit;
    }
    return Guid(bytes);
}

}  // namespace

Guid Guid::NewGuid() {
    thread_local std::random_device device;
    Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // Fixed bits go in after the random fill, which leaves 122 random bits; 0xAB here becomes
    // 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    // 38 is the hyphenated form's 36 plus a matching pair. A mixed pair such as "{" with ")" falls
    // through and fails on its length.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        return ReadDigits(text.substr(1, 36), true);
    }
    return ReadDigits(text, text.size() == 36);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) {
        return *guid;
    }
    throw FormatException(
        "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
}

std::string Guid::ToString() const {
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHexDigits[bytes_[i] >> 4];
        text += kHexDigits[bytes_[i] & 0x0F];
    }
    return text;
}

}  // namespace Engine

size_t std::hash<Engine::Guid>::operator()(const Engine::Guid& guid) const noexcept {
    // FNV-1a over the bytes: cheap, and every byte moves the result.
    uint64_t hash = 0xCBF2'9CE4'8422'2325;
    // Covers the same bytes that equality compares, so equal identifiers hash alike. The unsigned
    // product wraps modulo 2^64.
    for (const uint8_t byte : guid.ToByteArray()) {
        hash = (hash ^ byte) * 0x0000'0100'0000'01B3;
    }
    return static_cast<size_t>(hash);
}

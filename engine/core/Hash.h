#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Message digests and HMAC through libcrypto. Each returns the raw digest bytes; a text is hashed as its
// bytes, unchanged.
class Hash {
public:
    Hash() = delete;

    static std::vector<uint8_t> MD5(std::span<const uint8_t> data);
    static std::vector<uint8_t> MD5(std::string_view text);
    static std::vector<uint8_t> SHA1(std::span<const uint8_t> data);
    static std::vector<uint8_t> SHA1(std::string_view text);
    static std::vector<uint8_t> SHA256(std::span<const uint8_t> data);
    static std::vector<uint8_t> SHA256(std::string_view text);
    static std::vector<uint8_t> HMACSHA256(std::span<const uint8_t> key, std::span<const uint8_t> data);
    static std::vector<uint8_t> HMACSHA256(std::string_view key, std::string_view data);

    // Two hexadecimal digits per byte, in order.
    static std::string ToHex(std::span<const uint8_t> bytes, bool upperCase = false);
};

// Base64 with the standard alphabet and "=" padding.
class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // None for text that is not canonical padded Base64: a length that is not a multiple of four, a
    // character outside the alphabet, misplaced padding or non-zero bits after the last byte. No white
    // space is skipped.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace Engine

/*
 * Computes digests and HMACs through libcrypto and writes bytes as hexadecimal or Base64 text. The
 * text overloads view their characters as bytes and pass them to the span overloads, and the three
 * plain digests share one helper that differs only in the algorithm it is given. A libcrypto
 * failure throws, while Base64 text that does not decode yields none. Encode and Decode share one
 * alphabet, from which the decoding table is built at compile time.
 */
#include "engine/core/Hash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

// A view without a copy, so it must not outlive the characters behind the text.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<uint8_t> Digest(const EVP_MD* type, std::span<const uint8_t> data) {
    // Sized for the largest digest libcrypto can produce, then cut to the length it reports, such
    // as 32 bytes for SHA-256.
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, type, nullptr) != 1) {
        throw InvalidOperationException("libcrypto failed to compute a digest");
    }
    digest.resize(size);
    return digest;
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each alphabet character, -1 for every other byte.
constexpr std::array<int8_t, 256> kDecodeTable = [] {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps the index within 0 to 255 where char is signed. "=" is not in the
        // alphabet, so it stays -1 like any other foreign byte.
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}();

}  // namespace

std::vector<uint8_t> Hash::MD5(std::span<const uint8_t> data) {
    return Digest(EVP_md5(), data);
}
std::vector<uint8_t> Hash::MD5(std::string_view text) {
    return MD5(Bytes(text));
}
std::vector<uint8_t> Hash::SHA1(std::span<const uint8_t> data) {
    return Digest(EVP_sha1(), data);
}
std::vector<uint8_t> Hash::SHA1(std::string_view text) {
    return SHA1(Bytes(text));
}
std::vector<uint8_t> Hash::SHA256(std::span<const uint8_t> data) {
    return Digest(EVP_sha256(), data);
}
std::vector<uint8_t> Hash::SHA256(std::string_view text) {
    return SHA256(Bytes(text));
}

std::vector<uint8_t> Hash::HMACSHA256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::vector<uint8_t> mac(EVP_MAX_MD_SIZE);
    size_t size = 0;
    // EVP_Q_mac wants a non-null key pointer even for an empty key.
    static constexpr uint8_t kNoKey = 0;
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.empty() ? &kNoKey : key.data(), key.size(),
                  data.data(), data.size(), mac.data(), mac.size(), &size) == nullptr) {
        throw InvalidOperationException("libcrypto failed to compute an HMAC");
    }
    mac.resize(size);
    return mac;
}
std::vector<uint8_t> Hash::HMACSHA256(std::string_view key, std::string_view data) {
    return HMACSHA256(Bytes(key), Bytes(data));
}

std::string Hash::ToHex(std::span<const uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Each started group of three bytes takes four characters, so 4 bytes need (4 + 2) / 3 * 4 =
    // 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (count > 1) {
            group |= uint32_t{bytes[i + 1]} << 8;
        }
        if (count > 2) {
            group |= bytes[i + 2];
        }
        for (size_t k = 0; k < 4; ++k) {
            // A group of count bytes fills count + 1 characters and pads the rest. The single byte
            // 0x4D gives the group 0x4D0000, whose top sextets 19 and 16 are "T" and "Q", hence
            // "TQ==".
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(Bytes(text));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The length is a multiple of four and not zero here, so a second last character exists.
        // Empty text skips this and decodes to an empty vector, not to none.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may have fewer digits. An "=" anywhere else is looked up as a digit
        // and fails, as does a third one at the end.
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int8_t value = 0;
            if (k < digits) {
                value = kDecodeTable[static_cast<uint8_t>(text[i + k])];
                if (value < 0) {
                    return std::nullopt;
                }
            }
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        // The bits below the last whole byte must be zero, so each byte string has one encoding.
        const size_t count = digits - 1;
        // "TQ==" has count 1 and the group 0x4D0000, whose low 16 bits are zero. "TR==" gives
        // 0x4D1000 and is refused, though its first byte is the same.
        if (count < 3 && (group & ((1u << (8 * (3 - count))) - 1)) != 0) {
            return std::nullopt;
        }
        for (size_t k = 0; k < count; ++k) {
            bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * k)));
        }
    }
    return bytes;
}

}  // namespace Engine

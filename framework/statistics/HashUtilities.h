#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Modules::General {

enum class HashAlgorithm : int32_t { MD5 = 0, SHA1 = 1, SHA256 = 2 };

// Digests as lower-case hexadecimal text, over the data followed by the UTF-8 bytes of the salt; an
// empty salt (also the one left out) adds nothing. Texts are hashed as their UTF-8 bytes.
class HashUtilities {
public:
    HashUtilities() = delete;

    static std::string Md5Hash(std::string_view textData, std::string_view salt = {});
    static std::string Md5Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view textData, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    static std::string Hash(std::string_view textData, std::string_view salt, HashAlgorithm hashAlgorithm);
    static std::string Hash(std::span<const uint8_t> byteData, std::string_view salt,
                            HashAlgorithm hashAlgorithm);

    // The Base64 text of HMAC-SHA256 over textData with key.
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};

}  // namespace Modules::General

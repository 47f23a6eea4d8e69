/*
 * Turns texts and bytes into digests. The MD5 and SHA-1 helpers only choose the algorithm, and the
 * text forms pass a view of their bytes on, so these calls all end in the byte form of Hash.
 * SHA256HMAC takes its own path, with a key in place of a salt and Base64 in place of hexadecimal.
 */
#include "framework/statistics/HashUtilities.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Hash.h"

namespace Modules::General {
namespace {

// The span borrows the text's memory and must not outlive it.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<uint8_t> Digest(std::span<const uint8_t> data, HashAlgorithm hashAlgorithm) {
    switch (hashAlgorithm) {
        case HashAlgorithm::MD5:
            return Engine::Hash::MD5(data);
        case HashAlgorithm::SHA1:
            return Engine::Hash::SHA1(data);
        case HashAlgorithm::SHA256:
            return Engine::Hash::SHA256(data);
    }
    // Reached only by a value cast from outside the enumerators.
    throw Engine::ArgumentOutOfRangeException("hashAlgorithm");
}

}  // namespace

std::string HashUtilities::Md5Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, HashAlgorithm::MD5);
}

std::string HashUtilities::Md5Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::MD5);
}

std::string HashUtilities::Sha1Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, HashAlgorithm::SHA1);
}

std::string HashUtilities::Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::SHA1);
}

std::string HashUtilities::Hash(std::string_view textData, std::string_view salt,
                                HashAlgorithm hashAlgorithm) {
    return Hash(BytesOf(textData), salt, hashAlgorithm);
}

std::string HashUtilities::Hash(std::span<const uint8_t> byteData, std::string_view salt,
                                HashAlgorithm hashAlgorithm) {
    // Without a salt the caller's bytes are hashed in place, with no copy.
    if (salt.empty()) {
        return Engine::Hash::ToHex(Digest(byteData, hashAlgorithm));
    }
    std::vector<uint8_t> data(byteData.begin(), byteData.end());
    const auto saltBytes = BytesOf(salt);
    // The salt goes last, with no separator: "ab" with salt "cd" is hashed as "abcd". Another
    // order would change every salted digest.
    data.insert(data.end(), saltBytes.begin(), saltBytes.end());
    return Engine::Hash::ToHex(Digest(data, hashAlgorithm));
}

std::string HashUtilities::SHA256HMAC(std::string_view textData, std::string_view key) {
    return Engine::Base64::Encode(Engine::Hash::HMACSHA256(key, textData));
}

}  // namespace Modules::General

/*
 * Compares the digest functions, the keyed HMAC, the hex writer and the Base64 codec with known
 * results. Digests come back as raw bytes and are passed through ToHex to be compared as text.
 * Base64 is checked both ways, and its decoder is strict: it returns an empty optional for any
 * text in the last table instead of repairing it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Hash.h"

using namespace Engine;

namespace {

struct DigestCase {
    const char* name;
    // The parameter type picks the text overload when Hash::MD5 and the others are assigned, as
    // byte overloads exist beside them.
    std::vector<uint8_t> (*digest)(std::string_view);
    std::string message;
    const char* hex;
};

std::string Million(char c) {
    return std::string(1'000'000, c);
}

}  // namespace

TEST(Hash, MatchesThePublishedDigests) {
    // The lengths matter more than the words. All three digests work on 64-byte blocks and append
    // at least nine bytes of padding and length. The 56-byte message therefore just spills into a
    // second block, and the 80 digits fill more than one before padding starts. A million letters
    // make exactly 15,625 blocks, so the padding needs a block of its own.
    const DigestCase cases[] = {
        {"MD5 empty", Hash::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"MD5 a", Hash::MD5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {"MD5 abc", Hash::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"MD5 message digest", Hash::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"MD5 digits", Hash::MD5,
         "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"SHA1 abc", Hash::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA1 two blocks", Hash::SHA1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"SHA1 million a", Hash::SHA1, Million('a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"SHA256 empty", Hash::SHA256, "",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"SHA256 abc", Hash::SHA256, "abc",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"SHA256 two blocks", Hash::SHA256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hash::ToHex(c.digest(c.message)), c.hex) << c.name;
    }
}

TEST(Hash, HashesBytesAndTextTheSame) {
    const std::vector<uint8_t> bytes{'a', 'b', 'c'};
    // The literal has three characters and its terminating zero must not be hashed, otherwise the
    // two digests would differ.
    EXPECT_EQ(Hash::SHA256(bytes), Hash::SHA256("abc"));
    EXPECT_EQ(Hash::MD5(bytes).size(), 16u);
    EXPECT_EQ(Hash::SHA1(bytes).size(), 20u);
}

TEST(Hash, HmacSha256MatchesTheRfcTestCases) {
    struct Case {
        std::vector<uint8_t> key;
        std::string data;
        const char* hex;
    };
    // The keys cover a short one, an empty one and one of 131 bytes, which exceeds the 64-byte
    // block. Some data are not printable text, so the bytes are passed on unchanged.
    const Case cases[] = {
        {std::vector<uint8_t>(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {{'J', 'e', 'f', 'e'},
         "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::vector<uint8_t>(20, 0xaa), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // A key longer than the block is hashed first.
        {std::vector<uint8_t>(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {{}, "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        const std::string_view data(c.data);
        // The span only views the bytes of c.data and stays valid because the table outlives the
        // call.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        EXPECT_EQ(Hash::ToHex(Hash::HMACSHA256(c.key, bytes)), c.hex) << c.data;
    }
    // The text overload has to agree with the byte overload on the same key and data.
    EXPECT_EQ(Hash::ToHex(Hash::HMACSHA256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Hash, ToHexWritesTwoDigitsPerByteInEitherCase) {
    // The first two bytes would lose digits if leading zeros were dropped.
    const std::vector<uint8_t> bytes{0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(Hash::ToHex(bytes), "000fa5ff");
    EXPECT_EQ(Hash::ToHex(bytes, true), "000FA5FF");
    EXPECT_EQ(Hash::ToHex({}), "");
}

TEST(Base64, EncodesAndDecodesTheRfcTable) {
    // Three bytes turn into four characters, and = fills up a shorter last group. For f, 0x66, the
    // bits split into 011001 and 100000, which are 25 and 32, or Z and g, followed by two fillers.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        // The explicit string_view selects the text overload for a plain char pointer.
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValueWithBothExtraCharacters) {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    const std::string text = Base64::Encode(bytes);
    // Makes sure that the sample really contains both characters outside letters and digits;
    // without them the round trip would prove less.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
    // 0xfb 0xff splits into 62, 63 and 60, written as +, / and 8, and one filler completes the
    // group.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RefusesTextThatIsNotCanonicalPaddedBase64) {
    // Each byte sequence has exactly one accepted spelling. Zg== and Zh== would both yield the
    // byte f if leftover bits were ignored: g is 100000 and h is 100001, and the low four bits
    // belong to no byte. They must be zero, as must the low two bits before a single filler.
    const char* cases[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Zm9v\n",    // white space
        "Zm 9v",     // blank inside
        "Z===",      // one digit cannot hold a byte
        "====",      // padding only
        "Zg==Zm9v",  // padding before the end
        "Zm=v",      // padding inside a group
        "Zm9-",      // URL-safe alphabet
        "Zh==",      // bits after the last byte
        "Zm9=",      // bits after the last two bytes
    };
    for (const char* text : cases) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

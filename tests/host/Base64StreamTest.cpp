/*
 * Checks the streaming Base64 classes against fixed texts held in string streams. The writer turns
 * bytes into groups of four characters, the reader turns them back, and Base64Stream offers one of
 * the two directions by its mode. Encode and DecodeAll run one whole pass each for the table of
 * vectors; the other tests drive the classes step by step, since flushes, errors and offsets show
 * only between calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "host/misc/Base64Stream.h"
#include "host/storage/IOException.h"

using namespace Modules::Tessel::Io::Base64;

namespace {

// The text is read only after Dispose, which completes the last group: for "a" that is where YQ==
// gets its padding.
std::string Encode(const std::string& bytes) {
    auto out = std::make_shared<std::stringstream>();
    {
        Base64Writer writer(out, false);
        const std::vector<uint8_t> data(bytes.begin(), bytes.end());
        writer.Write(data, 0, static_cast<int32_t>(data.size()));
        writer.Dispose();
    }
    return out->str();
}

// The negative end value is kept as the last element, so a comparison also checks how the end is
// reported.
std::vector<int32_t> DecodeAll(const std::string& text) {
    Base64Reader reader(std::make_shared<std::istringstream>(text), true);
    std::vector<int32_t> bytes;
    for (int32_t b = reader.ReadByte();; b = reader.ReadByte()) {
        bytes.push_back(b);
        if (b < 0) {
            return bytes;
        }
    }
}

}  // namespace

TEST(StreamingBase64, EncodesTheStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Encode(bytes), text) << bytes;
        // Where char is signed, \xff widens to -1, the same number as the end mark; the mask
        // brings it back to 255.
        std::vector<int32_t> expected(bytes.begin(), bytes.end());
        for (auto& b : expected) {
            b &= 255;
        }
        expected.push_back(-1);
        EXPECT_EQ(DecodeAll(text), expected) << text;
    }
}

TEST(StreamingBase64, AProvisionalFlushIsOverwrittenByTheRestOfItsGroup) {
    auto out = std::make_shared<std::stringstream>();
    Base64Writer writer(out, false);
    // A flush pads the open group, and the next output goes back over those four characters, so
    // the stream must allow seeking. The group changes from YQ== to YWI= to YWJj without getting
    // longer.
    writer.Write('a');
    writer.Flush();
    EXPECT_EQ(out->str(), "YQ==");
    writer.Write('b');
    writer.Flush();
    EXPECT_EQ(out->str(), "YWI=");
    writer.Write('c');
    writer.Dispose();
    EXPECT_EQ(out->str(), "YWJj");
    EXPECT_THROW(writer.Write('d'), Engine::ObjectDisposedException);
}

TEST(StreamingBase64, RefusesCharactersOutsideTheAlphabetAndTextCutShort) {
    // The first two characters already hold a whole byte, yet the first ReadByte throws: the group
    // is checked in full before a byte is given out.
    Base64Reader star(std::make_shared<std::istringstream>("YW*j"), false);
    try {
        star.ReadByte();
        ADD_FAILURE();
    } catch (const Engine::FormatException& error) {
        EXPECT_STREQ(error.what(), "Non-valid character in base64");
    }
    std::vector<uint8_t> buffer(8);
    // Line breaks are not skipped, and the good first group does not turn the failure into a short
    // read.
    Base64Reader lineBreak(std::make_shared<std::istringstream>("YWJj\nYWJj"), false);
    EXPECT_THROW(lineBreak.Read(buffer, 0, 8), Engine::FormatException);
    Base64Reader cut(std::make_shared<std::istringstream>("YW"), false);
    try {
        cut.ReadByte();
        ADD_FAILURE();
    } catch (const Modules::Tessel::Io::EndOfStreamException& error) {
        EXPECT_STREQ(error.what(), "Unexpected end of stream.");
    }
}

TEST(StreamingBase64, ReadFillsTheBufferUpToTheEndAndZeroTouchesNothing) {
    auto in = std::make_shared<std::istringstream>("Zm9vYmFy");
    Base64Reader reader(in, false);
    std::vector<uint8_t> buffer(10, 0);
    EXPECT_EQ(reader.Read(buffer, 0, 0), 0);
    // A count of zero must not pull characters from the source.
    EXPECT_EQ(in->tellg(), 0);
    EXPECT_EQ(reader.Read(buffer, 2, 8), 6);
    EXPECT_EQ(std::string(buffer.begin() + 2, buffer.begin() + 8), "foobar");
    // Offset 5 plus count 8 is 13, past the ten bytes of the buffer.
    EXPECT_THROW(reader.Read(buffer, 5, 8), Engine::ArgumentException);
}

TEST(StreamingBase64, TheStreamReadsOrWritesByItsModeAndSeeksNothing) {
    auto base = std::make_shared<std::stringstream>();
    {
        Base64Stream encode(base, Base64StreamMode::Encode);
        EXPECT_TRUE(encode.CanWrite());
        EXPECT_FALSE(encode.CanRead());
        EXPECT_FALSE(encode.CanSeek());
        const std::vector<uint8_t> data{'a', 'b'};
        encode.Write(data, 0, 2);
        encode.Flush();
        EXPECT_EQ(base->str(), "YWI=");
        try {
            encode.ReadByte();
            ADD_FAILURE();
        } catch (const Engine::NotSupportedException& error) {
            EXPECT_STREQ(error.what(), "Base64Stream");
        }
        EXPECT_THROW(encode.Length(), Engine::NotSupportedException);
        EXPECT_THROW(encode.SetPosition(0), Engine::NotSupportedException);
        // Nothing flushes this byte explicitly; leaving the scope completes the group and YWI=
        // becomes YWJj.
        encode.WriteByte('c');
    }
    EXPECT_EQ(base->str(), "YWJj");
    Base64Stream decode(base, Base64StreamMode::Decode);
    EXPECT_EQ(decode.ReadByte(), 'a');
    EXPECT_THROW(decode.WriteByte('x'), Engine::NotSupportedException);
    EXPECT_THROW(Base64Stream(base, static_cast<Base64StreamMode>(5)), Engine::NotImplementedException);
}

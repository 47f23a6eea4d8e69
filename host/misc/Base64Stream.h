#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>

namespace Modules::Tessel::Io::Base64 {

// The standard Base64 alphabet with "=" padding.
class Base64CharSet {
public:
    static constexpr int32_t MaxSize = 64;
    static constexpr uint8_t PadCharacter = 61;
    static constexpr std::string_view EncodeLookup = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // For each byte value its index in EncodeLookup, or 66 for a byte outside the alphabet ("=" included).
    static const std::array<uint8_t, 256>& DecodeLookup();
};

// Decodes Base64 characters read from a stream into bytes, one at a time.
class Base64Reader {
public:
    Base64Reader(std::shared_ptr<std::istream> input, bool autoDisposeBaseStream);
    ~Base64Reader();
    Base64Reader(const Base64Reader&) = delete;
    Base64Reader& operator=(const Base64Reader&) = delete;

    // The next byte (0 to 255), or -1 at the end of the input. Engine::FormatException "Non-valid character
    // in base64" for a character outside the alphabet; Io::EndOfStreamException "Unexpected end of
    // stream." when the input stops inside a group of four characters.
    int32_t ReadByte();
    // Up to `count` bytes into buffer[offset...]; the number read. 0 when count is 0 or less.
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count);
    // Once only; closes the base stream when it was given to the reader to dispose of.
    void Dispose();

    const std::shared_ptr<std::istream> BaseStream;
    const bool AutoDisposeBaseStream;

private:
    void ThrowIfDisposed() const;

    uint32_t buffer = 0;
    int32_t bufferLength = 0;
    bool isDisposed = false;
};

// Encodes bytes into Base64 characters written to a stream. A flush of an incomplete group writes it with
// provisional padding and steps back, so that the output so far is complete Base64 and later bytes
// overwrite the padding; that needs a base stream whose position can be read and set.
class Base64Writer {
public:
    Base64Writer(std::shared_ptr<std::ostream> output, bool autoDisposeBaseStream);
    ~Base64Writer();
    Base64Writer(const Base64Writer&) = delete;
    Base64Writer& operator=(const Base64Writer&) = delete;

    void Write(uint8_t value);
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count);
    // Nothing when already flushed. Io::IOException when a provisional group meets a stream without a
    // settable position.
    void Flush();
    // Once only: flushes, then closes the base stream when it was given to the writer to dispose of.
    void Dispose();

    const std::shared_ptr<std::ostream> BaseStream;
    const bool AutoDisposeBaseStream;

private:
    void ThrowIfDisposed() const;
    void Put(int shift);

    uint32_t buffer = 0;
    int32_t bufferIndex = 0;
    bool isDisposed = false;
    bool isFlushed = true;
};

enum class Base64StreamMode : int32_t { Encode = 0, Decode = 1 };

// A reader or a writer seen as a stream. It never disposes of its base stream.
class Base64Stream {
public:
    Base64Stream(std::shared_ptr<std::iostream> baseStream, Base64StreamMode mode);
    ~Base64Stream();
    Base64Stream(const Base64Stream&) = delete;
    Base64Stream& operator=(const Base64Stream&) = delete;

    bool CanRead() const { return mode == Base64StreamMode::Decode && !isDisposed; }
    bool CanWrite() const { return mode == Base64StreamMode::Encode && !isDisposed; }
    bool CanSeek() const { return false; }
    // Not supported.
    int64_t Length() const;
    int64_t Position() const;
    void SetPosition(int64_t value);
    int64_t Seek(int64_t offset, std::ios_base::seekdir origin);
    void SetLength(int64_t value);

    int32_t ReadByte();
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count);
    void WriteByte(uint8_t value);
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count);
    void Flush();
    void Dispose();

private:
    void ThrowIfDisposed() const;

    std::shared_ptr<std::iostream> baseStream;
    Base64StreamMode mode;
    std::unique_ptr<Base64Reader> reader;
    std::unique_ptr<Base64Writer> writer;
    bool isDisposed = false;
};

}  // namespace Modules::Tessel::Io::Base64

/*
 * Converts between bytes and Base64 text on top of a standard stream. The reader shifts six bits
 * per character into a small buffer and takes eight out; the writer gathers three bytes and puts
 * out four characters. The stream class creates one of the two by its mode and forwards calls to
 * it. When encoding, an incomplete last group reaches the base stream only through a flush, so a
 * writer has to be flushed or disposed of before its output is complete.
 */
#include "host/misc/Base64Stream.h"

#include <fstream>

#include "engine/core/Exceptions.h"
#include "host/storage/IOException.h"

namespace Modules::Tessel::Io::Base64 {

namespace {

// The sum is made in size_t, so a large offset and count cannot overflow int32_t. With length 10
// and offset 8, a count of 2 passes and a count of 3 throws.
void CheckRange(size_t length, int32_t offset, int32_t count) {
    if (offset < 0) {
        throw Engine::ArgumentOutOfRangeException("offset");
    }
    if (count > 0 && static_cast<size_t>(offset) + static_cast<size_t>(count) > length) {
        throw Engine::ArgumentException(
            "Offset and length were out of bounds for the array or count is greater than the number of elements "
            "from index to the end of the source collection.");
    }
}

// The general stream classes have no close, so the file stream types are tried one by one. A
// stream of another type, such as a string stream, is left as it is.
template <class Stream>
void Close(Stream& stream) {
    if (auto* file = dynamic_cast<std::fstream*>(&stream)) {
        file->close();
    } else if (auto* in = dynamic_cast<std::ifstream*>(&stream)) {
        in->close();
    } else if (auto* out = dynamic_cast<std::ofstream*>(&stream)) {
        out->close();
    }
}

}  // namespace

const std::array<uint8_t, 256>& Base64CharSet::DecodeLookup() {
    // Built once, on the first call; the language makes the initialisation of a local static safe
    // across threads.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> made{};
        // 66 lies above MaxSize, so ReadByte rejects a byte that the loop below does not
        // overwrite.
        made.fill(66);
        for (size_t i = 0; i < EncodeLookup.size(); ++i) {
            made[static_cast<uint8_t>(EncodeLookup[i])] = static_cast<uint8_t>(i);
        }
        return made;
    }();
    return table;
}

Base64Reader::Base64Reader(std::shared_ptr<std::istream> input, bool autoDisposeBaseStream)
    : BaseStream(std::move(input)), AutoDisposeBaseStream(autoDisposeBaseStream) {
    if (BaseStream == nullptr) {
        throw Engine::ArgumentNullException("input");
    }
}

Base64Reader::~Base64Reader() {
    if (!isDisposed && AutoDisposeBaseStream) {
        Close(*BaseStream);
    }
}

void Base64Reader::ThrowIfDisposed() const {
    if (isDisposed) {
        throw Engine::ObjectDisposedException("Base64Reader");
    }
}

// Takes a byte from the bits left by the previous group, and reads further groups of four
// characters only when fewer than eight bits remain. "TWFu" brings 24 bits: one call reads the
// stream and the next two are served from the buffer.
int32_t Base64Reader::ReadByte() {
    ThrowIfDisposed();
    // A group of padding only gives no byte: the next group is read.
    while (bufferLength < 8) {
        int read = 0;
        while (read < 4) {
            const int character = BaseStream->get();
            if (character == std::char_traits<char>::eof()) {
                // The input may end only between groups. Once a character of the group has been
                // read, the end means a truncated text.
                if (read == 0) {
                    return -1;
                }
                throw EndOfStreamException("Unexpected end of stream.");
            }
            ++read;
            // Padding counts towards the four characters but adds no bits: "TQ==" brings 12 bits
            // and so one byte, "TWE=" brings 18 bits and so two.
            if (character == Base64CharSet::PadCharacter) {
                continue;
            }
            const uint8_t value = Base64CharSet::DecodeLookup()[static_cast<uint8_t>(character)];
            if (value >= Base64CharSet::MaxSize) {
                throw Engine::FormatException("Non-valid character in base64");
            }
            // Fewer than 8 bits are waiting when a group starts and it adds at most 24, so the
            // unread bits fit in the 32-bit buffer.
            buffer = (buffer << 6) | value;
            bufferLength += 6;
        }
    }
    bufferLength -= 8;
    // Bytes already handed out stay above the unread bits, and the mask cuts them off.
    return static_cast<int32_t>((buffer >> bufferLength) & 255u);
}

int32_t Base64Reader::Read(std::span<uint8_t> target, int32_t offset, int32_t count) {
    if (count <= 0) {
        return 0;
    }
    CheckRange(target.size(), offset, count);
    int32_t stored = 0;
    while (stored < count) {
        const int32_t value = ReadByte();
        // The end of the input gives a short count, not an error. If ReadByte throws instead, the
        // bytes stored so far remain in the target.
        if (value < 0) {
            break;
        }
        target[static_cast<size_t>(offset + stored)] = static_cast<uint8_t>(value);
        ++stored;
    }
    return stored;
}

void Base64Reader::Dispose() {
    if (isDisposed) {
        return;
    }
    isDisposed = true;
    if (AutoDisposeBaseStream) {
        Close(*BaseStream);
    }
}

Base64Writer::Base64Writer(std::shared_ptr<std::ostream> output, bool autoDisposeBaseStream)
    : BaseStream(std::move(output)), AutoDisposeBaseStream(autoDisposeBaseStream) {
    if (BaseStream == nullptr) {
        throw Engine::ArgumentNullException("output");
    }
}

Base64Writer::~Base64Writer() {
    if (!isDisposed) {
        try {
            Dispose();
        } catch (...) {
            // A destructor cannot report; Dispose is the place to see the error.
        }
    }
}

void Base64Writer::ThrowIfDisposed() const {
    if (isDisposed) {
        throw Engine::ObjectDisposedException("Base64Writer");
    }
}

void Base64Writer::Write(uint8_t value) {
    ThrowIfDisposed();
    // An earlier flush of an incomplete group set this flag; without clearing it, the next Flush
    // would return before writing the new byte.
    isFlushed = false;
    // The first byte lands in bits 16 to 23, the second in 8 to 15 and the third in 0 to 7, so Put
    // can cut the group into sixes from the top.
    buffer |= static_cast<uint32_t>(value) << (16 - 8 * bufferIndex);
    ++bufferIndex;
    if (bufferIndex == 3) {
        // A full group goes out at once, which empties the buffer and keeps the shift above from
        // becoming negative.
        Flush();
    }
}

void Base64Writer::Write(std::span<const uint8_t> source, int32_t offset, int32_t count) {
    if (count <= 0) {
        return;
    }
    CheckRange(source.size(), offset, count);
    for (int32_t i = 0; i < count; ++i) {
        Write(source[static_cast<size_t>(offset + i)]);
    }
}

void Base64Writer::Put(int shift) {
    BaseStream->put(Base64CharSet::EncodeLookup[(buffer >> shift) & 63u]);
}

// A full group is written and the buffer emptied. An incomplete one is written too, but buffer and
// bufferIndex keep their values, so that later bytes join the same group and the next flush writes
// it again from its first character.
void Base64Writer::Flush() {
    ThrowIfDisposed();
    if (isFlushed) {
        return;
    }
    if (bufferIndex == 3) {
        Put(18);
        Put(12);
        Put(6);
        Put(0);
        buffer = 0;
        bufferIndex = 0;
    } else if (bufferIndex > 0) {
        // The start of the group is taken before anything is written, so a stream that cannot tell
        // its position gets no provisional characters.
        const std::streampos position = BaseStream->tellp();
        if (position == std::streampos(-1)) {
            throw IOException("Stream does not support seeking.");
        }
        // The byte "M" alone gives "TQ==" and "Ma" gives "TWE=". When "n" follows, the full group
        // "TWFu" overwrites the same four characters.
        Put(18);
        Put(12);
        if (bufferIndex == 2) {
            Put(6);
            BaseStream->put('=');
        } else {
            BaseStream->write("==", 2);
        }
        if (!BaseStream->seekp(position)) {
            throw IOException("Stream does not support seeking.");
        }
    }
    if (!*BaseStream) {
        throw IOException("Failed to write to the base stream.");
    }
    isFlushed = true;
}

void Base64Writer::Dispose() {
    if (isDisposed) {
        return;
    }
    // The flush must come before the flag is set, because Flush throws on a disposed writer. If it
    // fails, the writer stays undisposed and the base stream is not closed here.
    Flush();
    isDisposed = true;
    if (AutoDisposeBaseStream) {
        Close(*BaseStream);
    }
}

Base64Stream::Base64Stream(std::shared_ptr<std::iostream> base, Base64StreamMode streamMode)
    : baseStream(std::move(base)), mode(streamMode) {
    // The pointer left null is how the read and write methods recognise the direction they do not
    // support.
    switch (mode) {
        case Base64StreamMode::Encode:
            writer = std::make_unique<Base64Writer>(baseStream, false);
            break;
        case Base64StreamMode::Decode:
            reader = std::make_unique<Base64Reader>(baseStream, false);
            break;
        default:
            throw Engine::NotImplementedException();
    }
}

Base64Stream::~Base64Stream() {
    if (!isDisposed) {
        try {
            Dispose();
        } catch (...) {
            // A destructor cannot report; Dispose is the place to see the error.
        }
    }
}

void Base64Stream::ThrowIfDisposed() const {
    if (isDisposed) {
        throw Engine::ObjectDisposedException("Base64Stream");
    }
}

int64_t Base64Stream::Length() const {
    throw Engine::NotSupportedException();
}
int64_t Base64Stream::Position() const {
    throw Engine::NotSupportedException();
}
void Base64Stream::SetPosition(int64_t) {
    throw Engine::NotSupportedException();
}
int64_t Base64Stream::Seek(int64_t, std::ios_base::seekdir) {
    throw Engine::NotSupportedException();
}
void Base64Stream::SetLength(int64_t) {
    throw Engine::NotSupportedException();
}

int32_t Base64Stream::ReadByte() {
    ThrowIfDisposed();
    if (!reader) {
        throw Engine::NotSupportedException("Base64Stream");
    }
    return reader->ReadByte();
}

int32_t Base64Stream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    if (!reader) {
        throw Engine::NotSupportedException("Base64Stream");
    }
    return reader->Read(buffer, offset, count);
}

void Base64Stream::WriteByte(uint8_t value) {
    ThrowIfDisposed();
    if (!writer) {
        throw Engine::NotSupportedException("Base64Stream");
    }
    writer->Write(value);
}

void Base64Stream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    if (!writer) {
        throw Engine::NotSupportedException("Base64Stream");
    }
    writer->Write(buffer, offset, count);
}

void Base64Stream::Flush() {
    ThrowIfDisposed();
    // The writer goes first, so that its pending group is already in the base stream when that one
    // is flushed. In decode mode only the base stream is flushed.
    if (writer) {
        writer->Flush();
    }
    baseStream->flush();
}

void Base64Stream::Dispose() {
    if (isDisposed) {
        return;
    }
    // With the flag set first, a second call returns even if the writer's last flush threw. The
    // writer is then still undisposed, and its destructor tries the flush again.
    isDisposed = true;
    if (writer) {
        writer->Dispose();
    }
    if (reader) {
        reader->Dispose();
    }
}

}  // namespace Modules::Tessel::Io::Base64

/*
 * Implements file and folder operations on POSIX calls and std::filesystem, reporting failures as
 * IOException with the path and the system's message. Written data goes through a stream into a
 * fixed buffer, then to the descriptor, and reaches the disk for certain only when Close has
 * synced it. A writer therefore has to call Close before it relies on the file, for instance
 * before renaming it over an older one with ReplaceFile.
 */
#include "host/storage/CommonFileSystemStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "host/apphost/AppHost.h"
#include "host/storage/IOException.h"
#include "host/storage/IStorageService.h"

namespace Modules::Tessel::Storage {

namespace fs = std::filesystem;
using Io::IOException;

namespace {

// The error number is an argument, so a caller can save it before a later call changes errno.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw IOException(what + " '" + path + "': " + std::strerror(error));
}

// Flushes a folder's entry list, so that a rename inside it survives a crash of the machine.
void SyncDirectoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "T.dat" has an empty parent, which means the current folder.
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a folder that can't be opened is not
    // reported as a failure.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An output stream straight onto a file descriptor, so that Close can sync what was written.
class DescriptorBuffer : public std::streambuf {
public:
    // The descriptor is borrowed; DescriptorFile closes it.
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

    bool Flush() { return sync() == 0; }

protected:
    // Called when the buffer is full. After a drain there is room again, so the character that did
    // not fit is stored as the first one of the next block.
    int_type overflow(int_type ch) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    // Writes out all pending bytes. ::write may take fewer than asked: with 8192 pending and 5000
    // taken, the next round starts at byte 5000 and asks for 3192. The buffer is emptied only
    // after the last byte is out.
    bool Drain() {
        const char* from = pbase();
        while (from < pptr()) {
            const ssize_t written = ::write(fd_, from, static_cast<size_t>(pptr() - from));
            if (written < 0) {
                // A signal arrived before anything was written, so the same range is tried again.
                if (errno == EINTR) {
                    continue;
                }
                error = errno;
                return false;
            }
            from += written;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return true;
    }

    int fd_;
    char buffer_[8192];

public:
    int error = 0;
};

// Owns the descriptor. Destroying it without Close releases the descriptor but drops whatever is
// still in the buffer, with no error raised.
class DescriptorFile : public OutputFile {
public:
    DescriptorFile(std::string path, int fd) : path_(std::move(path)), fd_(fd), buffer_(fd), stream_(&buffer_) {}
    ~DescriptorFile() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    std::ostream& Stream() override { return stream_; }

    void Close() override {
        if (fd_ < 0) {
            return;
        }
        // Tests bad() and not fail(), because copying an empty source inserts no characters and
        // sets failbit although nothing went wrong.
        const bool flushed = buffer_.Flush() && !stream_.bad();
        // EIO stands in when the stream went bad without ::write having recorded an error.
        const int writeError = buffer_.error != 0 ? buffer_.error : EIO;
        const bool synced = flushed && ::fsync(fd_) == 0;
        // Taken before ::close, which could overwrite the errno of fsync.
        const int syncError = errno;
        const bool closed = ::close(fd_) == 0;
        // Cleared before any throw, so neither a second Close nor the destructor closes a number
        // that may by then belong to another file.
        fd_ = -1;
        if (!flushed) {
            Fail("Failed to write file", path_, writeError);
        }
        if (!synced || !closed) {
            Fail("Failed to sync file", path_, syncError);
        }
    }

private:
    std::string path_;
    int fd_;
    // Declared before stream_, which points to it, so it is built first and destroyed last.
    DescriptorBuffer buffer_;
    std::ostream stream_;
};

}  // namespace

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    return AppHost::Instance()->StorageService()->GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::unique_ptr<OutputFile> CommonFileSystemStorage::CreateFile(const std::string& path) {
    // An existing file is emptied at once, so its old content is gone even if the writing fails
    // later.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Failed to create file", path, errno);
    }
    return std::make_unique<DescriptorFile>(path, fd);
}

std::unique_ptr<std::istream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!stream->is_open()) {
        Fail("Failed to open file", path, errno);
    }
    return stream;
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    // A file that is already missing counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("Failed to delete file", path, errno);
    }
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    if (FileExists(destination)) {
        throw IOException("The file '" + destination + "' already exists.");
    }
    const auto input = OpenFile(source);
    const auto output = CreateFile(destination);
    output->Stream() << input->rdbuf();
    if (input->bad()) {
        Fail("Failed to read file", source, EIO);
    }
    // Has to be called explicitly, since write errors surface here.
    output->Close();
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    if (FileExists(destination)) {
        throw IOException("The file '" + destination + "' already exists.");
    }
    ReplaceFile(source, destination);
}

void CommonFileSystemStorage::ReplaceFile(const std::string& source, const std::string& destination) {
    // On one file system rename swaps the destination in a single step, so readers see either the
    // old file or the new one. Between file systems it fails.
    if (::rename(source.c_str(), destination.c_str()) != 0) {
        Fail("Failed to move file", source, errno);
    }
    SyncDirectoryOf(destination);
}

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    std::error_code error;
    // Creates missing parents too; a folder that already exists is no error.
    fs::create_directories(path, error);
    if (error) {
        throw IOException("Failed to create directory '" + path + "': " + error.message());
    }
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        throw IOException("Failed to delete directory '" + path + "': " + error.message());
    }
}

}  // namespace Modules::Tessel::Storage

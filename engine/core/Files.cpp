#include "engine/core/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace eng::fs {

namespace {

std::mutex sourceMutex;
Source& source() {
    static Source s;
    return s;
}

// Why a path that is there is not a file to read or write.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

std::string sizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// A regular file open for reading, or -1 with the reason. Looked at before opening (opening a FIFO
// blocks until a writer comes; opening a device may do something) and again once open, in case it
// was swapped in between; O_NONBLOCK keeps even that open from blocking.
int openRegular(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) < 0)
        return error = std::string("cannot be read: ") + std::strerror(errno), -1;
    if (!S_ISREG(st.st_mode)) return error = notAFile(st.st_mode), -1;
    int fd =
        retryInterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) return error = std::string("cannot be read: ") + std::strerror(errno), -1;
    if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
        error = S_ISREG(st.st_mode) ? std::string("cannot be read: ") + std::strerror(errno)
                                    : notAFile(st.st_mode);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string writeReason(const std::string& path, int err) {
    // What opening a FIFO for writing without blocking says when nobody reads it.
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        return "nothing reads from the FIFO";
    return std::strerror(err);
}

}  // namespace

Source setSource(Source next) {
    std::lock_guard lock(sourceMutex);
    Source old = std::move(source());
    source() = std::move(next);
    return old;
}

SDL_RWops* openRW(const std::string& path) {
    Source s;
    {
        std::lock_guard lock(sourceMutex);
        s = source();
    }
    if (s) return s(path);
#ifdef __ANDROID__
    // Relative paths are inside the APK, where only SDL reaches.
    return SDL_RWFromFile(path.c_str(), "rb");
#else
    std::string error;
    int fd = openRegular(path, error);
    if (fd < 0) {
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        SDL_SetError("cannot be read: %s", std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) std::fclose(f);
    return rw;
#endif
}

bool present(const std::string& path) {
    Source s;
    {
        std::lock_guard lock(sourceMutex);
        s = source();
    }
#ifndef __ANDROID__
    if (!s) {
        struct stat st {};
        // Something unreachable (a folder it may not search) may be there: only "no such file" is not.
        return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
    }
#endif
    SDL_RWops* rw = s ? s(path) : SDL_RWFromFile(path.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

std::optional<std::string> readAll(SDL_RWops* rw, size_t maxBytes) {
    if (!rw) return std::nullopt;
    std::string bytes;
    // A stream that knows its size must deliver all of it: SDL reports a read error and the end
    // alike as 0, so a short read is the only sign of one (a directory opened as a file reads so).
    const Sint64 size = SDL_RWsize(rw);
    // Reserve no more than any content file needs: a directory claims an absurd size.
    if (size > 0) bytes.reserve(size_t(std::min<Sint64>(size, Sint64(64) << 20)));
    char buffer[64 * 1024];
    while (size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer)) {
        if (n > maxBytes - bytes.size()) {
            SDL_RWclose(rw);
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
    SDL_RWclose(rw);
    if (size >= 0 && Sint64(bytes.size()) != size) return std::nullopt;
    return bytes;
}

std::optional<std::string> readAll(const std::string& path) {
    return readAll(openRW(path));
}

bool exists(const std::string& path) {
    SDL_RWops* rw = openRW(path);
    if (!rw) return false;
    // A directory opens as a file on Linux but cannot be read.
    const Sint64 size = SDL_RWsize(rw);
    char byte;
    bool readable = size == 0 || (size > 0 && SDL_RWread(rw, &byte, 1, 1) == 1);
    SDL_RWclose(rw);
    return readable;
}

std::optional<std::string> readFile(const std::string& path, size_t limit, std::string& error) {
    int fd = openRegular(path, error);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = retryInterrupted([&] { return ::read(fd, buffer, sizeof buffer); });
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        // Counted as it is read: a file may grow, or say it is empty and hold more (/proc).
        if (bytes.size() + size_t(n) > limit) {
            error = "is larger than " + sizeText(limit);
            break;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return bytes;
}

Output::~Output() {
    if (file_) std::fclose(file_);
}

bool Output::open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    error_.clear();
    int fd = retryInterrupted([&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    });
    if (fd < 0) return error_ = writeReason(path, errno), false;
    // Written in whole: a FIFO that is read slowly makes the game wait rather than lose lines.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        error_ = std::strerror(errno);
        ::close(fd);
        return false;
    }
    return true;
}

bool Output::write(std::string_view bytes) {
    if (!file_ || failed()) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error_ = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool Output::flush() {
    if (!file_ || failed()) return false;
    errno = 0;
    if (std::fflush(file_) != 0) {
        error_ = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool Output::close() {
    if (!file_) return !failed();
    errno = 0;
    // fclose flushes; a device may fail only there.
    bool flushed = std::fflush(file_) == 0;
    int err = errno;
    bool closed = std::fclose(file_) == 0;
    if (!closed && flushed) err = errno;
    file_ = nullptr;
    if ((!flushed || !closed) && !failed()) error_ = std::strerror(err ? err : EIO);
    return !failed();
}

bool writeFile(const std::string& path, std::string_view bytes, std::string& error) {
    Output out;
    if (out.open(path)) out.write(bytes);
    if (out.close()) return true;
    error = out.error();
    return false;
}

bool checkWritable(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return error = notAFile(st.st_mode), false;
        // Opening a FIFO to try it would end the reader's stream.
        if (S_ISFIFO(st.st_mode)) return true;
        int fd = retryInterrupted(
            [&] { return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
        if (fd < 0) return error = writeReason(path, errno), false;
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return error = std::strerror(errno), false;
    int fd = retryInterrupted(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644); });
    if (fd < 0) return error = writeReason(path, errno), false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

SDL_RWops* memoryWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Written in order only: where it is (the end) can be asked, nothing else.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const Sint64 end = Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if ((whence == RW_SEEK_SET ? offset : end + offset) != end)
            return SDL_SetError("a memory writer only appends");
        return end;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace eng::fs

#include "game/data/PosixSaveFileOps.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rg {

namespace {
template <class F>
auto retry(F f) {
    decltype(f()) r;
    do r = f();
    while (r < 0 && errno == EINTR);
    return r;
}
}  // namespace

SaveFileOps& SaveFileOps::standard() {
    static PosixSaveFileOps ops;  // stateless
    return ops;
}

int PosixSaveFileOps::createNew(const std::filesystem::path& path, int& fd) {
    fd = retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
    return fd < 0 ? errno : 0;
}

int PosixSaveFileOps::write(int fd, const uint8_t* data, size_t size, size_t& written) {
    ssize_t n = retry([&] { return ::write(fd, data, size); });
    written = n > 0 ? size_t(n) : 0;
    return n < 0 ? errno : 0;
}

int PosixSaveFileOps::fsync(int fd) { return retry([&] { return ::fsync(fd); }) < 0 ? errno : 0; }

int PosixSaveFileOps::close(int fd) {
    // No retry: after EINTR the descriptor's state is unspecified on Linux and it is freed anyway.
    return ::close(fd) < 0 && errno != EINTR ? errno : 0;
}

int PosixSaveFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
}

int PosixSaveFileOps::fsyncDirectory(const std::filesystem::path& dir) {
    int fd = retry([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return errno;
    int err = retry([&] { return ::fsync(fd); }) < 0 ? errno : 0;
    ::close(fd);
    return err;
}

int PosixSaveFileOps::remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) < 0 && errno != ENOENT ? errno : 0;
}

int PosixSaveFileOps::readFile(const std::filesystem::path& path, size_t maxSize, std::vector<uint8_t>& out) {
    out.clear();
    int fd = retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) < 0) err = errno;
    else if (!S_ISREG(st.st_mode)) err = EISDIR;
    else if (uint64_t(st.st_size) > maxSize) err = EFBIG;
    if (!err) {
        // Read to the cap even if the file grew since fstat.
        out.resize(maxSize + 1);
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = retry([&] { return ::read(fd, out.data() + got, out.size() - got); });
            if (n < 0) {
                err = errno;
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        out.resize(got);
        if (!err && got > maxSize) err = EFBIG;
    }
    ::close(fd);
    if (err) out.clear();
    return err;
}

}  // namespace rg

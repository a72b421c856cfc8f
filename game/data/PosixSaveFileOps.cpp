/*
 * Carries out the save system's file steps as POSIX calls, each giving 0 or the errno value and
 * handing results back through reference arguments. A descriptor comes from createNew or openRead,
 * goes through setMode, write, fsync or read, and stays the caller's until close. A save uses them
 * in the order createNew, setMode, write, fsync, close, rename, fsyncDirectory, so the final name
 * never points at a half-written file.
 */
#include "game/data/PosixSaveFileOps.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/core/Files.hpp"

namespace rg {

namespace {
SaveFileOps::Info infoOf(const struct stat& st) {
    SaveFileOps::Info info;
    using T = SaveFileOps::Type;
    info.type = S_ISREG(st.st_mode)                          ? T::Regular
                : S_ISDIR(st.st_mode)                        ? T::Directory
                : S_ISFIFO(st.st_mode)                       ? T::Fifo
                : S_ISSOCK(st.st_mode)                       ? T::Socket
                : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? T::Device
                                                             : T::Other;
    // A negative st_size would turn into a huge unsigned number, so it counts as 0.
    info.size = st.st_size > 0 ? uint64_t(st.st_size) : 0;
    // Drops the file type bits and keeps the permission, setuid, setgid and sticky bits: 0100644
    // becomes 0644.
    info.mode = unsigned(st.st_mode) & 07777;
    return info;
}
}  // namespace

SaveFileOps& SaveFileOps::standard() {
    static PosixSaveFileOps ops;  // stateless
    return ops;
}

int PosixSaveFileOps::stat(const std::filesystem::path& path, Info& info) {
    struct stat st {};
    if (::stat(path.c_str(), &st) < 0) return errno;
    info = infoOf(st);
    return 0;
}

int PosixSaveFileOps::createNew(const std::filesystem::path& path, int& fd) {
    // The umask may take bits away from 0644 here; setMode's fchmod ignores the umask, so an old
    // file's mode can be restored exactly.
    fd = eng::fs::retryInterrupted(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
    return fd < 0 ? errno : 0;
}

int PosixSaveFileOps::setMode(int fd, unsigned mode) {
    return eng::fs::retryInterrupted([&] { return ::fchmod(fd, mode_t(mode & 07777)); }) < 0 ? errno : 0;
}

int PosixSaveFileOps::write(int fd, const uint8_t* data, size_t size, size_t& written) {
    ssize_t n = eng::fs::retryInterrupted([&] { return ::write(fd, data, size); });
    // The count may be smaller than size, so the caller loops with the rest; on an error it is 0.
    written = n > 0 ? size_t(n) : 0;
    return n < 0 ? errno : 0;
}

int PosixSaveFileOps::fsync(int fd) {
    return eng::fs::retryInterrupted([&] { return ::fsync(fd); }) < 0 ? errno : 0;
}

int PosixSaveFileOps::close(int fd) {
    // No retry: after EINTR the descriptor's state is unspecified on Linux and it is freed anyway.
    return ::close(fd) < 0 && errno != EINTR ? errno : 0;
}

int PosixSaveFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Replaces an existing target in one step: a reader finds the old file or the new one, never a
    // mixture.
    return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
}

int PosixSaveFileOps::fsyncDirectory(const std::filesystem::path& dir) {
    // The rename changes the directory, not the file, so the file's own fsync does not make it
    // lasting; the directory has to be opened and synced too.
    int fd =
        eng::fs::retryInterrupted([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return errno;
    // Kept before close runs, since that call may change errno.
    int err = eng::fs::retryInterrupted([&] { return ::fsync(fd); }) < 0 ? errno : 0;
    ::close(fd);
    return err;
}

int PosixSaveFileOps::remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) < 0 && errno != ENOENT ? errno : 0;
}

int PosixSaveFileOps::openRead(const std::filesystem::path& path, int& fd, Info& info) {
    fd = -1;
    // Looked at before opening: opening a FIFO blocks until a writer comes, and opening a device
    // may do something. Looked at again once open, in case it was swapped in between; O_NONBLOCK
    // keeps even that open from blocking.
    if (int err = stat(path, info)) return err;
    if (info.type != Type::Regular) return 0;
    int f = eng::fs::retryInterrupted(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (f < 0) return errno;
    struct stat st {};
    if (::fstat(f, &st) < 0) {
        int err = errno;
        ::close(f);
        return err;
    }
    // Replaces what the first look found, so size and mode belong to the file actually opened.
    info = infoOf(st);
    if (info.type != Type::Regular)
        ::close(f);
    else
        fd = f;
    return 0;
}

int PosixSaveFileOps::read(int fd, uint8_t* data, size_t size, size_t& got) {
    ssize_t n = eng::fs::retryInterrupted([&] { return ::read(fd, data, size); });
    got = n > 0 ? size_t(n) : 0;
    return n < 0 ? errno : 0;
}

int PosixSaveFileOps::list(const std::filesystem::path& dir, std::vector<std::string>& names) {
    names.clear();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno;
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before every call.
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    const int err = errno;
    ::closedir(d);
    // After an error part way, names still holds the entries read before it.
    return err;
}

}  // namespace rg

#include "game/data/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rg {

DataDirLock DataDirLock::take(const std::filesystem::path& dir) {
    DataDirLock lock;
    // Read-only: a lock is no write, and a directory the game may not write is still its own.
    int fd;
    do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        lock.reason_ = std::strerror(errno);
        return lock;
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        const int err = errno;
        ::close(fd);
        lock.state_ = err == EWOULDBLOCK ? State::InUse : State::Unavailable;
        lock.reason_ = std::strerror(err);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), reason_(std::move(other.reason_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace rg

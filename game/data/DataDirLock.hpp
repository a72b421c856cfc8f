#pragma once
#include <filesystem>
#include <string>

namespace rg {

// One game at a time on a data directory: an exclusive lock on the directory itself, held from the
// start of a run to its end (the game, or `roadgun saves set|init`). Two games on one directory
// would each load, change and save the same records and lose the other's coins and purchases.
// The lock goes with the process, also when it is killed, so a crash never blocks the next start.
// It needs no write permission: a directory the game cannot write is locked all the same.
//
//   rg::DataDirLock lock = rg::DataDirLock::take(dir);
//   if (lock.state() == rg::DataDirLock::State::InUse) ... refuse ...
class DataDirLock {
  public:
    enum class State {
        Held,         // this process has the directory
        InUse,        // another process has it: write nothing
        Unavailable,  // no lock could be taken (no such directory, not a directory): reason() says why
    };

    static DataDirLock take(const std::filesystem::path& dir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State state() const { return state_; }
    const std::string& reason() const { return reason_; }

  private:
    DataDirLock() = default;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace rg

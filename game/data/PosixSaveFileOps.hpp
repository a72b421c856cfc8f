/*
 * Declares the POSIX form of SaveFileOps, which has no fields: descriptors travel only through the
 * arguments, so one instance can serve every caller.
 */
#pragma once
#include "game/data/SaveFileOps.hpp"

namespace rg {

// SaveFileOps over the POSIX calls, retrying on EINTR.
class PosixSaveFileOps final : public SaveFileOps {
  public:
    int stat(const std::filesystem::path& path, Info& info) override;
    int createNew(const std::filesystem::path& path, int& fd) override;
    int setMode(int fd, unsigned mode) override;
    int write(int fd, const uint8_t* data, size_t size, size_t& written) override;
    int fsync(int fd) override;
    // Called once per descriptor, whatever it returns: a second close could hit another file that
    // has been given the same number.
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int fsyncDirectory(const std::filesystem::path& dir) override;
    int remove(const std::filesystem::path& path) override;
    int openRead(const std::filesystem::path& path, int& fd, Info& info) override;
    int read(int fd, uint8_t* data, size_t size, size_t& got) override;
    int list(const std::filesystem::path& dir, std::vector<std::string>& names) override;
};

}  // namespace rg

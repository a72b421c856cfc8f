/*
 * A base for test doubles of the save-file operations: each call goes unchanged to another set of
 * operations, and its result code and output arguments come back as that set gave them. A fake
 * derives from it, overrides the calls it wants to disturb, and reaches the real behaviour through
 * the protected accessor.
 */
#pragma once
#include "game/data/SaveFileOps.hpp"

namespace testsupport {

// Save-file operations that pass every call on to others (the real file system unless told): a test's
// fake overrides only the calls it changes.
class PassThroughSaves : public rg::SaveFileOps {
  public:
    // The target is held by reference and not owned, so it must outlive this object.
    explicit PassThroughSaves(rg::SaveFileOps& to = rg::SaveFileOps::standard()) : to_(to) {}
    int stat(const std::filesystem::path& p, Info& i) override { return to_.stat(p, i); }
    int createNew(const std::filesystem::path& p, int& fd) override { return to_.createNew(p, fd); }
    int setMode(int fd, unsigned m) override { return to_.setMode(fd, m); }
    // An override that fails must still set the count as well as return an error code, since the
    // caller gets both.
    int write(int fd, const uint8_t* d, size_t n, size_t& w) override { return to_.write(fd, d, n, w); }
    int fsync(int fd) override { return to_.fsync(fd); }
    int close(int fd) override { return to_.close(fd); }
    int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return to_.rename(a, b);
    }
    int fsyncDirectory(const std::filesystem::path& d) override { return to_.fsyncDirectory(d); }
    int remove(const std::filesystem::path& p) override { return to_.remove(p); }
    int openRead(const std::filesystem::path& p, int& fd, Info& i) override { return to_.openRead(p, fd, i); }
    int read(int fd, uint8_t* d, size_t n, size_t& got) override { return to_.read(fd, d, n, got); }
    int list(const std::filesystem::path& d, std::vector<std::string>& names) override {
        return to_.list(d, names);
    }
    std::optional<uint64_t> lastingMark(const std::filesystem::path& d) override {
        return to_.lastingMark(d);
    }
    eng::fs::Kept keptUpTo(uint64_t mark) override { return to_.keptUpTo(mark); }

  protected:
    rg::SaveFileOps& to() { return to_; }

  private:
    rg::SaveFileOps& to_;
};

}  // namespace testsupport

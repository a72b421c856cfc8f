#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.hpp"

namespace rg {

// The few file operations a save or a load needs, one call each, so tests can make any of them
// fail (or "kill" the game around it) on purpose. Each returns 0 or an errno value.
class SaveFileOps {
  public:
    enum class Type { Regular, Directory, Fifo, Socket, Device, Other };
    struct Info {
        Type type = Type::Other;
        uint64_t size = 0;
        unsigned mode = 0;  // permission bits
    };

    virtual ~SaveFileOps() = default;

    // What is at the path, following links: ENOENT when nothing is.
    virtual int stat(const std::filesystem::path& path, Info& info) = 0;
    // Creates a new file for writing; fails with EEXIST when one is there.
    virtual int createNew(const std::filesystem::path& path, int& fd) = 0;
    // Gives an open file exactly these permission bits.
    virtual int setMode(int fd, unsigned mode) = 0;
    // Writes some of the bytes (a short write is not an error); `written` says how many.
    virtual int write(int fd, const uint8_t* data, size_t size, size_t& written) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int fsyncDirectory(const std::filesystem::path& dir) = 0;
    // Removing a file that is not there succeeds.
    virtual int remove(const std::filesystem::path& path) = 0;
    // Opens a file for reading without ever blocking: anything but a regular file (a FIFO, a
    // socket, a device, a directory) is left unopened, with fd -1 and its type in `info`.
    virtual int openRead(const std::filesystem::path& path, int& fd, Info& info) = 0;
    // Reads some of the bytes; 0 read means the end of the file.
    virtual int read(int fd, uint8_t* data, size_t size, size_t& got) = 0;
    // The names of a directory's entries (no "." or "..").
    virtual int list(const std::filesystem::path& dir, std::vector<std::string>& names) = 0;

    // Whether what has been renamed so far in `dir` is kept for good (see eng::fs::lastingMark):
    // no mark where a rename is lasting when it returns; in a browser a mark to ask about each frame.
    virtual std::optional<uint64_t> lastingMark(const std::filesystem::path& dir) {
        return eng::fs::lastingMark(dir.string());
    }
    virtual eng::fs::Kept keptUpTo(uint64_t mark) { return eng::fs::keptUpTo(mark); }

    // The real file system (POSIX calls).
    static SaveFileOps& standard();
};

}  // namespace rg

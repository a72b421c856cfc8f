#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace rg {

// The few file operations a save needs, one call each, so tests can make any of them fail (or
// "kill" the game around it) on purpose. Each returns 0 or an errno value.
class SaveFileOps {
public:
    virtual ~SaveFileOps() = default;

    // Creates a new file for writing; fails with EEXIST when one is there.
    virtual int createNew(const std::filesystem::path& path, int& fd) = 0;
    // Writes some of the bytes (a short write is not an error); `written` says how many.
    virtual int write(int fd, const uint8_t* data, size_t size, size_t& written) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int fsyncDirectory(const std::filesystem::path& dir) = 0;
    // Removing a file that is not there succeeds.
    virtual int remove(const std::filesystem::path& path) = 0;
    // Reads a whole file of at most maxSize bytes: ENOENT when missing, EFBIG when larger.
    virtual int readFile(const std::filesystem::path& path, size_t maxSize, std::vector<uint8_t>& out) = 0;

    // The real file system (POSIX calls).
    static SaveFileOps& standard();
};

}  // namespace rg

#pragma once
#include <SDL_rwops.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Every read of content goes through here, on SDL's file layer: on Android the content lives
// inside the APK, where only SDL_RWops (over the asset manager) can reach it; on a desktop the
// same calls read plain files.
namespace eng::fs {

// A system call again while a signal interrupted it (EINTR); its last result otherwise.
template <class F>
auto retryInterrupted(F f) {
    decltype(f()) r;
    do r = f();
    while (r < 0 && errno == EINTR);
    return r;
}

// Opens a file for reading, or null (SDL_GetError says why). The caller owns the stream. On a
// desktop only a regular file opens: a FIFO would block until a writer came, a device may never end.
SDL_RWops* openRW(const std::string& path);
// Whether anything is there at all, readable or not (a font face that is missing is not one that
// is broken).
bool present(const std::string& path);
// The whole file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> readAll(const std::string& path);
// The whole stream (closed afterwards), or nothing on a read error or once it runs past maxBytes.
std::optional<std::string> readAll(SDL_RWops* rw, size_t maxBytes = SIZE_MAX);
bool exists(const std::string& path);

// Where openRW gets its streams: SDL_RWFromFile unless replaced (tests serve content from memory
// the way the APK's asset manager does). Returns the previous source.
using Source = std::function<SDL_RWops*(const std::string& path)>;
Source setSource(Source source);

// Files named on the command line and files the game writes live on the platform's own file
// system, never in the APK: these calls are plain POSIX.

// A regular file read whole, up to `limit` bytes; otherwise nothing, and `error` says why as a
// predicate of the path ("is a FIFO, not a file", "is larger than 256 MiB", "cannot be read: ...").
// Never blocks on a FIFO.
std::optional<std::string> readFile(const std::string& path, size_t limit, std::string& error);

// A file the game writes (a trace, a screenshot, a recording, a report), each step checked, so a
// full disk or a failing device is a reason rather than a short file. Opening never blocks: a FIFO
// nobody reads is refused. Reasons are the system's ("No space left on device").
class Output {
  public:
    Output() = default;
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Creates or truncates the file.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // False once a write has failed; later writes are dropped.
    bool write(std::string_view bytes);
    // Hands what is written so far to the system, so a reader sees it while the file stays open.
    bool flush();
    bool failed() const { return !error_.empty(); }
    // Flushes and closes: false when that or any write failed.
    bool close();
    const std::string& error() const { return error_; }

  private:
    std::FILE* file_ = nullptr;
    std::string error_;
};

// The whole file written and closed, or false with the reason.
bool writeFile(const std::string& path, std::string_view bytes, std::string& error);
// Whether the file could be written, found out without writing it (nothing is created or
// truncated), so a bad path is said before a long run rather than after it.
bool checkWritable(const std::string& path, std::string& error);
// Whether the files renamed so far are kept for good. On a desktop or a phone a rename (with the
// directory's fsync) is lasting once it returns: there is no mark and everything is kept at once.
// In a browser the files live in memory and reach IndexedDB a moment later, once the frame is over:
// the mark counts the renames so far, and keptUpTo says whether storage has confirmed them, is
// still storing them, or failed to (Lasting.cpp, web/Lasting.cpp). A folder that is not kept in
// IndexedDB (a run's own --data-dir in the page's memory) has no mark: nothing will keep it longer.
enum class Kept { Yes, Waiting, Failed };
std::optional<uint64_t> lastingMark(const std::string& dir);
Kept keptUpTo(uint64_t mark);

// A stream that appends what is written to `out` (for encoders that write to a stream). It frees
// itself when closed.
SDL_RWops* memoryWriter(std::string& out);

}  // namespace eng::fs

#include "engine/core/Files.hpp"

#include <algorithm>
#include <mutex>

namespace eng::fs {

namespace {

std::mutex sourceMutex;
Source& source() {
    static Source s;
    return s;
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
    return s ? s(path) : SDL_RWFromFile(path.c_str(), "rb");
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

std::optional<std::string> readAll(const std::string& path) { return readAll(openRW(path)); }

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

}  // namespace eng::fs

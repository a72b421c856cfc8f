#pragma once
#include <SDL_rwops.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Every read of content goes through here, on SDL's file layer: on Android the content lives
// inside the APK, where only SDL_RWops (over the asset manager) can reach it; on a desktop the
// same calls read plain files.
namespace eng::fs {

// Opens a file for reading, or null (SDL_GetError says why). The caller owns the stream.
SDL_RWops* openRW(const std::string& path);
// The whole file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> readAll(const std::string& path);
// The whole stream (closed afterwards), or nothing on a read error or once it runs past maxBytes.
std::optional<std::string> readAll(SDL_RWops* rw, size_t maxBytes = SIZE_MAX);
bool exists(const std::string& path);

// Where openRW gets its streams: SDL_RWFromFile unless replaced (tests serve content from memory
// the way the APK's asset manager does). Returns the previous source.
using Source = std::function<SDL_RWops*(const std::string& path)>;
Source setSource(Source source);

}  // namespace eng::fs

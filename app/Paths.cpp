#include "app/Paths.hpp"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path contentDirectory() {
#if defined(__EMSCRIPTEN__)
    // Packed with the game (roadgun.data) and unpacked into the in-memory file system at /content.
    return "/content";
#elif defined(__ANDROID__)
    // Inside the APK (assets/content): SDL's file layer reads relative paths from there.
    return "content";
#else
    if (const char* env = std::getenv("ROADGUN_CONTENT"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        // The build tree's (build/<preset>/app/roadgun beside build/<preset>/content), then an
        // installed game's (bin/roadgun and share/roadgun).
        auto beside = exe.parent_path().parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
        auto installed = (exe.parent_path() / RG_INSTALLED_CONTENT).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return "content";
#endif
}

std::filesystem::path dataDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        // A failure is ignored here; the path is returned regardless.
        std::filesystem::create_directories(overrideDir, ec);
        return overrideDir;
    }
    std::filesystem::path dir = "saves";
    if (char* pref = SDL_GetPrefPath("Roadgun", "Roadgun")) {
        // The path copies the string, so SDL's buffer can be freed next.
        dir = pref;
        SDL_free(pref);
    }
    return dir;
}

}  // namespace app

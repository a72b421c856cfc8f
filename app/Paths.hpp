#pragma once
#include <filesystem>
#include <string>

namespace app {

// content/ beside the build's app folder (build/<preset>/content), or $ROADGUN_CONTENT.
std::filesystem::path contentDirectory();
// --data-dir when given, else the platform's per-user app data directory.
std::filesystem::path dataDirectory(const std::string& overrideDir);

}  // namespace app

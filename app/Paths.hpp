#pragma once
#include <filesystem>
#include <string>

namespace app {

// $ROADGUN_CONTENT, else content/ beside the build's app folder (build/<preset>/content), else an
// installed game's share/roadgun.
std::filesystem::path contentDirectory();
// --data-dir when given, else the platform's per-user app data directory.
std::filesystem::path dataDirectory(const std::string& overrideDir);

}  // namespace app

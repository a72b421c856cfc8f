#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A whole command-line number, all of `s` and nothing else ("12", not " 12" or "12x").
template <class T>
bool number(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The command line of a game run (subcommands are handled before this).
struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::optional<long> frames;  // stop after this many frames
    std::optional<unsigned long long> seed;
    std::string inputFile;                                  // scripted input
    std::string recordFile;                                 // write this run's input and seed
    std::string replayFile;                                 // replay a recorded run
    std::vector<std::pair<long, std::string>> screenshots;  // frame, PNG file
    bool autoplay = false;
    std::optional<int> level;
    std::optional<int> levels;  // the campaign bot stops after this many level attempts
    std::vector<std::pair<std::string, std::string>> sets;  // settings overrides
    bool help = false;
    std::string traceFile;                    // one JSON line per game event
    bool verbose = false;                     // debug lines too
    bool draw = false;                        // headless: draw every frame offscreen, as a window would
    std::optional<std::pair<int, int>> size;  // window or offscreen screen in pixels (width, height)
    std::string frameStatsFile;  // one CSV line per drawn frame: the game's time and the renderer's work
};

// The screen sizes --size takes, in pixels.
inline constexpr int kMinScreenWidth = 320, kMinScreenHeight = 180;
inline constexpr int kMaxScreenWidth = 7680, kMaxScreenHeight = 4320;

// Fills options from argv[1..]; on a bad or unknown flag returns false and sets error.
bool parseOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error);
std::string usage();

}  // namespace app

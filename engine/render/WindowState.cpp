/*
 * Keeps a window's size, position and fullscreen flag in a JSON file and adapts them to the
 * displays present. Loading gives a range-checked state or nothing, and fitting works on a copy,
 * so the state it is called on keeps its values. Throughout, x and y count only as a pair.
 */
#include "engine/render/WindowState.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace eng {

namespace {
using json = nlohmann::json;

// Gives nothing for a missing key, a non-integer such as 800.0, or a value outside lo to hi
// inclusive. The range is checked in 64 bits, before narrowing to int.
std::optional<int> wholeNumber(const json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return int(v);
}
}  // namespace

std::optional<WindowState> WindowState::load(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / kFileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // With exceptions off, broken text parses to a discarded value, which fails the object test
    // below.
    json j = json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    WindowState s;
    auto w = wholeNumber(j, "width", kMinWidth, kMaxSide);
    auto h = wholeNumber(j, "height", kMinHeight, kMaxSide);
    if (!w || !h) return std::nullopt;
    s.width = *w;
    s.height = *h;
    // A position only as a pair; one without the other means nothing.
    s.x = wholeNumber(j, "x", -4 * kMaxSide, 4 * kMaxSide);
    s.y = wholeNumber(j, "y", -4 * kMaxSide, 4 * kMaxSide);
    if (!s.x || !s.y) s.x = s.y = std::nullopt;
    if (auto f = j.find("fullscreen"); f != j.end() && f->is_boolean()) s.fullscreen = f->get<bool>();
    return s;
}

bool WindowState::save(const std::filesystem::path& dataDir) const {
    json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (x && y) {
        j["x"] = *x;
        j["y"] = *y;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    auto file = dataDir / kFileName;
    // Written beside the real file and renamed over it, so a failed write leaves the earlier state
    // intact. The inner scope closes the stream before the rename.
    auto temp = dataDir / (std::string(kFileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(1) << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

WindowState WindowState::fitted(const std::vector<Rect>& displays) const {
    WindowState s = *this;
    if (displays.empty()) return s;
    float maxW = 0, maxH = 0;
    for (const Rect& d : displays) maxW = std::max(maxW, d.width()), maxH = std::max(maxH, d.height());
    // The upper bound is raised to the minimum because std::clamp needs low <= high, even on a
    // tiny display.
    s.width = std::clamp(s.width, kMinWidth, std::max(kMinWidth, int(maxW)));
    s.height = std::clamp(s.height, kMinHeight, std::max(kMinHeight, int(maxH)));
    if (s.x && s.y) {
        // The title bar's strip: the top 32 pixels, of which a grip of 64 must be on a display.
        Rect bar{{float(*s.x), float(*s.y)}, {float(*s.x + s.width), float(*s.y + 32)}};
        bool reachable = false;
        for (const Rect& d : displays) {
            // Each display is tested alone: 40 pixels on each of two neighbours is not enough. For
            // rows 0 to 1080, the bar's top may lie from 0 to 1072.
            float overlapW = std::min(bar.max.x, d.max.x) - std::max(bar.min.x, d.min.x);
            bool rows = bar.min.y >= d.min.y && bar.min.y + 8 <= d.max.y;
            if (overlapW >= 64 && rows) reachable = true;
        }
        if (!reachable) s.x = s.y = std::nullopt;
    }
    return s;
}

}  // namespace eng

/*
 * Turns a window's size, position and full-screen flag into JSON text and back, and adjusts them
 * to the displays present. Parsing refuses text without a usable size, but merely drops a bad
 * position or flag. Fitting works on a copy and settles the size before the position, whose limits
 * depend on the final size.
 */
#include "engine/render/WindowState.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
using json = nlohmann::json;

// The range, both ends included, is tested before narrowing to int. A number written 1280.0 counts
// as floating point and is refused.
std::optional<int> wholeNumber(const json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return int(v);
}
}  // namespace

std::optional<WindowState> WindowState::parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // also refuses.
    json j = json::parse(text, nullptr, false);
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

std::string WindowState::text() const {
    json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (x && y) {
        j["x"] = *x;
        j["y"] = *y;
    }
    return j.dump(1) + "\n";
}

WindowState WindowState::fitted(const std::vector<Rect>& displays, const Frame& frame) const {
    WindowState s = *this;
    if (displays.empty()) return s;
    const int frameW = frame.left + frame.right, frameH = frame.top + frame.bottom;
    // The display it is on most; centred windows open on the first.
    const Rect* on = &displays.front();
    if (s.x && s.y) {
        const Rect outer{{float(*s.x), float(*s.y)},
                         {float(*s.x + s.width + frameW), float(*s.y + s.height + frameH)}};
        float most = 0;
        on = nullptr;
        for (const Rect& d : displays) {
            const float w = std::min(outer.max.x, d.max.x) - std::max(outer.min.x, d.min.x);
            const float h = std::min(outer.max.y, d.max.y) - std::max(outer.min.y, d.min.y);
            // Displays that merely touch the window don't count, and on a tie the earlier one
            // stays.
            if (w > 0 && h > 0 && w * h > most) most = w * h, on = &d;
        }
        if (!on) {
            s.x = s.y = std::nullopt;
            on = &displays.front();
        }
    }
    const Rect& d = *on;
    // The inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined; on a tiny display the minimum size wins.
    s.width = std::clamp(s.width, kMinWidth, std::max(kMinWidth, int(d.width()) - frameW));
    s.height = std::clamp(s.height, kMinHeight, std::max(kMinHeight, int(d.height()) - frameH));
    // On a display spanning 0 to 1920, a 1280 wide window with 2 pixels of frame at x = 1000 moves
    // to 638.
    if (s.x && s.y) {
        // Moved in from the far edges first, so a window as large as the display starts at its corner.
        s.x = std::max(std::min(*s.x, int(d.max.x) - s.width - frameW), int(d.min.x));
        s.y = std::max(std::min(*s.y, int(d.max.y) - s.height - frameH), int(d.min.y));
    }
    return s;
}

}  // namespace eng

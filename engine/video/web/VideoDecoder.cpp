// The browser build's video: the page's own <video> element plays the clip over the canvas, kept
// in step with the player's clock; no picture reaches the renderer. The clip's length and size
// come from its WebM header, read here, so a headless run (Node.js, no page) knows them too.
// The FFmpeg decoder's state is in the shared header; nothing of it is used here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/video/VideoDecoder.hpp"

#include <emscripten.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Files.hpp"

namespace eng {

namespace {

// The few WebM (Matroska) header elements the length and picture size are read from.
struct WebmFacts {
    double durationTicks = -1;
    uint64_t timecodeScale = 1000000;  // nanoseconds a tick, Matroska's default
    int width = 0, height = 0;
};

class Ebml {
  public:
    Ebml(const std::string& b, size_t at, size_t end) : b_(b), at_(at), end_(std::min(end, b.size())) {}
    bool done() const { return at_ >= end_; }
    // An element's id (its length marker kept, as the format writes ids) and its size; false when
    // the bytes are no element. An unknown size (all ones) runs to the end of the parent.
    bool next(uint32_t& id, size_t& from, size_t& to) {
        uint64_t v = 0;
        int n = 0;
        if (!vint(v, n, true) || n > 4) return false;
        id = uint32_t(v);
        uint64_t size = 0;
        if (!vint(size, n, false)) return false;
        from = at_;
        bool unknown = size == (uint64_t(1) << (7 * n)) - 1;
        to = unknown || size > end_ - at_ ? end_ : at_ + size_t(size);
        at_ = to;
        return true;
    }
    std::optional<uint64_t> uint(size_t from, size_t to) const {
        if (to - from > 8) return std::nullopt;
        uint64_t v = 0;
        for (size_t i = from; i < to; ++i) v = v << 8 | uint8_t(b_[i]);
        return v;
    }
    std::optional<double> real(size_t from, size_t to) const {
        auto bits = uint(from, to);
        if (!bits) return std::nullopt;
        if (to - from == 4) {
            uint32_t u = uint32_t(*bits);
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        }
        if (to - from == 8) {
            double d;
            std::memcpy(&d, &*bits, 8);
            return d;
        }
        return std::nullopt;
    }

  private:
    bool vint(uint64_t& v, int& n, bool keepMarker) {
        if (at_ >= end_) return false;
        uint8_t first = uint8_t(b_[at_]);
        n = 1;
        while (n <= 8 && !(first & (0x80 >> (n - 1)))) ++n;
        if (n > 8 || at_ + n > end_) return false;
        v = keepMarker ? first : first & (0xFF >> n);
        for (int i = 1; i < n; ++i) v = v << 8 | uint8_t(b_[at_ + i]);
        at_ += n;
        return true;
    }
    const std::string& b_;
    size_t at_, end_;
};

constexpr uint32_t kSegment = 0x18538067, kInfo = 0x1549A966, kTracks = 0x1654AE6B, kTrackEntry = 0xAE,
                   kVideo = 0xE0, kCluster = 0x1F43B675, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489,
                   kPixelWidth = 0xB0, kPixelHeight = 0xBA, kEbmlHeader = 0x1A45DFA3;

void readWebm(const std::string& bytes, size_t from, size_t to, WebmFacts& facts, int depth) {
    Ebml r(bytes, from, to);
    uint32_t id = 0;
    size_t a = 0, b = 0;
    while (!r.done() && r.next(id, a, b)) {
        switch (id) {
            case kCluster:
                return;  // the pictures: the header is over
            case kSegment:
            case kInfo:
            case kTracks:
            case kTrackEntry:
            case kVideo:
                if (depth < 6) readWebm(bytes, a, b, facts, depth + 1);
                break;
            case kTimecodeScale:
                if (auto v = r.uint(a, b); v && *v > 0) facts.timecodeScale = *v;
                break;
            case kDuration:
                if (auto v = r.real(a, b)) facts.durationTicks = *v;
                break;
            case kPixelWidth:
                if (auto v = r.uint(a, b); v && !facts.width)
                    facts.width = int(std::min<uint64_t>(*v, 1 << 20));
                break;
            case kPixelHeight:
                if (auto v = r.uint(a, b); v && !facts.height)
                    facts.height = int(std::min<uint64_t>(*v, 1 << 20));
                break;
            default:
                break;
        }
    }
}

// The page's part: a <video> made from the clip's bytes in the file system (no second download),
// shown over the canvas, or kept out of sight while its pictures are copied out for the game to
// draw. Nothing at all under Node.js.
// clang-format off
EM_JS(int, rgVideoShow, (int element, const char* file, double seconds, int overPage), {
    if (typeof document === "undefined") return 0;
    var v = element ? Module.roadgunVideos[element] : null;
    if (!v) {
        Module.roadgunVideos = Module.roadgunVideos || {};
        Module.roadgunVideoCount = (Module.roadgunVideoCount || 0) + 1;
        element = Module.roadgunVideoCount;
        v = document.createElement("video");
        v.muted = true;  // a page may start a video by itself only without sound
        v.playsInline = true;
        v.className = "roadgun-video";
        v.src = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(file))], {type: "video/webm"}));
        document.body.appendChild(v);
        Module.roadgunVideos[element] = v;
    }
    v.style.display = overPage ? "block" : "none";
    if (Math.abs(v.currentTime - seconds) > 0.3) v.currentTime = seconds;
    if (v.paused) {
        var p = v.play();
        if (p && p.catch) p.catch(function() {});
    }
    return element;
});
// The picture showing now into w x h RGBA pixels at `to`; 0 when there is none yet or it is the one
// copied last.
EM_JS(int, rgVideoCopy, (int element, unsigned char* to, int w, int h), {
    var v = Module.roadgunVideos && Module.roadgunVideos[element];
    if (!v || v.readyState < 2 || v.roadgunCopied === v.currentTime) return 0;
    var c = v.roadgunCanvas;
    if (!c) {
        c = v.roadgunCanvas = document.createElement("canvas");
        c.width = w;
        c.height = h;
    }
    var g = c.getContext("2d", {willReadFrequently: true});
    g.drawImage(v, 0, 0, w, h);
    HEAPU8.set(g.getImageData(0, 0, w, h).data, to);
    v.roadgunCopied = v.currentTime;
    return 1;
});
EM_JS(void, rgVideoHide, (int element, int remove), {
    var v = Module.roadgunVideos && Module.roadgunVideos[element];
    if (!v) return;
    v.pause();
    v.style.display = "none";
    if (remove) {
        URL.revokeObjectURL(v.src);
        v.remove();
        delete Module.roadgunVideos[element];
    } else {
        v.currentTime = 0;
    }
});
// clang-format on

}  // namespace

VideoDecoder::~VideoDecoder() {
    close();
}

bool VideoDecoder::isOpen() const {
    return !file_.empty();
}

bool VideoDecoder::open(const std::string& file, std::string& error) {
    close();
    auto bytes = fs::readAll(file);
    if (!bytes) return error = "cannot read " + file, false;
    uint32_t id = 0;
    size_t a = 0, b = 0;
    Ebml head(*bytes, 0, bytes->size());
    if (!head.next(id, a, b) || id != kEbmlHeader) return error = "not a WebM file", false;
    WebmFacts facts;
    readWebm(*bytes, b, bytes->size(), facts, 0);
    length_ = facts.durationTicks > 0 ? facts.durationTicks * double(facts.timecodeScale) / 1e9 : 0;
    if (!(length_ > 0) || length_ > 24 * 3600 || !std::isfinite(length_))
        return error = "has no usable length", false;
    if (facts.width <= 0 || facts.height <= 0 || facts.width > kMaxSide || facts.height > kMaxSide)
        return error = "has no usable picture size", false;
    width_ = facts.width;
    height_ = facts.height;
    file_ = file;
    ended_ = false;
    return true;
}

void VideoDecoder::close() {
    if (element_) rgVideoHide(element_, 1);
    element_ = 0;
    file_.clear();
    length_ = 0;
    width_ = height_ = 0;
}

void VideoDecoder::showOverPage(bool on) {
    overPage_ = on;
}

bool VideoDecoder::advanceTo(double seconds, VideoFrame& out) {
    if (!isOpen()) return false;
    if (seconds >= length_) {
        // Over: the page shows the game again.
        if (element_) rgVideoHide(element_, 0);
        return false;
    }
    element_ = rgVideoShow(element_, file_.c_str(), seconds, overPage_ ? 1 : 0);
    if (overPage_ || !element_) return false;
    // In a part of the screen (a UI image): the game draws the pictures itself.
    out.rgba.resize(size_t(width_) * size_t(height_) * 4);
    if (!rgVideoCopy(element_, out.rgba.data(), width_, height_)) return false;
    out.width = width_;
    out.height = height_;
    out.time = seconds;
    ++out.serial;
    return true;
}

void VideoDecoder::rewind() {
    if (element_) rgVideoHide(element_, 0);
}

bool VideoDecoder::receive() {
    return false;
}
void VideoDecoder::convert(VideoFrame&) {}

}  // namespace eng

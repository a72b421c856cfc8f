/*
 * Works out the pixel size of a PNG or SVG picture from its bytes and hands it back as a Sprite,
 * without decoding the image. load fetches the bytes through the cache, fromBytes picks a parser
 * by the path's extension, and the parser reads the size from the PNG header or the SVG root tag.
 * Both parsers end in checkSize, so a Sprite they return has sides from 1 to kMaxPixels. Input
 * that can't be used throws a ContentError that starts with the path.
 */
#include "engine/anim/Sprite.hpp"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

constexpr int kMaxPixels = limits::kPictureSide;
// 8 + 4 + 4 + 4 + 4 bytes; fromPng reads nothing beyond them, so load can fetch just this much.
constexpr size_t kPngHead = 24;  // signature, IHDR's length and type, width, height

// Only s is lower-cased, so suffix must be given in lower case: "CAR.PNG" matches ".png".
bool endsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// The caller makes sure that four bytes exist at that offset. The cast to unsigned char keeps
// bytes above 0x7f from turning negative; 00 00 01 00 gives 256.
uint32_t bigEndian32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// The renderer decodes a picture whole, 4 bytes a pixel, into one texture: both must fit.
void checkSize(int64_t w, int64_t h, const std::string& path) {
    // The sides are tested before the product, which is then only taken for sides within
    // kMaxPixels.
    if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels || uint64_t(w * h * 4) > limits::kPictureBytes)
        throw ContentError(path + ": picture size " + std::to_string(w) + " x " + std::to_string(h) +
                           " is out of range (1 to " + std::to_string(kMaxPixels) + " pixels a side, " +
                           limits::describeBytes(limits::kPictureBytes) + " at 4 bytes a pixel)");
}

Sprite fromPng(const std::string& b, const std::string& path) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The length test comes first because the reads below rely on it. The chunk type sits at 12,
    // after the signature and the chunk's length; width follows at 16 and height at 20.
    if (b.size() < kPngHead || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
        throw ContentError(path + ": expected a PNG file (signature and IHDR header)");
    const uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    // Checked while still wide: a side above int's range is rejected here instead of turning
    // negative in the casts below.
    checkSize(w, h, path);
    Sprite s;
    s.width = int(w);
    s.height = int(h);
    return s;
}

// The value of attribute name in an SVG start tag, if present.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, so a search for width passes over stroke-width="2" and
        // goes on to width="64".
        bool boundary = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char quote = tag[p];
                size_t end = tag.find(quote, p + 1);
                // A value whose quote isn't closed within the tag counts as absent.
                if (end == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(p + 1, end - p - 1));
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// An SVG length in pixels (CSS units at 96 per inch); nullopt for percentages or junk.
std::optional<double> length(const std::string& text) {
    // strtod takes the leading number and what is left is the unit, matched in lower case: "2in"
    // gives 192 and "12pt" gives 16, while "50%" gives nullopt.
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    double scale = 1;
    if (unit.empty() || unit == "px")
        scale = 1;
    else if (unit == "pt")
        scale = 96.0 / 72.0;
    else if (unit == "pc")
        scale = 16;
    else if (unit == "in")
        scale = 96;
    else if (unit == "cm")
        scale = 96 / 2.54;
    else if (unit == "mm")
        scale = 96 / 25.4;
    else
        return std::nullopt;
    return v * scale;
}

// Start tags, each a shape or group the rasteriser parses and draws: what a first draw costs.
size_t elements(const std::string& b) {
    size_t n = 0;
    // Closing tags, declarations and comment openers are not counted, but the root is:
    // <svg><g><path/></g></svg> gives 3.
    for (size_t at = b.find('<'); at != std::string::npos; at = b.find('<', at + 1))
        if (at + 1 < b.size() && b[at + 1] != '/' && b[at + 1] != '!' && b[at + 1] != '?') ++n;
    return n;
}

Sprite fromSvg(const std::string& b, const std::string& path) {
    // load already reads with this limit; the test here covers callers that pass their own bytes
    // to fromBytes.
    if (b.size() > limits::kSvgBytes)
        throw ContentError(path + ": the file is " + limits::describeBytes(b.size()) + ", more than the " +
                           limits::describeBytes(limits::kSvgBytes) + " an SVG may be");
    const size_t n = elements(b);
    if (n > limits::kSvgElements)
        throw ContentError(path + ": " + std::to_string(n) + " elements, more than the " +
                           std::to_string(limits::kSvgElements) + " an SVG may draw");
    // Find the root <svg ...> start tag, skipping the XML declaration, comments and doctype.
    size_t at = 0;
    size_t open = std::string::npos;
    while ((at = b.find('<', at)) != std::string::npos) {
        if (b.compare(at, 4, "<!--") == 0) {
            // Skipping the whole comment keeps an <svg> inside it from being taken for the root.
            // The search resumes at "-->", which holds no '<', so it moves on by itself.
            at = b.find("-->", at);
            if (at == std::string::npos) break;
            continue;
        }
        // The character after the name is checked so that a longer name such as <svgfoo> isn't
        // taken for the root.
        if (b.compare(at, 4, "<svg") == 0 && at + 4 < b.size() &&
            (std::isspace(static_cast<unsigned char>(b[at + 4])) || b[at + 4] == '>')) {
            open = at;
            break;
        }
        ++at;
    }
    // A missing root carries npos over into close, so one test below catches both no root and a
    // start tag without its end.
    size_t close = open == std::string::npos ? open : b.find('>', open);
    if (close == std::string::npos)
        throw ContentError(path + ": expected an SVG file with an <svg> root element");
    std::string_view tag(b.data() + open, close - open);
    std::optional<double> w, h;
    // A length that can't be turned into pixels, such as "100%", leaves the side empty, and the
    // viewBox may then fill it.
    if (auto a = attribute(tag, "width")) w = length(*a);
    if (auto a = attribute(tag, "height")) h = length(*a);
    if (!w || !h) {
        if (auto vb = attribute(tag, "viewBox")) {
            // strtod skips white space but not commas, so "0,0,200,100" has to become "0 0 200
            // 100" first.
            for (char& c : *vb)
                if (c == ',') c = ' ';
            double x, y, vw, vh;
            char* p = vb->data();
            char* e = nullptr;
            // Each number is read from where the previous one ended. When strtod finds none, e
            // stays at p and ok turns false, so a viewBox with fewer than four numbers is ignored.
            x = std::strtod(p, &e);
            bool ok = e != p;
            y = std::strtod(p = e, &e);
            ok = ok && e != p;
            vw = std::strtod(p = e, &e);
            ok = ok && e != p;
            vh = std::strtod(p = e, &e);
            ok = ok && e != p;
            (void)x;
            (void)y;
            // With width="50" and viewBox="0 0 200 100" the height becomes 50 * 100 / 200 = 25.
            // The tests against zero avoid a division by zero; a side they leave empty ends in the
            // error below.
            if (ok) {
                // A missing side keeps the viewBox's aspect ratio.
                if (!w && !h)
                    w = vw, h = vh;
                else if (!w && vh > 0)
                    w = *h * vw / vh;
                else if (!h && vw > 0)
                    h = *w * vh / vw;
            }
        }
    }
    if (!w || !h)
        throw ContentError(path + ": the <svg> element needs width and height in pixels, or a viewBox");
    // Range-check before converting: a double beyond int's range has no int value.
    if (!(*w >= 0.5 && *w < kMaxPixels + 0.5) || !(*h >= 0.5 && *h < kMaxPixels + 0.5))
        checkSize(*w >= 0.5 && *w < 1e15 ? int64_t(*w + 0.5) : 0,
                  *h >= 0.5 && *h < 1e15 ? int64_t(*h + 0.5) : 0, path);
    // Here both sides lie between 0.5 and kMaxPixels + 0.5, so the conversions are defined. Sides
    // outside that, NaN included, reached checkSize as 0 or as more than kMaxPixels, and it threw.
    Sprite s;
    s.width = int(*w + 0.5);
    s.height = int(*h + 0.5);
    // The range test above looked at the sides one by one; this call also applies the byte limit
    // to the rounded picture.
    checkSize(s.width, s.height, path);
    s.elements = int(n);
    return s;
}

}  // namespace

// The extension alone chooses the parser, whatever the bytes hold. The parsers leave path empty,
// so it is set here for both.
Sprite Sprite::fromBytes(const std::string& bytes, const std::string& path) {
    Sprite s;
    if (endsWith(path, ".png"))
        s = fromPng(bytes, path);
    else if (endsWith(path, ".svg"))
        s = fromSvg(bytes, path);
    else
        throw ContentError(path + ": expected a sprite file ending in .png or .svg");
    s.path = path;
    return s;
}

std::shared_ptr<const Sprite> Sprite::load(AssetCache& cache, const std::string& path) {
    // A PNG's header says its size; the rest waits for the renderer. An SVG is read whole (it is small).
    const bool png = endsWith(path, ".png");
    // Any other extension is read as text too, and then fromBytes rejects it.
    return std::make_shared<const Sprite>(
        fromBytes(png ? cache.readHead(path, kPngHead) : cache.readText(path, limits::kSvgBytes), path));
}

ENG_REGISTER_ASSET_LOADER(Sprite, Sprite::load);

}  // namespace eng

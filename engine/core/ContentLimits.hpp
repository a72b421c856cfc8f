#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// What one content file may ask for. The game's own content stays far below each (its largest scene
// is 0.8 MB of JSON, 23,000 values, expanding to about 800 objects, 1,700 components and 10 levels deep, and
// 8 files load one inside another; its largest picture is 1920 pixels wide; its busiest SVG has about 400
// elements), so a file past one is a damaged or hostile file, refused at load before memory or time is spent
// on it, instead of a stack overflow, an allocation of gigabytes or a minute-long first draw on a phone.
namespace limits {

constexpr size_t kFileBytes = size_t(64) << 20;  // any content file
constexpr size_t kJsonBytes = size_t(4) << 20;
constexpr size_t kJsonValues = 250000;  // numbers, strings, arrays, objects... in one file
constexpr int kJsonDepth = 256;         // arrays and objects inside each other
constexpr size_t kNameLength = 256;     // an object's name, a step of every path through it
constexpr int kNesting = 64;            // scene objects inside each other, nested templates included
constexpr size_t kAssetNesting = 32;    // files being loaded at once, each named by the one before
constexpr size_t kObjects = 10000;      // objects a scene or template expands to
constexpr size_t kComponents = 25000;   // components on those objects
constexpr int kPictureSide = 8192;      // pixels: what a phone's GPU can hold as one texture
constexpr size_t kPictureBytes = size_t(64) << 20;  // decoded at 4 bytes a pixel
constexpr size_t kSvgBytes = size_t(1) << 20;
constexpr size_t kSvgElements = 4000;
// Elements times pixels an SVG is rasterised at (each element may cover the whole picture, a few
// nanoseconds a pixel): past this it is rasterised smaller and stretched. The game's busiest SVG
// drawn at 4K is a little more than half of it.
constexpr double kSvgRasterWork = double(1u << 31);

// "8 MiB", "1536 KiB", "23 bytes": for the messages that name a limit.
inline std::string describeBytes(uint64_t n) {
    if (n >= (uint64_t(1) << 20) && n % (uint64_t(1) << 20) == 0) return std::to_string(n >> 20) + " MiB";
    if (n >= (uint64_t(1) << 10) && n % (uint64_t(1) << 10) == 0) return std::to_string(n >> 10) + " KiB";
    return std::to_string(n) + " bytes";
}

}  // namespace limits

}  // namespace eng

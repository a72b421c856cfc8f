#pragma once
#include <memory>
#include <string>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// A picture below content/ (.png or .svg). Only its pixel size is read here, so sprites load in
// headless worlds without SDL; the renderer rasterises the file itself at the size it is drawn.
// At 1920 x 1080 one world unit is 100 pixels.
struct Sprite {
    std::string path;           // below content/
    int width = 0, height = 0;  // pixels
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture, from its bottom-left
    int elements = 0;        // an SVG's elements: what rasterising it costs per pixel

    Vec2 size() const { return {float(width) / pixelsPerUnit, float(height) / pixelsPerUnit}; }

    // The asset loader: reads the PNG header or the SVG root's width/height (or viewBox).
    static std::shared_ptr<const Sprite> load(AssetCache& cache, const std::string& path);
    // The same from the file's bytes in hand; throws ContentError naming path.
    static Sprite fromBytes(const std::string& bytes, const std::string& path);
};

}  // namespace eng

#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetCache.hpp"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// A font as content names it (content/fonts/*.json): the font files to draw with, tried in order
// for each character so Latin and Persian share one text, and an optional glyph map for text
// stored in a legacy encoding, whose characters stand for ready-shaped letter forms. Each face is
// opened once as it loads, so a file that is there but is no font is a content error before
// anything is drawn; the renderer opens them again at the sizes it draws.
//
//   { "faces": ["fonts/NotoSans-Regular.ttf", "fonts/NotoSansArabic-Regular.ttf"],
//     "rightToLeft": false,
//     "glyphMap": { "k": "\uFEA7", "#": " " } }
struct Font {
    std::string path;                // of the .json, below content/
    std::vector<std::string> faces;  // font files below content/, first choice first
    std::vector<std::string> files;  // the same, resolved on disk
    bool rightToLeft = false;        // every paragraph runs right to left, whatever its letters
    std::unordered_map<char32_t, std::u32string> glyphMap;

    // The text as the font draws it: glyph-mapped characters replaced, the rest unchanged.
    std::u32string map(std::u32string_view text) const;

    static std::shared_ptr<const Font> load(AssetCache& cache, const std::string& path);
    static std::shared_ptr<const Font> fromJson(AssetCache& cache, const std::string& text,
                                                const std::string& path);
    // One face file at a size in pixels, or null and why ("is a FIFO, not a file", "cannot be opened
    // as a font: ..."). Safe from any thread; the caller closes it with TTF_CloseFont.
    static TTF_Font* openFace(const std::string& file, int px, std::string& error);

    // The interface font used when a text names none.
    static constexpr const char* kDefaultPath = "fonts/Interface.json";
};

}  // namespace eng

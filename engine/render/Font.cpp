#include "engine/render/Font.hpp"

#include <SDL2/SDL_ttf.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Utf8.hpp"

namespace eng {

ENG_REGISTER_ASSET_LOADER(Font, &Font::load);

std::u32string Font::map(std::u32string_view text) const {
    if (glyphMap.empty()) return std::u32string(text);
    // One pass only: replacement text isn't looked up again, so a mapping onto another mapped
    // character doesn't chain.
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        auto it = glyphMap.find(c);
        if (it == glyphMap.end())
            out.push_back(c);
        else
            out += it->second;
    }
    return out;
}

TTF_Font* Font::openFace(const std::string& file, int px, std::string& error) {
    // One font library for the process: worlds loading content on several threads take turns.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot be opened as a font: ") + TTF_GetError();
        return nullptr;
    }
    SDL_RWops* rw = fs::openRW(file);
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The font keeps reading its stream while it lives, and closes it with itself.
    TTF_Font* f = TTF_OpenFontRW(rw, 1, px);
    if (!f) error = std::string("cannot be opened as a font: ") + TTF_GetError();
    return f;
}

std::shared_ptr<const Font> Font::load(AssetCache& cache, const std::string& path) {
    return fromJson(cache, cache.readText(path), path);
}

std::shared_ptr<const Font> Font::fromJson(AssetCache& cache, const std::string& text,
                                           const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large ("1e999")
        throw ContentError(path + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw ContentError(path + ": expected a font object with \"faces\"");
    auto font = std::make_shared<Font>();
    font->path = path;
    auto faces = j.find("faces");
    if (faces == j.end() || !faces->is_array() || faces->empty())
        throw ContentError(path + ": \"faces\" must list at least one font file");
    // The faces come from the system's font packages: a machine without one of them (no Persian
    // face, say) still plays, drawing those letters with the faces it has, and says so once. A face
    // that is there but cannot be opened (no font, a FIFO, a folder) is broken content.
    std::string missing;
    for (auto& f : *faces) {
        if (!f.is_string()) throw ContentError(path + ": faces: expected font file paths");
        std::string face = f.get<std::string>();
        std::string file = cache.resolve(face).string();
        if (!fs::present(file)) {
            missing += (missing.empty() ? "\"" : ", \"") + face + "\"";
            continue;
        }
        std::string error;
        TTF_Font* opened = openFace(file, 16, error);
        if (!opened) throw ContentError(path + ": faces: \"" + face + "\" " + error);
        TTF_CloseFont(opened);
        font->faces.push_back(face);
        font->files.push_back(file);
    }
    if (font->faces.empty())
        throw ContentError(path + ": faces: none of them exists (" + missing +
                           "; run scripts/setup.sh and reconfigure)");
    if (!missing.empty())
        Log::standard().error(path + ": faces: " + missing +
                              " missing (run scripts/setup.sh and reconfigure); " +
                              "text in its letters is drawn with the other faces and may not show");
    if (auto rtl = j.find("rightToLeft"); rtl != j.end()) {
        if (!rtl->is_boolean()) throw ContentError(path + ": \"rightToLeft\" must be true or false");
        font->rightToLeft = rtl->get<bool>();
    }
    if (auto map = j.find("glyphMap"); map != j.end()) {
        if (!map->is_object()) throw ContentError(path + ": \"glyphMap\" must map characters to text");
        for (auto& [from, to] : map->items()) {
            std::u32string key = Utf8::decode(from);
            if (key.size() != 1 || !to.is_string())
                throw ContentError(path + ": glyphMap: \"" + from +
                                   "\" must be one character mapped to a string");
            font->glyphMap[key[0]] = Utf8::decode(to.get<std::string>());
        }
    }
    for (auto& [k, v] : j.items())
        if (k != "faces" && k != "rightToLeft" && k != "glyphMap")
            throw ContentError(path + ": unknown key \"" + k + "\"");
    return font;
}

}  // namespace eng

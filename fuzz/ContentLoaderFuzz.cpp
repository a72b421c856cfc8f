// libFuzzer target for the content loader: scenes, templates, the catalogue and its records,
// animator controllers and clips, sprites. The first byte picks the kind, the rest is the file. Any
// input must load or fail with a ContentError that says something; never another exception, a crash,
// a hang or a leak. The file sits among the game's real content (linked in), so references to
// real sprites, templates and clips resolve as they would in the game.
//
// The last kind is a generator: its bytes are a shape and sizes, from which it writes the files a
// content bomb is made of (children nested thousands deep, trees of templates that double at each
// level, chains of files naming files, pictures that declare huge sizes...), far larger than an
// input libFuzzer would grow by itself; mutating the sizes walks every limit from both sides.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Car_Data.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/Level_Data.hpp"

namespace fs = std::filesystem;

namespace {

fs::path gContent;  // a private content folder: real folders where the inputs go, links elsewhere

// Where each kind's input is written, below the content folder.
constexpr const char* kPaths[] = {
    "scenes/~fuzz.json",    "templates/~fuzz.json", "catalogue/~fuzz.json",       "catalogue/~fuzz.json",
    "catalogue/~fuzz.json", "catalogue/~fuzz.json", "anim/~fuzz.controller.json", "anim/~fuzz.clip.json",
    "sprites/~fuzz.png",    "sprites/~fuzz.svg",    "templates/~fuzz.json",
};
constexpr size_t kKinds = sizeof(kPaths) / sizeof(kPaths[0]);

void linkChildren(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto& e : fs::directory_iterator(from))
        fs::create_directory_symlink(e.path(), to / e.path().filename());
}

void cleanUp() {
    std::error_code ec;
    fs::remove_all(gContent, ec);
}

template <class T>
void load(eng::AssetCache& cache, const std::string& path) {
    cache.load<T>(path);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(gContent / path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

std::string repeat(std::string_view s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string joined(std::string_view item, size_t n) {
    std::string out;
    out.reserve((item.size() + 1) * n);
    for (size_t i = 0; i < n; ++i) (out += i ? "," : "") += item;
    return out;
}

std::string bigEndian(uint32_t v) {
    std::string b;
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    return b;
}

// The generator's input: sizes read from the front, the rest a piece of text to place inside.
struct Params {
    const uint8_t* data;
    size_t size;
    uint32_t next(uint32_t below) {  // 0 .. below-1 from the next 3 bytes (0 when they run out)
        uint32_t v = 0;
        for (int i = 0; i < 3 && size; ++i, ++data, --size) v = v << 8 | *data;
        return below ? v % below : 0;
    }
    std::string rest() const { return std::string(reinterpret_cast<const char*>(data), size); }
};

// Writes a bomb's files (the one to load is templates/~fuzz.json) and says what to load it as.
enum class As { Template, Sprite };
As generate(Params p) {
    const std::string root = "templates/~fuzz.json";
    auto gen = [](uint32_t i) { return "templates/~gen" + std::to_string(i) + ".json"; };
    const uint32_t shape = p.next(10);
    switch (shape) {
        case 0: {  // children nested deep, the rest of the input innermost
            const uint32_t levels = p.next(20000);
            std::string leaf = p.rest();
            writeFile(root, repeat(R"({"children": [)", levels) + (leaf.empty() ? "{}" : leaf) +
                                repeat("]}", levels));
            return As::Template;
        }
        case 1: {  // a wide tree: many children, each the rest of the input
            const uint32_t count = p.next(40000);
            std::string leaf = p.rest();
            writeFile(root, R"({"children": [)" + joined(leaf.empty() ? "{}" : leaf, count) + "]}");
            return As::Template;
        }
        case 2: {  // templates that each hold the one below fan times
            const uint32_t levels = p.next(40), fan = 1 + p.next(6);
            writeFile(gen(0), "{}");
            for (uint32_t i = 1; i <= levels; ++i)
                writeFile(gen(i), R"({"children": [)" +
                                      joined(R"({"template": ")" + gen(i - 1) + R"("})", fan) + "]}");
            writeFile(root, R"({"template": ")" + gen(levels) + R"("})");
            return As::Template;
        }
        case 3: {  // a chain of files naming the next from a field, each nested some levels deep
            const uint32_t length = p.next(100), levels = p.next(80);
            for (uint32_t i = 0; i < length; ++i)
                writeFile(gen(i), repeat(R"({"children": [)", levels) +
                                      R"({"components": [{"type": "Missile", "exp": ")" + gen(i + 1) +
                                      R"("}]})" + repeat("]}", levels));
            writeFile(gen(length), "{}");
            writeFile(root, R"({"template": ")" + gen(0) + R"("})");
            return As::Template;
        }
        case 4: {  // a field's value nested deep
            const uint32_t levels = p.next(1000000);
            writeFile(root, R"({"components": [{"type": "Missile", "exp": )" + repeat("[", levels) +
                                repeat("]", levels) + "}]}");
            return As::Template;
        }
        case 5: {  // many values, or many components
            const uint32_t count = p.next(400000);
            writeFile(root, p.next(2) ? R"({"components": [)" + joined(R"({"type": "Missile"})", count) + "]}"
                                      : R"({"name": "A", "position": [)" + joined("0", count) + "]}");
            return As::Template;
        }
        case 6: {  // a long name, or a large file (sparse: its size costs nothing to make)
            const uint32_t n = p.next(1 << 21);
            if (p.next(2)) {
                writeFile(root, R"({"name": ")" + std::string(n, 'n') + R"("})");
            } else {
                writeFile(root, "{}");
                fs::resize_file(gContent / root, uintmax_t(n) << 7);
            }
            return As::Template;
        }
        case 7: {  // a PNG declaring any size, with a tiny IDAT, used by a template's sprite renderer
            const uint32_t w = p.next(1 << 24) << p.next(8), h = p.next(1 << 24) << p.next(8);
            std::string b("\x89PNG\r\n\x1a\n", 8);
            b += bigEndian(13) + "IHDR" + bigEndian(w) + bigEndian(h) + std::string("\x08\x06\0\0\0", 5) +
                 bigEndian(0);
            b += bigEndian(8) + "IDAT" + std::string("x\x9c\x03\0\0\0\0\x01", 8) + bigEndian(0) + p.rest();
            writeFile("sprites/~fuzz.png", b);
            writeFile(root, R"({"components": [{"type": "SpriteRenderer", "sprite": "sprites/~fuzz.png"}]})");
            return As::Template;
        }
        case 8: {  // an SVG of many elements, its root's attributes the rest of the input
            const uint32_t count = p.next(400000);
            const char* element = p.next(2) ? "<g/>" : R"(<rect width="9" height="9"/>)";
            writeFile("sprites/~fuzz.svg", "<svg " + p.rest() + ">" + repeat(element, count) + "</svg>");
            writeFile(root, R"({"components": [{"type": "SpriteRenderer", "sprite": "sprites/~fuzz.svg"}]})");
            return As::Template;
        }
        default: {  // an SVG declaring any size
            const uint32_t w = p.next(1 << 24), h = p.next(1 << 24);
            writeFile("sprites/~fuzz.svg", R"(<svg width=")" + std::to_string(w) + R"(" height=")" +
                                               std::to_string(h) + "\" " + p.rest() + "></svg>");
            return As::Sprite;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* env = std::getenv("RG_FUZZ_CONTENT");
    fs::path real = env ? fs::path(env) : fs::path(RG_SOURCE_CONTENT);
    char pattern[] = "/tmp/rg-fuzz-content-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    gContent = pattern;
    std::atexit(cleanUp);
    for (auto& e : fs::directory_iterator(real)) {
        const auto name = e.path().filename();
        // The folders the inputs are written to are real, so a write never lands in the source tree.
        if (name == "scenes" || name == "templates" || name == "catalogue" || name == "anim" ||
            name == "sprites")
            linkChildren(e.path(), gContent / name);
        else if (e.is_directory())
            fs::create_directory_symlink(e.path(), gContent / name);
        else
            fs::create_symlink(e.path(), gContent / name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t kind = data[0] % kKinds;
    const std::string path = kPaths[kind];
    const bool generated = kind == kKinds - 1;
    As as = As::Template;
    if (generated)
        as = generate({data + 1, size - 1});
    else
        writeFile(path, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    // A fresh cache each time: nothing loaded by an earlier input can hide a fault.
    eng::AssetCache cache(gContent);
    try {
        switch (kind) {
            case 0:
            case 1:
                load<eng::Template>(cache, path);
                break;
            case 2:
                load<rg::Catalogue>(cache, path);
                break;
            case 3:
                load<rg::Car_Data>(cache, path);
                break;
            case 4:
                load<rg::Gun_Data>(cache, path);
                break;
            case 5:
                load<rg::Level_Data>(cache, path);
                break;
            case 6:
                load<eng::AnimatorController>(cache, path);
                break;
            case 7:
                load<eng::AnimationClip>(cache, path);
                break;
            case 8:
            case 9:
                load<eng::Sprite>(cache, path);
                break;
            default:
                if (as == As::Sprite)
                    load<eng::Sprite>(cache, "sprites/~fuzz.svg");
                else
                    load<eng::Template>(cache, path);
        }
    } catch (const eng::ContentError& e) {
        if (!*e.what()) std::abort();  // a refusal always says why
    }
    return 0;
}

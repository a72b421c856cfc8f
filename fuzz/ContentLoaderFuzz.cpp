// libFuzzer target for the content loader: scenes, templates, the catalogue and its records,
// animator controllers and clips. The first byte picks the kind, the rest is the file. Any input
// must load or fail with a ContentError that says something; never another exception, a crash,
// a hang or a leak. The file sits among the game's real content (linked in), so references to
// real sprites, templates and clips resolve as they would in the game.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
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
    "scenes/~fuzz.json",          "templates/~fuzz.json", "catalogue/~fuzz.json", "catalogue/~fuzz.json",
    "catalogue/~fuzz.json",       "catalogue/~fuzz.json", "anim/~fuzz.controller.json",
    "anim/~fuzz.clip.json",
};
constexpr size_t kKinds = sizeof(kPaths) / sizeof(kPaths[0]);

void linkChildren(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto& e : fs::directory_iterator(from)) fs::create_directory_symlink(e.path(), to / e.path().filename());
}

void cleanUp() {
    std::error_code ec;
    fs::remove_all(gContent, ec);
}

template <class T>
void load(eng::AssetCache& cache, const std::string& path) {
    cache.load<T>(path);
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
        if (name == "scenes" || name == "templates" || name == "catalogue" || name == "anim")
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
    {
        std::ofstream out(gContent / path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    // A fresh cache each time: nothing loaded by an earlier input can hide a fault.
    eng::AssetCache cache(gContent);
    try {
        switch (kind) {
            case 0:
            case 1: load<eng::Template>(cache, path); break;
            case 2: load<rg::Catalogue>(cache, path); break;
            case 3: load<rg::Car_Data>(cache, path); break;
            case 4: load<rg::Gun_Data>(cache, path); break;
            case 5: load<rg::Level_Data>(cache, path); break;
            case 6: load<eng::AnimatorController>(cache, path); break;
            default: load<eng::AnimationClip>(cache, path); break;
        }
    } catch (const eng::ContentError& e) {
        if (!*e.what()) std::abort();  // a refusal always says why
    }
    return 0;
}

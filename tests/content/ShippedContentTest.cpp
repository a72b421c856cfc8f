#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/GameScenes.hpp"
#include "game/data/SaveNotice.hpp"

// The game loads a scene only as it enters it and decodes a sound only as it plays it, so this is
// where a content error in any of them is caught before it ships.

namespace {

// The content folder as the game runs it (the build links the system fonts in).
const std::filesystem::path kContent = std::filesystem::path(RG_BINARY_DIR) / "content";

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void expectEveryBuildSceneLoads(const std::filesystem::path& content) {
    eng::AssetCache cache(content);
    try {
        eng::ContentLoader::preloadAll(cache);
        rg::GameScenes::check(*cache.load<eng::BuildList>("build.json"), "build.json");
        cache.load<rg::Catalogue>(rg::Catalogue::kPath);
        cache.load<eng::Template>(rg::SaveNotice::kTemplate);
        cache.load<eng::Template>(rg::SaveNotice::kWaitTemplate);
    } catch (const eng::ContentError& e) {
        FAIL() << e.what();
    }
    EXPECT_GE(cache.load<eng::BuildList>("build.json")->scenes.size(), 3u);
}

}  // namespace

TEST(ShippedContent, EveryBuildSceneLoads) {
    expectEveryBuildSceneLoads(kContent);
}

// What a release packs (the content without its development-only pieces): every scene it lists,
// and everything they reach, loads without them.
TEST(ShippedContent, EveryReleaseSceneLoadsWithoutTheDevPieces) {
    const auto shipped = std::filesystem::path(RG_BINARY_DIR) / "shipped-content";
    ASSERT_TRUE(std::filesystem::exists(shipped / "build.json")) << shipped;
    EXPECT_FALSE(std::filesystem::exists(shipped / "scenes/Gallery.json"));
    expectEveryBuildSceneLoads(shipped);
}

TEST(ShippedContent, EverySoundDecodesInFull) {
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "sounds")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string name = "sounds/" + entry.path().filename().string();
        EXPECT_NO_THROW(eng::AudioClip::checkData(name, readFile(entry.path()))) << name;
        ++sounds;
    }
    EXPECT_GE(sounds, 10);
}

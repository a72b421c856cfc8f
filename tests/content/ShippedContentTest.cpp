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

// The game loads a scene only as it enters it, a level's cars as the level begins and decodes a
// sound only as it plays it, so this is where a content error in any of them is caught before it
// ships.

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
        auto catalogue = cache.load<rg::Catalogue>(rg::Catalogue::kPath);
        cache.load<eng::Template>(rg::SaveNotice::kTemplate);
        cache.load<eng::Template>(rg::SaveNotice::kWaitTemplate);
        // A level's enemies and the player's car load as the level begins: every one of them here.
        size_t enemies = 0;
        for (const auto& level : catalogue->levels)
            for (const auto& enemy : level->Enemies) enemies += enemy.prefab.get() != nullptr;
        EXPECT_GE(enemies, 90u);
        size_t cars = 0;
        for (const auto& car : catalogue->cars) cars += car->GamePrefab.get() != nullptr;
        EXPECT_EQ(cars, catalogue->cars.size());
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string name = std::filesystem::relative(entry.path(), kContent).string();
        const std::string bytes = readFile(entry.path());
        EXPECT_NO_THROW(eng::AudioClip::checkData(name, bytes)) << name;
        // The start reads an Ogg file's length from its pages: it must be the decoder's.
        EXPECT_TRUE(eng::AudioClip::headerReadsAsDecoderSays(bytes)) << name;
        ++sounds;
    }
    EXPECT_GE(sounds, 10);
}

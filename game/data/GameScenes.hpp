#pragma once
#include <string>

namespace eng {
struct BuildList;
}

namespace rg {

// The scenes the game loads by name: the title and level select, the garage and the level, which
// sits at build index 2 (the music tells the level from the menus by it). A build list without
// one of them would fail half-way through a run, so it is refused at start-up.
struct GameScenes {
    static constexpr const char* kTitle = "FirstScene";
    static constexpr const char* kGarage = "PrepairingPage";
    static constexpr const char* kLevel = "GamePlay";
    static constexpr int kLevelIndex = 2;

    // Throws a ContentError naming the file, its "scenes" field and what is missing.
    static void check(const eng::BuildList& build, const std::string& file);
};

}  // namespace rg

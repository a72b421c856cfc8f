/*
 * Refuses a build list that lacks a scene the game loads by name or has the level at another
 * index, by throwing on the first fault found.
 */
#include "game/data/GameScenes.hpp"

#include <algorithm>

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

namespace rg {

void GameScenes::check(const eng::BuildList& build, const std::string& file) {
    const auto& s = build.scenes;
    auto fail = [&](const std::string& what) {
        throw eng::ContentError(file + ": field \"scenes\": " + what);
    };
    for (auto [name, role] : {std::pair{kTitle, "the title and level select"},
                              std::pair{kGarage, "the garage"}, std::pair{kLevel, "the level"}})
        if (std::find(s.begin(), s.end(), name) == s.end())
            fail(std::string("the game needs the scene \"") + name + "\" (" + role +
                 "), which is not listed");
    // The size test comes first so that the index stays in range. The loop above has already found
    // kLevel, so the position in the message is a real one: listed first, it reads "it is at 0".
    if (s.size() <= size_t(kLevelIndex) || s[kLevelIndex] != kLevel)
        fail(std::string("\"") + kLevel + "\" must be at index " + std::to_string(kLevelIndex) +
             " (it is at " + std::to_string(std::find(s.begin(), s.end(), kLevel) - s.begin()) + ")");
}

}  // namespace rg

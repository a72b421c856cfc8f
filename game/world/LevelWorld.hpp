#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Template.hpp"

namespace rg {

// Places the scrolling world of the level being played: one world per page of thirty levels
// (desert highway, canyon at dusk, city at night).
class LevelWorld : public eng::Behaviour {
  public:
    std::vector<eng::Asset<eng::Template>> worlds;  // one per page of levels, in page order
    int levelsPerWorld = 30;

    void fields(eng::Fields& f) override;
    // After the level controller has chosen the level (it comes first in the scene).
    void start() override;
    // The world for a level number from 1 (the last world for anything past the end).
    int worldFor(int levelId) const;
};

}  // namespace rg

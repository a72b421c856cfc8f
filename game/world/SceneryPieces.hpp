#pragma once
// What the three piece spawners share: the template choice and the settings given to each piece.
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Game.hpp"

namespace eng {
class SpriteRenderer;
}

namespace rg::scenery {

// The next template index: never the one used last (when there are at least two to choose from).
// Returns -1 when there is nothing to spawn.
int nextIndex(eng::Random& random, int lastIndex, int count);

// Clones prefab[index] at the spawner's pose as its child (keeping the world position).
eng::GameObject* clonePiece(eng::Behaviour& spawner, const std::vector<eng::Asset<eng::Template>>& prefab,
                            int index);

// Scale (s, s), the sprite's sorting order; returns the piece's sprite renderer if it has one.
eng::SpriteRenderer* applyLook(eng::GameObject& piece, float scale, int order);

}  // namespace rg::scenery

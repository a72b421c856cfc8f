/*
 * Chooses, clones and dresses scenery pieces for the spawners, which keep the last index
 * themselves and pass it in.
 */
#include "game/world/SceneryPieces.hpp"

#include "engine/anim/SpriteRenderer.hpp"

namespace rg::scenery {

int nextIndex(eng::Random& random, int lastIndex, int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;  // nothing else to alternate with
    // Starting equal to lastIndex forces at least one draw; with two or more choices a different
    // index turns up eventually. A lastIndex of -1 excludes nothing.
    int index = lastIndex;
    while (index == lastIndex) index = random.range(0, count);
    return index;
}

eng::GameObject* clonePiece(eng::Behaviour& spawner, const std::vector<eng::Asset<eng::Template>>& prefab,
                            int index) {
    // An index of -1 from nextIndex ends here as null, so callers must check the result.
    if (index < 0 || size_t(index) >= prefab.size() || !prefab[size_t(index)]) return nullptr;
    eng::GameObject& self = spawner.gameObject();
    return spawner.game().instantiate(*prefab[size_t(index)], self.position(), self.rotation(), &self);
}

eng::SpriteRenderer* applyLook(eng::GameObject& piece, float scale, int order) {
    piece.setLocalScale({scale, scale});
    auto* sprite = piece.getComponentInChildren<eng::SpriteRenderer>(true);
    if (sprite) sprite->sortingOrder = order;
    return sprite;
}

}  // namespace rg::scenery

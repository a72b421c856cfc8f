/*
 * Works out the quad a sprite covers, first in local space from size, pivot and flips, then as a
 * world-space box.
 */
#include "engine/anim/SpriteRenderer.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

void SpriteRenderer::fields(Fields& f) {
    f.field("sprite", sprite)
        .field("color", color)
        .field("sortingOrder", sortingOrder)
        .field("flipX", flipX)
        .field("flipY", flipY)
        .field("size", size);
}

Vec2 SpriteRenderer::drawSize() const {
    // One nonzero side is enough to override the natural size, so {2, 0} gives a height of 0.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->size() : Vec2{0, 0};
}

Rect SpriteRenderer::localRect() const {
    Vec2 s = drawSize();
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // Flipping mirrors the picture about its pivot, which stays at the object's origin.
    float px = flipX ? 1 - pivot.x : pivot.x;
    float py = flipY ? 1 - pivot.y : pivot.y;
    // With a width of 4 and pivot.x 0.25, x runs from -1 to 3; flipped, from -3 to 1.
    return {{-px * s.x, -py * s.y}, {(1 - px) * s.x, (1 - py) * s.y}};
}

Rect SpriteRenderer::bounds() const {
    Rect local = localRect();
    Affine2 m = gameObject().localToWorld();
    // All four corners are needed, since under rotation any of them can be the outermost.
    Rect r = Rect::around(m.apply(local.min));
    r.grow(m.apply({local.max.x, local.min.y}));
    r.grow(m.apply(local.max));
    r.grow(m.apply({local.min.x, local.max.y}));
    return r;
}

ENG_REGISTER_BEHAVIOUR(SpriteRenderer);

}  // namespace eng

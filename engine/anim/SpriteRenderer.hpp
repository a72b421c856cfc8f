#pragma once
#include "engine/anim/Rect.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// Draws a sprite on its object, centred on the sprite's pivot, tinted by colour. Only data here:
// the renderer reads it; the game reads its rendered bounds headless.
class SpriteRenderer : public Behaviour {
  public:
    Asset<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    Vec2 size{0, 0};  // units before the object's scale; {0, 0} is the sprite's natural size

    void fields(Fields& f) override;

    // Size in local units before the object's scale (zero without a sprite and an explicit size).
    Vec2 drawSize() const;
    // The drawn quad in the object's local space (pivot at the origin; flips mirror about it).
    Rect localRect() const;
    // World axis-aligned bounds of what is drawn (rotation, scale and parents applied).
    Rect bounds() const;
};

}  // namespace eng

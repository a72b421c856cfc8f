#pragma once
#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

// A sprite stretched over the object's rect (or a plain colour without one), tinted by colour.
class Image : public Graphic {
  public:
    Asset<Sprite> sprite;
    bool preserveAspect = false;

    void fields(Fields& f) override;
};

}  // namespace eng

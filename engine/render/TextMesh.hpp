#pragma once
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextAnchor.hpp"

namespace eng {

// Text in the world (the damage pop-up): drawn at its object, sized in world units, sorted with
// the sprites.
class TextMesh : public Behaviour {
  public:
    std::string text;
    Asset<Font> font;            // null: the interface font
    float characterSize = 0.5f;  // height of a line in world units, before the object's scale
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int sortingOrder = 40;

    void fields(Fields& f) override;
};

}  // namespace eng

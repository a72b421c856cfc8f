#pragma once
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextAnchor.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

// A string drawn in the object's rect. Persian is shaped and runs right to left; a font with a
// glyph map shows legacy-encoded text through it. Texts do not catch pointers unless asked.
class Text : public Graphic {
  public:
    std::string text;
    Asset<Font> font;     // null: the interface font
    float fontSize = 40;  // line height in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // break lines at spaces to fit the rect's width

    Text() { raycastTarget = false; }
    void fields(Fields& f) override;
};

}  // namespace eng

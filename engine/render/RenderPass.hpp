#pragma once

namespace eng {

class Renderer;

// Drawing that comes after the world, in screen space (the UI canvases). Registered with the
// renderer by the layer that owns it.
class RenderPass {
  public:
    virtual ~RenderPass() = default;
    virtual void draw(Renderer& renderer) = 0;
    // As a scene is first drawn: says, through renderer.prepareSprite, what the pass may draw in it
    // (hidden panels included) and how large, so it is made before play rather than as it shows.
    virtual void prepare(Renderer&) {}
};

}  // namespace eng

#pragma once

namespace eng {

class Renderer;

// Drawing that comes after the world, in screen space (the UI canvases). Registered with the
// renderer by the layer that owns it.
class RenderPass {
  public:
    virtual ~RenderPass() = default;
    virtual void draw(Renderer& renderer) = 0;
};

}  // namespace eng

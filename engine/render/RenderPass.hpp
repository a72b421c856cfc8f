#pragma once

namespace eng {

class FrameSignature;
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
    // Adds what draw would show now to the frame's signature; false when the pass cannot say, so
    // every frame is drawn while it is there.
    virtual bool sign(FrameSignature&) const { return false; }
};

}  // namespace eng

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Rect.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"
#include "engine/render/TextAnchor.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

struct Font;
struct Sprite;
class Template;
class RenderPass;

// Draws the world through the main camera, then the screen-space passes, onto a window's
// renderer or an offscreen software target; both use the same code. Pictures live in atlas pages:
// when a scene is first drawn, everything it can show is rasterised once at the largest size it is
// drawn at on this screen (scenery, as large as half the screen, as it first shows), and the GPU
// scales it; much smaller drawings use halved copies. Quads are queued in draw order and submitted
// as one call per run on one page and blend mode; fully opaque pictures drawn opaque skip blending.
// Text is packed on the pages too, and numbers are laid out from cached glyphs.
// Screen coordinates are pixels from the bottom left.
class Renderer : public System {
  public:
    explicit Renderer(Game& game);
    ~Renderer() override;

    // Targets. An offscreen target is owned; a window's renderer is not.
    bool useOffscreen(int width, int height, std::string* error = nullptr);
    void useRenderer(SDL_Renderer* renderer);
    void releaseTarget();
    bool hasTarget() const;
    SDL_Renderer* sdlRenderer() const;
    Vec2 outputSize() const;
    // Whether the render phase draws this frame (headless runs draw only the frames they capture).
    void setDrawing(bool on);
    bool drawing() const;

    void render() override;
    void drawFrame();
    // Writes what the target shows now as a PNG.
    bool saveScreenshot(const std::string& file, std::string& error);
    // A copy of the target's pixels (ARGB8888); the caller frees it with SDL_FreeSurface.
    SDL_Surface* readPixels() const;

    // The scene's code will spawn this: its pictures are made with the scene's, before its first
    // drawn frame (or at the next one), not as it first shows.
    void prepare(const Template& t);
    // For a pass preparing its drawing: this sprite is drawn at up to this many pixels.
    void prepareSprite(const Sprite* sprite, Vec2 drawnPixels);

    // Passes draw in the order added; `before`, when given and present, comes after this one.
    void addPass(RenderPass* pass, RenderPass* before = nullptr);
    void removePass(RenderPass* pass);
    const std::vector<RenderPass*>& passes() const;

    // Drawing for passes. A quad is centred on its point, rotated counter-clockwise in degrees.
    struct Quad {
        Vec2 center, size;
        float rotation = 0;
        bool flipX = false, flipY = false;
    };
    void drawSprite(const Sprite* sprite, const Quad& quad, Color color);  // null: a plain colour
    void fillRect(const Rect& screenRect, Color color);
    // Text in a box: anchor places it (and aligns its lines); pixelSize is the font's size. With wrap,
    // lines break at spaces to fit the box's width.
    void drawText(std::string_view text, const Font* font, float pixelSize, Color color, const Rect& box,
                  TextAnchor anchor, bool wrap = false);
    Vec2 measureText(std::string_view text, const Font* font, float pixelSize, int wrapWidth = 0);
    // Limits drawing to a screen rectangle; null lifts the limit.
    void setClip(const Rect* screenRect);

    // What the last drawn frame took.
    struct FrameStats {
        int quads = 0;                          // drawn
        int culled = 0;                         // wholly off screen (or outside the clip), skipped
        int drawCalls = 0;                      // batches submitted
        int textureSwitches = 0;                // batches on another page than the one before
        int rasterised = 0;                     // pictures read from their files
        int scaled = 0;                         // smaller copies of pictures made
        int texts = 0;                          // texts and glyphs rendered
        size_t textures = 0, textureBytes = 0;  // atlas pages alive after the frame
    };
    const FrameStats& frameStats() const;
    size_t textureCount() const;
    int drawCount() const;  // quads drawn by the last frame

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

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
class RenderPass;

// Draws the world through the main camera, then the screen-space passes, onto a window's
// renderer or an offscreen software target; both use the same code. Textures are made on first
// use at the size they are drawn (SVG is rasterised at that size) and dropped when unused.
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

    size_t textureCount() const;
    int drawCount() const;  // quads drawn by the last frame

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/Rect.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/render/RenderPass.hpp"

namespace eng {

class Camera;
class Canvas;
class Display;
class GameObject;
class Graphic;
class RectTransform;
class ScrollView;
class Selectable;

// Lays out, draws and feeds pointers to every canvas of a world. Pointers: a touch that goes
// down on the topmost graphic under it presses the nearest button or toggle above that graphic;
// it clicks when the touch comes up on the same widget. A touch that moves past a few pixels over
// a scroll view drags the view instead. Also places colliders on canvas objects where they show,
// so physics point casts hit UI the way the player sees it.
class UiSystem : public System, public RenderPass {
  public:
    static constexpr float kDragThreshold = 10;  // canvas units

    explicit UiSystem(Game& game);
    ~UiSystem() override;

    void beginFrame() override;
    void draw(Renderer& renderer) override;
    void prepare(Renderer& renderer) override;
    bool sign(FrameSignature& s) const override;
    // Draws the canvases marked overVideo; the video system puts its pass before this one.
    RenderPass* overVideoPass() { return &overVideo_; }

    // Layout, in canvas units (origin at the canvas's bottom left).
    struct Node {
        Rect rect;         // in the object's own space, its pivot at the origin
        Affine2 toCanvas;  // the object's space to the canvas
        const Canvas* canvas = nullptr;
    };
    // Null for objects outside any canvas.
    std::optional<Node> nodeOf(const GameObject& object) const;
    Rect localRectOf(const GameObject& object) const;
    const Canvas* canvasOf(const GameObject& object) const;
    float scale() const;  // display pixels per canvas unit
    // The object's space to screen pixels, and its rect's bounds on screen.
    std::optional<Affine2> screenMatrixOf(const GameObject& object) const;
    Rect screenRectOf(const GameObject& object) const;
    // The object's space to the world through the main camera.
    std::optional<Affine2> worldMatrixOf(const GameObject& object) const;

    // The topmost graphic that catches pointers at a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // Where an object comes in drawing order, compared lexicographically (later is on top): its
    // canvas's sorting order, then its place in the tree. Null outside any canvas.
    std::optional<std::vector<int>> drawOrderOf(const GameObject& object) const;

    // Focus, for keys and pads: arrows or the d-pad move it to the nearest widget that way, Tab to
    // the next in reading order (rows from the top, each from the reading side), Enter or A
    // presses it, Escape or B presses the screen's Back. Only widgets a pointer could press now
    // take focus (interactable, shown, not covered by a panel), so a modal panel keeps it; a
    // widget of a scroll view's content counts as shown while the view itself is, and the view
    // scrolls to it when it takes the focus. The keys and buttons the focus acts on are the
    // interface's until let go (Input::consumeKey). When the focused widget goes (bought, used
    // up, disabled, its panel closed) the focus goes back to where it was before that panel
    // opened, else to the nearest widget left. The ring shows while the last input
    // came from keys or a pad; a touch hides it.
    Selectable* focused() const;
    bool focusShown() const;
    void setFocus(Selectable* s);
    // While a level is played the arrows, Enter and the pad are the car's: its controller holds
    // the navigation every frame, and it comes back the frame after the last hold (a pause, the
    // end panel, another scene).
    void holdNavigation();
    bool navigation() const;
    // Whether the screen reads right to left now (the game's language), for Tab's order.
    void setRightToLeft(std::function<bool()> rtl) { rightToLeft_ = std::move(rtl); }
    // The widgets that can take focus now, in reading order.
    std::vector<Selectable*> focusOrder() const;

    // For a click handler whose press must not repeat by accident (a purchase): once the click's
    // handlers are done, the widget clicked and every widget that then lies where it lay when the
    // touch went down (moved or shown there by the click) ignore touches for `seconds` of unscaled
    // time, so a double tap does one thing. Outside a touch's click (keys, a pad, code) nothing.
    void holdAfterClick(float seconds);

  private:
    struct OverVideo : RenderPass {
        UiSystem* ui = nullptr;
        void draw(Renderer& renderer) override { ui->drawCanvases(renderer, true); }
        bool sign(FrameSignature& s) const override {
            ui->signCanvases(s, true);
            return true;
        }
    } overVideo_;
    void drawCanvases(Renderer& renderer, bool overVideo);
    // What drawCanvases reads, for the frame's signature.
    void signCanvases(FrameSignature& s, bool overVideo) const;
    void navigate();
    void moveFocus(Selectable* s);
    void keepFocus();
    bool reachable(const Selectable& s) const;
    Ref<Selectable> focused_;
    std::optional<Vec2> focusPlace_;  // the focused widget's centre on screen when last seen
    // The focus each open panel covered, the latest last, to go back to as they close.
    std::vector<Ref<Selectable>> openers_;
    void noteCovered();
    bool ringHidden_ = true;  // as of the last frame: the last input was a touch
    uint64_t heldThrough_ = 0;
    bool held_ = false;
    std::function<bool()> rightToLeft_;
    struct Visit;
    // Every shown object of every canvas in drawing order, with its layout. Templates defined in
    // the .cpp, its only user: no std::function to build per call.
    // `overVideo`, when given, keeps to the canvases so marked or to the others.
    template <class F>
    void traverse(F&& visit, std::optional<bool> overVideo = std::nullopt) const;
    void findCanvases(GameObject* o, std::vector<std::pair<const Canvas*, GameObject*>>& out) const;
    template <class F>
    void walk(const GameObject* o, const Node& node, Color tint, const Rect* clip, Vec2 screen,
              F& visit) const;
    mutable std::vector<std::pair<const Canvas*, GameObject*>> canvasScratch_;
    Display& display() const;
    mutable Display* display_ = nullptr;
    // While physics places its colliders (see Physics2D::PlacementScope): the main camera, asked once.
    bool placing_ = false;
    mutable bool placingCameraKnown_ = false;
    mutable Camera* placingCamera_ = nullptr;
    struct Pointer {
        int id;
        Vec2 start;
        Ref<Selectable> pressed;
        Ref<ScrollView> scroll;
        bool dragging = false;
        Vec2 velocity;
        Rect pressedRect;  // the pressed widget's screen rect when the touch went down
    };
    void release(Pointer& p);
    // Whether a touch may press the widget now.
    bool takesTouch(const Selectable& s) const;
    // Whether the widget lies elsewhere on screen than `before` (its rect when the touch went down).
    bool movedSince(const Selectable& s, const Rect& before) const;
    // The touch click under way, for holdAfterClick.
    struct Click {
        Ref<Selectable> widget;
        Rect rect;
        float hold = 0;
    };
    Click* click_ = nullptr;  // on touchClick's stack while its handlers run
    void touchClick(Selectable& s, const Rect& rectWhenDown);
    std::vector<Pointer> pointers_;
    // nodeOf's walks of the objects asked (the HUD's colliders every step, its hints): the objects up
    // to the outermost canvas with their rect transforms, valid while the tree version holds.
    struct Chain {
        const GameObject* object = nullptr;
        uint64_t version = 0;
        const Canvas* canvas = nullptr;
        std::vector<std::pair<const GameObject*, const RectTransform*>> below;  // the canvas's child first
        // The last node worked out, and what it was worked out from: the object's world stamp
        // (which changes with any transform up its chain), the screen, the canvas's scale and the
        // rect transforms' fields. Physics asks for the HUD's colliders every step, mostly unmoved.
        bool nodeKnown = false;
        uint32_t stamp = 0;
        Vec2 screen;
        float scale = 0;
        std::vector<float> layout;
        Node node;
        uint64_t nodeCount = 0;  // nodes worked out in this slot
        // The last world matrix, from that node and the camera as it was.
        bool worldKnown = false;
        uint64_t worldFrom = 0;
        const Camera* camera = nullptr;
        float ortho = 0;
        Vec2 eye, worldScreen;
        Affine2 world;
    };
    mutable std::vector<Chain> chains_;
    mutable Chain chainScratch_;
    Chain* chainOf(const GameObject& object) const;
    // The chain's node for the object, worked out again only when what it is made from changed.
    const Node& nodeIn(Chain& chain, const GameObject& object) const;
};

}  // namespace eng

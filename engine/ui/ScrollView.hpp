#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class RectTransform;

// Scrolls a content rect inside a viewport by dragging. The content is a child of the viewport
// (this object when no viewport is set). Normalized positions run 0 (left / bottom edge of the
// content showing) to 1 (right / top edge showing). A drag stops at the ends; with inertia a
// flick coasts and slows down.
class ScrollView : public Behaviour {
  public:
    Ref<RectTransform> content;
    Ref<GameObject> viewport;
    bool horizontal = true, vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float startPosition =
        -1;  // horizontal normalized position at start; below 0 keeps the content where it is
    EventList<Vec2> valueChanged;  // normalized position after a change

    void fields(Fields& f) override;
    void start() override;
    void update() override;

    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float p) { setNormalizedPosition({p, normalizedPosition().y}); }
    Vec2 normalizedPosition() const;
    // For buttons bound in content.
    void scrollToStart() { stopMovement(), setNormalizedPosition({0, 0}); }
    void scrollToEnd() { stopMovement(), setNormalizedPosition({1, 1}); }
    void setNormalizedPosition(Vec2 p);

    // Pointer side (the UI system): moves the content by canvas units; ends with a velocity.
    void dragBy(Vec2 canvasDelta);
    void endDrag(Vec2 canvasVelocity);
    void stopMovement() { velocity_ = {}; }

    // The object whose rect shows the content.
    GameObject& viewObject() const;
    // Focus side: scrolls at once so the item of the content that holds `target` (the content's
    // child it is in) shows whole, or the target alone where the item is larger than the view.
    void reveal(const GameObject& target);
    Vec2 velocity() const { return velocity_; }

  private:
    struct Geometry;
    bool geometry(Geometry& g) const;
    void place(Vec2 contentMin, const Geometry& g);
    Vec2 velocity_;
};

}  // namespace eng

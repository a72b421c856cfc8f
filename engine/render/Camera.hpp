#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// An orthographic camera centred on its object, looking down -z at the x-y plane. Screen points
// are pixels from the bottom left of the display. Effects that move the object (a shake animated
// on its local position) move the view with it.
class Camera : public Behaviour {
  public:
    float orthographicSize = 5.4f;  // half the view's height in world units
    Color backgroundColor{0.11f, 0.11f, 0.14f, 1};

    void fields(Fields& f) override;

    // The camera of the object tagged "MainCamera", or null.
    static Camera* main(Game& game);

    Vec3 worldToScreen(Vec3 world) const;
    // Screen x, y in pixels; z is carried through as the distance in front of the camera.
    Vec3 screenToWorld(Vec3 screen) const;
    float pixelsPerUnit() const;
    Vec2 viewSize() const;  // world units

    // The same with an explicit display size (for offscreen targets and tests).
    static Vec3 worldToScreen(Vec3 world, Vec2 center, float orthoSize, Vec2 screen);
    static Vec3 screenToWorld(Vec3 screenPoint, Vec2 center, float orthoSize, Vec2 screen);

  private:
    Vec2 screenSize() const;
};

}  // namespace eng

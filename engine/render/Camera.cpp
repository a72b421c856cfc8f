/*
 * Converts between world units and screen pixels with one scale, the screen's height over twice
 * orthographicSize, so the width in view follows the display's aspect. The member conversions read
 * the object's position and the display size and pass them to the static ones, which hold no
 * state.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Display.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Camera);

void Camera::fields(Fields& f) {
    f.field("orthographicSize", orthographicSize).field("backgroundColor", backgroundColor);
}

Camera* Camera::main(Game& game) {
    GameObject* o = game.findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

Vec2 Camera::screenSize() const {
    if (!inWorld()) return {float(Display::kReferenceWidth), float(Display::kReferenceHeight)};
    return game().system<Display>().size();
}

float Camera::pixelsPerUnit() const {
    return screenSize().y / (2 * orthographicSize);
}

Vec2 Camera::viewSize() const {
    Vec2 s = screenSize();
    return {2 * orthographicSize * s.x / s.y, 2 * orthographicSize};
}

Vec3 Camera::worldToScreen(Vec3 world, Vec2 center, float orthoSize, Vec2 screen) {
    // With orthoSize 5.4 on 1920 x 1080 a unit is 100 pixels, so a point one unit right of center
    // lands at (1060, 540).
    float ppu = screen.y / (2 * orthoSize);
    return {(world.x - center.x) * ppu + screen.x / 2, (world.y - center.y) * ppu + screen.y / 2, world.z};
}

Vec3 Camera::screenToWorld(Vec3 p, Vec2 center, float orthoSize, Vec2 screen) {
    float ppu = screen.y / (2 * orthoSize);
    return {(p.x - screen.x / 2) / ppu + center.x, (p.y - screen.y / 2) / ppu + center.y, p.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec3 eye = gameObject().position();
    Vec3 s = worldToScreen(world, eye.xy(), orthographicSize, screenSize());
    // The static form passes z through; here it becomes the offset from the eye, which
    // screenToWorld() adds back.
    s.z = world.z - eye.z;
    return s;
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec3 eye = gameObject().position();
    Vec3 w = screenToWorld(screen, eye.xy(), orthographicSize, screenSize());
    w.z = eye.z + screen.z;
    return w;
}

}  // namespace eng

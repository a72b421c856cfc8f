/*
 * Polls the first touch each frame, finds the 2D collider under it and hides the pop-up unless
 * that collider belongs to it.
 */
#include "game/menus/PanelTouchControl.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(PanelTouchControl);

void PanelTouchControl::fields(eng::Fields& f) {
    f.field("Panel", Panel);
}

void PanelTouchControl::validate(eng::Validation& v) const {
    if (!Panel)
        v.fail("Panel", "the pop-up to close");
    else if (!Panel->getComponent<eng::Collider2D>())
        v.fail("Panel", "a pop-up with a 2D collider");
}

void PanelTouchControl::update() {
    eng::Input& input = game().system<eng::Input>();
    if (input.touchCount() == 0 || !Panel) return;
    const eng::Touch& touch = input.getTouch(0);
    // Acting on the first frame of a touch alone means a finger that lands inside and slides out
    // does not close the pop-up.
    if (touch.phase != eng::TouchPhase::Began) return;
    eng::Camera* camera = eng::Camera::main(game());
    eng::Vec3 world = camera ? camera->screenToWorld({touch.position.x, touch.position.y, 0})
                             : eng::Vec3{touch.position.x, touch.position.y, 0};
    eng::Collider2D* hit = game().system<eng::Physics2D>().overlapPoint(world.xy());
    // The collider hit may be a child's, so the walk goes up through the parents; no hit at all
    // counts as outside.
    for (eng::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (o == Panel.get()) return;
    Panel->setActive(false);
}

}  // namespace rg

/*
 * Moves a page of level buttons with the finger and turns it into a page change once the drag is
 * long enough. Each update goes one of three ways: no touch puts the page back at rest, a new
 * touch on the page records the rest position, and a touch already held adds its movement. The
 * manager does the actual switch of pages, while level buttons ask dragged() whether a release
 * ended a swipe.
 */
#include "game/menus/LevelPanel.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/menus/LevelManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(LevelPanel);

void LevelPanel::fields(eng::Fields& f) {
    f.field("panelinitialPos", panelinitialPos).field("touchBegan", touchBegan).field("manager", manager);
    f.op("turnOffAnimator", &LevelPanel::turnOffAnimator);
}

void LevelPanel::turnOffAnimator() {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(false);
}

bool LevelPanel::dragged() const {
    // panelinitialPos marks the start of the current drag only while touchBegan is set, hence the
    // test of both.
    return touchBegan && std::fabs(gameObject().localPosition().x - panelinitialPos.x) > kTapSlop;
}

void LevelPanel::update() {
    eng::Input& input = game().system<eng::Input>();
    eng::GameObject& page = gameObject();
    if (input.touchCount() == 0) {
        // Runs on every frame without a touch, before any drag has recorded a position, so the
        // field must already hold the page's resting place.
        page.setLocalPosition(panelinitialPos);
        touchBegan = false;
        return;
    }
    const eng::Touch& touch = input.getTouch(0);
    eng::Camera* camera = eng::Camera::main(game());
    eng::Vec3 world = camera ? camera->screenToWorld({touch.position.x, touch.position.y, 0})
                             : eng::Vec3{touch.position.x, touch.position.y, 0};
    eng::Collider2D* hit = game().system<eng::Physics2D>().overlapPoint(world.xy());
    if (!touchBegan) {
        // The hit must be the page's own collider and the touch must have just begun: a finger
        // that slides in from elsewhere does not pick the page up.
        if (hit && &hit->gameObject() == &page && touch.phase == eng::TouchPhase::Began) {
            panelinitialPos = page.localPosition();
            touchBegan = true;
        }
        return;
    }
    // Touches are in screen pixels, the page in canvas units: the same swipe turns the page on
    // every screen size.
    float scale = game().system<eng::UiSystem>().scale();
    eng::Vec3 at = page.localPosition();
    // At a scale of 2, a finger movement of 100 pixels shifts the page by 50 units.
    at.x += scale > 0 ? touch.deltaPosition.x / scale : touch.deltaPosition.x;
    page.setLocalPosition(at);
    float moved = at.x - panelinitialPos.x;
    if (moved < -kTurnDistance || moved > kTurnDistance) {
        // Ending the drag here limits one swipe to one page, as a new one needs a touch that
        // begins. The page goes back to rest before the manager hides it.
        touchBegan = false;
        page.setLocalPosition(panelinitialPos);
        if (manager) {
            if (moved < 0)
                manager->nextPanel();
            else
                manager->prevPanel();
        }
    }
}

}  // namespace rg

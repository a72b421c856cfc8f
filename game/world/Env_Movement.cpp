/*
 * Scrolls a background layer endlessly by sliding it and setting it back to its starting x. start
 * measures the sprite and places the first two children one width to either side, and update moves
 * the layer at the manager's current speed times parallax.
 */
#include "game/world/Env_Movement.hpp"

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void Env_Movement::fields(eng::Fields& f) {
    f.field("parallax", parallax);
}

void Env_Movement::start() {
    eng::GameObject& self = gameObject();
    eng::Vec3 p = self.position();
    startpos = p.x;
    if (auto* sprite = getComponent<eng::SpriteRenderer>()) length = sprite->bounds().width();
    if (auto* left = self.child(0)) left->setPosition({startpos - length, p.y, p.z});
    if (auto* right = self.child(1)) right->setPosition({startpos + length, p.y, p.z});
    if (auto* controller = game().findWithTag("GameController"))
        SpeedHolder = controller->getComponent<GameplayManager>();
}

void Env_Movement::update() {
    eng::GameObject& self = gameObject();
    eng::Vec3 p = self.position();
    // Wrap before moving, so the layer may stand one frame's step past a width before it jumps.
    if (p.x - startpos > length || startpos - p.x > length) {
        // With a width of 20 and a start at 0, passing 20 returns the layer to 0, where a side
        // copy stood.
        p.x = startpos;
        self.setPosition(p);
    }
    // Without a manager the layer stands still.
    float speed = SpeedHolder ? SpeedHolder->CurrentSpeed : 0;
    self.translate({speed * parallax * game().time().deltaTime, 0, 0});
}

ENG_REGISTER_BEHAVIOUR(Env_Movement);

}  // namespace rg

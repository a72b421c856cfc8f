#include "game/enemies/En_Jeep_Dog.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"

namespace rg {

void En_Jeep_Dog::fields(eng::Fields& f) {
    LoopGunner::fields(f);
    f.field("gun", gun);
}

void En_Jeep_Dog::validate(eng::Validation& v) const {
    LoopGunner::validate(v);
    if (!gun) v.fail("gun", "expected the gun that turns towards the player's car");
}

void En_Jeep_Dog::start() {
    LoopGunner::start();
    player_ = game().findWithTag("Player");
}

void En_Jeep_Dog::update() {
    if (!gun) return;
    if (!player_) player_ = game().findWithTag("Player");
    if (!player_) return;
    eng::Vec3 d = player_->position() - gun->position();
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    float a = 0;
    // The unsigned angle from +x; the turn is always clockwise, whichever side the car is on.
    if (len >= 1e-15f) a = std::acos(std::clamp(d.x / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    gun->setLocalRotation(-a);
}

ENG_REGISTER_BEHAVIOUR(En_Jeep_Dog);

}  // namespace rg

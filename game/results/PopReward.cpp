/*
 * Setting the target, waiting and paying out are separate stages: setCoordinates fixes
 * destination, direction, owner and kind, startmove releases the flight, and fixedUpdate then
 * moves the object until it arrives. On arrival the object is destroyed and the owner's giveReward
 * raises the stock. setCoordinates has to come before startmove, since the flight uses the
 * direction stored there.
 */
#include "game/results/PopReward.hpp"

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/results/RewardSystem.hpp"

namespace rg {

void PopReward::fields(eng::Fields& f) {
    f.op("startmove", &PopReward::startmove);
}

void PopReward::setCoordinates(eng::Vec2 dest, RewardSystem* rs, const eng::Asset<eng::Sprite>& sprite,
                               Rewards reward) {
    destination = dest;
    eng::Vec2 d = dest - gameObject().position().xy();
    float len = d.length();
    // A target at the pick-up's own place gives length 0; the zero direction avoids dividing by
    // it, and the distance test ends the flight on its first step.
    dir = len > 0 ? d / len : eng::Vec2{0, 0};
    Rewardsys = rs;
    kind = reward;
    if (auto* r = gameObject().getComponentInChildren<eng::SpriteRenderer>(true)) r->sprite = sprite;
}

void PopReward::fixedUpdate() {
    if (!startMove || arrived_) return;
    eng::Vec2 here = gameObject().position().xy();
    // Within one step of the button it has arrived (a step would only overshoot it).
    bool arrives = (destination - here).length() <= kStep;
    if (!arrives) {
        gameObject().translate({dir.x * kStep, dir.y * kStep, 0});
        float x = gameObject().position().x;
        arrives = (dir.x < 0 && x < destination.x) || (dir.x > 0 && x > destination.x);
    }
    if (!arrives) return;
    // Set before the payout, so another fixed step before the object is gone cannot grant the
    // reward twice.
    arrived_ = true;
    game().destroy(&gameObject());
    if (Rewardsys) Rewardsys->giveReward(kind);
}

ENG_REGISTER_BEHAVIOUR(PopReward);

}  // namespace rg

#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/bot/BotHabit.hpp"

namespace eng {
class Game;
class GameObject;
}  // namespace eng

namespace rg {

class GameplayManager;

// The bot at the wheel of a level: it looks at what the screen shows (the gap on the enemy
// indicator or the enemy on the road, the health bar, the stock counters and which buttons can be
// pressed) and plays through the same touches a person makes: it holds fire, keeps the enemy in
// range with accelerate and brake, and taps the ability buttons when they help.
class Pilot {
  public:
    explicit Pilot(eng::Game& game) : game_(game) {}

    // The finger of last frame's ability tap comes up: a tap is a finger down for one frame.
    void liftTap();
    // One frame of play. `lapse` is how far from sharp it plays this attempt (0 at full skill).
    void play(GameplayManager& level, float lapse, BotHabit habit);
    // The level is over: the fingers come off the pads (the next screen must not find them still
    // down) and what it had noticed in this level is forgotten.
    void levelOver();

    // What a checkpoint keeps of it: the tap fingers' numbering, the cooldowns and the throw it
    // takes next.
    void save(nlohmann::json& bot) const;
    void load(const nlohmann::json& bot);

    // The gap it keeps to the enemy on screen (units, player car x minus enemy x).
    static constexpr float kNearGap = 5, kFarGap = 10;
    // What the least practised player (skill 0) does differently; skill s does (1 - s) of it. It
    // lets the gap grow 2 units further (still well inside the gunners' range, or neither side
    // would ever fire) and shrink 2 nearer, presses an ability 2 s after the moment for it, waits
    // for the health bar to fall 15 points lower before a medkit and 30 lower before a shield, and
    // lifts its thumb off fire for half of every 3 s.
    static constexpr float kFarGapSlack = 2, kNearGapSlack = 2;
    static constexpr double kSlowestReaction = 2;
    static constexpr float kMedkitLater = 0.15f, kShieldLater = 0.3f;
    static constexpr double kFireCycle = 3, kMostFireLifted = 0.5;
    // A stocker with more than one presses a medkit below this much of its health and a shield
    // below kStockerShieldAt under fire, or while hits of kHeavyHit or more of it have come in the
    // last kHeavyFor seconds; its last one it keeps for the thrifty player's moment.
    static constexpr float kStockerMedkitAt = 0.5f, kStockerShieldAt = 0.75f, kHeavyHit = 0.12f;
    static constexpr double kHeavyFor = 4;

  private:
    void hold(int finger, bool down, eng::Vec2 screen);
    void tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown);
    // The ability buttons, each pressed when its moment has lasted the player's reaction time.
    void useAbilities(GameplayManager& level, bool onScreen, int gap, float lapse, double now,
                      BotHabit habit);

    eng::Game& game_;
    bool fireHeld_ = false, accHeld_ = false, brakeHeld_ = false;
    int tapFinger_ = 0;  // lifted on the frame after its tap
    int nextTapId_ = 200;
    double shieldUntil_ = 0, medUntil_ = 0, nitroUntil_ = 0, throwUntil_ = 0, turretUntil_ = 0;
    bool throwDynamiteNext_ = true;
    // The stocker's eye on the health bar: last frame's share, and until when the hits count as
    // heavy (reset as each level ends).
    float lastHealth_ = -1;
    double heavyUntil_ = 0;
    // When each ability's reason to press it began (-1: no reason now), for the reaction delay.
    double medSince_ = -1, shieldSince_ = -1, nitroSince_ = -1, onScreenSince_ = -1;
};

}  // namespace rg

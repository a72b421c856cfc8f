#pragma once
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace eng {
class GameObject;
}

namespace rg {

class GameplayManager;

// A built-in player for --autoplay: it looks at what the screen shows (the gap on the enemy
// indicator or the enemy on the road, the health bar, the stock counters and which buttons can be
// pressed) and plays through the same touches a person makes: it holds fire, keeps the enemy in range
// with accelerate and brake, and taps the ability buttons when they help. When the level ends it
// keeps the result line and asks the app to stop.
class AutoPlayer : public eng::System {
public:
    explicit AutoPlayer(eng::Game& game) : eng::System(game) {}

    void enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }
    // Runs before the input is read, so its touches count from this frame on.
    void beginFrame() override;

    bool finished() const { return finished_; }
    // "level=N result=won|lost enemies=K/M coins=C fuel=F hp=H/MAX frames=T" once the level is over.
    const std::string& resultLine() const { return result_; }

    // The gap it keeps to the enemy on screen (units, player car x minus enemy x).
    static constexpr float kNearGap = 5, kFarGap = 10;

private:
    void hold(int finger, bool down, eng::Vec2 screen);
    void tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown);
    void finish(GameplayManager& level, bool won);
    eng::Vec2 centreOf(const eng::GameObject& widget) const;

    bool enabled_ = false;
    bool finished_ = false;
    std::string result_;
    bool fireHeld_ = false, accHeld_ = false, brakeHeld_ = false;
    int tapFinger_ = 0;  // lifted on the frame after its tap
    int nextTapId_ = 200;
    double shieldUntil_ = 0, medUntil_ = 0, nitroUntil_ = 0, throwUntil_ = 0, turretUntil_ = 0;
    bool throwDynamiteNext_ = true;
};

}  // namespace rg

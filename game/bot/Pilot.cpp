#include "game/bot/Pilot.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "game/bot/Sight.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"

namespace rg {

namespace {

constexpr int kFireFinger = 100, kAccFinger = 101, kBrakeFinger = 102;

// The number the enemy indicator shows (its text at child 0 of child 0), if it shows one.
bool indicatorGap(const GameplayManager& m, int& gap) {
    if (!shown(m.enemyIndicator)) return false;
    eng::GameObject* holder = m.enemyIndicator->child(0);
    eng::GameObject* label = holder ? holder->child(0) : nullptr;
    auto* text = label ? label->getComponent<eng::Text>() : nullptr;
    if (!text) return false;
    try {
        gap = std::stoi(text->text);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

void Pilot::hold(int finger, bool down, eng::Vec2 screen) {
    bool& held = finger == kFireFinger ? fireHeld_ : finger == kAccFinger ? accHeld_ : brakeHeld_;
    if (held == down) return;
    held = down;
    eng::InputEvent e;
    e.kind = down ? eng::InputEvent::Kind::TouchDown : eng::InputEvent::Kind::TouchUp;
    e.id = finger;
    e.position = screen;
    game_.system<eng::Input>().push(e);
}

void Pilot::tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown) {
    double now = game_.time().time;
    if (tapFinger_ != 0 || now < cooldownUntil || !pressable(button)) return;
    cooldownUntil = now + cooldown;
    tapFinger_ = nextTapId_++;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.id = tapFinger_;
    e.position = centreOf(game_, *button);
    game_.system<eng::Input>().push(e);
}

void Pilot::liftTap() {
    if (tapFinger_ == 0) return;
    eng::InputEvent up;
    up.kind = eng::InputEvent::Kind::TouchUp;
    up.id = tapFinger_;
    game_.system<eng::Input>().push(up);
    tapFinger_ = 0;
}

void Pilot::play(GameplayManager& m, float lapse, BotHabit habit) {
    const double now = game_.time().time;

    // Fire is held all the time: the gunner shoots whenever the enemy is on screen. A less practised
    // player lifts the thumb for a moment every few seconds (to look at the other buttons).
    const bool firing = lapse <= 0 || std::fmod(now, kFireCycle) >= lapse * kMostFireLifted * kFireCycle;
    if (m.fbutton) hold(kFireFinger, firing, centreOf(game_, *m.fbutton));

    // The gap: the indicator's number while the enemy is off screen, else the enemy on the road.
    int gap = 0;
    bool onScreen = false;
    if (!indicatorGap(m, gap)) {
        eng::GameObject* enemy = game_.findWithTag("Enemy");
        eng::GameObject* car = game_.findWithTag("Player");
        if (enemy && car) {
            gap = int(car->position().x - enemy->position().x);
            onScreen = true;
        }
    }
    eng::Camera* camera = eng::Camera::main(game_);
    if (camera) {
        // The pads are areas of the screen: far left accelerates, the right edge above the fire button
        // brakes.
        eng::Vec3 accAt = camera->worldToScreen({-6, 0, 0});
        eng::Vec3 brakeAt = camera->worldToScreen({8.5f, 1, 0});
        // A looser hand lets the enemy draw further ahead and come nearer before it answers.
        hold(kAccFinger, float(gap) > kFarGap + lapse * kFarGapSlack, accAt.xy());
        hold(kBrakeFinger, onScreen && float(gap) < kNearGap - lapse * kNearGapSlack, brakeAt.xy());
    }

    useAbilities(m, onScreen, gap, lapse, now, habit);
}

void Pilot::useAbilities(GameplayManager& m, bool onScreen, int gap, float lapse, double now,
                         BotHabit habit) {
    // A reason to press a button counts once it has lasted the player's reaction time.
    const double reaction = lapse * kSlowestReaction;
    auto reacted = [&](bool reason, double& since) {
        if (!reason) return since = -1, false;
        if (since < 0) since = now;
        return now - since >= reaction;
    };
    float health = m.healthBar && m.healthBar->max > 0 ? m.healthBar->value / m.healthBar->max : 1;
    bool medkit = health < 0.35f - lapse * kMedkitLater;
    bool shield = onScreen && health < 0.7f - lapse * kShieldLater;
    if (habit == BotHabit::Stocker) {
        // A stocker with more than one to spend (the buttons' counters say) presses freely: a
        // medkit once hurt, a shield earlier under fire, and one whenever the enemy's hits come
        // heavy (the bar falling a good step at once). Its last one it keeps as the thrifty do.
        if (lastHealth_ >= 0 && lastHealth_ - health >= kHeavyHit) heavyUntil_ = now + kHeavyFor;
        lastHealth_ = health;
        if (m.stock(uiButtons::med) > 1) medkit = health < kStockerMedkitAt - lapse * kMedkitLater;
        if (m.stock(uiButtons::shield) > 1)
            shield = onScreen && (health < kStockerShieldAt - lapse * kShieldLater || now < heavyUntil_);
    }
    if (reacted(medkit, medSince_)) tapIfReady(m.mbutton, medUntil_, 1.0);
    if (reacted(shield, shieldSince_)) tapIfReady(m.sbutton, shieldUntil_, 5.5);
    if (reacted(!onScreen && gap > 25, nitroSince_)) tapIfReady(m.nbutton, nitroUntil_, 2.5);
    if (reacted(onScreen, onScreenSince_)) {
        tapIfReady(m.tbutton, turretUntil_, 3.0);
        const auto& first = throwDynamiteNext_ ? m.dbutton : m.flbutton;
        const auto& second = throwDynamiteNext_ ? m.flbutton : m.dbutton;
        double before = throwUntil_;
        tapIfReady(first, throwUntil_, 3.0);
        if (throwUntil_ == before) tapIfReady(second, throwUntil_, 3.0);
        if (throwUntil_ != before) throwDynamiteNext_ = !throwDynamiteNext_;
    }
}

void Pilot::levelOver() {
    medSince_ = shieldSince_ = nitroSince_ = onScreenSince_ = -1;
    lastHealth_ = -1, heavyUntil_ = 0;
    eng::Vec2 nowhere{};
    hold(kFireFinger, false, nowhere);
    hold(kAccFinger, false, nowhere);
    hold(kBrakeFinger, false, nowhere);
}

void Pilot::save(nlohmann::json& bot) const {
    bot["nextTapId"] = nextTapId_;
    bot["throwDynamiteNext"] = throwDynamiteNext_;
    bot["until"] = {shieldUntil_, medUntil_, nitroUntil_, throwUntil_, turretUntil_};
}

void Pilot::load(const nlohmann::json& b) {
    nextTapId_ = b.at("nextTapId").get<int>();
    throwDynamiteNext_ = b.at("throwDynamiteNext").get<bool>();
    const nlohmann::json& u = b.at("until");
    shieldUntil_ = u.at(0).get<double>();
    medUntil_ = u.at(1).get<double>();
    nitroUntil_ = u.at(2).get<double>();
    throwUntil_ = u.at(3).get<double>();
    turretUntil_ = u.at(4).get<double>();
}

}  // namespace rg

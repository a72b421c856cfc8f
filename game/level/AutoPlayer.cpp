#include "game/level/AutoPlayer.hpp"

#include <cstdio>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"

namespace rg {

namespace {

constexpr int kFireFinger = 100, kAccFinger = 101, kBrakeFinger = 102;

bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }

bool pressable(const eng::Ref<eng::GameObject>& o) {
    if (!shown(o)) return false;
    auto* b = o->getComponent<eng::Button>();
    return b && b->interactable;
}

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

eng::Vec2 AutoPlayer::centreOf(const eng::GameObject& widget) const {
    return game().system<eng::UiSystem>().screenRectOf(widget).center();
}

void AutoPlayer::hold(int finger, bool down, eng::Vec2 screen) {
    bool& held = finger == kFireFinger ? fireHeld_ : finger == kAccFinger ? accHeld_ : brakeHeld_;
    if (held == down) return;
    held = down;
    eng::InputEvent e;
    e.kind = down ? eng::InputEvent::Kind::TouchDown : eng::InputEvent::Kind::TouchUp;
    e.id = finger;
    e.position = screen;
    game().system<eng::Input>().push(e);
}

void AutoPlayer::tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown) {
    double now = game().time().time;
    if (tapFinger_ != 0 || now < cooldownUntil || !pressable(button)) return;
    cooldownUntil = now + cooldown;
    tapFinger_ = nextTapId_++;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.id = tapFinger_;
    e.position = centreOf(*button);
    game().system<eng::Input>().push(e);
}

void AutoPlayer::beginFrame() {
    if (!enabled_ || finished_) return;
    eng::Input& input = game().system<eng::Input>();
    if (tapFinger_ != 0) {  // a tap is a finger down for one frame
        eng::InputEvent up;
        up.kind = eng::InputEvent::Kind::TouchUp;
        up.id = tapFinger_;
        input.push(up);
        tapFinger_ = 0;
    }
    eng::GameObject* controller = game().findWithTag("GameController");
    GameplayManager* level = controller ? controller->getComponent<GameplayManager>() : nullptr;
    if (!level || !level->started()) return;
    GameplayManager& m = *level;

    if (shown(m.enVic) || shown(m.perVic)) return finish(m, true);
    if (shown(m.enDef) || shown(m.perDef)) return finish(m, false);

    // Fire is held all the time: the gunner shoots whenever the enemy is on screen.
    if (m.fbutton) hold(kFireFinger, true, centreOf(*m.fbutton));

    // The gap: the indicator's number while the enemy is off screen, else the enemy on the road.
    int gap = 0;
    bool onScreen = false;
    if (!indicatorGap(m, gap)) {
        eng::GameObject* enemy = game().findWithTag("Enemy");
        eng::GameObject* car = game().findWithTag("Player");
        if (enemy && car) {
            gap = int(car->position().x - enemy->position().x);
            onScreen = true;
        }
    }
    eng::Camera* camera = eng::Camera::main(game());
    if (camera) {
        // The pads are areas of the screen: far left accelerates, the right edge above the fire button brakes.
        eng::Vec3 accAt = camera->worldToScreen({-6, 0, 0});
        eng::Vec3 brakeAt = camera->worldToScreen({8.5f, 1, 0});
        hold(kAccFinger, gap > kFarGap, accAt.xy());
        hold(kBrakeFinger, onScreen && gap < kNearGap, brakeAt.xy());
    }

    float health = m.healthBar && m.healthBar->max > 0 ? m.healthBar->value / m.healthBar->max : 1;
    if (health < 0.35f) tapIfReady(m.mbutton, medUntil_, 1.0);
    if (onScreen && health < 0.7f) tapIfReady(m.sbutton, shieldUntil_, 5.5);
    if (!onScreen && gap > 25) tapIfReady(m.nbutton, nitroUntil_, 2.5);
    if (onScreen) {
        tapIfReady(m.tbutton, turretUntil_, 3.0);
        const auto& first = throwDynamiteNext_ ? m.dbutton : m.flbutton;
        const auto& second = throwDynamiteNext_ ? m.flbutton : m.dbutton;
        double before = throwUntil_;
        tapIfReady(first, throwUntil_, 3.0);
        if (throwUntil_ == before) tapIfReady(second, throwUntil_, 3.0);
        if (throwUntil_ != before) throwDynamiteNext_ = !throwDynamiteNext_;
    }
}

void AutoPlayer::finish(GameplayManager& m, bool won) {
    finished_ = true;
    const auto& level = Level_Holder::of(game()).currentLevel;
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    char line[256];
    std::snprintf(line, sizeof line, "level=%d result=%s enemies=%d/%d coins=%d fuel=%d hp=%d/%d frames=%llu",
                  level ? level->id : 0, won ? "won" : "lost", m.enemiesDestroyed(), m.enemyCount(), cash.Coins,
                  cash.Fuel, m.CurrentHP, m.MaxHP, (unsigned long long)game().time().frameCount);
    result_ = line;
    game().requestQuit(0);
}

}  // namespace rg

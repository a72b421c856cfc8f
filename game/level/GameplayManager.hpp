#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/Key.hpp"
#include "game/level/uiButtons.hpp"

namespace eng {
class Collider2D;
class Input;
}  // namespace eng

namespace rg {

class HealthBar;
class Player;
struct PlayerCashData;

// Runs one level on the "GamePlay" scene's controller: places the car, sends the enemies one at a
// time, applies the distance rule, takes the damage that reaches the player, ends the level, and is
// the hub every level object talks through (its eighteen event lists).
class GameplayManager : public eng::Behaviour {
  public:
    // Controls and HUD.
    eng::Ref<eng::GameObject> fbutton, tbutton, bbutton, abutton, sbutton, dbutton, flbutton, nbutton,
        mbutton;
    eng::Ref<eng::GameObject> perVic, enVic, perDef, enDef;
    eng::Ref<eng::GameObject> reloadIndicator, enemyIndicator, loadingScreen, tutPanels;

    // Speed and hit points.
    float CurrentSpeed = 0;
    float maxspeed = 0;
    float idealSpeed = 10;
    float enSpeed = 0;
    int CurrentHP = 0;
    int MaxHP = 0;
    eng::Asset<eng::AudioMixerGroup> audioOutput;

    // Ability stock of this level.
    int med = 0, shield = 0, turret = 0, flash = 0, dynamite = 0, nitro = 0;

    // Level progress.
    int levelRewardCoin = 0;
    eng::Ref<HealthBar> healthBar;
    bool playerisDead = false;
    bool fuelEnded = false;
    // Set by the pause menu while the level is paused: the HUD takes no input then.
    bool paused = false;

    // Objects.
    eng::Asset<eng::Template> popDmg;
    eng::Ref<eng::GameObject> PlayerObj;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<Player> player;

    // Input state.
    std::vector<eng::GameObject*> hitInfo;  // object under each touch of this frame (or null)
    std::vector<eng::Vec3> touchPos;
    std::vector<eng::Vec2> touchPoints_;       // touchPos for the physics query, kept for its capacity
    std::vector<eng::Collider2D*> touchHits_;  // its answers
    std::vector<uiButtons> TouchedButtons;
    std::vector<uiButtons> prevTouchedbuttons;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    // Event lists: add and remove handlers.
    eng::EventList<float> OnHit, OnEnDamage, OnFlashBang, OnDynamite;
    eng::EventList<> OnEnDie, Onfbutton, Ontbutton, Onbbutton, Onabutton, Ondbutton, Onflbutton, OnNbutton,
        OnSbutton, OnEnemyEnter, OnEnemyExit, OnEnemySpawn, OnPlayerDie, OnTurretShot;

    // Raising operations.
    void DoOnHit(float dmg) { OnHit.raise(dmg); }
    void DoOnEnDamage(float dmg) { OnEnDamage.raise(dmg); }
    void DoOnFlashBang(float t) { OnFlashBang.raise(t); }
    void DoOnDynamite(float t) { OnDynamite.raise(t); }
    void DoOnTurretShot() { OnTurretShot.raise(); }
    // `reporter` is the vehicle that reports (a wreck may report while the next enemy drives on);
    // the current enemy when none is given. It only names the vehicle in the trace.
    void DoOnEnEnter(const eng::GameObject* reporter = nullptr);
    void DoOnEnExit(const eng::GameObject* reporter = nullptr);
    void DoOnEnDie(const eng::GameObject* reporter = nullptr);

    void spawnEnemy();
    void win();
    // Why a level is lost, for the defeat panel; the first cause to end the level is the one.
    enum class LossCause { None, CarDestroyed, EnemyEscaped };
    void lose(LossCause cause = LossCause::None);
    LossCause lossCause() const { return lossCause_; }
    // `source` names the kind of fire for the trace ("bullet", "shell", "rocket", "grenade").
    void getDmg(bool spec, int newdmg, eng::Vec3 position, std::string_view source = "hit");
    void setenDmg(int dmg) { enDmg = dmg; }
    void getMed();
    void takeShield(bool shieldUp) { isShield = shieldUp; }
    void setReloadIndicator(bool state);
    int sumspeed();
    int sumHp();
    void firstplayTutApear();
    void requestAd();
    // The damage pop-up: popDmg at a world point showing a whole number, gone 0.25 s later.
    void showDamage(eng::Vec3 position, int value);

    // Gameplay input.
    void mobileInputs();
    void Turret();
    void takeShield();
    void Dynamite();
    void FlashBang();
    void Nitro();
    void Med();
    void decreaseButton(uiButtons btn);
    void increaseButton(uiButtons btn);
    // The keys and gamepad buttons of the six abilities (also what the HUD's hints show).
    struct AbilityBinding {
        uiButtons control;
        eng::Key key;
        eng::PadButton pad;
    };
    static std::span<const AbilityBinding> abilityBindings();
    // The scene object of a control (pad, control object or ability button), or null.
    eng::GameObject* controlObject(uiButtons btn);

    // This level's stock of an ability (0 for a button that is not one).
    int stock(uiButtons btn) const;

    // Read by tests and the HUD.
    int enemiesDestroyed() const { return enNum; }
    int enemyCount() const { return enCount; }
    bool shieldUp() const { return isShield; }
    bool loseStarted() const { return ending_ == Ending::Lost; }
    // The win or lose sequence has started: the level is decided and nothing may change that.
    bool endStarted() const { return ending_ != Ending::None; }
    // The end panel is up (time frozen by the end sequence).
    bool ended() const { return ended_; }
    // Touches, keys and the ability buttons reach the level only while it runs.
    bool hudTakesInput() const { return !paused && !ended_; }
    int currentEnemyDamage() const { return enDmg; }

  private:
    eng::Sequence winSequence();
    eng::Sequence loseSequence();
    eng::Sequence tutorialSequence();
    void distanceRule();
    template <class Held>
    void deviceInputs(const eng::Input& input, Held&& held);
    void playButtonClip();
    void setIndicator(bool shown);
    void saveStock();
    void traceEnemy(std::string_view event, const eng::GameObject* vehicle);
    void traceLevelEnd(const char* result, const PlayerCashData& cash);
    class Buttons* counterOf(uiButtons btn);
    int* stockOf(uiButtons btn);

    int enDmg = 0;
    int enNum = 0;
    int enCount = 0;
    bool isShield = false;
    bool enInScreen = false;
    bool enDead = false;
    bool turretFitted_ = false;  // the current car has its roof weapon: only then is the turret button live
    // The first end sequence to start decides the level; a later one does nothing.
    enum class Ending { None, Won, Lost };
    Ending ending_ = Ending::None;
    LossCause lossCause_ = LossCause::None;
    bool ended_ = false;
};

}  // namespace rg

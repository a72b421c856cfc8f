#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/input/InputEvent.hpp"
#include "game/data/PlayerAbilityData.hpp"
#include "game/data/PlayerCarData.hpp"
#include "game/data/PlayerCashData.hpp"
#include "game/data/PlayerWeaponData.hpp"

namespace eng {
class GameObject;
}

namespace rg {

class GameplayManager;
struct Catalogue;
struct Car_Data;
struct Gun_Data;

// A built-in player for --autoplay: it looks at what the screen shows (the gap on the enemy
// indicator or the enemy on the road, the health bar, the stock counters and which buttons can be
// pressed) and plays through the same touches a person makes: it holds fire, keeps the enemy in range
// with accelerate and brake, and taps the ability buttons when they help. When the level ends it
// keeps the result line.
//
// Playing one level it then asks the app to stop. Playing the campaign it goes on as a thrifty
// player: the title, the level button of the highest level reached (the intro on the first run),
// the level, the end panel (continue after a win, the level select after a loss), the garage, where
// it spends by shopping() below, and Play, until it has made its attempts, won every level, or is
// out of fuel with nothing to buy more with. It decides only from what the screens show and what
// the save files hold, and acts only by touches on the widgets.
class AutoPlayer : public eng::System {
  public:
    explicit AutoPlayer(eng::Game& game) : eng::System(game) {}

    // One level: plays it and stops the app when it ends.
    void enable() { enabled_ = true; }
    // The whole game, stopping after `attempts` level attempts (0: no limit), or once it has won
    // level `lastLevel` (0: the last one). With `ads` it watches the rewarded ads too (double coins
    // on the end panels, fuel when it has no coins for it).
    void enableCampaign(int attempts, bool ads, int lastLevel = 0);
    // Gives up ("stuck") after this many attempts at one level (0: never), as a player would.
    void giveUpAfter(int attempts) { giveUpAfter_ = std::max(0, attempts); }
    // How well it plays, 0 to 1; 1 (the default) plays as sharply as it can. Below 1 it plays as a
    // less practised person does: it is slower to use its abilities, lets the gap to the enemy
    // wander further, waits longer before a medkit or a shield, and now and then lifts its thumb off
    // fire. Each loss at a level teaches it the level: the next try there plays halfway closer to 1.
    void skill(float s) { skill_ = std::clamp(s, 0.0f, 1.0f); }
    float skill() const { return skill_; }
    // The skill it plays the current attempt with, after `lost` losses in a row at this level.
    static float skillAfter(float skill, int lost);
    bool enabled() const { return enabled_; }
    bool campaign() const { return campaign_; }

    // How it keeps its abilities. Thrifty: one of each (medkits and shields to three just after a
    // loss), pressed as the moment comes. Stocker: stock in proportion to its coins, up to what one
    // level can use, and pressed more freely: a medkit once hurt, a shield when hits come heavy or
    // the bar is low under fire.
    enum class Habit { Thrifty, Stocker };
    void habit(Habit h) { habit_ = h; }
    Habit habit() const { return habit_; }
    // "thrifty" or "stocker"; false for anything else.
    static bool habitNamed(const std::string& name, Habit& habit);
    // Off, it buys no abilities: a balance probe measures a level with the stock it was given.
    void buysAbilities(bool on) { buysAbilities_ = on; }

    // Checkpoints: a campaign stopped at a level boundary and carried on in another process plays
    // on exactly as it would have, so a balance tool can try one level many ways from the same
    // start. With checkpointAfter, once level `level` is won and the garage for the next shows, it
    // writes the checkpoint to `file` and stops ("lastLevel"). The checkpoint holds what the save
    // files do not: the engine's random numbers and clock, and the bot's own state (its record,
    // its tries at the level, the prices it has read, the cooldowns and the throw it takes next).
    void checkpointAfter(int level, std::string file);
    // Checkpoints on the way: at the garage after each of `levels` won, the checkpoint and a copy
    // of the save files go to `dir`/after<level>/, and the campaign plays on as if nothing had
    // been written.
    void checkpointsOnTheWay(std::vector<int> levels, std::string dir);
    // Carries a campaign on from a checkpoint, with the checkpoint's save files already in the data
    // directory: it plays from the title to the garage as usual, and there puts the rest back.
    // False (with the reason) when the file cannot be read or is not a checkpoint.
    bool resumeFrom(const std::string& file, std::string& error);
    // The checkpoint of the campaign as it stands, as JSON text; restore() takes it back.
    std::string checkpoint() const;
    bool restore(const std::string& text, std::string& error);
    // Runs before the input is read, so its touches count from this frame on.
    void beginFrame() override;

    bool finished() const { return finished_; }
    // "level=N result=won|lost enemies=K/M coins=C fuel=F hp=H/MAX frames=T" once a level is over.
    const std::string& resultLine() const { return result_; }
    // Every level's line, in the order played.
    const std::vector<std::string>& resultLines() const { return results_; }
    int attempts() const { return int(results_.size()); }
    int won() const { return won_; }
    // "campaign attempts=N won=W reached=L coins=C fuel=F", the last three from the saves.
    std::string campaignLine();
    // Why the campaign stopped before its attempts were made ("", "allWon", "lastLevel", "stuck",
    // "outOfFuel").
    const std::string& stopReason() const { return stopReason_; }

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
    // The share of the way to full skill one loss at a level teaches.
    static constexpr float kLearnt = 0.5f;

    // ---- shopping: the garage's choices, from the records and the prices the shops show ----
    // Strength as the shops' numbers tell it: a car by its hit points times its speed; a weapon by
    // the damage it deals in a second of held fire 4 to 12 units from the enemy (damage after the
    // range's fall-off x hit chance x shots per magazine over the magazine's time plus a reload of
    // about a second).
    static double carStrength(const Car_Data& car, int level);
    static double weaponStrength(const Gun_Data& gun, int level);

    enum class Buy { Nothing, Fuel, CarUpgrade, Car, WeaponUpgrade, Weapon, Turret, Ability };
    struct Choice {
        Buy what = Buy::Nothing;
        int index = 0;  // the car, the weapon or the ability (kAbilities)
        int32_t price = 0;
        bool operator==(const Choice&) const = default;
    };
    struct Wallet {
        PlayerCarData cars;
        PlayerWeaponData weapons;
        PlayerCashData cash;
        PlayerAbilityData stock;
        int32_t abilityPrice[6] = {0, 0, 0, 0, 0, 0};  // as the ability tab shows them; 0: not seen
        bool justLost = false;                         // the level before this visit was lost
        Habit habit = Habit::Thrifty;
        bool buysAbilities = true;  // false: the stock stays as it is (a balance probe's loadout)
    };
    // The abilities in the ability tab's order of buying: the ones that keep the car alive first.
    static constexpr const char* kAbilities[6] = {"Medkit",    "Shield", "Dynamite",
                                                  "Flashbang", "Nitro",  "Turret"};
    static constexpr int32_t kFuelPrice = 1000;
    // A level may take three tries, two of them lost and each loss costs a unit of fuel: with fewer
    // units than that in the tank, spending down to nothing would leave a campaign that loses twice
    // with an empty tank and no coins to fill it, its end.
    static constexpr int32_t kFuelKeptBelow = 3;
    static constexpr int32_t kStockAfterLoss = 3;
    // What a thrifty player buys next, or Nothing. Fuel first when the tank is empty. Then the
    // upgrade (a step of its car or its weapon, or a stronger car or weapon) costing at most twice
    // its coins that most raises that strength per coin, if the coins cover it; while the tank is
    // low (under kFuelKeptBelow) the price of a refill is kept back. When the best upgrade is out
    // of reach it saves for it, except that it fits its car a turret and buys an ability it has run
    // out of when the coins allow. Just after a loss it does not wait: it takes the best upgrade its coins
    // cover, and stocks medkits and shields to three. A stocker first tops up the stock its coins
    // allow beyond one of each (stockerAbility()), then shops the same way.
    static Choice shopping(const Catalogue& catalogue, const Wallet& wallet);

    // ---- the stocker ----
    // The share of its coins a stocker keeps in abilities, and the most of each (kAbilities' order)
    // one level can use: a throw every few seconds with the enemy on screen, a medkit or a shield at
    // a time, a nitro or two for the stretches without an enemy.
    static constexpr double kStockShare = 0.2;
    static constexpr int32_t kStockCap[6] = {4, 4, 5, 5, 2, 5};
    // The stock of each ability it wants: thrifty's (`least`) or more, one more for every
    // kStockShare of its coins that would buy one of each, up to kStockCap.
    static int32_t stockerWants(const Wallet& wallet, int ability, int32_t least);
    // Its next ability to buy (the one furthest below what it wants, as a share), or Nothing;
    // `reserve` is the coins it keeps back. With `stockOnly`, only those it wants more of than a
    // thrifty player would: that stock comes before strength, the one of each after it.
    static Choice stockerAbility(const Wallet& wallet, bool turretFitted, int64_t reserve, bool stockOnly);
    // A stocker with more than one presses a medkit below this much of its health and a shield
    // below kStockerShieldAt under fire, or while hits of kHeavyHit or more of it have come in the
    // last kHeavyFor seconds; its last one it keeps for the thrifty player's moment.
    static constexpr float kStockerMedkitAt = 0.5f, kStockerShieldAt = 0.75f, kHeavyHit = 0.12f;
    static constexpr double kHeavyFor = 4;

  private:
    void hold(int finger, bool down, eng::Vec2 screen);
    void tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown);
    void playLevel(GameplayManager& level);
    // The ability buttons, each pressed when its moment has lasted the player's reaction time.
    void useAbilities(GameplayManager& level, bool onScreen, int gap, float lapse, double now);
    void finish(GameplayManager& level, bool won);
    eng::Vec2 centreOf(const eng::GameObject& widget) const;

    // The campaign's screens.
    void onTitle();
    void onGarage(eng::GameObject& panel);
    void onEndPanel(GameplayManager& level, eng::GameObject& panel, bool won);
    bool onAd();
    void stop(const char* reason);
    // A touch down on the widget's centre this frame and up on the next; false when it is not
    // pressable on screen.
    bool tap(eng::GameObject* widget);
    // Drags a scroll view by `dx` screen pixels over a few frames.
    void drag(eng::Vec2 from, float dx);
    void wait(int frames) { idle_ = frames; }
    // Taps towards the purchase; false when it cannot be made from here.
    bool doShopping(eng::GameObject& panel, const Choice& choice);
    eng::GameObject* find(const std::string& path) const;

    bool enabled_ = false;
    bool campaign_ = false;
    bool ads_ = false;
    int attemptLimit_ = 0;
    int lastLevel_ = 0;
    int giveUpAfter_ = 0;
    float skill_ = 1;
    Habit habit_ = Habit::Thrifty;
    bool buysAbilities_ = true;
    // The stocker's eye on the health bar: last frame's share, and until when the hits count as
    // heavy (reset as each level ends).
    float lastHealth_ = -1;
    double heavyUntil_ = 0;
    // When each ability's reason to press it began (-1: no reason now), for the reaction delay.
    double medSince_ = -1, shieldSince_ = -1, nitroSince_ = -1, onScreenSince_ = -1;
    int triesHere_ = 0, triedLevel_ = 0;  // attempts in a row at one level
    bool lastLost_ = false;
    bool finished_ = false;
    std::string result_;
    std::vector<std::string> results_;
    int won_ = 0;
    std::string stopReason_;
    bool fireHeld_ = false, accHeld_ = false, brakeHeld_ = false;
    int tapFinger_ = 0;  // lifted on the frame after its tap
    int nextTapId_ = 200;
    double shieldUntil_ = 0, medUntil_ = 0, nitroUntil_ = 0, throwUntil_ = 0, turretUntil_ = 0;
    bool throwDynamiteNext_ = true;

    // The campaign's own touches, one frame's events at a time.
    std::deque<std::vector<eng::InputEvent>> script_;
    int idle_ = 0;
    int introFrames_ = 0;
    eng::Ref<eng::GameObject> screen_;  // the screen's controller last frame
    // The level's pause menus, looked up again only when gone (another level, a destroyed menu).
    eng::Ref<eng::GameObject> pauseMenus_[2];
    bool levelOver_ = false;  // this level's result is kept
    bool adAsked_ = false;    // the end panel's or the fuel panel's ad was asked for
    int adWait_ = 0;          // frames spent waiting for an asked-for ad
    Choice lastChoice_;
    int sameChoice_ = 0;  // taps made for one choice without its purchase showing in the saves
    bool doneShopping_ = false;
    int32_t abilityPrice_[6] = {0, 0, 0, 0, 0, 0};

    int checkpointLevel_ = 0;  // write a checkpoint once this level is won (0: never)
    std::string checkpointFile_;
    bool checkpointDue_ = false;  // won: written at the next screen
    std::string resume_;          // a checkpoint to put back at the garage ("" once done)
    std::vector<int> wayLevels_;  // checkpoints on the way, after these levels
    std::string wayDir_;
    int wayDue_ = 0;  // the level just won, whose checkpoint is written at the next screen
    void writeOnTheWay();
    void atNewScreen();
};

}  // namespace rg

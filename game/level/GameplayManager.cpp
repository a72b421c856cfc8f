/*
 * Runs one level from start to end: it puts the car and then one enemy at a time into the scene,
 * keeps hit points and ability stock, and turns touches, keys and pad buttons into events. start()
 * must settle the enemy count and the reward before its closing spawnEnemy() call, because a level
 * without enemies is won right there. Each frame update() reads the input and then checks the
 * distance to the enemy. Enemy deaths, hits and that distance lead to win() or lose(), whose
 * sequences wait, freeze time, save and open a panel.
 */
#include "game/level/GameplayManager.hpp"

#include <algorithm>
#include <string>

#include "engine/ads/Ads.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/Buttons.hpp"
#include "game/level/DirectLaunch.hpp"
#include "game/level/EnemyTrial.hpp"
#include "game/level/HealthBar.hpp"
#include "game/level/Player.hpp"

namespace rg {

namespace {
// These helpers accept an unset reference and an object without the component, so a scene that
// leaves out a button or indicator still runs.
void setAnimatorBool(const eng::Ref<eng::GameObject>& o, const char* name, bool value) {
    if (!o) return;
    if (auto* a = o->getComponent<eng::Animator>()) a->setBool(name, value);
}
Buttons* counterOn(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<Buttons>() : nullptr;
}
void setInteractable(const eng::Ref<eng::GameObject>& o, bool on) {
    if (!o) return;
    if (auto* b = o->getComponent<eng::Button>()) b->interactable = on;
}
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// takeShield is cast to its form without arguments because its bare name would not tell op() which
// overload to bind.
void GameplayManager::fields(eng::Fields& f) {
    f.field("fbutton", fbutton)
        .field("tbutton", tbutton)
        .field("bbutton", bbutton)
        .field("abutton", abutton)
        .field("sbutton", sbutton)
        .field("dbutton", dbutton)
        .field("flbutton", flbutton)
        .field("nbutton", nbutton)
        .field("mbutton", mbutton)
        .field("perVic", perVic)
        .field("enVic", enVic)
        .field("perDef", perDef)
        .field("enDef", enDef)
        .field("reloadIndicator", reloadIndicator)
        .field("enemyIndicator", enemyIndicator)
        .field("loadingScreen", loadingScreen)
        .field("tutPanels", tutPanels)
        .field("idealSpeed", idealSpeed)
        .field("audioOutput", audioOutput)
        .field("healthBar", healthBar)
        .field("popDmg", popDmg);
    // The ability buttons' click handlers.
    f.op("Turret", &GameplayManager::Turret)
        .op("takeShield", static_cast<void (GameplayManager::*)()>(&GameplayManager::takeShield))
        .op("Dynamite", &GameplayManager::Dynamite)
        .op("FlashBang", &GameplayManager::FlashBang)
        .op("Nitro", &GameplayManager::Nitro)
        .op("Med", &GameplayManager::Med);
}

// ---- level start --------------------------------------------------------------------------

void GameplayManager::start() {
    // Comes before everything that reads the holder: the level, car and weapon used below may be
    // chosen only in this call.
    Level_Holder& holder = Level_Holder::of(game());
    prepareDirectLaunch(
        game(), audioOutput ? &audioOutput->mixer()
                            : nullptr);  // a run started straight into this scene picks level, car and weapon

    // Asked for at the start so that the rewarded ad has the length of the level to load.
    requestAd();
    holder.invokeSceneChanged();
    // Tab follows the reading order of the language shown (Persian panels are mirrored).
    game().system<eng::UiSystem>().setRightToLeft([&holder] { return holder.ispersian; });
    game().trace().setOrigin(game().time().time);
    if (holder.firstPlay) startSequence(tutorialSequence());
    // The end sequences leave the time scale at 0, and it belongs to the game rather than to this
    // object, so a new level has to set it back.
    game().time().timeScale = 1;

    // The members are a working copy of the saved stock. Uses and pick-ups change only this copy
    // until saveStock() writes it back.
    PlayerAbilityData stock = SaveSystem::loadAbilitysOrFirstRun(game());
    dynamite = stock.Dynamite;
    flash = stock.FlashBang;
    med = stock.Med;
    nitro = stock.Nitro;
    turret = stock.Turret;
    shield = stock.Shield;

    // The car and the level's enemies are drawn from the first frame's pictures, not made as they show.
    auto& renderer = game().system<eng::Renderer>();
    if (holder.currentCar && holder.currentCar->GamePrefab) renderer.prepare(*holder.currentCar->GamePrefab);
    if (holder.currentLevel)
        for (auto& e : holder.currentLevel->Enemies)
            if (e.prefab) renderer.prepare(*e.prefab);
    if (holder.currentCar && holder.currentCar->GamePrefab)
        game().instantiate(*holder.currentCar->GamePrefab, gameObject().position(), 0);
    // The car is found by its tag, so this must follow the instantiate call above. Without a
    // chosen car, player may stay null, which is why later uses test it.
    PlayerObj = game().findWithTag("Player");
    player = PlayerObj ? PlayerObj->getComponent<Player>() : nullptr;
    if (player) player->healthBar = healthBar;

    TouchedButtons.clear();
    prevTouchedbuttons.clear();

    if (auto* b = counterOn(tbutton)) b->setVal(turret);
    if (auto* b = counterOn(flbutton)) b->setVal(flash);
    if (auto* b = counterOn(nbutton)) b->setVal(nitro);
    if (auto* b = counterOn(mbutton)) b->setVal(med);
    if (auto* b = counterOn(dbutton)) b->setVal(dynamite);
    if (auto* b = counterOn(sbutton)) b->setVal(shield);

    playerisDead = false;
    enNum = 0;
    // Must run before the next two lines, since it can replace holder.currentLevel and with it the
    // number of enemies.
    applyEnemyTrial(game());
    // spawnEnemy() relies on this count as the bound for indexing Enemies, so the list must not
    // get shorter during the level.
    enCount = holder.currentLevel ? int(holder.currentLevel->Enemies.size()) : 0;
    levelRewardCoin = holder.currentLevel ? holder.currentLevel->coin : 0;

    maxspeed = float(sumspeed());
    MaxHP = sumHp();
    if (healthBar) healthBar->setVal(float(MaxHP));
    CurrentHP = MaxHP;
    CurrentSpeed = idealSpeed;

    PlayerCarData cars = SaveSystem::loadCarOrFirstRun(game());
    int id = holder.currentCar ? holder.currentCar->Id : 0;
    // A car id that is negative or past the end of the saved list counts as having no turret.
    bool fitted = id >= 0 && size_t(id) < cars.hasTurret.size() && cars.hasTurret[size_t(id)];
    // Remembered for the whole level because increaseButton() needs it again when a turret is
    // picked up.
    turretFitted_ = fitted && player;
    if (turretFitted_)
        player->enableTurret();
    else
        setInteractable(tbutton, false);

    game().traceEvent("levelStart",
                      {{"level", holder.currentLevel ? holder.currentLevel->id : 0},
                       {"car", id},
                       {"carLevel", id >= 0 && size_t(id) < cars.level.size() ? cars.level[size_t(id)] : 0},
                       {"turret", fitted},
                       {"weapon", holder.currentWeapon ? holder.currentWeapon->gun_id : -1},
                       {"weaponLevel", holder.weaponLevel},
                       {"maxHp", MaxHP}});
    spawnEnemy();
}

// Gives the car's speed at its saved upgrade level. A car the save has no entry for counts as
// level 0; a negative Id also ends there, because the cast to size_t makes it larger than any
// list.
int GameplayManager::sumspeed() {
    const auto& car = Level_Holder::of(game()).currentCar;
    if (!car) return 0;
    PlayerCarData cars = SaveSystem::loadCarOrFirstRun(game());
    int n = size_t(car->Id) < cars.level.size() ? cars.level[size_t(car->Id)] : 0;
    return car->speedAt(n);
}

// Picks the upgrade level the same way as sumspeed(). Without a car the result is 0, so code that
// divides by MaxHP has to check it first.
int GameplayManager::sumHp() {
    const auto& car = Level_Holder::of(game()).currentCar;
    if (!car) return 0;
    PlayerCarData cars = SaveSystem::loadCarOrFirstRun(game());
    int n = size_t(car->Id) < cars.level.size() ? cars.level[size_t(car->Id)] : 0;
    return car->hpAt(n);
}

void GameplayManager::requestAd() {
    auto& ads = game().system<eng::Ads>();
    ads.load(ads.rewardedPlacement());
}

// ---- enemies ------------------------------------------------------------------------------

void GameplayManager::spawnEnemy() {
    // Serves the first enemy and each one after a death. With an enCount of 3, enNum values 0, 1
    // and 2 spawn, and 3 means the list is used up and the level is won.
    const auto& level = Level_Holder::of(game()).currentLevel;
    if (enNum < enCount && level) {
        const auto& prefab = level->Enemies[size_t(enNum)].prefab;
        // An entry without a template leaves enemy null, and distanceRule() then does nothing.
        enemy = prefab ? game().instantiate(*prefab, {-20, -1.76f, 0}, 0) : nullptr;
        traceEnemy("enemySpawn", enemy.get());
        OnEnemySpawn.raise();
        // Cleared only now, so after a death the enter and exit reports that arrive while the next
        // enemy is being created or announced are still ignored.
        enDead = false;
        setIndicator(true);
    } else {
        win();
        setIndicator(false);
    }
}

// A repeated report changes nothing, because enInScreen already holds the state. The reporter
// serves only the trace, with the current enemy standing in when none is given.
void GameplayManager::DoOnEnEnter(const eng::GameObject* reporter) {
    if (enInScreen || enDead) return;
    traceEnemy("enemyEnter", reporter ? reporter : enemy.get());
    setIndicator(false);
    OnEnemyEnter.raise();
    enInScreen = true;
}

void GameplayManager::DoOnEnExit(const eng::GameObject* reporter) {
    if (!enInScreen || enDead) return;
    game().log().debug("En Exit");
    traceEnemy("enemyExit", reporter ? reporter : enemy.get());
    setIndicator(true);
    OnEnemyExit.raise();
    enInScreen = false;
}

// Callers must report a death once per enemy: nothing here filters a repeat, and a second call
// would move enNum on again.
void GameplayManager::DoOnEnDie(const eng::GameObject* reporter) {
    traceEnemy("enemyDie", reporter ? reporter : enemy.get());
    OnEnDie.raise();
    enDead = true;
    // Raised before spawnEnemy(), which uses it as the index of the next enemy. It is also the
    // number destroyed, from which loseSequence() works out the share of coins.
    enNum += 1;
    spawnEnemy();
}

void GameplayManager::traceEnemy(std::string_view event, const eng::GameObject* vehicle) {
    // Leaves early so that no name or position is gathered while tracing is off.
    if (!game().trace().enabled()) return;
    game().traceEvent(event, {{"kind", vehicle ? vehicle->name() : std::string()},
                              {"x", vehicle ? vehicle->position().x : 0.f}});
}

void GameplayManager::setIndicator(bool shown) {
    setActive(enemyIndicator, shown);
}

void GameplayManager::update() {
    // The level's keys and pad buttons are the car's while it runs; menus take them otherwise.
    if (hudTakesInput()) game().system<eng::UiSystem>().holdNavigation();
    // Input goes first, so the distance is judged after this frame's controls have taken effect.
    mobileInputs();
    distanceRule();
}

void GameplayManager::distanceRule() {
    if (!enemy || !PlayerObj) return;
    int gap = int(PlayerObj->position().x - enemy->position().x);
    if (gap > 70) {
        setAnimatorBool(enemyIndicator, "Tick", true);
        // This is reached again on each frame the gap stays this large; lose() acts on the first
        // call alone.
        if (gap > 100) lose(LossCause::EnemyEscaped);
    } else {
        setAnimatorBool(enemyIndicator, "Tick", false);
    }
    // The text sits two levels down, at child 0 of the indicator's child 0, so the indicator's
    // hierarchy must keep that order.
    eng::GameObject* holder = enemyIndicator ? enemyIndicator->child(0) : nullptr;
    eng::GameObject* label = holder ? holder->child(0) : nullptr;
    if (auto* text = label ? label->getComponent<eng::Text>() : nullptr) text->text = std::to_string(gap);
}

// ---- damage and heal ----------------------------------------------------------------------

void GameplayManager::getDmg(bool spec, int newdmg, eng::Vec3 position, std::string_view source) {
    // A won level is over for the car too: nothing still on its way may wreck it under the panel.
    if (playerisDead || ending_ == Ending::Won) return;
    // With spec set the caller's amount counts; otherwise newdmg is ignored and the level's enDmg
    // applies.
    int dmg = spec ? newdmg : enDmg;
    // A blast from far away can arrive negative; it must never heal.
    if (dmg < 0) dmg = 0;
    // A shielded hit is traced with its amount but leaves the hit points alone and shows no
    // number.
    if (isShield) {
        game().traceEvent("playerHit",
                          {{"amount", dmg}, {"shielded", true}, {"hp", CurrentHP}, {"source", source}});
        return;
    }
    CurrentHP -= dmg;
    // Stops at 0, so 30 points less a hit of 50 gives 0 rather than -20, and the share passed to
    // takeDmg() cannot be negative.
    if (CurrentHP <= 0) CurrentHP = 0;
    game().traceEvent("playerHit",
                      {{"amount", dmg}, {"shielded", false}, {"hp", CurrentHP}, {"source", source}});
    // The method does not return after a fatal hit: the car still gets its heavy damage call and a
    // share of 0, and the number still pops up.
    if (CurrentHP <= 0) {
        if (player) player->Death();
        OnPlayerDie.raise();
        lose(LossCause::CarDestroyed);
    }
    // Holds below a fifth of the maximum. With a MaxHP of 500, 99 points left pass and 100 do not.
    // The call repeats on each further hit in that range.
    if (float(MaxHP) * 0.2f > float(CurrentHP) && player) player->heavyDmg();
    // A level without a car has a MaxHP of 0, so the division is guarded.
    if (player) player->takeDmg(MaxHP > 0 ? float(CurrentHP) / float(MaxHP) : 0.f, dmg);
    showDamage(position, dmg);
}

// Takes the amount after clamping, so the number on screen matches what was subtracted. Without a
// popDmg template nothing is shown.
void GameplayManager::showDamage(eng::Vec3 position, int value) {
    if (!popDmg) return;
    eng::GameObject* pop = game().instantiate(*popDmg, position, 0);
    if (eng::GameObject* label = pop->child(0))
        if (auto* text = label->getComponent<eng::TextMesh>()) text->text = std::to_string(value);
    if (game().trace().enabled())
        game().traceEvent("popup", {{"x", position.x}, {"y", position.y}, {"text", std::to_string(value)}});
    // The number removes itself after a quarter of a second, so quick hits do not pile up objects.
    game().destroy(pop, 0.25f);
}

// Restores the full hit points whatever was left. It takes a medkit without checking the stock, so
// callers test med > 0 first.
void GameplayManager::getMed() {
    if (playerisDead || ending_ == Ending::Won) return;
    decreaseButton(uiButtons::med);
    CurrentHP = MaxHP;
    if (player) player->takeMed(1.0f);
}

void GameplayManager::setReloadIndicator(bool state) {
    setActive(reloadIndicator, state);
    setAnimatorBool(reloadIndicator, "Animate", state);
}

// ---- end of the level ---------------------------------------------------------------------

// A level ends once. When the car dies while a bullet or a stick of dynamite is still on its way to
// the last enemy, both ends would otherwise run (both panels, coins twice, fuel taken, level
// unlocked): the first to start decides and the other does nothing.
void GameplayManager::win() {
    if (ending_ != Ending::None) return;
    // Set before the sequence starts, because the sequence waits a second before it does anything;
    // a loss during that second must already find the level decided.
    ending_ = Ending::Won;
    startSequence(winSequence());
}

void GameplayManager::lose(LossCause cause) {
    if (ending_ != Ending::None) return;  // a lost level pays its share and costs its fuel once
    ending_ = Ending::Lost;
    // Stored before the sequence starts, since traceLevelEnd() reads it at the very end.
    lossCause_ = cause;
    startSequence(loseSequence());
}

eng::Sequence GameplayManager::winSequence() {
    // Play goes on during this second, so a pick-up collected in it is still part of the stock
    // saved below.
    co_await eng::waitSeconds(1);
    game().time().timeScale = 0;
    AudioManager::hush(game());  // the panel's buttons alone sound over the finished level
    ended_ = true;
    setActive(Level_Holder::of(game()).ispersian ? perVic : enVic, true);
    // Loaded afresh and changed only in Coins, so the fuel in the record is written back as it
    // was.
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    cash.Coins += levelRewardCoin;
    {
        // The coins earned and the stock left are kept for good together, or neither is.
        SaveSystem::Together together(game());
        SaveSystem::saveCash(game(), cash);
        saveStock();
    }
    setActive(reloadIndicator, false);
    traceLevelEnd("won", cash);
}

eng::Sequence GameplayManager::loseSequence() {
    co_await eng::waitSeconds(1);
    game().time().timeScale = 0;
    AudioManager::hush(game());  // the panel's buttons alone sound over the finished level
    ended_ = true;
    // A lost level pays for the enemies already destroyed. Two of three with a reward of 100 give
    // 66, as the fraction is dropped. A level without enemies gives 0 instead of dividing by zero.
    float share = enCount > 0 ? float(enNum) / float(enCount) : 0.f;
    // Overwrites the full reward, so the trace reports the coins really paid.
    levelRewardCoin = int(share * float(levelRewardCoin));
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    cash.Coins += levelRewardCoin;
    // A level started without fuel (straight into the scene) has none to take: fuel never goes
    // below 0, and no fuel left at all means no retry.
    cash.Fuel = std::max(0, cash.Fuel - 1);
    // A player who came in with 1 fuel ends at 0 and sets this; one with 3 ends at 2 and does not.
    if (cash.Fuel <= 0) fuelEnded = true;
    {
        // Here the fuel taken belongs to the same bundle as the coins and the stock.
        SaveSystem::Together together(game());
        SaveSystem::saveCash(game(), cash);
        saveStock();
    }
    setActive(reloadIndicator, false);
    // Opened after the save, when fuelEnded and the reward already have their final values.
    setActive(Level_Holder::of(game()).ispersian ? perDef : enDef, true);
    traceLevelEnd("lost", cash);
}

// The cash passed in must be the record just saved, so that "held" and "fuel" show the totals
// after this level. The cause is empty when neither kind of loss applies.
void GameplayManager::traceLevelEnd(const char* result, const PlayerCashData& cash) {
    game().traceEvent("levelEnd", {{"result", result},
                                   {"enemies", enNum},
                                   {"coins", levelRewardCoin},
                                   {"held", cash.Coins},
                                   {"fuel", cash.Fuel},
                                   {"hp", CurrentHP},
                                   {"maxHp", MaxHP},
                                   {"cause", lossCause_ == LossCause::CarDestroyed   ? "destroyed"
                                             : lossCause_ == LossCause::EnemyEscaped ? "escaped"
                                                                                     : ""}});
}

// Starts from the saved record instead of a blank one, so that a field outside these six would
// keep its value.
void GameplayManager::saveStock() {
    PlayerAbilityData stock = SaveSystem::loadAbilitysOrFirstRun(game());
    stock.Dynamite = dynamite;
    stock.FlashBang = flash;
    stock.Med = med;
    stock.Nitro = nitro;
    stock.Shield = shield;
    stock.Turret = turret;
    SaveSystem::saveAbilitys(game(), stock);
}

// Shows the tutorial on request, without looking at firstPlay as start() does.
void GameplayManager::firstplayTutApear() {
    startSequence(tutorialSequence());
}

eng::Sequence GameplayManager::tutorialSequence() {
    co_await eng::waitSeconds(2);
    // The overlay holds one panel per language; only the player's shows.
    if (tutPanels) {
        // The language is chosen before the overlay is switched on, so the wrong panel does not
        // flash up.
        bool persian = Level_Holder::of(game()).ispersian;
        if (eng::GameObject* english = tutPanels->findChild("English")) english->setActive(!persian);
        if (eng::GameObject* farsi = tutPanels->findChild("Persian")) farsi->setActive(persian);
    }
    setActive(tutPanels, true);
    co_await eng::waitSeconds(2);
    setActive(tutPanels, false);
}

// ---- gameplay input -----------------------------------------------------------------------

void GameplayManager::mobileInputs() {
    // The two lists together reveal releases: a control in last frame's list but not in this one
    // has been let go. If fire and acc were held and only acc is now, stopshoot() is called. When
    // the level takes no input the new list stays empty, so whatever was held is released.
    prevTouchedbuttons = TouchedButtons;
    TouchedButtons.clear();
    eng::Input& input = game().system<eng::Input>();
    // Paused or over, the level reads no control: what was held is released below.
    const bool live = hudTakesInput();
    if (live && input.getKeyDown(eng::Key::M) && med > 0) getMed();
    // Looks at the list as it stands at the moment of the call, so its answer changes while this
    // frame's touches and keys are being added.
    auto held = [this](uiButtons b) {
        return std::find(TouchedButtons.begin(), TouchedButtons.end(), b) != TouchedButtons.end();
    };

    hitInfo.clear();
    touchPos.clear();
    if (live && input.touchCount() > 0) {
        eng::Camera* camera = eng::Camera::main(game());
        eng::Physics2D& physics = game().system<eng::Physics2D>();
        // touchPos, touchPoints_, touchHits_ and hitInfo run in parallel: the same index means the
        // same finger in each.
        touchPoints_.clear();
        for (const eng::Touch& t : input.touches()) {
            eng::Vec3 world = camera ? camera->screenToWorld({t.position.x, t.position.y, 0})
                                     : eng::Vec3{t.position.x, t.position.y, 0};
            touchPos.push_back(world);
            touchPoints_.push_back(world.xy());
        }
        touchHits_.resize(touchPoints_.size());
        physics.overlapPoints(touchPoints_, touchHits_);
        // A finger that hits nothing still adds a null entry; leaving it out would pair later
        // fingers with the wrong object.
        for (eng::Collider2D* hit : touchHits_) hitInfo.push_back(hit ? &hit->gameObject() : nullptr);
        eng::UiSystem& ui = game().system<eng::UiSystem>();
        for (size_t i = 0; i < touchPos.size(); ++i) {
            eng::GameObject* hit = hitInfo[i];
            eng::Vec3 p = touchPos[i];
            // A finger on another widget of the HUD (the pause button, top right in the brake pad)
            // is that widget's, not a pad's.
            if (hit && hit != fbutton.get() && hit != abutton.get() && hit != bbutton.get() &&
                ui.canvasOf(*hit))
                continue;
            // Fire needs a touch on its own button, whereas acc and brake below also accept a
            // whole area of the screen. The tests are independent, so one finger can work more
            // than one control.
            if (hit && hit == fbutton.get()) {
                Onfbutton.raise();
                TouchedButtons.push_back(uiButtons::fire);
            }
            // The bounds are compared with the position converted by the camera, not with pixels,
            // so a change to the camera's view shifts the area on screen.
            if ((p.x < -1 && p.y > -5) || (hit && hit == abutton.get())) {
                Onabutton.raise();
                TouchedButtons.push_back(uiButtons::acc);
            }
            if ((p.x > 3.8f && p.y > -3.2f) || (hit && hit == bbutton.get())) {
                Onbbutton.raise();
                TouchedButtons.push_back(uiButtons::brake);
            }
        }
    }
    // Follows the touches because held() must already know which controls the fingers work.
    if (live) deviceInputs(input, held);

    // Only fire, acc and brake enter these lists, so three cases cover the releases. Abilities act
    // once per press and have nothing to end.
    for (uiButtons b : prevTouchedbuttons) {
        if (held(b) || !player) continue;
        if (b == uiButtons::fire)
            player->stopshoot();
        else if (b == uiButtons::acc)
            player->endAcc();
        else if (b == uiButtons::brake)
            player->endBrake();
    }
}

// Keys and gamepad buttons stand in for the touches: a held control raises the same event the pad
// or control object raises and joins TouchedButtons, so its release is handled the same way; a
// control a finger already works this frame is not raised twice. Ability keys click their button,
// so a key reaches no more than a tap does (nothing while the button is disabled).
template <class Held>
void GameplayManager::deviceInputs(const eng::Input& input, Held&& held) {
    using eng::Key;
    using P = eng::PadButton;
    // The event is raised on each frame the control stays down, not just on the first, as with a
    // touch.
    auto hold = [&](uiButtons b, bool on, eng::EventList<>& event) {
        if (!on || held(b)) return;
        event.raise();
        TouchedButtons.push_back(b);
    };
    hold(uiButtons::fire,
         input.getKey(Key::Space) || input.getKey(Key::J) || input.getPad(P::A) ||
             input.getPad(P::RightShoulder),
         Onfbutton);
    // The arrow keys follow the sides of the touch areas, acc on the left and brake on the right.
    // The gamepad triggers are the other way round.
    hold(uiButtons::acc,
         input.getKey(Key::LeftArrow) || input.getKey(Key::A) || input.getPad(P::RightTrigger), Onabutton);
    hold(uiButtons::brake,
         input.getKey(Key::RightArrow) || input.getKey(Key::D) || input.getPad(P::LeftTrigger), Onbbutton);

    for (const AbilityBinding& a : abilityBindings()) {
        // M already did its medkit above; a key and a pad button together press once.
        bool pressed = input.getKeyDown(a.key) || input.getPadDown(a.pad);
        // If M and 6 go down in the same frame, this one is dropped, so one medkit is used and not
        // two.
        if (a.control == uiButtons::med && input.getKeyDown(Key::M)) pressed = false;
        // Asked again for each press, because an ability clicked earlier in this loop may have
        // changed the answer.
        if (!pressed || !hudTakesInput()) continue;
        eng::GameObject* o = controlObject(a.control);
        auto* button = o ? o->getComponent<eng::Button>() : nullptr;
        // Traced before the click, so "accepted" tells the button's state at the time of the
        // press. The name lookup needs the uiButtons values to be valid indexes into the name
        // list.
        if (game().trace().enabled())
            game().traceEvent("abilityKey", {{"name", enumNames(a.control)[size_t(a.control)]},
                                             {"accepted", button && button->isInteractable()}});
        if (button) button->click();
    }
}

std::span<const GameplayManager::AbilityBinding> GameplayManager::abilityBindings() {
    using eng::Key;
    using P = eng::PadButton;
    // Static, because the returned span only points at the table and would dangle if the table
    // ended with the call.
    static constexpr AbilityBinding kBindings[] = {
        {uiButtons::dynamite, Key::Num1, P::X},    {uiButtons::flashbang, Key::Num2, P::Y},
        {uiButtons::turret, Key::Num3, P::B},      {uiButtons::nitro, Key::Num4, P::LeftShoulder},
        {uiButtons::shield, Key::Num5, P::DpadUp}, {uiButtons::med, Key::Num6, P::DpadDown},
    };
    return kBindings;
}

eng::GameObject* GameplayManager::controlObject(uiButtons btn) {
    // There is no default case, so a compiler can warn when a new uiButtons value is not handled
    // here.
    switch (btn) {
        case uiButtons::fire:
            return fbutton.get();
        case uiButtons::acc:
            return abutton.get();
        case uiButtons::brake:
            return bbutton.get();
        case uiButtons::turret:
            return tbutton.get();
        case uiButtons::shield:
            return sbutton.get();
        case uiButtons::nitro:
            return nbutton.get();
        case uiButtons::dynamite:
            return dbutton.get();
        case uiButtons::flashbang:
            return flbutton.get();
        case uiButtons::med:
            return mbutton.get();
    }
    return nullptr;
}

void GameplayManager::playButtonClip() {
    if (auto* o = game().findWithTag("AudioManager"))
        if (auto* a = o->getComponent<AudioManager>()) a->playClip("Button");
}

// Raises the event but takes nothing from the stock; that happens in decreaseButton(). The click
// sounds even with an empty stock. The shield, dynamite, flashbang and nitro handlers below work
// the same way.
void GameplayManager::Turret() {
    if (!hudTakesInput()) return;
    playButtonClip();
    if (turret > 0) Ontbutton.raise();
}

void GameplayManager::takeShield() {
    if (!hudTakesInput()) return;
    if (shield > 0) OnSbutton.raise();
    playButtonClip();
}

void GameplayManager::Dynamite() {
    if (!hudTakesInput()) return;
    if (dynamite > 0) Ondbutton.raise();
    playButtonClip();
}

void GameplayManager::FlashBang() {
    if (!hudTakesInput()) return;
    if (flash > 0) Onflbutton.raise();
    playButtonClip();
}

void GameplayManager::Nitro() {
    if (!hudTakesInput()) return;
    if (nitro > 0) OnNbutton.raise();
    playButtonClip();
}

// Unlike the other abilities this raises no event of its own: getMed() heals and lowers the stock
// directly.
void GameplayManager::Med() {
    if (!hudTakesInput()) return;
    playButtonClip();
    if (med > 0) getMed();
}

// Fire, acc and brake have no counter, so they fall to null, and callers must check for it.
Buttons* GameplayManager::counterOf(uiButtons btn) {
    switch (btn) {
        case uiButtons::turret:
            return counterOn(tbutton);
        case uiButtons::shield:
            return counterOn(sbutton);
        case uiButtons::nitro:
            return counterOn(nbutton);
        case uiButtons::dynamite:
            return counterOn(dbutton);
        case uiButtons::flashbang:
            return counterOn(flbutton);
        case uiButtons::med:
            return counterOn(mbutton);
        default:
            return nullptr;
    }
}

// Returns the address of the member so that one piece of code can raise, lower or read any stock.
// Null marks a control without one.
int* GameplayManager::stockOf(uiButtons btn) {
    switch (btn) {
        case uiButtons::turret:
            return &turret;
        case uiButtons::shield:
            return &shield;
        case uiButtons::nitro:
            return &nitro;
        case uiButtons::dynamite:
            return &dynamite;
        case uiButtons::flashbang:
            return &flash;
        case uiButtons::med:
            return &med;
        default:
            return nullptr;
    }
}

// Lowers the number on the button and the member together, so that they stay equal. There is no
// stop at 0, so the stock must be checked before the call.
void GameplayManager::decreaseButton(uiButtons btn) {
    int* stock = stockOf(btn);
    if (!stock) return;
    if (auto* b = counterOf(btn)) b->decrease();
    *stock -= 1;
    if (game().trace().enabled())
        game().traceEvent("ability", {{"name", enumNames(btn)[size_t(btn)]}, {"stock", *stock}});
}

int GameplayManager::stock(uiButtons btn) const {
    // The cast only lets a const method reuse stockOf(); the value is read and not changed.
    const int* s = const_cast<GameplayManager*>(this)->stockOf(btn);
    return s ? *s : 0;
}

void GameplayManager::increaseButton(uiButtons btn) {
    int* stock = stockOf(btn);
    if (!stock) return;
    // Runs before the turret check at the end, so that switching the button off has the last word.
    if (auto* b = counterOf(btn)) b->increase();
    *stock += 1;
    // A turret pick-up still counts for later levels, but a car without a turret has nothing to
    // fire it with: its button stays off.
    if (btn == uiButtons::turret && !turretFitted_) setInteractable(tbutton, false);
}

ENG_REGISTER_BEHAVIOUR(GameplayManager);

}  // namespace rg

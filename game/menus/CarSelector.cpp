/*
 * Shows one car at a time, lets the player browse, and sells cars, upgrades and turrets. Three
 * things are kept apart: id is the car on display, manager->carData is the saved record, and seen_
 * is a snapshot of the record's current car. The manager's Loaded event moves the display to the
 * current car, while Refresh normally just redraws the browsed one. Both purchases detach from
 * Refresh, save through the manager, refresh, attach again and renew seen_, in that order. Drawing
 * goes through show(), which also sets the car for the level.
 */
#include "game/menus/CarSelector.hpp"

#include <string>

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"
#include "game/menus/UiCar.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(CarSelector);

using namespace garage;

void CarSelector::fields(eng::Fields& f) {
    f.field("UpgradeButton", UpgradeButton)
        .field("normButton", normButton)
        .field("stars", stars)
        .field("uiName", uiName)
        .field("uiFunction", uiFunction)
        .field("uiHp", uiHp)
        .field("uiHpplus", uiHpplus)
        .field("uiSpeed", uiSpeed)
        .field("uiSpeedplus", uiSpeedplus)
        .field("uiButton", uiButton)
        .field("turretbuybutton", turretbuybutton)
        .field("next", next)
        .field("previous", previous)
        .field("playButton", playButton)
        .field("touchArea", touchArea)
        .field("cars", cars)
        .field("car_Data", car_Data)
        .field("manager", manager)
        .field("touchPos", touchPos)
        .field("movedPos", movedPos)
        .field("areaTouched", areaTouched)
        .field("id", id);
    f.op("buy", &CarSelector::buy)
        .op("buyTurret", &CarSelector::buyTurret)
        .op("nextCar", &CarSelector::nextCar)
        .op("previousCar", &CarSelector::previousCar);
}

void CarSelector::validate(eng::Validation& v) const {
    try {
        // The exception becomes an ordinary validation failure, so the checks below still run and
        // report their own problems.
        Catalogue::checkCars(car_Data, "car_Data");
    } catch (const eng::ContentError& e) {
        v.fail("car_Data", e.what());
    }
    // The arrows and swipes are bounded by kCars and not by the size of this list, so a shorter
    // list would let the player browse to a car with nothing to display.
    if (cars.size() != Catalogue::kCars) v.fail("cars", "one display car per catalogue car (7)");
    for (size_t i = 0; i < cars.size(); ++i)
        if (!cars[i] || !cars[i]->getComponent<UiCar>())
            v.fail("cars[" + std::to_string(i) + "]", "a display car with a UiCar");
    if (!uiButton || !uiButton->getComponent<eng::Button>() || !uiButton->findChild("Text"))
        v.fail("uiButton", "the main button, with a child \"Text\" for the price");
    if (!turretbuybutton || !turretbuybutton->getComponent<eng::Button>() ||
        !turretbuybutton->findChild("Text"))
        v.fail("turretbuybutton", "the turret button, with a child \"Text\" for the price");
    if (!playButton || !playButton->getComponent<eng::Button>())
        v.fail("playButton", "the garage's play button");
    for (auto [name, ref] : {std::pair{"uiName", &uiName}, std::pair{"uiFunction", &uiFunction},
                             std::pair{"uiHp", &uiHp}, std::pair{"uiHpplus", &uiHpplus},
                             std::pair{"uiSpeed", &uiSpeed}, std::pair{"uiSpeedplus", &uiSpeedplus}})
        if (!*ref || !(*ref)->getComponent<eng::Text>()) v.fail(name, "an object with a Text");
    // setStars() drives children 0 to 4.
    if (!stars || stars->childCount() < 5) v.fail("stars", "five star slots");
    if (!next || !previous || !touchArea) v.fail("next", "the arrows and the swipe area, with 2D colliders");
}

void CarSelector::awake() {
    if (auto* o = game().findWithTag("GameController")) manager = o->getComponent<PrepairingUiManager>();
    if (!manager) return;
    // Subscribed from awake() to onDestroy(), not merely while shown, so a hidden shop still gets
    // these events. That is why both handlers test isActiveAndEnabled() themselves.
    manager->Loaded.add(this, &CarSelector::retrieveData);
    manager->Refresh.add(this, &CarSelector::refreshed);
}

void CarSelector::onEnable() {
    // Both language panels carry a car shop: the one coming into view reads the records afresh.
    if (manager) manager->loadData();
}

void CarSelector::onDestroy() {
    if (!manager) return;
    manager->Loaded.remove(this, &CarSelector::retrieveData);
    manager->Refresh.remove(this, &CarSelector::refreshed);
}

void CarSelector::retrieveData() {
    // The hidden panel's shop waits until it is shown: it must not change the car the level uses.
    if (!manager || !isActiveAndEnabled()) return;
    // An edited or stale record may name a car that does not exist: with seven cars, -1 shows car
    // 0 and 9 shows car 6.
    id = std::clamp(manager->carData.currentId, 0, int(Catalogue::kCars) - 1);
    // Without this snapshot the next Refresh would see a difference and pull the player back from
    // a browsed car.
    seen_ = currentCar();
    showCar(id);
}

// Callers must have checked manager.
CarSelector::CurrentCar CarSelector::currentCar() const {
    const PlayerCarData& record = manager->carData;
    CurrentCar c;
    c.id = record.currentId;
    // An id outside the record is kept as it is, with level 0 and nothing owned. Two such
    // snapshots compare equal, so a bad id does not cause a reset on each Refresh.
    if (c.id < 0 || size_t(c.id) >= record.level.size()) return c;
    const size_t i = size_t(c.id);
    c.level = record.level[i];
    // The lists are measured separately because they may differ in length; a missing entry counts
    // as not owned, and below as no turret.
    c.owned = i < record.purchased.size() && record.purchased[i];
    c.turret = i < record.hasTurret.size() && record.hasTurret[i];
    return c;
}

void CarSelector::refreshed() {
    if (!manager || !isActiveAndEnabled()) return;
    // Say car 2 is current and car 4 is being browsed. A change in coins leaves the snapshot equal
    // and car 4 is redrawn; if car 2 goes from level 1 to 2 elsewhere, the shop jumps to car 2.
    if (currentCar() != seen_) return retrieveData();
    showCar(id);
}

int CarSelector::levelOf(int i) const {
    const auto& levels = manager->carData.level;
    // A car missing from the record counts as level 0, and a stored 9 is read as 5. Callers must
    // have checked manager.
    return i >= 0 && size_t(i) < levels.size() ? clampLevel(levels[size_t(i)]) : 0;
}

int CarSelector::sumspeed(int i) const {
    if (i < 0 || size_t(i) >= car_Data.size() || !manager) return 0;
    return car_Data[size_t(i)]->speedAt(levelOf(i));
}

int CarSelector::sumHp(int i) const {
    if (i < 0 || size_t(i) >= car_Data.size() || !manager) return 0;
    return car_Data[size_t(i)]->hpAt(levelOf(i));
}

void CarSelector::setStars(int level) {
    garage::setStars(stars, level);
}

void CarSelector::showCar(int i) {
    if (manager && manager->isPersian) return showCarPersian(i);
    show(i, false);
}

void CarSelector::showCarPersian(int i) {
    show(i, true);
}

// Redraws the whole tab for car i from the manager's copy of the record. An index or car without
// data leaves everything as it was, including the car set for the level.
void CarSelector::show(int i, bool persian) {
    if (!manager || i < 0 || size_t(i) >= car_Data.size() || !car_Data[size_t(i)]) return;
    const Car_Data& car = *car_Data[size_t(i)];
    const PlayerCarData& record = manager->carData;
    const bool owned = size_t(i) < record.purchased.size() && record.purchased[size_t(i)];
    const bool turret = size_t(i) < record.hasTurret.size() && record.hasTurret[size_t(i)];
    const int level = levelOf(i);
    const int32_t coins = manager->coins;

    setActive(uiButton, true);
    setInteractable(turretbuybutton, !turret && coins >= car.turretCost);
    setChildText(turretbuybutton, std::to_string(car.turretCost));
    // A fitted turret has nothing left to sell: the button says so where the price would stand.
    for (const char* part : {"Coin", "Text"})
        if (eng::GameObject* o = turretbuybutton ? turretbuybutton->findChild(part) : nullptr)
            o->setActive(!turret);
    if (eng::GameObject* o = turretbuybutton ? turretbuybutton->findChild("Fitted") : nullptr)
        o->setActive(turret);

    // Set by merely browsing, bought or not, so a hidden shop must not reach this line.
    Level_Holder::of(game()).currentCar = car_Data[size_t(i)];

    setActive(previous, i > 0);
    setActive(next, i < int(Catalogue::kCars) - 1);

    // The button starts out as an affordable purchase and the branches further down change what
    // differs. Without this reset, the upgrade picture or a disabled state would linger from the
    // car shown before.
    setInteractable(uiButton, true);
    if (auto* image = uiButton ? uiButton->getComponent<eng::Image>() : nullptr) image->sprite = normButton;
    setText(uiSpeedplus, "");
    setText(uiHpplus, "");
    setText(uiFunction, persian ? kBuyPersian : "Buy :");

    // All are hidden first, so the car shown before does not stay visible beside the new one.
    for (auto& c : cars) setActive(c, false);
    if (size_t(i) < cars.size() && cars[size_t(i)]) {
        cars[size_t(i)]->setActive(true);
        if (turret)
            if (auto* display = cars[size_t(i)]->getComponent<UiCar>()) display->enableTurret();
    }

    // Level 0 has no upgrade step behind it, so the car's own base values are shown.
    const int speed = level > 0 ? sumspeed(i) : car.maxSpeed;
    const int hp = level > 0 ? sumHp(i) : car.maxHp;
    setText(uiSpeed, persian ? std::to_string(speed) : "Speed : " + std::to_string(speed));
    setText(uiHp, persian ? std::to_string(hp) : "Hp : " + std::to_string(hp));
    // The condition covers owned && level <= 4 as a whole. Level 4 previews step 5, while level 5
    // or a car not owned has no preview; a gain below 1 leaves its text blank.
    if (const CarLevel* step = owned && level <= 4 ? car.getlevel(level + 1) : nullptr) {
        if (step->speed >= 1) setText(uiSpeedplus, "+" + std::to_string(step->speed));
        if (step->hp >= 1) setText(uiHpplus, "+" + std::to_string(step->hp));
    }
    setText(uiName, car.name);
    setStars(level);

    // levelOf() has limited the level, so it is 0 to 4 here and the step asked for is 1 to 5. A
    // car at level 2 shows the price of step 3, and the button closes if the coins fall short of
    // it.
    if (owned && level < kMaxLevel) {
        const CarLevel* step = car.getlevel(level + 1);
        if (coins < step->cost) setInteractable(uiButton, false);
        if (auto* image = uiButton ? uiButton->getComponent<eng::Image>() : nullptr)
            image->sprite = UpgradeButton;
        setText(uiFunction, persian ? kUpgradePersian : "Upgrade :");
        setChildText(uiButton, std::to_string(step->cost));
    } else if (owned) {
        setInteractable(uiButton, false);
        setChildText(uiButton, "Maximum");
    } else {
        if (coins < car.cost) setInteractable(uiButton, false);
        setChildText(uiButton, std::to_string(car.cost));
    }
    // Play needs fuel and an owned car; the fuel counter keeps to the same rule.
    setInteractable(playButton, manager->playable());
}

void CarSelector::buy() {
    if (!manager) return;
    manager->playSound("Button");
    // Kept in a local so that the whole purchase concerns one car, even if an event changes id on
    // the way.
    const int car = id;
    // Leaves before the shop is detached from Refresh; a return between the removal and the add
    // below would leave it deaf to later changes.
    if (car < 0 || size_t(car) >= car_Data.size()) return;
    const Car_Data& data = *car_Data[size_t(car)];
    // The refreshes below must not move the shop to the car bought last.
    manager->Refresh.remove(this, &CarSelector::refreshed);
    // Decided from the record as stored now: the other language panel may have bought meanwhile.
    const PlayerCarData before = PrepairingUiManager::storedCars(game());
    PlayerCarData after = before;
    const bool owned = after.purchased[size_t(car)];
    const int level = after.level[size_t(car)];
    std::string item = "car" + std::to_string(car);
    // Nothing is left to sell, so the refusal names a sixth level at price 0.
    if (owned && level >= kMaxLevel) {
        manager->refuse(item + ".level6", 0, "maxed");
    } else {
        int32_t price = 0;
        // An owned car goes up one step: car 3 at level 2 is stored with level 3, pays the cost of
        // step 3 and is reported as "car3.level3". The current car stays as it was.
        if (owned) {
            after.level[size_t(car)] = level + 1;
            price = data.getlevel(level + 1)->cost;
            item += ".level" + std::to_string(level + 1);
        } else {
            // Only buying a car makes it the current one.
            after.currentId = car;
            after.purchased[size_t(car)] = true;
            price = data.cost;
        }
        eng::Game& g = game();
        // The first callback saves the changed record and reports success, the second restores the
        // one read at the start. They refer to locals, so they are valid only during this call.
        manager->purchase(
            item, price, [&] { return SaveSystem::saveCar(g, after); },
            [&] { SaveSystem::saveCar(g, before); });
    }
    // Must run while still detached, and before seen_ is taken from the manager's record.
    manager->refreshData();
    manager->Refresh.add(this, &CarSelector::refreshed);
    seen_ = currentCar();  // this shop's own purchase: it stays on the car it bought or upgraded
    showCar(id);
}

void CarSelector::buyTurret() {
    if (!manager) return;
    // Detached before the range test, which is why that test encloses the purchase instead of
    // returning: attaching again below is reached either way.
    manager->Refresh.remove(this, &CarSelector::refreshed);
    manager->playSound("Button");
    const int car = id;
    if (car >= 0 && size_t(car) < car_Data.size()) {
        const PlayerCarData before = PrepairingUiManager::storedCars(game());
        const std::string item = "car" + std::to_string(car) + ".turret";
        const int32_t price = car_Data[size_t(car)]->turretCost;
        // Asked of the stored record, since the button may have been drawn before the turret was
        // fitted in the other panel.
        if (before.hasTurret[size_t(car)]) {
            manager->refuse(item, price, "owned");
        } else {
            PlayerCarData after = before;
            // currentId is left alone, so fitting a turret to a browsed car does not make it the
            // current one.
            after.hasTurret[size_t(car)] = true;
            eng::Game& g = game();
            manager->purchase(
                item, price, [&] { return SaveSystem::saveCar(g, after); },
                [&] { SaveSystem::saveCar(g, before); });
        }
    }
    manager->refreshData();
    manager->Refresh.add(this, &CarSelector::refreshed);
    seen_ = currentCar();  // this shop's own purchase: it stays on the car it bought or upgraded
    showCar(id);
}

// Callers check the range. The record and seen_ stay untouched, so browsing is not mistaken for a
// change made elsewhere.
void CarSelector::browse(int to) {
    id = to;
    showCar(id);
}

void CarSelector::nextCar() {
    if (id < int(Catalogue::kCars) - 1) browse(id + 1);
}

void CarSelector::previousCar() {
    if (id > 0) browse(id - 1);
}

void CarSelector::update() {
    eng::Input& input = game().system<eng::Input>();
    if (input.touchCount() == 0) {
        // Lifting the finger ends the swipe; otherwise the next touch could carry on with the old
        // distance.
        areaTouched = false;
    } else {
        const eng::Touch& touch = input.getTouch(0);
        const bool began = touch.phase == eng::TouchPhase::Began;
        // Looked up only in the frame the touch begins, so holding an arrow moves one car and
        // sliding onto one does nothing.
        eng::GameObject* hit = began ? touchedObject(game(), touch) : nullptr;
        const int last = int(Catalogue::kCars) - 1;
        if (hit && hit == next.get() && id < last) {
            browse(id + 1);
        } else if (hit && hit == previous.get() && id > 0) {
            browse(id - 1);
        } else if (hit && hit == touchArea.get()) {
            // Both points start at the finger, so the distance starts at 0.
            touchPos = movedPos = touch.position;
            areaTouched = true;
        } else if (areaTouched && touch.phase == eng::TouchPhase::Moved) {
            movedPos.x += touch.deltaPosition.x;
            // Deltas add up over frames: 100 and then 60 make 160, past the limit of 150, and show
            // the previous car; -160 shows the next. Exactly 150 is not enough.
            float d = movedPos.x - touchPos.x;
            if (d > kSwipe && id > 0) {
                browse(id - 1);
                // Ends the gesture, so one touch moves one car however far it goes. At the first
                // or last car a swipe outward does not end it, and the finger can still turn back.
                areaTouched = false;
            } else if (d < -kSwipe && id < last) {
                browse(id + 1);
                areaTouched = false;
            }
        }
    }
}

}  // namespace rg

#include "game/menus/WeaponPanel.hpp"

#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"
#include "game/menus/WeaponSelector.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(WeaponPanel);

using namespace garage;

void WeaponPanel::fields(eng::Fields& f) {
    f.field("gundata", gundata)
        .field("dmg", dmg)
        .field("rng", rng)
        .field("acc", acc)
        .field("rof", rof)
        .field("clip", clip)
        .field("stars", stars)
        .field("buybtn", buybtn)
        .field("equipbtn", equipbtn)
        .field("upgradebtn", upgradebtn)
        .field("level", level)
        .field("selector", selector)
        .field("manager", manager);
    f.op("buy", &WeaponPanel::buy).op("upgrade", &WeaponPanel::upgrade).op("equip", &WeaponPanel::equip);
}

void WeaponPanel::validate(eng::Validation& v) const {
    if (!gundata)
        v.fail("gundata", "the panel's catalogue weapon");
    else if (gundata->gun_id < 0 || gundata->gun_id >= 6)
        v.fail("gundata", "a weapon with a gun_id from 0 to 5");
    if (!selector) v.fail("selector", "the weapon tab's WeaponSelector");
    if (!getComponent<eng::Image>()) v.fail("", "an Image on the panel, tinted for the equipped weapon");
    for (auto [name, ref] : {std::pair{"dmg", &dmg}, std::pair{"rng", &rng}, std::pair{"acc", &acc},
                             std::pair{"rof", &rof}, std::pair{"clip", &clip}})
        if (!*ref || !(*ref)->getComponent<eng::Text>() || !(*ref)->child(0) ||
            !(*ref)->child(0)->getComponent<eng::Text>())
            v.fail(name, "a stat Text whose first child is the gain's Text");
    for (auto [name, ref] : {std::pair{"buybtn", &buybtn}, std::pair{"upgradebtn", &upgradebtn}})
        if (!*ref || !(*ref)->getComponent<eng::Button>() || !(*ref)->child(0) ||
            !(*ref)->child(0)->getComponent<eng::Text>())
            v.fail(name, "a button whose first child is the price's Text");
    if (!equipbtn || !equipbtn->getComponent<eng::Button>()) v.fail("equipbtn", "the equip button");
    if (!stars || stars->childCount() < 5) v.fail("stars", "five star slots");
}

void WeaponPanel::awake() {
    // An object with this tag replaces a manager wired as a field; without such an object the
    // wired one stays.
    if (auto* o = game().findWithTag("GameController")) manager = o->getComponent<PrepairingUiManager>();
    if (manager) manager->Refresh.add(this, &WeaponPanel::checkButtonsCost);
    if (selector) selector->refresh.add(this, &WeaponPanel::resetEquip);
}

// Each time the tab (or the other language's panel) comes into view: what another panel bought
// shows here too.
void WeaponPanel::onEnable() {
    loadData();
}

// Answers from the copy made by the last loadData(), so it is fit for painting only; the buttons
// check the stored record themselves.
bool WeaponPanel::owned() const {
    int gun = gundata ? gundata->gun_id : -1;
    return gun >= 0 && size_t(gun) < playerData.purchased.size() && playerData.purchased[size_t(gun)];
}

void WeaponPanel::tint(bool equipped) {
    if (auto* image = getComponent<eng::Image>()) image->color = equipped ? kEquipped : kNotEquipped;
}

int WeaponPanel::calcSum(std::string_view input) const {
    if (!gundata) return 0;
    int sum = 0;
    for (int k = 1; k <= level; ++k) {
        const Gunlevel* s = gundata->getlevel(k);
        if (!s) continue;
        if (input == "dmg")
            sum += s->dmg;
        else if (input == "rng")
            sum += s->rng;
        else if (input == "acc")
            sum += s->acc;
        else if (input == "rof")
            sum += s->rof;
        else if (input == "clip")
            sum += s->clip;
        else
            return 0;
    }
    return sum;
}

void WeaponPanel::setStars() {
    garage::setStars(stars, level);
}

void WeaponPanel::loadData() {
    if (!gundata || !manager) return;
    const Gun_Data& gun = *gundata;
    playerData = PrepairingUiManager::storedWeapons(game());
    const bool equipped = playerData.id == gun.gun_id;
    setInteractable(equipbtn, !equipped);
    tint(equipped);
    if (equipped && selector) selector->setcurrentweapon(gundata);

    setInteractable(buybtn, true);
    level =
        size_t(gun.gun_id) < playerData.level.size() ? clampLevel(playerData.level[size_t(gun.gun_id)]) : 0;
    setActive(upgradebtn, true);
    setActive(equipbtn, true);
    const int32_t coins = manager->coins;
    if (owned()) {
        setActive(buybtn, false);
        setInteractable(upgradebtn, true);
        if (level < kMaxLevel && coins < gun.getlevel(level + 1)->cost) setInteractable(upgradebtn, false);
    } else {
        setActive(equipbtn, false);
        setActive(upgradebtn, false);
        setFirstChildText(buybtn, std::to_string(gun.cost));
        if (coins < gun.cost) setInteractable(buybtn, false);
    }
    if (level < kMaxLevel) {
        setFirstChildText(upgradebtn, std::to_string(gun.getlevel(level + 1)->cost));
    } else {
        setFirstChildText(upgradebtn, "Maximum");
        setInteractable(upgradebtn, false);
    }

    const Gunlevel* next = owned() && level <= 4 ? gun.getlevel(level + 1) : nullptr;
    auto gain = [&](int value, int scale = 1) {
        return next && value > 0 ? "+" + std::to_string(value * scale) : "";
    };
    setText(dmg, std::to_string(gun.baseDamage + calcSum("dmg")));
    setFirstChildText(dmg, gain(next ? next->dmg : 0));
    setText(rng, std::to_string(gun.baseRange + calcSum("rng")) + " %");
    setFirstChildText(rng, gain(next ? next->rng : 0));
    setText(acc, std::to_string(gun.baseAcc + calcSum("acc")) + " %");
    setFirstChildText(acc, gain(next ? next->acc : 0));
    setText(rof, std::to_string((gun.baseRof + calcSum("rof")) * 60));  // shots per minute
    setFirstChildText(rof, gain(next ? next->rof : 0, 60));
    setText(clip, std::to_string(gun.baseMag + calcSum("clip")));
    setFirstChildText(clip, gain(next ? next->clip : 0));
    setStars();
}

void WeaponPanel::checkButtonsCost() {
    // A hidden panel reloads when it is shown again.
    if (!gundata || !manager || !isActiveAndEnabled()) return;
    // Uses the level from the last loadData() and leaves prices and stats alone. Coins equal to
    // the price are enough.
    const int32_t coins = manager->coins;
    setInteractable(buybtn, coins >= gundata->cost);
    if (level < kMaxLevel) {
        setInteractable(upgradebtn, coins >= gundata->getlevel(level + 1)->cost);
    } else {
        setInteractable(upgradebtn, false);
        setFirstChildText(upgradebtn, "Maximum");
    }
}

// Runs when the selector announces a weapon. The panel first drops its equipped look and takes it
// back only if the selector holds the same catalogue asset, so the mark leaves the old panel
// without a reload.
void WeaponPanel::resetEquip() {
    setInteractable(equipbtn, true);
    tint(false);
    if (selector && selector->currentweapon.get() == gundata.get()) {
        setInteractable(equipbtn, false);
        tint(true);
    }
}

void WeaponPanel::buy() {
    if (!gundata || !manager) return;
    manager->playSound("Button");
    const int gun = gundata->gun_id;
    const std::string item = "weapon" + std::to_string(gun);
    const PlayerWeaponData before = PrepairingUiManager::storedWeapons(game());
    if (before.purchased[size_t(gun)]) {
        // Bought meanwhile through the other language's panel: it is only equipped, never paid twice.
        manager->refuse(item, gundata->cost, "owned");
        equip();
        loadData();
        return;
    }
    PlayerWeaponData after = before;
    after.purchased[size_t(gun)] = true;
    after.id = gun;
    eng::Game& g = game();
    if (manager->purchase(
            item, gundata->cost, [&] { return SaveSystem::saveWeapon(g, after); },
            [&] { SaveSystem::saveWeapon(g, before); }) &&
        selector)
        selector->setcurrentweapon(gundata);  // buying equips it
    loadData();
}

void WeaponPanel::upgrade() {
    if (!gundata || !manager) return;
    manager->playSound("Button");
    const int gun = gundata->gun_id;
    const PlayerWeaponData before = PrepairingUiManager::storedWeapons(game());
    const int stored = before.level[size_t(gun)];
    const std::string item = "weapon" + std::to_string(gun) + ".level" + std::to_string(stored + 1);
    if (!before.purchased[size_t(gun)]) {
        manager->refuse(item, 0, "notOwned");
    } else if (stored >= kMaxLevel) {
        manager->refuse(item, 0, "maxed");
    } else {
        // The price of the step after the level as stored, whatever this panel showed.
        PlayerWeaponData after = before;
        after.level[size_t(gun)] = stored + 1;
        eng::Game& g = game();
        manager->purchase(
            item, gundata->getlevel(stored + 1)->cost, [&] { return SaveSystem::saveWeapon(g, after); },
            [&] { SaveSystem::saveWeapon(g, before); });
    }
    loadData();
}

void WeaponPanel::equip() {
    if (!gundata || !manager) return;
    manager->playSound("Button");
    PlayerWeaponData record = PrepairingUiManager::storedWeapons(game());
    const int gun = gundata->gun_id;
    if (!record.purchased[size_t(gun)]) return;  // never a weapon the record does not own
    // Only the id changes in the fresh copy, so purchases and levels are written back as they
    // were. The selector's refresh then updates the buttons, with no reload here.
    record.id = gun;
    SaveSystem::saveWeapon(game(), record);
    if (selector) selector->setcurrentweapon(gundata);
}

}  // namespace rg

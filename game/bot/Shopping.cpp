/*
 * Weighs the saves and the prices seen, gathered in a Wallet, and answers with one purchase at a
 * time. It keeps nothing between calls, so the screen walker asks again with a fresh Wallet on a
 * later look. shopping() settles fuel first, then a stocker's extra stock, then the best gain in
 * strength per coin, and last a turret and abilities; a stage that settles on something returns at
 * once, so their order is their priority. The gains compare carStrength() and weaponStrength()
 * with those of the car and weapon in use.
 */
#include "game/bot/Shopping.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/Catalogue.hpp"
#include "game/level/Basic_Bullet.hpp"

namespace rg {

namespace {

// A list too short for the index reads as level 0. The clamp to 0..5 means that below 5 the next
// step exists, so shopping() can use getlevel(level + 1) without a null check.
int32_t levelOf(const std::vector<int32_t>& levels, size_t i) {
    return i < levels.size() ? std::clamp(levels[i], 0, 5) : 0;
}
bool flag(const std::vector<bool>& flags, size_t i) {
    return i < flags.size() && flags[i];
}

// Returns a reference into the record, so callers with a const Wallet pass a copy of its stock.
// Index 5, the turret, is taken by the default.
int32_t& stockOf(PlayerAbilityData& stock, int ability) {
    switch (ability) {
        case 0:
            return stock.Med;
        case 1:
            return stock.Shield;
        case 2:
            return stock.Dynamite;
        case 3:
            return stock.FlashBang;
        case 4:
            return stock.Nitro;
        default:
            return stock.Turret;
    }
}

// An id outside the catalogue falls back to weapon 0. shopping() indexes with the result directly,
// so the catalogue must hold at least one weapon.
int ownWeapon(const Catalogue& catalogue, const PlayerWeaponData& weapons) {
    return weapons.id >= 0 && size_t(weapons.id) < catalogue.weapons.size() ? weapons.id : 0;
}

}  // namespace

// Each factor is widened to double before the product, so large stats cannot overflow int32_t.
double Shopping::carStrength(const Car_Data& car, int level) {
    return double(std::max(0, car.hpAt(level))) * double(std::max(0, car.speedAt(level)));
}

double Shopping::weaponStrength(const Gun_Data& gun, int level) {
    // A hit's damage over the distances fights happen at, where the shotgun's shells lose
    // strength; a shell cannot miss.
    constexpr float kFightDistances[] = {4, 6, 8, 10, 12};
    double damage = 0;
    for (float d : kFightDistances)
        damage +=
            std::max(0.f, Basic_Bullet::falloff(std::max(0, gun.damageAt(level)), gun.rangeAt(level), d));
    damage /= double(std::size(kFightDistances));
    // An accuracy of 59 gives (59 + 1) / 100 = 0.6; gun_id 1 counts as a sure hit.
    const double hit = gun.gun_id == 1 ? 1.0 : std::clamp((gun.accAt(level) + 1) / 100.0, 0.0, 1.0);
    const double rof = gun.rofAt(level), mag = std::max(1, gun.magAt(level));
    // Guards the division below; a strength of 0 also makes consider() pass the gun over.
    if (rof <= 0) return 0;
    constexpr double kReload = 1;  // seconds, about what the gunner takes
    // With damage 20, hit 0.5, a magazine of 30 and a rate of 10: 300 damage over 3 + 1 seconds,
    // so 75.
    return damage * hit * mag / (mag / rof + kReload);
}

int Shopping::ownCar(const Catalogue& catalogue, const PlayerCarData& cars) {
    int best = -1;
    double strength = 0;
    for (size_t c = 0; c < catalogue.cars.size(); ++c) {
        if (!flag(cars.purchased, c)) continue;
        double s = carStrength(*catalogue.cars[c], levelOf(cars.level, c));
        // The strict comparison keeps the earlier car on a tie.
        if (best < 0 || s > strength) best = int(c), strength = s;
    }
    return best < 0 ? 0 : best;
}

Shopping::Choice Shopping::shopping(const Catalogue& catalogue, const Wallet& w) {
    const int32_t coins = w.cash.Coins;
    // Returned even when the coins fall short: doShopping() then turns to the rescue or an ad.
    if (w.cash.Fuel <= 0) return {Buy::Fuel, 0, kFuelPrice};
    const int32_t reserve = w.cash.Fuel < kFuelKeptBelow ? kFuelPrice : 0;
    // With 2 units of fuel and 1500 coins the reserve is 1000, so a price of 500 passes and 501
    // does not.
    auto affordable = [&](int32_t price) { return price >= 0 && int64_t(coins) - price >= reserve; };

    const int car = ownCar(catalogue, w.cars), gun = ownWeapon(catalogue, w.weapons);
    const Car_Data& myCar = *catalogue.cars[size_t(car)];
    const Gun_Data& myGun = *catalogue.weapons[size_t(gun)];
    const int carLevel = levelOf(w.cars.level, size_t(car)), gunLevel = levelOf(w.weapons.level, size_t(gun));
    const double carNow = carStrength(myCar, carLevel), gunNow = weaponStrength(myGun, gunLevel);
    // A stocker keeps its share of the coins in abilities before it spends on strength.
    if (w.habit == BotHabit::Stocker && w.buysAbilities)
        if (Choice c = stockerAbility(w, flag(w.cars.hasTurret, size_t(car)), reserve, true);
            c.what != Buy::Nothing)
            return c;

    Choice best;
    double bestValue = 0;
    auto consider = [&](Buy what, int index, int32_t price, double now, double after) {
        if (w.justLost && !affordable(price)) return;  // a retry wants strength now, not savings
        // It saves only for what twice its coins would cover: the far top of a shop, however good
        // per coin, would stall every purchase on the way to it.
        if (price <= 0 || now <= 0 || after <= now || int64_t(price) > 2 * int64_t(coins)) return;
        // Growing from 100 to 120 for 400 coins scores 0.2 / 400 = 0.0005, and beats 100 to 150
        // for 2000, which scores 0.00025.
        double value = (after / now - 1) / price;  // the share it grows by, per coin
        if (best.what == Buy::Nothing || value > bestValue) best = {what, index, price}, bestValue = value;
    };
    if (carLevel < 5)
        consider(Buy::CarUpgrade, car, myCar.getlevel(carLevel + 1)->cost, carNow,
                 carStrength(myCar, carLevel + 1));
    if (gunLevel < 5)
        consider(Buy::WeaponUpgrade, gun, myGun.getlevel(gunLevel + 1)->cost, gunNow,
                 weaponStrength(myGun, gunLevel + 1));
    // A new car is rated at level 0 against the current one with its upgrades, so it must be
    // stronger as bought.
    for (size_t c = 0; c < catalogue.cars.size(); ++c)
        if (!flag(w.cars.purchased, c))
            consider(Buy::Car, int(c), catalogue.cars[c]->cost, carNow, carStrength(*catalogue.cars[c], 0));
    for (size_t g = 0; g < catalogue.weapons.size(); ++g)
        if (!flag(w.weapons.purchased, g))
            consider(Buy::Weapon, int(g), catalogue.weapons[g]->cost, gunNow,
                     weaponStrength(*catalogue.weapons[g], 0));
    // With 1500 coins and no loss, a 2500 upgrade can win, being under 3000. It is then saved for:
    // cheaper upgrades wait, and only the purchases below may still go ahead.
    if (best.what != Buy::Nothing && affordable(best.price)) return best;

    if (!flag(w.cars.hasTurret, size_t(car)) && myCar.turretCost > 0 && affordable(myCar.turretCost))
        return {Buy::Turret, car, myCar.turretCost};
    if (!w.buysAbilities) return {};
    if (w.habit == BotHabit::Stocker)
        return stockerAbility(w, flag(w.cars.hasTurret, size_t(car)), reserve, false);
    for (int a = 0; a < 6; ++a) {
        PlayerAbilityData stock = w.stock;
        // After a loss the medkits and shields, which keep the car alive, are stocked to three.
        const int32_t wanted = w.justLost && a < 2 ? kStockAfterLoss : 1;
        if (stockOf(stock, a) >= wanted) continue;
        if (a == 5 && !flag(w.cars.hasTurret, size_t(car))) continue;  // turret shots need a turret
        if (w.abilityPrice[a] <= 0) return {Buy::Ability, a, 0};       // go and read the price
        if (affordable(w.abilityPrice[a])) return {Buy::Ability, a, w.abilityPrice[a]};
    }
    return {};
}

// With 30000 coins and prices adding up to 2000, the share of 6000 buys three sets, so it wants 1
// + 3 = 4 of each, but 2 of the nitro, its cap.
int32_t Shopping::stockerWants(const Wallet& w, int ability, int32_t least) {
    int64_t set = 0;  // one of each, at the prices seen
    for (int a = 0; a < 6; ++a) set += std::max(0, w.abilityPrice[a]);
    const int64_t more = set > 0 ? int64_t(kStockShare * double(std::max(0, w.cash.Coins))) / set : 0;
    return std::max(least, int32_t(std::min<int64_t>(kStockCap[ability], 1 + more)));
}

Shopping::Choice Shopping::stockerAbility(const Wallet& w, bool turretFitted, int64_t reserve,
                                          bool stockOnly) {
    Choice pick;
    double lowest = 1;
    for (int a = 0; a < 6; ++a) {
        if (a == 5 && !turretFitted) continue;  // turret shots need a turret
        PlayerAbilityData stock = w.stock;
        const int32_t least = w.justLost && a < 2 ? kStockAfterLoss : 1;
        const int32_t wanted = stockerWants(w, a, least);
        const int32_t have = stockOf(stock, a);
        // Until a price is seen, wanted equals least, so the stockOnly pass picks nothing and the
        // later pass sends the walker to the ability tab.
        if (have >= wanted || (stockOnly && wanted <= least)) continue;
        if (w.abilityPrice[a] <= 0) return {Buy::Ability, a, 0};  // go and read the price
        // Skips just this ability, so a cheaper one further on can still be picked.
        if (int64_t(w.cash.Coins) - w.abilityPrice[a] < reserve) continue;
        // Holding 1 of 4 (0.25) goes before 1 of 2 (0.5). wanted is at least 1, so the division
        // holds.
        const double share = double(have) / wanted;
        if (share < lowest) lowest = share, pick = {Buy::Ability, a, w.abilityPrice[a]};
    }
    return pick;
}

// An unknown name returns false and leaves habit as it was.
bool habitNamed(const std::string& name, BotHabit& habit) {
    if (name == "thrifty") return habit = BotHabit::Thrifty, true;
    if (name == "stocker") return habit = BotHabit::Stocker, true;
    return false;
}

const char* habitName(BotHabit habit) {
    return habit == BotHabit::Stocker ? "stocker" : "thrifty";
}

}  // namespace rg

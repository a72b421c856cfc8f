#pragma once
#include <cstdint>

#include "game/bot/BotHabit.hpp"
#include "game/data/PlayerAbilityData.hpp"
#include "game/data/PlayerCarData.hpp"
#include "game/data/PlayerCashData.hpp"
#include "game/data/PlayerWeaponData.hpp"

namespace rg {

struct Catalogue;
struct Car_Data;
struct Gun_Data;

// The bot's choices in the garage, from the records and the prices the shops show: what it buys
// next, decided from what a player can see, nothing else. The screen walker makes the purchase.
struct Shopping {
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
        BotHabit habit = BotHabit::Thrifty;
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
    // The strongest car owned: the one the bot plays.
    static int ownCar(const Catalogue& catalogue, const PlayerCarData& cars);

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
};

}  // namespace rg

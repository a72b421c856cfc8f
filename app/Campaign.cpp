/*
 * Folds one campaign's trace into a record per level, and holds the small functions that give a
 * campaign its player, skill band and group. The trace is read once, in order, with a pointer to
 * the level being played: a level's start sets it, its end clears it, and events such as hits or
 * shots count only in between. Purchases and the campaign's end are handled whether or not a level
 * is open.
 */
#include "app/Campaign.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// The ability tab's purchases, as the trace names them.
const std::set<std::string> kAbilityItems = {"Med", "Shield", "Dynamite", "FlashBang", "Nitro", "Turret"};

}  // namespace

double campaignSkill(uint64_t seed) {
    // splitmix64: neighbouring seeds give unrelated skills.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 53 bits fill a double exactly, so u can be 0 but stays below 1.
    const double u = double(z >> 11) / double(1ULL << 53);  // 0 to 1
    const int steps = int(std::lround((1 - kLeastSkill) * 100));
    // With a least skill of 0.45 there are 55 steps, so int(u * 56) runs from 0 to 55 and the
    // result from 0.45 to 1.00, each hundredth equally likely.
    return (std::lround(kLeastSkill * 100) + int(u * (steps + 1))) / 100.0;
}

Player populationPlayer(int run, int runs) {
    Player p;
    p.stocker = run % 2 == 1;
    // This habit's runs are every other one: its place among them spreads its skill.
    const int of = (runs - int(p.stocker) + 1) / 2, place = run / 2;
    // With 5 runs the thrifty ones are 0, 2 and 4, so run 2 has place 1 of 3, share 0.5 and skill
    // 0.60. A habit with a single run takes the middle, which also avoids dividing by zero.
    const double share = of > 1 ? double(place) / (of - 1) : 0.5;
    p.skill = std::lround((kWeakestSkill + (1 - kWeakestSkill) * share) * 100) / 100.0;
    return p;
}

std::string skillBand(double skill) {
    // Compared in whole hundredths, so a skill of 0.45 lands in its band whatever its last binary
    // digits are.
    const int h = int(std::lround(skill * 100));
    return h < 45 ? "0.20-0.44" : h < 65 ? "0.45-0.64" : h < 85 ? "0.65-0.84" : "0.85-1.00";
}

std::string groupOf(const CampaignRun& run) {
    return run.habit + '/' + skillBand(run.skill) + '/' + (run.ads ? "ads" : "noads");
}

int CampaignRun::levelsReached() const {
    int reached = 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].attempts > 0) reached = int(i) + 1;
    return reached;
}

std::string fireKind(const std::string& projectile) {
    if (projectile.find("Shotgun") != std::string::npos) return "shell";
    if (projectile.find("Rocket") != std::string::npos) return "rocket";
    if (projectile.find("Grenade") != std::string::npos) return "grenade";
    return "bullet";
}

CampaignRun readCampaignTrace(const std::string& text, int levels, int startAfter) {
    CampaignRun run;
    // Sized once and not grown afterwards, which keeps the pointer `here` valid through the loop.
    run.levels.resize(size_t(std::max(0, levels)));
    LevelRun* here = nullptr;
    int lastEnded = startAfter;
    bool lastWon = true;
    int attempts = 0, boughtSince = 0;  // abilities bought since the last level started
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, a broken line parses to a discarded value, which is not an object
        // and is skipped.
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || !e.contains("event")) continue;
        const std::string event = e.value("event", "");
        if (event == "levelStart") {
            int level = e.value("level", 0);
            here = level >= 1 && level <= levels ? &run.levels[size_t(level - 1)] : nullptr;
            // Counted before the range check, so attempts at levels outside the kept range still
            // add to campaignAttemptsAtWin.
            ++attempts;
            if (!here) continue;
            ++here->attempts;
            // Purchases go to the next kept level that starts, then the count is cleared so a
            // retry does not claim them again.
            here->abilitiesBought += boughtSince;
            boughtSince = 0;
            here->car = e.value("car", -1);
            here->carLevel = e.value("carLevel", 0);
            here->weapon = e.value("weapon", -1);
            here->weaponLevel = e.value("weaponLevel", 0);
            here->turret = e.value("turret", false);
        } else if (event == "campaignEnd") {
            // After a win at level 12 an empty tank strands the campaign at 13, after a loss there
            // at 12.
            run.endReason = e.value("reason", "");
            // Play closed for good on an empty tank: the level it would have played next.
            if (run.endReason == "outOfFuel") run.strandedAt = lastEnded + (lastWon ? 1 : 0);
        } else if (event == "purchase") {
            if (e.value("result", "") != "paid") continue;
            const std::string item = e.value("item", "");
            // try_emplace keeps the first purchase of an item and ignores later ones.
            run.firstBought.try_emplace(item, lastEnded);
            if (kAbilityItems.count(item)) ++boughtSince;
            if (item == "fuel.rescue" && run.rescues++ == 0) run.rescuedAt = lastEnded + (lastWon ? 1 : 0);
        } else if (!here) {
            continue;
        } else if (event == "playerHit") {
            if (!e.value("shielded", false) && e.value("amount", 0) > 0)
                ++here->hits[e.value("source", "hit")];
        } else if (event == "ram") {
            if (e.value("amount", 0) > 0) ++here->hits["ram"];
        } else if (event == "enemyShot") {
            ++here->sent[fireKind(e.value("projectile", ""))];
        } else if (event == "ability") {
            ++here->abilitiesUsed;
        } else if (event == "levelEnd") {
            here->seconds += e.value("t", 0.0);
            here->attemptSeconds.push_back(e.value("t", 0.0));
            here->coinsEarned += e.value("coins", 0);
            here->coinsHeld = e.value("held", int64_t(-1));
            lastWon = e.value("result", "") == "won";
            // Only the first win is recorded; a later win at the same level leaves these figures
            // alone.
            if (lastWon && here->winAttempt == 0) {
                here->winAttempt = here->attempts;
                here->campaignAttemptsAtWin = attempts;
                int maxHp = e.value("maxHp", 0);
                here->hpLeftOnWin = maxHp > 0 ? double(e.value("hp", 0)) / maxHp : 0;
            }
            lastEnded = int(here - run.levels.data()) + 1;
            here = nullptr;
        }
    }
    return run;
}

}  // namespace app

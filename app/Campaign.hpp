#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

// What one bot-played campaign did at each level, read from its event trace.
struct LevelRun {
    int attempts = 0;
    int winAttempt = 0;  // 1 for a first-try win; 0 while not won
    int64_t coinsEarned = 0;
    int64_t coinsHeld = -1;   // after the last attempt at the level
    double hpLeftOnWin = -1;  // share of the car's hit points left when it won
    double seconds = 0;       // level time over all attempts
    int car = -1, carLevel = 0, weapon = -1, weaponLevel = 0;  // on the last attempt
    bool turret = false;
    std::map<std::string, int> hits;     // hits taken by kind of fire ("bullet", "ram"...), all attempts
    std::map<std::string, int> sent;     // enemy projectiles fired, by the same kinds
    std::vector<double> attemptSeconds;  // each attempt's level time
    int abilitiesBought = 0;             // in the garage visits before its attempts
    int abilitiesUsed = 0;               // all attempts
    int campaignAttemptsAtWin = 0;       // the campaign's attempts so far when it won the level
};

struct CampaignRun {
    uint64_t seed = 0;
    double skill = 1;                        // how well its bot played (AutoPlayer::skill)
    std::vector<LevelRun> levels;            // index 0 is level 1
    std::string endReason;                   // the campaign's own: "lastLevel", "allWon", "outOfFuel"...
    std::map<std::string, int> firstBought;  // item ("car3", "weapon2.level5") -> level it was bought after
    std::string habit = "thrifty";           // how its bot kept abilities (rg::BotHabit)
    bool ads = false;                        // its bot watched the rewarded ads
    // The level a campaign stood before when it could never press Play again (out of fuel with
    // too few coins for a refill and no ad); 0 when it was not stranded.
    int strandedAt = 0;
    // The fuel panel's last resort for such a save, a unit of fuel for all its coins: how often it
    // was taken, and before which level first.
    int rescues = 0, rescuedAt = 0;
    int levelsReached() const;
};

// The skill bands the report's groups are cut by: from 0.20, 0.45, 0.65 and 0.85 up.
std::string skillBand(double skill);
// A campaign's group: habit, skill band and ads ("stocker/0.45-0.64/noads").
std::string groupOf(const CampaignRun& run);

// The skill of the bot playing the campaign with this seed, in hundredths drawn evenly from
// kLeastSkill to 1: players differ, and a campaign tuned for one bot alone would be all or nothing
// at every level.
constexpr double kLeastSkill = 0.45;
double campaignSkill(uint64_t seed);

// The report's players: run k of `runs` in a population of skills evenly from kWeakestSkill to 1
// (hundredths), every other run a stocker, so each habit spans the skills; with one run, the middle.
constexpr double kWeakestSkill = 0.2;
struct Player {
    double skill = 1;
    bool stocker = false;
};
Player populationPlayer(int run, int runs);

// The kind of fire an enemy projectile's template name stands for ("En_Bullet" -> "bullet").
std::string fireKind(const std::string& projectile);

// Folds a trace (one JSON object a line) into the campaign's levels; `levels` is how many it keeps.
// A campaign carried on from a checkpoint after level `startAfter` bought its first things after
// that level, not after none.
CampaignRun readCampaignTrace(const std::string& text, int levels, int startAfter = 0);

struct CampaignReport {
    int runs = 0, levels = 0;
    std::string csv;      // one row a level
    std::string summary;  // the figures a designer checks first, one a line
};

// The report over runs, in the order given (the order of their seeds), whatever order they ended in.
// Runs carried on from checkpoints after level `from` report only the levels after it.
CampaignReport reportOf(const std::vector<CampaignRun>& runs, int levels, int from = 0);

}  // namespace app

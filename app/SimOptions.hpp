#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/Catalogue.hpp"

namespace app {

// What `roadgun sim` was asked for.
struct SimOptions {
    int runs = 100;
    uint64_t seed = 1;
    int levels = int(rg::Catalogue::kLevels);
    bool ads = false;
    int threads = 0;
    std::string out;
    // Checkpoints: --checkpoints writes each campaign's state after its last level to DIR/runK;
    // --from starts each campaign from DIR/runK, so only the levels after the checkpoint's are
    // played (and reported).
    std::string checkpoints;
    std::string from;
    int fromLevel = 0;  // the level the --from checkpoints were written after
    // The players: the population (skills evenly from 0.2 to 1, half of them stockers), or with
    // --players seeded one thrifty bot a campaign at a skill from 0.45 to 1 drawn from its seed
    // (what the tiers were tuned with).
    bool seeded = false;
    // The loadout probe: the ability stock each campaign starts the level after its checkpoint
    // with (-1: as the campaign had it), in rg::Shopping::kAbilities' order.
    int stock[6] = {-1, -1, -1, -1, -1, -1};
    bool stocked = false;
    int probeLevel = 0;  // --level N: level N alone, from checkpoints after N-1 made on the way
    // --checkpoints-at: checkpoints on the way, after these levels, to DIR/after<level>/runK.
    std::vector<int> checkpointsAt;
    std::string checkpointsAtText;
    bool endCheckpoint() const { return !checkpoints.empty() && levels < int(rg::Catalogue::kLevels); }
    const char* players() const { return seeded ? "seeded" : "population"; }
};

// The --stock names, in rg::Shopping::kAbilities' order.
constexpr const char* kStockNames[6] = {"medkit", "shield", "dynamite", "flashbang", "nitro", "turret"};

// The sim's own note in a folder of checkpoints: the seed, runs, level and players they come from.
constexpr const char* kCheckpointsInfo = "checkpoints.json";

// Reads the command line into `o`, the --from folder's note included; false with what is wrong.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error);
// Prints what is wrong and the usage to standard error; returns the exit status of bad usage, 2.
int simUsage(const std::string& what);

}  // namespace app

#pragma once
#include <vector>

#include "app/Campaign.hpp"
#include "app/SimOptions.hpp"

namespace app {

// Writes the sim's note into each folder the checkpoints of `o` go to; false (said on standard
// error) when one cannot be written.
bool prepareCheckpoints(const SimOptions& o);

// Plays the campaigns `o` asks for, each in its own headless game process (its own saves, its own
// trace), T at a time, into `results` in the order of their seeds, counting the ones that failed
// into `failures`. With --level it first plays them to the level before and checkpoints them, then
// the level alone from there (and `o` then says so: its from and fromLevel). Returns 0 when the
// report can be made, else the exit status (1: said on standard error, 130: interrupted).
int runCampaigns(SimOptions& o, std::vector<CampaignRun>& results, int& failures);

}  // namespace app

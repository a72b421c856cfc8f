// roadgun sim: plays the campaign many times with the bot, from empty saves, and reports per level
// how it went: the command line (SimOptions), the campaigns (SimRun) and the report (Campaign).
#include <cstdio>
#include <string>
#include <vector>

#include "app/Campaign.hpp"
#include "app/Commands.hpp"
#include "app/SimOptions.hpp"
#include "app/SimRun.hpp"
#include "engine/core/Files.hpp"

namespace {

using app::SimOptions;

int runSim(const std::vector<std::string>& args) {
    SimOptions o;
    if (std::string error; !app::parseSimOptions(args, o, error)) return app::simUsage(error);
    if (!app::prepareCheckpoints(o)) return 1;
    // The report is written after every campaign has run: a path it cannot go to is said first.
    if (std::string error; !o.out.empty() && !eng::fs::checkWritable(o.out, error))
        return std::fprintf(stderr, "roadgun sim: cannot write %s: %s\n", o.out.c_str(), error.c_str()), 1;
    std::vector<app::CampaignRun> results;
    int failures = 0;
    if (int status = app::runCampaigns(o, results, failures); status != 0) return status;
    app::CampaignReport report = app::reportOf(results, o.levels, o.fromLevel);
    if (o.stocked) {
        std::string line = "stock at level " + std::to_string(o.fromLevel + 1) + ":";
        for (int a = 0; a < 6; ++a)
            if (o.stock[a] >= 0)
                line += std::string(" ") + app::kStockNames[a] + '=' + std::to_string(o.stock[a]);
        report.summary = line + '\n' + report.summary;
    }
    if (o.out.empty()) {
        std::fputs(report.csv.c_str(), stdout);
        std::fputs(report.summary.c_str(), stderr);
    } else {
        if (std::string error; !eng::fs::writeFile(o.out, report.csv, error))
            return std::fprintf(stderr, "roadgun sim: cannot write %s: %s\n", o.out.c_str(), error.c_str()),
                   1;
        std::fputs(report.summary.c_str(), stdout);
    }
    if (failures) std::fprintf(stderr, "roadgun sim: %d of %d campaigns failed\n", failures, o.runs);
    return failures ? 1 : 0;
}

}  // namespace

APP_COMMAND(
    "sim",
    "sim [--runs N] [--seed S] [--levels N] [--ads] [--threads N] [--out FILE] [--players population|seeded] "
    "[--checkpoints DIR] [--from DIR] [--level N] [--stock ABILITY=K,...]   balance report",
    runSim);

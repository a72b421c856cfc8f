// roadgun sim's command line: what it plays, how many, from where, and what it writes.
#include "app/SimOptions.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/AppOptions.hpp"
#include "engine/core/Files.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

// "medkit=5,shield=5": the named abilities' stock; false for a name or a count it does not know.
bool parseStock(const std::string& text, SimOptions& o) {
    // The loop condition is <=, so a trailing comma counts as one more, empty item: medkit=5, has
    // size 9, at becomes 9, and the item without an equals sign is refused. Without the comma, at
    // ends at 9 past size 8 and the loop stops.
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        const size_t eq = item.find('=');
        long long v = 0;
        if (eq == std::string::npos || !app::number(item.substr(eq + 1), v) || v < 0 || v > 999) return false;
        // A name's position in kStockNames is also its index in o.stock, so the two must keep the
        // same order. A name given twice takes its last count.
        const auto name = std::find(std::begin(kStockNames), std::end(kStockNames), item.substr(0, eq));
        if (name == std::end(kStockNames)) return false;
        o.stock[name - std::begin(kStockNames)] = int(v);
        at = end + 1;
    }
    // Assigns and returns true in one step. stocked is thus set only when every item was good,
    // though counts before a bad item are already stored.
    return o.stocked = true;
}

}  // namespace

// Returns the bad-usage status, so that runSim can return it directly with the parser's error.
int simUsage(const std::string& what) {
    std::fprintf(
        stderr,
        "roadgun sim: %s\n"
        "usage: roadgun sim [--runs N] [--seed S] [--levels N] [--ads] [--threads N] [--out FILE]\n"
        "                   [--players population|seeded] [--checkpoints DIR] [--checkpoints-at L,...]\n"
        "                   [--from DIR]\n"
        "                   [--level N] [--stock ABILITY=K,...]\n"
        "Plays N campaigns (run k with seed S + k) from empty saves through level N (1 to 90)\n"
        "with the bot, T at a time (all cores by default), and writes a CSV row per level to\n"
        "FILE (standard output without --out) and a summary to standard output (standard\n"
        "error without --out). The players are a population (skills evenly from 0.2 to 1,\n"
        "every other one a stocker) or, seeded, thrifty bots of skills from 0.45 to 1 drawn\n"
        "from their seeds. --checkpoints writes each campaign's checkpoint after level N\n"
        "to DIR/runK; --from starts each campaign from such a checkpoint instead of empty saves\n"
        "(the same seed; a run without one plays nothing) and reports only the levels after it.\n"
        "--checkpoints-at L,... with --checkpoints DIR also writes them after those levels\n"
        "to DIR/afterL/runK as the campaigns play on.\n"
        "--level N plays the campaigns to level N-1 and reports level N alone; --stock (with\n"
        "--level or --from) starts that level with the named abilities' stock (medkit, shield,\n"
        "dynamite, flashbang, nitro, turret).\n"
        "Exit status: 0 done; 1 a campaign failed; 2 bad usage.\n",
        what.c_str());
    return 2;
}

// Works in two stages: the loop takes each option alone, then the checks after it compare options
// with each other, so their order on the command line does not matter. On false, error is set and
// o may be partly filled.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    // The comma expression stores the message and yields false, so each failure is a single
    // return.
    auto fail = [&](const std::string& what) { return error = what, false; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long v = 0;
        // Moves on to the next argument and reads it into v. False when there is none, when it is
        // not a number, or when it lies outside lo to hi; the caller uses v only after true.
        auto value = [&](long long lo, long long hi) {
            return i + 1 < args.size() && app::number(args[++i], v) && v >= lo && v <= hi;
        };
        if (a == "--runs") {
            if (!value(1, 100000)) return fail("--runs needs a number from 1");
            o.runs = int(v);
        } else if (a == "--seed") {
            // The upper bound leaves ample room for the seeds S + k of the later runs within 64
            // bits.
            if (!value(0, 1LL << 60)) return fail("--seed needs a number from 0");
            o.seed = uint64_t(v);
        } else if (a == "--levels") {
            if (!value(1, rg::Catalogue::kLevels)) return fail("--levels needs a number from 1 to 90");
            o.levels = int(v);
        } else if (a == "--threads") {
            if (!value(1, 1024)) return fail("--threads needs a number from 1");
            o.threads = int(v);
        } else if (a == "--ads") {
            o.ads = true;
        } else if (a == "--out") {
            // An empty name is refused because an empty o.out means that the report goes to
            // standard output.
            if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--out needs a file");
            o.out = args[++i];
        } else if (a == "--checkpoints" || a == "--from") {
            // One branch for both folders. The name a is a reference to the option's own argument,
            // so it still tells which one was given after i has moved on to the folder.
            if (i + 1 >= args.size() || args[i + 1].empty()) return fail(a + " needs a folder");
            (a == "--from" ? o.from : o.checkpoints) = args[++i];
        } else if (a == "--checkpoints-at") {
            if (i + 1 >= args.size()) return fail("--checkpoints-at needs levels, as 59,88");
            o.checkpointsAtText = args[++i];
            // Walks the list as parseStock does: 59,88 gives 59 from 0 to 2, then 88 from 3 to 5,
            // and from becomes 6, past the size. The last level is excluded, as no level follows
            // it to start from.
            for (size_t from = 0; from <= o.checkpointsAtText.size();) {
                size_t end = std::min(o.checkpointsAtText.find(',', from), o.checkpointsAtText.size());
                if (!app::number(o.checkpointsAtText.substr(from, end - from), v) || v < 1 ||
                    v >= (long long)rg::Catalogue::kLevels)
                    return fail("--checkpoints-at needs levels from 1 to 89, as 59,88");
                o.checkpointsAt.push_back(int(v));
                from = end + 1;
            }
        } else if (a == "--players") {
            if (i + 1 >= args.size() || (args[i + 1] != "population" && args[i + 1] != "seeded"))
                return fail("--players is population or seeded");
            o.seeded = args[++i] == "seeded";
        } else if (a == "--level") {
            if (!value(1, rg::Catalogue::kLevels)) return fail("--level needs a number from 1 to 90");
            o.probeLevel = int(v);
        } else if (a == "--stock") {
            if (i + 1 >= args.size() || !parseStock(args[++i], o))
                return fail(
                    "--stock takes ABILITY=K,... (medkit, shield, dynamite, flashbang, nitro, turret; K to "
                    "999)");
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    // Zero means that --threads was not given, as the option starts at 1. hardware_concurrency may
    // itself return 0 when it cannot tell, hence the lower limit of one.
    if (o.threads == 0) o.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Must come before the checks below, which use o.levels: --level replaces whatever --levels
    // said.
    if (o.probeLevel > 0) {
        if (!o.from.empty() || !o.checkpoints.empty())
            return fail("--level plays its own checkpoints: no --from or --checkpoints");
        o.levels = o.probeLevel;
    }
    // Below 2 covers both no --level (0) and level 1, which has no checkpoint before it for the
    // stock to be put into.
    if (o.stocked && o.from.empty() && o.probeLevel < 2)
        return fail(
            "--stock needs --from or --level after the first: it stocks the level after a checkpoint");

    std::error_code ec;
    if (!o.from.empty()) {
        // The checkpoints say which campaigns they come from: another seed's would be another
        // player's campaign carried on with this one's skill.
        auto info = nlohmann::json::parse(
            eng::fs::readAll((fs::path(o.from) / kCheckpointsInfo).string()).value_or(""), nullptr, false);
        // A failed parse gives a discarded value, which is not an object either. The test has to
        // come first, since value() throws on anything but an object.
        if (!info.is_object()) return fail("--from " + o.from + " holds no checkpoints of roadgun sim");
        if (info.value("seed", uint64_t(0)) != o.seed)
            return fail("--from " + o.from + ": its checkpoints have another seed");
        // Missing entries count as seeded players and 0 runs. As --runs starts at 1, a file
        // without its run count does not match a given one.
        if (info.value("players", std::string("seeded")) != o.players() || info.value("runs", 0) != o.runs)
            return fail("--from " + o.from + ": its checkpoints have other players (--players, --runs)");
        o.fromLevel = info.value("level", 0);
        // At least one level must be left to play: with checkpoints after level 59, --levels 59 is
        // refused and 60 plays one level.
        if (o.fromLevel >= o.levels)
            return fail("--levels must come after the checkpoints' level " + std::to_string(o.fromLevel));
    }
    // Needs the final o.levels and o.fromLevel, so it stands after both are settled. Each level
    // must lie strictly between them: from 59 through 90, 60 to 89 are accepted.
    if (!o.checkpointsAt.empty()) {
        if (o.checkpoints.empty()) return fail("--checkpoints-at needs --checkpoints DIR");
        for (int level : o.checkpointsAt)
            if (level <= o.fromLevel || level >= o.levels)
                return fail("--checkpoints-at: level " + std::to_string(level) +
                            " is not played before the last");
    }
    if (!o.checkpoints.empty()) {
        // A campaign through the last level has no checkpoint at its end, so --checkpoints then
        // makes sense only with levels on the way.
        if (o.levels >= int(rg::Catalogue::kLevels) && o.checkpointsAt.empty())
            return fail("there is no checkpoint after the last level");
        // Compares the folders themselves and not their spelling, so dir and ./dir count as the
        // same. With ec an error, such as a folder that does not exist yet, gives false instead of
        // an exception.
        if (!o.from.empty() && fs::equivalent(o.from, o.checkpoints, ec))
            return fail("--checkpoints must not be --from");
    }
    return true;
}

}  // namespace app

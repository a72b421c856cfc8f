// The balance report over many bot-played campaigns: a CSV row a level (over every run, then each
// group of players) and the summary a designer reads first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Campaign.hpp"

namespace app {

namespace {

// The order here is the order of the CSV's columns: the header and the rows both loop over this
// list. The names are also the keys looked up in each level's sent and hits maps, so they have to
// match what fireKind returns.
constexpr const char* kFireKinds[] = {"bullet", "shell", "rocket", "grenade"};

// `format` must hold exactly one floating-point conversion, with text around it if wanted, as in "
// (%.2f)". Output longer than 63 characters is cut.
std::string fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Averages over the rows it is given, so the caller picks the denominator: levelRow passes just
// the runs that reached the level. No rows give 0 rather than a division by zero.
template <class F>
double mean(const std::vector<const LevelRun*>& rows, F value) {
    if (rows.empty()) return 0;
    double sum = 0;
    for (const LevelRun* r : rows) sum += value(*r);
    return sum / double(rows.size());
}

// Takes its vector by value because it sorts it. With an even count it is the mean of the middle
// two, and dividing by 2.0 keeps the half: 3 and 8 give 5.5. An empty list gives 0.
double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One level's figures over some of the runs.
struct LevelFigures {
    // `first`, `two` and `fourth` count runs, not attempts: won at the first try, won within two,
    // and needed four or more. `most` is the highest number of attempts by one run.
    int runs = 0, reached = 0, first = 0, two = 0, most = 0, fourth = 0;
    double hpLeft = -1;           // the mean share left on a win; -1: none won
    std::vector<double> seconds;  // each attempt's
    // Sums over the runs that reached the level: abilities bought before it, abilities used in it,
    // and attempts made at it.
    int bought = 0, used = 0, tries = 0;
    // Divides by the runs that got here, not by the whole group. If 10 runs play, 4 reach the
    // level and 3 of them win at once, this is 0.75, while the first_try_win column shows 0.300.
    double firstOfReached() const { return reached ? double(first) / reached : 0; }
    double twoOfReached() const { return reached ? double(two) / reached : 0; }
};

// The same as median(), for times in seconds; it too sorts its own copy and gives 0 for an empty
// list.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `l` counts from 0, and each run's levels must hold more than `l` entries, since the index is not
// checked. Traces read with the same `levels` as the report meet this.
LevelFigures figuresOf(const std::vector<const CampaignRun*>& runs, int l) {
    LevelFigures f;
    f.runs = int(runs.size());
    double hp = 0;
    int won = 0;
    for (const CampaignRun* r : runs) {
        const LevelRun& lr = r->levels[size_t(l)];
        // A run that did not get here still counts in f.runs, which is what separates the shares
        // of the group from the shares of those who reached the level.
        if (lr.attempts == 0) continue;
        ++f.reached;
        f.first += lr.winAttempt == 1;
        // winAttempt is 0 for a level not won, so the lower bound keeps losses out. A first-try
        // win counts here as well as in `first`.
        f.two += lr.winAttempt >= 1 && lr.winAttempt <= 2;
        // Goes by attempts made, won or not, so a run that gave up after its fourth try counts
        // too.
        f.fourth += lr.attempts >= 4;
        f.most = std::max(f.most, lr.attempts);
        f.seconds.insert(f.seconds.end(), lr.attemptSeconds.begin(), lr.attemptSeconds.end());
        f.bought += lr.abilitiesBought, f.used += lr.abilitiesUsed, f.tries += lr.attempts;
        if (lr.winAttempt > 0) hp += lr.hpLeftOnWin, ++won;
    }
    // With no win hpLeft stays -1, which later code can tell from a win with nothing left.
    if (won) f.hpLeft = hp / won;
    return f;
}

// The level's CSV row over these runs, as the group `group` (\"all\" for every run); counts the
// kinds of fire sent and landing into `fireLevels` when given.
LevelFigures levelRow(std::ostringstream& csv, const std::vector<const CampaignRun*>& runs, int l,
                      const std::string& group, std::map<std::string, std::pair<int, int>>* fireLevels) {
    const LevelFigures f = figuresOf(runs, l);
    // The whole group, including runs that stopped earlier; at least 1 so that an empty group does
    // not divide by zero.
    const double n = std::max(1, f.runs);
    std::vector<const LevelRun*> reached;
    for (const CampaignRun* r : runs)
        if (r->levels[size_t(l)].attempts > 0) reached.push_back(&r->levels[size_t(l)]);
    const double attempts = mean(reached, [](const LevelRun& r) { return double(r.attempts); });
    // The fields must stay in the order of the header that csvOf writes, as nothing ties the two
    // together. Levels are printed from 1. A level nobody won shows 0.000 for the hit points left,
    // because the -1 is raised to 0.
    csv << l + 1 << ',' << reached.size() << ',' << fmt("%.3f", f.first / n) << ',' << fmt("%.3f", f.two / n)
        << ',' << fmt("%.3f", attempts) << ',' << f.most << ','
        << fmt("%.1f", mean(reached, [](const LevelRun& r) { return double(r.coinsEarned); })) << ','
        << fmt("%.1f", mean(reached, [](const LevelRun& r) { return double(r.coinsHeld); })) << ','
        << fmt("%.3f", std::max(0.0, f.hpLeft)) << ','
        << fmt("%.1f", mean(reached, [](const LevelRun& r) { return r.seconds; })) << ','
        << fmt("%.2f", mean(reached, [](const LevelRun& r) { return double(r.car); })) << ','
        << fmt("%.2f", mean(reached, [](const LevelRun& r) { return double(r.carLevel); })) << ','
        << fmt("%.2f", mean(reached, [](const LevelRun& r) { return double(r.weapon); })) << ','
        << fmt("%.2f", mean(reached, [](const LevelRun& r) { return double(r.weaponLevel); })) << ','
        << fmt("%.3f", mean(reached, [](const LevelRun& r) { return r.turret ? 1.0 : 0.0; }));
    // Adds up one kind's count in the chosen map and divides by the attempts of the same runs, so
    // a run with more attempts weighs more: 4 hits in 1 attempt and 2 hits in 3 attempts give 6 /
    // 4 = 1.5. A kind missing from a run's map counts as 0.
    auto perAttempt = [&](const std::map<std::string, int> LevelRun::*field, const std::string& kind) {
        double count = 0, tries = 0;
        for (const LevelRun* r : reached) {
            auto it = (r->*field).find(kind);
            count += it == (r->*field).end() ? 0 : it->second;
            tries += r->attempts;
        }
        return tries > 0 ? count / tries : 0.0;
    };
    for (const char* k : kFireKinds) {
        double sent = perAttempt(&LevelRun::sent, k), hits = perAttempt(&LevelRun::hits, k);
        csv << ',' << fmt("%.2f", sent) << ',' << fmt("%.2f", hits);
        // Counts levels, not shots: a level adds one to the first number when this kind was sent
        // in it, and one to the second when it also hit. Only the pass over the whole population
        // hands in the map; the groups would count the same levels again.
        if (fireLevels && sent > 0) {
            ++(*fireLevels)[k].first;
            if (hits > 0) ++(*fireLevels)[k].second;
        }
    }
    // Ramming has hits but no count of projectiles sent, so it stands outside the loop with a
    // single column.
    csv << ',' << fmt("%.2f", perAttempt(&LevelRun::hits, "ram"));
    // The group's own curve: rates among the runs that got here, the share that needed a fourth
    // try, the typical attempt, and the abilities bought before it and spent in it.
    csv << ',' << fmt("%.3f", f.firstOfReached()) << ',' << fmt("%.3f", f.twoOfReached()) << ','
        << fmt("%.3f", f.reached ? double(f.fourth) / f.reached : 0.0) << ','
        << fmt("%.1f", medianOf(f.seconds)) << ','
        << fmt("%.2f", f.reached ? double(f.bought) / f.reached : 0.0) << ','
        << fmt("%.2f", f.tries ? double(f.used) / f.tries : 0.0) << ',' << group << ',' << f.runs << '\n';
    // Handed back so that csvOf can keep the figures for the summary instead of counting them
    // again.
    return f;
}

// What the summary's lines are read from: the runs, each group's, and each level's figures over
// every run and over each group.
struct Tally {
    explicit Tally(const std::vector<CampaignRun>& played) : runs(played) {}
    // A reference, and the pointers in `all` and `groups` lead into the same vector, so the runs
    // must outlive the tally and must not be moved or resized meanwhile.
    const std::vector<CampaignRun>& runs;
    // Levels are counted from 0 in here: those reported run from `from` up to, but not including,
    // `levels`.
    int levels = 0, from = 0;
    std::vector<const CampaignRun*> all;
    std::map<std::string, std::vector<const CampaignRun*>> groups;
    // Indexed by level from 0, like the lists in byGroup. Entries before `from` stay at their
    // defaults, with nobody reached.
    std::vector<LevelFigures> whole;
    std::map<std::string, std::vector<LevelFigures>> byGroup;
    std::map<std::string, std::pair<int, int>> fireLevels;  // kind -> (levels sending it, levels it hit in)

    // The rate of first-try wins among the runs that reached levels lo to hi (of those played).
    std::string band(const std::vector<LevelFigures>& rows, int lo, int hi) const {
        // Adds up the counts before dividing, so levels that more runs reached weigh more: 8 of 10
        // at one level and 0 of 2 at the next give 8 / 12 = 0.67, not the 0.40 a mean of rates
        // would give. `hi` is exclusive, and a negative `lo`, as levels - 10 gives for a short
        // campaign, is raised to `from`.
        int reached = 0, first = 0;
        for (int l = std::max(lo, from); l < std::min(hi, levels); ++l)
            reached += rows[size_t(l)].reached, first += rows[size_t(l)].first;
        return reached ? fmt("%.2f", double(first) / reached) : std::string("-");
    }
};

// The CSV: every run's rows first (group "all"), then each group's: habit, skill band and ads. The
// figures go into the tally as they are counted.
std::string csvOf(Tally& t) {
    // Besides the text, this fills whole, byGroup and fireLevels, which the summary's functions
    // read, so it has to run before them.
    const int levels = t.levels, from = t.from;
    std::ostringstream csv;
    csv << "level,runs_reached,first_try_win,within_two_win,attempts_mean,attempts_max,coins_earned_mean,"
           "coins_held_mean,hp_left_on_win_mean,seconds_mean,car_mean,car_level_mean,weapon_mean,"
           "weapon_level_mean,turret_share";
    for (const char* k : kFireKinds) csv << ",sent_" << k << "_per_attempt,hits_" << k << "_per_attempt";
    csv << ",hits_ram_per_attempt,first_try_of_reached,within_two_of_reached,fourth_try_share,"
           "attempt_seconds_median,abilities_bought_mean,abilities_used_per_attempt,group,group_runs\n";
    const size_t count = size_t(std::max(0, levels));
    // Given its full length even when the report starts later, so that a level's number is its
    // index.
    t.whole.assign(count, {});
    for (int l = from; l < levels; ++l) t.whole[size_t(l)] = levelRow(csv, t.all, l, "all", &t.fireLevels);
    // The map is sorted by name, which keeps the order of the groups the same from one report to
    // the next.
    for (const auto& [name, members] : t.groups) {
        std::vector<LevelFigures>& rows = t.byGroup[name];
        rows.resize(count);
        for (int l = from; l < levels; ++l) rows[size_t(l)] = levelRow(csv, members, l, name, nullptr);
    }
    return csv.str();
}

// How many went through, who played, and for how long.
void playersLines(std::ostringstream& s, const Tally& t) {
    const auto& runs = t.runs;
    const int levels = t.levels;
    s << "runs=" << runs.size() << " levels=" << levels << '\n';
    int finished = 0;
    std::vector<double> hours;
    for (const CampaignRun& r : runs) {
        // Winning the last level is what counts as finishing. The test of `levels` comes first
        // because it keeps the index from going below 0.
        finished += levels > 0 && r.levels[size_t(levels - 1)].winAttempt > 0;
        double seconds = 0;
        for (const LevelRun& lr : r.levels) seconds += lr.seconds;
        hours.push_back(seconds / 3600);
    }
    s << "campaigns through level " << levels << ": " << finished << " of " << runs.size() << '\n';
    // With no runs, minmax_element returns the end of the vector, which may not be read.
    if (!runs.empty()) {
        auto [least, most] =
            std::minmax_element(runs.begin(), runs.end(),
                                [](const CampaignRun& a, const CampaignRun& b) { return a.skill < b.skill; });
        double sum = 0;
        for (const CampaignRun& r : runs) sum += r.skill;
        s << "bot skill: mean " << fmt("%.2f", sum / double(runs.size())) << ", min "
          << fmt("%.2f", least->skill) << ", max " << fmt("%.2f", most->skill) << '\n';
        // What the skill is worth: the share of levels won at the first try, by thirds of the runs
        // in order of skill.
        std::vector<const CampaignRun*> bySkill;
        for (const CampaignRun& r : runs) bySkill.push_back(&r);
        // Stable, so runs of equal skill keep their given order and the same input always cuts
        // into the same thirds.
        std::stable_sort(bySkill.begin(), bySkill.end(),
                         [](const CampaignRun* a, const CampaignRun* b) { return a->skill < b->skill; });
        s << "first-try wins by skill, lowest third to highest:";
        for (int third = 0; third < 3; ++third) {
            int tried = 0, first = 0;
            // Multiplying before dividing puts each run in exactly one third: 10 runs are cut at
            // 0, 3, 6 and 10. With fewer than three runs a third can be empty and prints "-".
            const size_t from = bySkill.size() * size_t(third) / 3,
                         to = bySkill.size() * size_t(third + 1) / 3;
            for (size_t k = from; k < to; ++k)
                for (const LevelRun& lr : bySkill[k]->levels)
                    tried += lr.attempts > 0, first += lr.winAttempt == 1;
            s << ' ' << (tried ? fmt("%.2f", double(first) / tried) : std::string("-"));
        }
        s << '\n';
    }
    if (!hours.empty()) {
        double sum = std::accumulate(hours.begin(), hours.end(), 0.0);
        s << "hours of level play: mean " << fmt("%.2f", sum / double(hours.size())) << ", min "
          << fmt("%.2f", *std::min_element(hours.begin(), hours.end())) << ", max "
          << fmt("%.2f", *std::max_element(hours.begin(), hours.end())) << '\n';
    }
}

// The levels that stand out, each list with its count, then the first-try rate at the start and
// at the end.
void levelLists(std::ostringstream& s, const Tally& t) {
    const int levels = t.levels, from = t.from;
    const size_t count = size_t(std::max(0, levels));
    const double n = std::max<size_t>(1, t.runs.size());
    // hpLeft starts at -1, the mark for a level nobody won.
    std::vector<double> firstTry(count), withinTwo(count), hpLeft(count, -1.0), firstOfReached(count);
    std::vector<int> worstAttempts(count);
    for (int l = from; l < levels; ++l) {
        const LevelFigures& f = t.whole[size_t(l)];
        // A share of all the runs, so one that stopped earlier counts against each level after it.
        // firstOfReached leaves such runs out.
        firstTry[size_t(l)] = f.first / n;
        withinTwo[size_t(l)] = f.two / n;
        hpLeft[size_t(l)] = f.hpLeft;
        worstAttempts[size_t(l)] = f.most;
        firstOfReached[size_t(l)] = f.firstOfReached();
    }
    // `pick` returns an empty string to leave a level out, or the text to print after its number.
    // The list is built aside because its count is printed before it: "title: 2 3 (0.85), 7
    // (0.80)".
    auto listLevels = [&](const char* title, auto pick) {
        std::ostringstream list;
        int count = 0;
        for (int l = from; l < levels; ++l)
            if (std::string why = pick(l); !why.empty()) list << (count++ ? ", " : " ") << l + 1 << why;
        s << title << ": " << count << (count ? list.str() : std::string()) << '\n';
    };
    listLevels("levels won within two tries in under 90% of runs", [&](int l) {
        return withinTwo[size_t(l)] < 0.9 ? fmt(" (%.2f)", withinTwo[size_t(l)]) : std::string();
    });
    // Among the runs that reached each level: a population's weakest may stop early.
    listLevels("levels over 12 points below the mean first-try rate of their four neighbours", [&](int l) {
        double sum = 0;
        int count = 0;
        // Near either end just the neighbours inside the reported range are averaged. With
        // neighbours at 0.80, 0.80, 0.70 and 0.70 the mean is 0.75, so a level at 0.60 is listed
        // with (-0.15).
        for (int d : {-2, -1, 1, 2})
            if (l + d >= from && l + d < levels) sum += firstOfReached[size_t(l + d)], ++count;
        double gap = count ? sum / count - firstOfReached[size_t(l)] : 0;
        return gap > 0.12 ? fmt(" (-%.2f)", gap) : std::string();
    });
    listLevels("levels some run needed more than three attempts at", [&](int l) {
        return worstAttempts[size_t(l)] > 3 ? " (" + std::to_string(worstAttempts[size_t(l)]) + ")"
                                            : std::string();
    });
    listLevels("levels won with under 20% or over 80% of the hit points left on average", [&](int l) {
        // The test for 0 or more leaves out levels nobody won.
        double h = hpLeft[size_t(l)];
        return h >= 0 && (h < 0.2 || h > 0.8) ? fmt(" (%.2f)", h) : std::string();
    });
    if (levels > 0) {
        // Unlike Tally::band this averages the levels' rates, each level weighing the same and
        // each rate taken over all the runs. Its `from` hides the outer one.
        auto band = [&](int from, int to) {
            double sum = 0;
            for (int l = from; l < to; ++l) sum += firstTry[size_t(l)];
            return sum / std::max(1, to - from);
        };
        // For runs carried on after level 20 this is 25 and the label reads "21-25". A campaign
        // with fewer than five levels left stops at the last one.
        const int head = std::min(from + 5, levels);
        // (Named "1-5" however few levels were played, as the report always has.)
        const std::string first = from == 0 ? "1-5" : std::to_string(from + 1) + '-' + std::to_string(head);
        s << "first-try win rate: levels " << first << ' ' << fmt("%.2f", band(from, head)) << ", last five "
          << fmt("%.2f", band(std::max(from, levels - 5), levels)) << '\n';
    }
}

// Which enemy fire reached the car, and when the shops' goods first sold.
void fireAndPurchases(std::ostringstream& s, const Tally& t) {
    const auto& runs = t.runs;
    const auto& fireLevels = t.fireLevels;
    for (const char* k : kFireKinds) {
        // A kind that no level sent has no entry in the map and prints as 0 of 0.
        auto it = fireLevels.find(k);
        auto [sending, hit] = it == fireLevels.end() ? std::pair<int, int>{0, 0} : it->second;
        s << "enemy " << k << " fire reached the car in " << hit << " of the " << sending
          << " levels sending it\n";
    }
    // When the shops' goods first sold: the median of the level each run had just played.
    std::set<std::string> items;
    // Gathers the names first, each once and sorted, keeping those that begin with "car" or
    // "weapon"; a result of 0 from rfind at position 0 is a test for the prefix.
    for (const CampaignRun& r : runs)
        for (const auto& [item, level] : r.firstBought)
            if (item.rfind("car", 0) == 0 || item.rfind("weapon", 0) == 0) items.insert(item);
    for (const std::string& item : items) {
        // A dot marks an upgrade, and of those only level 5 gets a line: "weapon2" and
        // "weapon2.level5" are reported, "weapon2.level3" is not.
        if (item.find('.') != std::string::npos && item.find(".level5") == std::string::npos) continue;
        std::vector<int> at;
        for (const CampaignRun& r : runs)
            if (auto it = r.firstBought.find(item); it != r.firstBought.end()) at.push_back(it->second);
        // The median covers just the runs that bought the item, which is why their number stands
        // beside it.
        s << "bought " << item << ": in " << at.size() << " of " << runs.size()
          << " runs, median after level " << fmt("%.1f", median(at)) << '\n';
    }
}

// The campaigns that ended short, and why each campaign ended.
void endings(std::ostringstream& s, const Tally& t) {
    const auto& runs = t.runs;
    const int levels = t.levels;
    // The campaigns that ended short of the last level, with their skill: who the walls stop.
    std::ostringstream stopped;
    int short_ = 0;
    for (const CampaignRun& r : runs) {
        // A run that won the last level did not end short, and with no levels there is nothing to
        // fall short of.
        if (levels <= 0 || r.levels[size_t(levels - 1)].winAttempt > 0) continue;
        stopped << (short_++ ? ", " : " ") << "seed " << r.seed << " (skill " << fmt("%.2f", r.skill)
                << ") at level " << r.levelsReached() << ' ' << (r.endReason.empty() ? "none" : r.endReason);
    }
    s << "campaigns ended short of level " << levels << ": " << short_ << stopped.str() << '\n';
    std::map<std::string, int> reasons;
    // Counts the finished campaigns too, so these numbers add up to the number of runs.
    for (const CampaignRun& r : runs) ++reasons[r.endReason.empty() ? "none" : r.endReason];
    s << "campaign ends:";
    for (const auto& [reason, count] : reasons) s << ' ' << reason << '=' << count;
    s << '\n';
}

// The campaign's aims, over the whole population: rates among the runs that reached a level.
void aims(std::ostringstream& s, const Tally& t) {
    const auto& all = t.all;
    const auto& whole = t.whole;
    const int levels = t.levels, from = t.from;
    auto band = [&](const std::vector<LevelFigures>& rows, int lo, int hi) { return t.band(rows, lo, hi); };
    s << "first-try win rate of the runs reaching them: levels 1-5 " << band(whole, 0, 5) << ", last ten "
      << band(whole, levels - 10, levels) << '\n';
    std::vector<const CampaignRun*> practised;  // skills from 0.45
    // Rounded to hundredths first, as skillBand does, so that a skill of exactly 0.45 is in.
    for (const CampaignRun* r : all)
        if (std::lround(r->skill * 100) >= 45) practised.push_back(r);
    int fourth = 0, levelRuns = 0;
    std::ostringstream walls;
    int wallCount = 0;
    for (int l = from; l < levels; ++l) {
        // Counted afresh, because the figures in the tally include the weaker players as well.
        const LevelFigures f = figuresOf(practised, l);
        fourth += f.fourth, levelRuns += f.reached;
        // A level none of these runs reached has a share of 0 and would be listed as a wall
        // without the first test.
        if (f.reached && f.twoOfReached() < 0.9)
            walls << (wallCount++ ? ", " : " ") << l + 1 << fmt(" (%.2f)", f.twoOfReached());
    }
    s << "skills from 0.45 (" << practised.size() << " runs): levels won within two tries by under 90% of "
      << "the runs reaching them: " << wallCount << walls.str() << '\n';
    s << "skills from 0.45: level runs needing a fourth try: " << fourth << " of " << levelRuns << " ("
      << fmt("%.2f", levelRuns ? 100.0 * fourth / levelRuns : 0.0) << "%)\n";
    // Index 29 must exist, and the attempts must have been counted from the campaign's first
    // level, which does not hold for runs carried on from a checkpoint.
    if (levels >= 30 && from == 0) {
        int weakest = 0, through = 0;
        for (const CampaignRun* r : all) {
            if (std::lround(r->skill * 100) > 25) continue;
            ++weakest;
            const LevelRun& thirty = r->levels[29];
            // The win is tested as well, because campaignAttemptsAtWin is 0 for a level not won
            // and would pass the limit of 200.
            through += thirty.winAttempt > 0 && thirty.campaignAttemptsAtWin <= 200;
        }
        s << "skills to 0.25: campaigns through level 30 within 200 attempts: " << through << " of "
          << weakest << '\n';
    }
    std::ostringstream stranded;
    int strandedCount = 0;
    for (const CampaignRun* r : all)
        if (r->strandedAt > 0)
            stranded << (strandedCount++ ? ", " : " ") << "seed " << r->seed << " (" << groupOf(*r)
                     << ", skill " << fmt("%.2f", r->skill) << ") at level " << r->strandedAt;
    s << "campaigns stranded (no fuel, too few coins for a refill, no ad watched): " << strandedCount
      << stranded.str() << '\n';
    std::ostringstream rescued;
    int rescuedCount = 0, rescues = 0;
    for (const CampaignRun* r : all) {
        if (r->rescues == 0) continue;
        rescued << (rescuedCount++ ? ", " : " ") << "seed " << r->seed << " (" << groupOf(*r) << ", skill "
                << fmt("%.2f", r->skill) << ") at level " << r->rescuedAt << " (" << r->rescues << ')';
        // Campaigns and rescues are counted apart, since one campaign can take the offer more than
        // once; its own number stands in the last brackets.
        rescues += r->rescues;
    }
    s << "campaigns rescued by the all-coins fuel offer: " << rescuedCount << " (" << rescues << " rescues)"
      << rescued.str() << '\n';
    {
        std::vector<double> every;
        double longest = 0;
        int at = 0;
        for (int l = from; l < levels; ++l) {
            const std::vector<double>& v = whole[size_t(l)].seconds;
            // Pools the single attempts, so the overall median weighs a level by how often it was
            // played instead of being a median of medians.
            every.insert(every.end(), v.begin(), v.end());
            // A tie keeps the earlier level. With no attempts at all the line names level 0.
            if (double m = medianOf(v); m > longest) longest = m, at = l + 1;
        }
        s << "level attempt length: median " << fmt("%.2f", medianOf(every) / 60) << " minutes; the longest "
          << "level's median " << fmt("%.2f", longest / 60) << " minutes (level " << at << ")\n";
    }
}

// Each group's curve in a line; the CSV has it level by level.
void groupLines(std::ostringstream& s, const Tally& t) {
    const int levels = t.levels, from = t.from;
    auto band = [&](const std::vector<LevelFigures>& rows, int lo, int hi) { return t.band(rows, lo, hi); };
    for (const auto& [name, members] : t.groups) {
        // csvOf has made an entry for each group's name; at() would throw if this ran before it.
        const std::vector<LevelFigures>& rows = t.byGroup.at(name);
        int through = 0, strandedHere = 0, rescuedHere = 0;
        for (const CampaignRun* r : members) {
            through += levels > 0 && r->levels[size_t(levels - 1)].winAttempt > 0;
            strandedHere += r->strandedAt > 0;
            rescuedHere += r->rescues > 0;
        }
        // A share cannot exceed 1, so starting at 2 lets the first level reached take the place.
        // lowestAt stays 0 when the group reached none, and the line then prints "-".
        double lowestTwo = 2, hp = 0;
        int lowestAt = 0, hpLevels = 0, fourthHere = 0, reachedHere = 0, bought = 0, used = 0, tries = 0;
        std::vector<double> seconds;
        for (int l = from; l < levels; ++l) {
            const LevelFigures& f = rows[size_t(l)];
            if (f.reached && f.twoOfReached() < lowestTwo) lowestTwo = f.twoOfReached(), lowestAt = l + 1;
            // A mean of the levels' means, over the levels this group won at least once. The
            // fourth tries below are pooled over level runs instead.
            if (f.hpLeft >= 0) hp += f.hpLeft, ++hpLevels;
            fourthHere += f.fourth, reachedHere += f.reached;
            bought += f.bought, used += f.used, tries += f.tries;
            seconds.insert(seconds.end(), f.seconds.begin(), f.seconds.end());
        }
        // Abilities used are divided by level runs here, however many attempts each took, while
        // the CSV's column divides them by attempts; the two figures differ as soon as a level is
        // retried.
        s << "group " << name << ": " << members.size() << " runs, " << through << " through level " << levels
          << ", stranded " << strandedHere << ", rescued " << rescuedHere << "; first try levels 1-5 "
          << band(rows, 0, 5) << ", last ten " << band(rows, levels - 10, levels) << "; within two lowest "
          << (lowestAt ? fmt("%.2f", lowestTwo) + " (level " + std::to_string(lowestAt) + ")"
                       : std::string("-"))
          << "; fourth tries " << fmt("%.2f", reachedHere ? 100.0 * fourthHere / reachedHere : 0.0)
          << "%; hit points left " << (hpLevels ? fmt("%.2f", hp / hpLevels) : std::string("-"))
          << "; median attempt " << fmt("%.2f", medianOf(seconds) / 60) << " min; abilities a level bought "
          << fmt("%.2f", reachedHere ? double(bought) / reachedHere : 0.0) << ", used "
          << fmt("%.2f", reachedHere ? double(used) / reachedHere : 0.0) << '\n';
    }
}

}  // namespace

CampaignReport reportOf(const std::vector<CampaignRun>& runs, int levels, int from) {
    Tally t(runs);
    t.levels = levels;
    // A start past the last level becomes `levels`, which leaves no rows to report instead of
    // running out of range.
    t.from = std::clamp(from, 0, std::max(0, levels));
    // Each run goes into exactly one group and into `all`, both in the order given, as pointers
    // into the caller's vector.
    for (const CampaignRun& r : runs) t.all.push_back(&r), t.groups[groupOf(r)].push_back(&r);
    CampaignReport report;
    report.runs = int(runs.size());
    report.levels = levels;
    // Comes before the summary, whose functions read the figures it leaves in the tally.
    report.csv = csvOf(t);
    std::ostringstream s;
    playersLines(s, t);
    levelLists(s, t);
    fireAndPurchases(s, t);
    endings(s, t);
    aims(s, t);
    groupLines(s, t);
    report.summary = s.str();
    return report;
}

}  // namespace app

// roadgun sim: plays the campaign many times with the bot, from empty saves, and reports per level
// how it went. Each campaign is its own headless game process (its own saves, its own trace), so
// runs share nothing and the report depends on the seeds alone, not on how many ran at once.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/Campaign.hpp"
#include "app/Commands.hpp"
#include "engine/core/Files.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/SaveSystem.hpp"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpAfter = 10;

// Ctrl+C stops the campaigns under way and takes their folders away with them.
volatile sig_atomic_t interrupted = 0;
void onInterrupt(int) {
    interrupted = 1;
}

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
    // with (-1: as the campaign had it), in rg::AutoPlayer::kAbilities' order.
    int stock[6] = {-1, -1, -1, -1, -1, -1};
    bool stocked = false;
    int probeLevel = 0;  // --level N: level N alone, from checkpoints after N-1 made on the way
    // --checkpoints-at: checkpoints on the way, after these levels, to DIR/after<level>/runK.
    std::vector<int> checkpointsAt;
    std::string checkpointsAtText;
    bool endCheckpoint() const { return !checkpoints.empty() && levels < int(rg::Catalogue::kLevels); }
};

constexpr const char* kStockNames[6] = {"medkit", "shield", "dynamite", "flashbang", "nitro", "turret"};

int32_t rg::PlayerAbilityData::*stockField(int ability) {
    using A = rg::PlayerAbilityData;
    constexpr int32_t A::*fields[6] = {&A::Med,       &A::Shield, &A::Dynamite,
                                       &A::FlashBang, &A::Nitro,  &A::Turret};
    return fields[ability];
}

// "medkit=5,shield=5": the named abilities' stock; false for a name or a count it does not know.
bool parseStock(const std::string& text, SimOptions& o) {
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        const size_t eq = item.find('=');
        long long v = 0;
        if (eq == std::string::npos || !app::number(item.substr(eq + 1), v) || v < 0 || v > 999) return false;
        const auto name = std::find(std::begin(kStockNames), std::end(kStockNames), item.substr(0, eq));
        if (name == std::end(kStockNames)) return false;
        o.stock[name - std::begin(kStockNames)] = int(v);
        at = end + 1;
    }
    return o.stocked = true;
}

app::Player playerOf(const SimOptions& o, int run) {
    if (o.seeded) return {app::campaignSkill(o.seed + uint64_t(run)), false};
    return app::populationPlayer(run, o.runs);
}

constexpr const char* kCheckpointFile = "checkpoint.json";
constexpr const char* kResumeFile = "resume.json";            // the checkpoint a campaign started from
constexpr const char* kCheckpointsInfo = "checkpoints.json";  // the sim's own: seed, runs, level

int usage(const std::string& what) {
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

// Hundredths, exactly as the summary prints them, so a run can be played again on its own.
std::string skillText(double skill) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", skill);
    return buf;
}

// A campaign under way in its own process.
struct Worker {
    int run = -1;
    pid_t pid = -1;
    int out = -1;  // its standard output: a result line per level attempt
    fs::path dir;
    std::string pending;
    int levelsWon = 0;
    bool skipped = false;  // --from had no checkpoint for it: it plays nothing
};

// The regular files of one folder into another, but those named in `skip` (no sub-folders: a
// campaign's saves are flat).
bool copyFiles(const fs::path& from, const fs::path& to, std::string& error,
               std::initializer_list<std::string_view> skip = {}) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return error = "cannot make " + to.string() + ": " + ec.message(), false;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) return error = "cannot copy " + e.path().string() + ": " + ec.message(), false;
    }
    if (ec) return error = "cannot read " + from.string() + ": " + ec.message(), false;
    return true;
}

// A finished campaign's checkpoint, with its saves, as DIR/runK; a campaign that never got there
// leaves none (and no stale one of an earlier sim).
bool keepCheckpoint(const Worker& w, const SimOptions& o, std::string& error) {
    const std::string run = "run" + std::to_string(w.run);
    std::error_code ec;
    for (int level : o.checkpointsAt) {
        const std::string after = "after" + std::to_string(level);
        const fs::path to = fs::path(o.checkpoints) / after / run;
        fs::remove_all(to, ec);
        if (fs::exists(w.dir / after / kCheckpointFile) && !copyFiles(w.dir / after, to, error)) return false;
    }
    if (!o.endCheckpoint()) return true;
    const fs::path to = fs::path(o.checkpoints) / run;
    fs::remove_all(to, ec);
    if (!fs::exists(w.dir / kCheckpointFile)) return true;
    // The saves and the checkpoint; the trace and the error log are the sim's own.
    return copyFiles(w.dir, to, error, {"trace.jsonl", "stderr.log", kResumeFile});
}

bool start(Worker& w, const std::string& exe, const SimOptions& o, const fs::path& base, std::string& error) {
    w.dir = base / ("run" + std::to_string(w.run));
    std::error_code ec;
    fs::create_directories(w.dir, ec);
    if (ec) return error = "cannot make " + w.dir.string() + ": " + ec.message(), false;
    std::vector<std::string> extra;
    if (!o.from.empty()) {
        const fs::path saved = fs::path(o.from) / ("run" + std::to_string(w.run));
        if (!fs::exists(saved / kCheckpointFile)) return w.skipped = true, true;
        if (!copyFiles(saved, w.dir, error)) return false;
        // Under its own name: a campaign that stops short must not leave it as its checkpoint.
        fs::rename(w.dir / kCheckpointFile, w.dir / kResumeFile, ec);
        if (ec)
            return error = "cannot move " + (w.dir / kCheckpointFile).string() + ": " + ec.message(), false;
        if (o.stocked) {
            // The probe's loadout, in the saves the garage before the level reads.
            const rg::SaveSystem::Dir saves{w.dir};
            std::optional<rg::PlayerAbilityData> stock = rg::SaveSystem::loadAbilitys(saves);
            if (!stock) return error = "no ability stock in " + saved.string(), false;
            for (int a = 0; a < 6; ++a)
                if (o.stock[a] >= 0) (*stock).*stockField(a) = o.stock[a];
            if (!rg::SaveSystem::saveAbilitys(saves, *stock))
                return error = "cannot write the stock in " + w.dir.string(), false;
        }
        extra.insert(extra.end(), {"--set", "bot.resume=" + (w.dir / kResumeFile).string()});
    }
    if (o.endCheckpoint())
        extra.insert(extra.end(), {"--set", "bot.checkpointAfter=" + std::to_string(o.levels)});
    if (!o.checkpointsAt.empty())
        extra.insert(extra.end(), {"--set", "bot.checkpointsAt=" + o.checkpointsAtText});
    // The probe's stock is the level's: neither habit buys abilities on top of it.
    if (o.stocked) extra.insert(extra.end(), {"--set", "bot.buysAbilities=false"});
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return error = std::string("pipe: ") + std::strerror(errno), false;
    const app::Player player = playerOf(o, w.run);
    std::vector<std::string> args = {exe, "--headless", "--autoplay", "--seed",
                                     std::to_string(o.seed + uint64_t(w.run)), "--data-dir", w.dir.string(),
                                     "--trace", (w.dir / "trace.jsonl").string(), "--set",
                                     "bot.lastLevel=" + std::to_string(o.levels), "--set",
                                     std::string("bot.ads=") + (o.ads ? "true" : "false"),
                                     // A campaign walled at one level says so and ends, rather than
                                     // buying fuel for ever.
                                     "--set", "bot.giveUpAfter=" + std::to_string(kGiveUpAfter), "--set",
                                     "bot.skill=" + skillText(player.skill), "--set",
                                     std::string("bot.habit=") + (player.stocker ? "stocker" : "thrifty")};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string errPath = (w.dir / "stderr.log").string();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return error = std::string("fork: ") + std::strerror(errno), false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    w.pid = pid;
    w.out = fds[0];
    return true;
}

void progress(double done, int runsDone, int runs, std::chrono::steady_clock::time_point began) {
    constexpr int kWidth = 30;
    int filled = int(done * kWidth + 0.5);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char eta[32] = "--";
    if (done > 0.01) {
        int left = int(elapsed * (1 - done) / done + 0.5);
        std::snprintf(eta, sizeof eta, "%dm%02ds", left / 60, left % 60);
    }
    std::fprintf(stderr, "\r[%.*s%.*s] %3d%%  %d/%d campaigns  %s left ", filled,
                 "##############################", kWidth - filled, "------------------------------",
                 int(done * 100), runsDone, runs, eta);
    std::fflush(stderr);
}

// Plays the campaigns of `o` in folders under `base`, T at a time, into `results` (in the order of
// their seeds); counts the ones that failed. False when interrupted.
bool playCampaigns(const SimOptions& o, const std::string& exe, const fs::path& base,
                   std::vector<app::CampaignRun>& results, int& failures) {
    const bool bar = isatty(STDERR_FILENO);
    const auto began = std::chrono::steady_clock::now();
    std::error_code ec;
    results.assign(size_t(o.runs), {});
    for (size_t k = 0; k < results.size(); ++k) {
        results[k].levels.resize(size_t(o.levels));  // a failed run won nothing
        results[k].seed = o.seed + k;
        const app::Player player = playerOf(o, int(k));
        results[k].skill = player.skill;
        results[k].habit = player.stocker ? "stocker" : "thrifty";
        results[k].ads = o.ads;
    }
    std::vector<Worker> busy;
    int next = 0, finished = 0, levelsWonDone = 0;
    auto lastDraw = began;
    while (finished < o.runs) {
        if (interrupted) {
            for (Worker& w : busy) kill(w.pid, SIGTERM);
            for (Worker& w : busy) waitpid(w.pid, nullptr, 0), close(w.out);
            std::fprintf(stderr, "%sroadgun sim: interrupted\n", bar ? "\n" : "");
            return false;
        }
        while (next < o.runs && int(busy.size()) < o.threads) {
            Worker w;
            w.run = next++;
            std::string error;
            if (!start(w, exe, o, base, error)) {
                std::fprintf(stderr, "%sroadgun sim: %s\n", bar ? "\n" : "", error.c_str());
                ++failures, ++finished;
                continue;
            }
            if (w.skipped) {  // no checkpoint: a campaign that ended before it
                results[size_t(w.run)].endReason = "noCheckpoint";
                fs::remove_all(w.dir, ec);
                ++finished;
                levelsWonDone += o.levels;
                continue;
            }
            busy.push_back(std::move(w));
        }
        if (busy.empty()) continue;
        std::vector<pollfd> fds;
        for (Worker& w : busy) fds.push_back({w.out, POLLIN, 0});
        poll(fds.data(), fds.size(), 200);
        for (size_t k = 0; k < busy.size();) {
            Worker& w = busy[k];
            bool closed = false;
            if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                ssize_t got = read(w.out, buf, sizeof buf);
                if (got <= 0) {
                    closed = true;
                } else {
                    w.pending.append(buf, size_t(got));
                    for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                        if (w.pending.compare(0, 6, "level=") == 0 && w.pending.find("result=won") < nl)
                            ++w.levelsWon;
                        w.pending.erase(0, nl + 1);
                    }
                }
            }
            if (!closed) {
                ++k;
                continue;
            }
            close(w.out);
            int status = 0;
            waitpid(w.pid, &status, 0);
            levelsWonDone += o.levels;  // a finished campaign counts whole, however far it got
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!ok) {
                ++failures;
                std::string err = eng::fs::readAll((w.dir / "stderr.log").string()).value_or("");
                if (err.size() > 2000) err = err.substr(err.size() - 2000);
                std::fprintf(stderr, "%sroadgun sim: campaign %d (seed %llu) failed (status %d):\n%s\n",
                             bar ? "\n" : "", w.run, (unsigned long long)(o.seed + uint64_t(w.run)), status,
                             err.c_str());
            } else {
                const std::string trace = eng::fs::readAll((w.dir / "trace.jsonl").string()).value_or("");
                app::CampaignRun& r = results[size_t(w.run)];
                app::CampaignRun played = app::readCampaignTrace(trace, o.levels, o.fromLevel);
                played.seed = r.seed, played.skill = r.skill, played.habit = r.habit, played.ads = r.ads;
                r = std::move(played);
                std::string error;
                if (!o.checkpoints.empty() && !keepCheckpoint(w, o, error)) {
                    std::fprintf(stderr, "%sroadgun sim: %s\n", bar ? "\n" : "", error.c_str());
                    ++failures;
                }
            }
            fs::remove_all(w.dir, ec);
            ++finished;
            busy.erase(busy.begin() + std::ptrdiff_t(k));
            fds.erase(fds.begin() + std::ptrdiff_t(k));
        }
        auto now = std::chrono::steady_clock::now();
        if (bar && (now - lastDraw > std::chrono::milliseconds(250) || finished == o.runs)) {
            int running = 0;
            for (const Worker& w : busy) running += std::min(w.levelsWon, o.levels);
            progress(double(levelsWonDone + running) / (double(o.runs) * o.levels), finished, o.runs, began);
            lastDraw = now;
        }
    }
    if (bar) std::fputc('\n', stderr);
    if (bar) std::fputc('\n', stderr);
    return true;
}

int runSim(const std::vector<std::string>& args) {
    SimOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long v = 0;
        auto value = [&](long long lo, long long hi) {
            return i + 1 < args.size() && app::number(args[++i], v) && v >= lo && v <= hi;
        };
        if (a == "--runs") {
            if (!value(1, 100000)) return usage("--runs needs a number from 1");
            o.runs = int(v);
        } else if (a == "--seed") {
            if (!value(0, 1LL << 60)) return usage("--seed needs a number from 0");
            o.seed = uint64_t(v);
        } else if (a == "--levels") {
            if (!value(1, rg::Catalogue::kLevels)) return usage("--levels needs a number from 1 to 90");
            o.levels = int(v);
        } else if (a == "--threads") {
            if (!value(1, 1024)) return usage("--threads needs a number from 1");
            o.threads = int(v);
        } else if (a == "--ads") {
            o.ads = true;
        } else if (a == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--out needs a file");
            o.out = args[++i];
        } else if (a == "--checkpoints" || a == "--from") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage(a + " needs a folder");
            (a == "--from" ? o.from : o.checkpoints) = args[++i];
        } else if (a == "--checkpoints-at") {
            if (i + 1 >= args.size()) return usage("--checkpoints-at needs levels, as 59,88");
            o.checkpointsAtText = args[++i];
            for (size_t from = 0; from <= o.checkpointsAtText.size();) {
                size_t end = std::min(o.checkpointsAtText.find(',', from), o.checkpointsAtText.size());
                if (!app::number(o.checkpointsAtText.substr(from, end - from), v) || v < 1 ||
                    v >= (long long)rg::Catalogue::kLevels)
                    return usage("--checkpoints-at needs levels from 1 to 89, as 59,88");
                o.checkpointsAt.push_back(int(v));
                from = end + 1;
            }
        } else if (a == "--players") {
            if (i + 1 >= args.size() || (args[i + 1] != "population" && args[i + 1] != "seeded"))
                return usage("--players is population or seeded");
            o.seeded = args[++i] == "seeded";
        } else if (a == "--level") {
            if (!value(1, rg::Catalogue::kLevels)) return usage("--level needs a number from 1 to 90");
            o.probeLevel = int(v);
        } else if (a == "--stock") {
            if (i + 1 >= args.size() || !parseStock(args[++i], o))
                return usage(
                    "--stock takes ABILITY=K,... (medkit, shield, dynamite, flashbang, nitro, turret; K to "
                    "999)");
        } else {
            return usage("unknown option \"" + a + "\"");
        }
    }
    if (o.threads == 0) o.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    if (o.probeLevel > 0) {
        if (!o.from.empty() || !o.checkpoints.empty())
            return usage("--level plays its own checkpoints: no --from or --checkpoints");
        o.levels = o.probeLevel;
    }
    if (o.stocked && o.from.empty() && o.probeLevel < 2)
        return usage(
            "--stock needs --from or --level after the first: it stocks the level after a checkpoint");
    const char* players = o.seeded ? "seeded" : "population";

    std::error_code ec;
    if (!o.from.empty()) {
        // The checkpoints say which campaigns they come from: another seed's would be another
        // player's campaign carried on with this one's skill.
        auto info = nlohmann::json::parse(
            eng::fs::readAll((fs::path(o.from) / kCheckpointsInfo).string()).value_or(""), nullptr, false);
        if (!info.is_object()) return usage("--from " + o.from + " holds no checkpoints of roadgun sim");
        if (info.value("seed", uint64_t(0)) != o.seed)
            return usage("--from " + o.from + ": its checkpoints have another seed");
        if (info.value("players", std::string("seeded")) != players || info.value("runs", 0) != o.runs)
            return usage("--from " + o.from + ": its checkpoints have other players (--players, --runs)");
        o.fromLevel = info.value("level", 0);
        if (o.fromLevel >= o.levels)
            return usage("--levels must come after the checkpoints' level " + std::to_string(o.fromLevel));
    }
    if (!o.checkpointsAt.empty()) {
        if (o.checkpoints.empty()) return usage("--checkpoints-at needs --checkpoints DIR");
        for (int level : o.checkpointsAt)
            if (level <= o.fromLevel || level >= o.levels)
                return usage("--checkpoints-at: level " + std::to_string(level) +
                             " is not played before the last");
    }
    if (!o.checkpoints.empty()) {
        if (o.levels >= int(rg::Catalogue::kLevels) && o.checkpointsAt.empty())
            return usage("there is no checkpoint after the last level");
        if (!o.from.empty() && fs::equivalent(o.from, o.checkpoints, ec))
            return usage("--checkpoints must not be --from");
        std::vector<std::pair<fs::path, int>> folders;  // each folder of checkpoints and its level
        if (o.endCheckpoint()) folders.emplace_back(o.checkpoints, o.levels);
        for (int level : o.checkpointsAt)
            folders.emplace_back(fs::path(o.checkpoints) / ("after" + std::to_string(level)), level);
        for (const auto& [folder, level] : folders) {
            fs::create_directories(folder, ec);
            const std::string info = (folder / kCheckpointsInfo).string();
            std::string error;
            const nlohmann::json about = {
                {"seed", o.seed}, {"runs", o.runs}, {"level", level}, {"players", players}};
            if (!eng::fs::writeFile(info, about.dump() + '\n', error))
                return std::fprintf(stderr, "roadgun sim: cannot write %s: %s\n", info.c_str(),
                                    error.c_str()),
                       1;
        }
    }
    // The report is written after every campaign has run: a path it cannot go to is said first.
    if (std::string error; !o.out.empty() && !eng::fs::checkWritable(o.out, error))
        return std::fprintf(stderr, "roadgun sim: cannot write %s: %s\n", o.out.c_str(), error.c_str()), 1;
    // Each campaign runs this same program, or the one $ROADGUN_SIM_PLAYER names: under an
    // emulator the program must be started through its wrapper.
    const char* player = std::getenv("ROADGUN_SIM_PLAYER");
    const std::string exe =
        player && *player ? std::string(player) : fs::read_symlink("/proc/self/exe", ec).string();
    if (ec)
        return std::fprintf(stderr, "roadgun sim: cannot find its own program: %s\n", ec.message().c_str()),
               1;
    std::string pattern = (fs::temp_directory_path() / "roadgun-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::fprintf(stderr, "roadgun sim: cannot make a work folder\n"), 1;
    const fs::path base = pattern;

    std::vector<app::CampaignRun> results;
    int failures = 0;
    struct sigaction stop = {};
    stop.sa_handler = onInterrupt;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    if (o.probeLevel > 1) {
        // The probe: the campaigns to the level before, checkpointed in the work folder, then the
        // level alone from there.
        SimOptions before = o;
        before.levels = o.probeLevel - 1;
        before.checkpoints = (base / "before").string();
        before.stocked = false;
        const bool played = playCampaigns(before, exe, base / "play", results, failures);
        if (!played || failures) {
            fs::remove_all(base, ec);
            if (played) std::fprintf(stderr, "roadgun sim: %d of %d campaigns failed\n", failures, o.runs);
            return played ? 1 : 130;
        }
        o.from = before.checkpoints;
        o.fromLevel = before.levels;
    }
    const bool played = playCampaigns(o, exe, base / "play", results, failures);
    fs::remove_all(base, ec);
    if (!played) return 130;
    app::CampaignReport report = app::reportOf(results, o.levels, o.fromLevel);
    if (o.stocked) {
        std::string line = "stock at level " + std::to_string(o.fromLevel + 1) + ":";
        for (int a = 0; a < 6; ++a)
            if (o.stock[a] >= 0) line += std::string(" ") + kStockNames[a] + '=' + std::to_string(o.stock[a]);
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

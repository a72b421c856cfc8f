// roadgun sim's campaigns: each its own headless game process (its own saves, its own trace), so
// runs share nothing and the report depends on the seeds alone, not on how many ran at once.
#include "app/SimRun.hpp"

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
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.hpp"
#include "game/data/SaveSystem.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpAfter = 10;

// Ctrl+C stops the campaigns under way and takes their folders away with them.
volatile sig_atomic_t interrupted = 0;
void onInterrupt(int) {
    interrupted = 1;
}

int32_t rg::PlayerAbilityData::*stockField(int ability) {
    using A = rg::PlayerAbilityData;
    constexpr int32_t A::*fields[6] = {&A::Med,       &A::Shield, &A::Dynamite,
                                       &A::FlashBang, &A::Nitro,  &A::Turret};
    return fields[ability];
}

Player playerOf(const SimOptions& o, int run) {
    if (o.seeded) return {campaignSkill(o.seed + uint64_t(run)), false};
    return populationPlayer(run, o.runs);
}

constexpr const char* kCheckpointFile = "checkpoint.json";
constexpr const char* kResumeFile = "resume.json";  // the checkpoint a campaign started from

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
    const Player player = playerOf(o, w.run);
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

// Each campaign's row before it has played: its seed and player, and no level won (what a failed
// run reports).
std::vector<CampaignRun> unplayed(const SimOptions& o) {
    std::vector<CampaignRun> results(size_t(o.runs));
    for (size_t k = 0; k < results.size(); ++k) {
        results[k].levels.resize(size_t(o.levels));
        results[k].seed = o.seed + k;
        const Player player = playerOf(o, int(k));
        results[k].skill = player.skill;
        results[k].habit = player.stocker ? "stocker" : "thrifty";
        results[k].ads = o.ads;
    }
    return results;
}

// Reads what the campaign has printed, counting its levels won for the progress bar; false once
// its output has closed (it has ended).
bool readOutput(Worker& w) {
    char buf[4096];
    ssize_t got = read(w.out, buf, sizeof buf);
    if (got <= 0) return false;
    w.pending.append(buf, size_t(got));
    for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
        if (w.pending.compare(0, 6, "level=") == 0 && w.pending.find("result=won") < nl) ++w.levelsWon;
        w.pending.erase(0, nl + 1);
    }
    return true;
}

// An ended campaign's row from its trace (and its checkpoints kept), or its failure said with the
// end of its error log; false when it failed.
bool takeResult(const Worker& w, int status, const SimOptions& o, CampaignRun& r, bool bar) {
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string err = eng::fs::readAll((w.dir / "stderr.log").string()).value_or("");
        if (err.size() > 2000) err = err.substr(err.size() - 2000);
        std::fprintf(stderr, "%sroadgun sim: campaign %d (seed %llu) failed (status %d):\n%s\n",
                     bar ? "\n" : "", w.run, (unsigned long long)(o.seed + uint64_t(w.run)), status,
                     err.c_str());
        return false;
    }
    const std::string trace = eng::fs::readAll((w.dir / "trace.jsonl").string()).value_or("");
    CampaignRun played = readCampaignTrace(trace, o.levels, o.fromLevel);
    played.seed = r.seed, played.skill = r.skill, played.habit = r.habit, played.ads = r.ads;
    r = std::move(played);
    std::string error;
    if (!o.checkpoints.empty() && !keepCheckpoint(w, o, error)) {
        std::fprintf(stderr, "%sroadgun sim: %s\n", bar ? "\n" : "", error.c_str());
        return false;
    }
    return true;
}

// Plays the campaigns of `o` in folders under `base`, T at a time, into `results` (in the order of
// their seeds); counts the ones that failed. False when interrupted.
bool playCampaigns(const SimOptions& o, const std::string& exe, const fs::path& base,
                   std::vector<CampaignRun>& results, int& failures) {
    const bool bar = isatty(STDERR_FILENO);
    const auto began = std::chrono::steady_clock::now();
    std::error_code ec;
    results = unplayed(o);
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
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)) || readOutput(w)) {
                ++k;
                continue;
            }
            close(w.out);
            int status = 0;
            waitpid(w.pid, &status, 0);
            levelsWonDone += o.levels;  // a finished campaign counts whole, however far it got
            if (!takeResult(w, status, o, results[size_t(w.run)], bar)) ++failures;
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

}  // namespace

bool prepareCheckpoints(const SimOptions& o) {
    if (o.checkpoints.empty()) return true;
    std::error_code ec;
    std::vector<std::pair<fs::path, int>> folders;  // each folder of checkpoints and its level
    if (o.endCheckpoint()) folders.emplace_back(o.checkpoints, o.levels);
    for (int level : o.checkpointsAt)
        folders.emplace_back(fs::path(o.checkpoints) / ("after" + std::to_string(level)), level);
    for (const auto& [folder, level] : folders) {
        fs::create_directories(folder, ec);
        const std::string info = (folder / kCheckpointsInfo).string();
        std::string error;
        const nlohmann::json about = {
            {"seed", o.seed}, {"runs", o.runs}, {"level", level}, {"players", o.players()}};
        if (!eng::fs::writeFile(info, about.dump() + '\n', error))
            return std::fprintf(stderr, "roadgun sim: cannot write %s: %s\n", info.c_str(), error.c_str()),
                   false;
    }
    return true;
}

int runCampaigns(SimOptions& o, std::vector<CampaignRun>& results, int& failures) {
    std::error_code ec;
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
    return played ? 0 : 130;
}

}  // namespace app

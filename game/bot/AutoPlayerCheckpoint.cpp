// The campaign bot's checkpoints: what, besides the save files, decides how a campaign goes on.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Game.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"

namespace rg {

namespace {

// The screen a checkpoint is written and put back on: the garage before the next level. A fresh
// process reaches it from the title; what that path did to the random numbers and the clock is
// overwritten there, and the garage reads the rest from the saves, so from its first frame the two
// runs are the same.
constexpr const char* kCheckpointScene = "PrepairingPage";
// A file with no version reads as 0, so resumeFrom() and restore() refuse it just as they refuse a
// different number.
constexpr int kCheckpointVersion = 1;

}  // namespace

void AutoPlayer::checkpointAfter(int level, std::string file) {
    checkpointLevel_ = std::max(0, level);
    checkpointFile_ = std::move(file);
}

void AutoPlayer::checkpointsOnTheWay(std::vector<int> levels, std::string dir) {
    wayLevels_ = std::move(levels);
    wayDir_ = std::move(dir);
}

void AutoPlayer::writeOnTheWay() {
    namespace fs = std::filesystem;
    // With wayDue_ at 7 the folder is wayDir_/after7. The name has to be built before wayDue_ is
    // zeroed, and the zeroing comes before the file work so that a failed write is not tried
    // again.
    const fs::path to = fs::path(wayDir_) / ("after" + std::to_string(wayDue_));
    wayDue_ = 0;
    std::error_code ec;
    fs::create_directories(to, ec);
    const fs::path saves = SaveSystem::in(game()).path;
    // A save that does not exist is skipped. The first error ends the copying: copy_file clears ec
    // when it succeeds, so without the !ec test a later good copy would hide an earlier failure.
    for (const char* name : {SaveSystem::kCarFile, SaveSystem::kCashFile, SaveSystem::kWeaponFile,
                             SaveSystem::kAbilityFile, SaveSystem::kProgressFile})
        if (!ec && fs::exists(saves / name))
            fs::copy_file(saves / name, to / name, fs::copy_options::overwrite_existing, ec);
    std::ofstream out(to / "checkpoint.json", std::ios::binary | std::ios::trunc);
    out << checkpoint();
    // Closing flushes the buffer, so a full disk may show in the stream state only after this; the
    // test below has to follow it.
    out.close();
    if (ec || !out) {
        game().log().error("bot: cannot write the checkpoint in " + to.string());
        stop("checkpointFailed");
        game().requestQuit(1);
    }
}

bool AutoPlayer::resumeFrom(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "cannot read the checkpoint " + file, false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, broken text parses to a discarded value. is_object() turns that down
    // before value() is reached, which throws on anything but an object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || j.value("version", 0) != kCheckpointVersion)
        return error = file + " is not a campaign checkpoint", false;
    // Only the version has been checked so far; a missing field shows up later, when restore()
    // parses the text again at the garage.
    resume_ = std::move(text);
    return true;
}

std::string AutoPlayer::checkpoint() const {
    using nlohmann::json;
    eng::Game& g = game();
    const eng::Time& t = g.time();
    const auto random = g.random().state();
    const Level_Holder& holder = Level_Holder::of(g);
    // Braces holding only pairs that start with a string become JSON objects; the bare lists under
    // random and until become arrays, which restore() reads by position. It reads neither scene
    // nor the outer level.
    json j = {
        {"version", kCheckpointVersion},
        {"scene", g.activeSceneName()},
        {"level", triedLevel_},
        {"random", {random[0], random[1], random[2], random[3]}},
        {"time",
         {{"deltaTime", t.deltaTime},
          {"unscaledDeltaTime", t.unscaledDeltaTime},
          {"timeScale", t.timeScale},
          {"fixedDeltaTime", t.fixedDeltaTime},
          {"time", t.time},
          {"unscaledTime", t.unscaledTime},
          {"fixedTime", t.fixedTime},
          {"frameCount", t.frameCount}}},
        {"fixedAccumulator", g.fixedAccumulator()},
        {"traceOrigin", g.trace().origin()},
        {"holder", {{"openMenu", holder.openMenu}, {"firstPlay", holder.firstPlay}}},
        {"bot",
         {{"skill", skill_},
          {"habit", habit_ == Habit::Stocker ? "stocker" : "thrifty"},
          {"triesHere", triesHere_},
          {"triedLevel", triedLevel_},
          {"lastLost", lastLost_},
          {"results", results_},
          {"won", won_},
          {"nextTapId", nextTapId_},
          {"throwDynamiteNext", throwDynamiteNext_},
          {"until", {shieldUntil_, medUntil_, nitroUntil_, throwUntil_, turretUntil_}},
          {"abilityPrice", abilityPrice_}}},
    };
    // Finite floating-point numbers are printed with enough digits to read back as the same value,
    // which the clock and cooldowns need for both runs to match.
    return j.dump(1) + "\n";
}

bool AutoPlayer::restore(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // at() throws on a missing key or index and get() on a mismatched type, so one catch covers
    // them. Values set before the throw stay set; atNewScreen() then asks the game to quit.
    try {
        if (!j.is_object() || j.value("version", 0) != kCheckpointVersion)
            return error = "not a campaign checkpoint", false;
        const nlohmann::json& r = j.at("random");
        game().random().setState({r.at(0).get<uint32_t>(), r.at(1).get<uint32_t>(), r.at(2).get<uint32_t>(),
                                  r.at(3).get<uint32_t>()});
        const nlohmann::json& tj = j.at("time");
        eng::Time& t = game().time();
        t.deltaTime = tj.at("deltaTime").get<float>();
        t.unscaledDeltaTime = tj.at("unscaledDeltaTime").get<float>();
        t.timeScale = tj.at("timeScale").get<float>();
        t.fixedDeltaTime = tj.at("fixedDeltaTime").get<float>();
        t.time = tj.at("time").get<double>();
        t.unscaledTime = tj.at("unscaledTime").get<double>();
        t.fixedTime = tj.at("fixedTime").get<double>();
        t.frameCount = tj.at("frameCount").get<uint64_t>();
        game().setFixedAccumulator(j.at("fixedAccumulator").get<double>());
        game().trace().setOrigin(j.at("traceOrigin").get<double>());
        Level_Holder& holder = Level_Holder::of(game());
        holder.openMenu = j.at("holder").at("openMenu").get<bool>();
        holder.firstPlay = j.at("holder").at("firstPlay").get<bool>();
        const nlohmann::json& b = j.at("bot");
        skill_ = b.at("skill").get<float>();
        // The only bot field that may be absent: without it the habit is read as thrifty.
        habitNamed(b.value("habit", std::string("thrifty")), habit_);
        triesHere_ = b.at("triesHere").get<int>();
        triedLevel_ = b.at("triedLevel").get<int>();
        lastLost_ = b.at("lastLost").get<bool>();
        results_ = b.at("results").get<std::vector<std::string>>();
        // result_ is not stored in the checkpoint; it is rebuilt as the last entry of results_, or
        // as empty when there are none.
        result_ = results_.empty() ? std::string() : results_.back();
        won_ = b.at("won").get<int>();
        nextTapId_ = b.at("nextTapId").get<int>();
        throwDynamiteNext_ = b.at("throwDynamiteNext").get<bool>();
        // The order must match the until list in checkpoint(): shield, medkit, nitro, throw,
        // turret. Two swapped entries would load without an error, since all are plain numbers.
        const nlohmann::json& u = b.at("until");
        shieldUntil_ = u.at(0).get<double>();
        medUntil_ = u.at(1).get<double>();
        nitroUntil_ = u.at(2).get<double>();
        throwUntil_ = u.at(3).get<double>();
        turretUntil_ = u.at(4).get<double>();
        const nlohmann::json& prices = b.at("abilityPrice");
        // Fewer than six prices throw at the first missing index; entries past the sixth are
        // ignored.
        for (int a = 0; a < 6; ++a) abilityPrice_[a] = prices.at(size_t(a)).get<int32_t>();
    } catch (const nlohmann::json::exception& e) {
        return error = std::string("a checkpoint field: ") + e.what(), false;
    }
    return true;
}

void AutoPlayer::atNewScreen() {
    const bool garage = game().activeSceneName() == kCheckpointScene;
    // wayDue_ stays set through screens other than the garage. This comes before the finished_
    // test, so a checkpoint still due is written even when the bot has already finished.
    if (wayDue_ > 0 && garage) writeOnTheWay();
    if (finished_) return;
    if (checkpointDue_) {
        checkpointDue_ = false;
        // After the last level there is no garage to carry on from.
        if (!garage) return stop("lastLevel");
        std::ofstream out(checkpointFile_, std::ios::binary | std::ios::trunc);
        out << checkpoint();
        out.close();
        if (!out) {
            game().log().error("bot: cannot write the checkpoint " + checkpointFile_);
            stop("checkpointFailed");
            game().requestQuit(1);
            return;
        }
        return stop("lastLevel");
    }
    // The text waits in resume_ through the screens that come before the garage.
    if (!resume_.empty() && garage) {
        std::string error;
        const std::string text = std::move(resume_);
        // A moved-from string may still hold characters, so this clear is what keeps the next
        // garage from restoring the same checkpoint again.
        resume_.clear();
        if (!restore(text, error)) {
            game().log().error("bot: " + error);
            stop("badCheckpoint");
            game().requestQuit(1);
        }
    }
}

}  // namespace rg

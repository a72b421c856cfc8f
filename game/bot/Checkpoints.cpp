/*
 * Saves a campaign's state at the garage screen and puts it back there in another process. Winning
 * a level only marks a checkpoint as due, through levelWon() or endsAfter(); the writing waits for
 * atNewScreen(), which has to run after them when the screen changes. The random numbers, clock
 * and level holder pass through saveWorld() and loadWorld(), while the bot supplies and takes the
 * whole text. resumeFrom() just keeps that text in resume_ until a garage screen hands it to the
 * bot. A failed write or restore stops the bot and asks the game to quit.
 */
#include "game/bot/Checkpoints.hpp"

#include <algorithm>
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
constexpr int kCheckpointVersion = 1;

}  // namespace

void Checkpoints::after(int level, std::string file) {
    // Negative levels become 0, which endsAfter() takes as no checkpoint wanted.
    level_ = std::max(0, level);
    file_ = std::move(file);
}

void Checkpoints::onTheWay(std::vector<int> levels, std::string dir) {
    wayLevels_ = std::move(levels);
    wayDir_ = std::move(dir);
}

void Checkpoints::levelWon(int level) {
    // With wayLevels_ {3, 5}, winning 3 sets wayDue_ to 3, and winning 4 leaves it as it was.
    if (std::find(wayLevels_.begin(), wayLevels_.end(), level) != wayLevels_.end()) wayDue_ = level;
}

bool Checkpoints::endsAfter(int level) {
    if (level_ <= 0 || level != level_) return false;
    // The assignment is also the answer: it marks the checkpoint due for atNewScreen() and returns
    // true.
    return due_ = true;
}

void Checkpoints::fail(const std::string& why, const char* reason) {
    bot_.game().log().error("bot: " + why);
    bot_.stop(reason);
    bot_.game().requestQuit(1);
}

void Checkpoints::writeOnTheWay() {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(wayDir_) / ("after" + std::to_string(wayDue_));
    wayDue_ = 0;
    std::error_code ec;
    fs::create_directories(to, ec);
    const fs::path saves = SaveSystem::in(bot_.game()).path;
    // Once ec is set the remaining copies are skipped, so a later success cannot clear the error
    // before the final test reports it.
    for (const char* name : {SaveSystem::kCarFile, SaveSystem::kCashFile, SaveSystem::kWeaponFile,
                             SaveSystem::kAbilityFile, SaveSystem::kProgressFile})
        if (!ec && fs::exists(saves / name))
            fs::copy_file(saves / name, to / name, fs::copy_options::overwrite_existing, ec);
    std::ofstream out(to / "checkpoint.json", std::ios::binary | std::ios::trunc);
    out << bot_.checkpoint();
    out.close();
    if (ec || !out) fail("cannot write the checkpoint in " + to.string(), "checkpointFailed");
}

bool Checkpoints::resumeFrom(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "cannot read the checkpoint " + file, false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!isCheckpoint(j)) return error = file + " is not a campaign checkpoint", false;
    resume_ = std::move(text);
    return true;
}

bool Checkpoints::isCheckpoint(const nlohmann::json& j) {
    // is_object() has to come first: value() throws on an array, a number or the discarded result
    // of a failed parse.
    return j.is_object() && j.value("version", 0) == kCheckpointVersion;
}

void Checkpoints::saveWorld(eng::Game& g, nlohmann::json& j) {
    const eng::Time& t = g.time();
    const auto random = g.random().state();
    const Level_Holder& holder = Level_Holder::of(g);
    j["version"] = kCheckpointVersion;
    j["scene"] = g.activeSceneName();
    j["random"] = {random[0], random[1], random[2], random[3]};
    j["time"] = {{"deltaTime", t.deltaTime}, {"unscaledDeltaTime", t.unscaledDeltaTime},
                 {"timeScale", t.timeScale}, {"fixedDeltaTime", t.fixedDeltaTime},
                 {"time", t.time},           {"unscaledTime", t.unscaledTime},
                 {"fixedTime", t.fixedTime}, {"frameCount", t.frameCount}};
    j["fixedAccumulator"] = g.fixedAccumulator();
    j["traceOrigin"] = g.trace().origin();
    j["holder"] = {{"openMenu", holder.openMenu}, {"firstPlay", holder.firstPlay}};
}

// Nothing is caught here: a missing key or mismatched type throws to the caller, with the values
// read before it already applied.
void Checkpoints::loadWorld(eng::Game& game, const nlohmann::json& j) {
    const nlohmann::json& r = j.at("random");
    game.random().setState(
        {r.at(0).get<uint32_t>(), r.at(1).get<uint32_t>(), r.at(2).get<uint32_t>(), r.at(3).get<uint32_t>()});
    const nlohmann::json& tj = j.at("time");
    eng::Time& t = game.time();
    t.deltaTime = tj.at("deltaTime").get<float>();
    t.unscaledDeltaTime = tj.at("unscaledDeltaTime").get<float>();
    t.timeScale = tj.at("timeScale").get<float>();
    t.fixedDeltaTime = tj.at("fixedDeltaTime").get<float>();
    // Pilot's cooldowns are moments on this clock. A throw at 100 is barred until 103, so a clock
    // left near 0 would bar throws for about 103 seconds instead of 3.
    t.time = tj.at("time").get<double>();
    t.unscaledTime = tj.at("unscaledTime").get<double>();
    t.fixedTime = tj.at("fixedTime").get<double>();
    t.frameCount = tj.at("frameCount").get<uint64_t>();
    game.setFixedAccumulator(j.at("fixedAccumulator").get<double>());
    game.trace().setOrigin(j.at("traceOrigin").get<double>());
    Level_Holder& holder = Level_Holder::of(game);
    holder.openMenu = j.at("holder").at("openMenu").get<bool>();
    holder.firstPlay = j.at("holder").at("firstPlay").get<bool>();
}

void Checkpoints::atNewScreen() {
    const bool garage = bot_.game().activeSceneName() == kCheckpointScene;
    if (wayDue_ > 0 && garage) writeOnTheWay();
    if (bot_.finished()) return;
    if (due_) {
        due_ = false;
        // After the last level there is no garage to carry on from.
        if (!garage) return bot_.stop("lastLevel");
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << bot_.checkpoint();
        // Closed before the test, since the last buffered bytes may fail to write only here.
        out.close();
        if (!out) return fail("cannot write the checkpoint " + file_, "checkpointFailed");
        return bot_.stop("lastLevel");
    }
    if (!resume_.empty() && garage) {
        std::string error;
        const std::string text = std::move(resume_);
        // Emptied before the restore, so the checkpoint is put back once and later garages play on
        // normally.
        resume_.clear();
        if (!bot_.restore(text, error)) fail(error, "badCheckpoint");
    }
}

}  // namespace rg

/*
 * Plays the game from beginFrame(), one look at the screen and its touches per frame. step() sends
 * a started level to playLevel(), which either flies on through the pilot or, once an end panel
 * shows, has finish() record the result and choose whether to go on; outside levels a campaign
 * hands the screen to the walker. finished_ is the shared off switch: once it is set, later frames
 * do nothing. The tallies that finish() keeps feed the skill, the stop conditions and the
 * checkpoint, which checkpoint() writes as JSON and restore() reads back.
 */
#include "game/bot/AutoPlayer.hpp"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bot/Sight.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/data/Widgets.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void AutoPlayer::enableCampaign(int attempts, bool ads, int lastLevel) {
    enabled_ = campaign_ = true;
    // A negative limit counts as 0, which the checks in finish() take as no limit.
    attemptLimit_ = std::max(0, attempts);
    lastLevel_ = std::max(0, lastLevel);
    ads_ = ads;
}

void AutoPlayer::beginFrame() {
    if (!enabled_ || finished_) return;
    try {
        step();
    } catch (const WidgetMissing& e) {
        // The content lacks a widget it names: the campaign cannot go on, and says why.
        game().log().error(std::string("bot: ") + e.what());
        stop("missingWidget");
        game().requestQuit(1);
    }
}

void AutoPlayer::step() {
    // Comes before every early return, so it runs even on frames that a menu script or an ad takes
    // up.
    pilot_.liftTap();
    if (walker_.playScript()) return;  // a menu touch under way: this frame's part of it
    eng::GameObject* controller = game().findWithTag("GameController");
    if (campaign_) {
        // A different controller object means a different screen. This is where levelOver_ is
        // cleared, so the next level's result can be recorded.
        if (controller != screen_.get()) {
            screen_ = controller;
            walker_.newScreen();
            levelOver_ = false;
            checkpoints_.atNewScreen();
            // atNewScreen() can end the campaign, and then this frame must not touch the new
            // screen.
            if (finished_) return;
        }
        if (walker_.onAd()) return;
        if (walker_.idle()) return;
    }
    GameplayManager* level = controller ? controller->getComponent<GameplayManager>() : nullptr;
    if (level) {
        if (level->started()) playLevel(*level);
        // Returns for a level that has not started too, so the menu handling below never runs on a
        // level screen.
        return;
    }
    if (!campaign_) return;
    const std::string& scene = game().activeSceneName();
    if (scene == "FirstScene") return walker_.onTitle();
    if (scene == "PrepairingPage") walker_.onGarage();
}

void AutoPlayer::playLevel(GameplayManager& m) {
    if (walker_.onPause()) return;
    for (bool won : {true, false}) {
        const eng::Ref<eng::GameObject>& english = won ? m.enVic : m.enDef;
        const eng::Ref<eng::GameObject>& persian = won ? m.perVic : m.perDef;
        eng::GameObject* panel = shown(english) ? english.get() : shown(persian) ? persian.get() : nullptr;
        if (!panel) continue;
        // The panel stays up for many frames; levelOver_ keeps the attempt from being counted
        // again on each of them.
        if (!levelOver_) finish(m, won);
        // finish() may have just stopped the campaign, hence the second look at finished_.
        if (campaign_ && !finished_) walker_.onEndPanel(won, panel == persian.get());
        return;
    }
    const auto& current = Level_Holder::of(game()).currentLevel;
    const int id = current ? current->id : 0;
    // The pilot gets the shortfall from full skill, not the skill itself. With skill_ 0.6 and two
    // losses at this level the skill becomes 0.8, then 0.9, so it gets 0.1; after a win or at
    // another level it gets 0.4.
    pilot_.play(m, 1 - skillAfter(skill_, id == triedLevel_ && lastLost_ ? triesHere_ : 0), habit_);
}

float AutoPlayer::skillAfter(float skill, int lost) {
    float s = std::clamp(skill, 0.0f, 1.0f);
    // Each loss closes half of the remaining gap, so the skill approaches 1 without passing it.
    for (int k = 0; k < lost; ++k) s += (1 - s) * kLearnt;
    return s;
}

void AutoPlayer::finish(GameplayManager& m, bool won) {
    levelOver_ = true;
    const auto& level = Level_Holder::of(game()).currentLevel;
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    char line[256];
    std::snprintf(line, sizeof line, "level=%d result=%s enemies=%d/%d coins=%d fuel=%d hp=%d/%d frames=%llu",
                  level ? level->id : 0, won ? "won" : "lost", m.enemiesDestroyed(), m.enemyCount(),
                  cash.Coins, cash.Fuel, m.CurrentHP, m.MaxHP, (unsigned long long)game().time().frameCount);
    result_ = line;
    // Has to precede the limit check below, because attempts() is the size of this list.
    results_.push_back(result_);
    const int id = level ? level->id : 0;
    // Compares with the previous attempt's level, so triedLevel_ may change only afterwards.
    triesHere_ = id == triedLevel_ ? triesHere_ + 1 : 1;
    triedLevel_ = id;
    if (won) ++won_;
    lastLost_ = !won;
    pilot_.levelOver();
    if (won) checkpoints_.levelWon(id);
    if (!campaign_) {
        finished_ = true;
        // The order of these branches decides which reason is kept: the attempt limit comes first,
        // with an empty reason, even if the same win also reached lastLevel_.
        game().requestQuit(0);
    } else if (attemptLimit_ > 0 && attempts() >= attemptLimit_) {
        // With a limit of 5, the fifth recorded result ends the campaign here, won or lost.
        stop("");
    } else if (won && checkpoints_.endsAfter(id)) {
        // Tested before lastLevel_, since stopping here would end the campaign before that screen
        // is reached.
        walker_.wait(30);  // on to the next screen, where the checkpoint is written
    } else if (won && lastLevel_ > 0 && level && level->id >= lastLevel_) {
        stop("lastLevel");
    } else if (giveUpAfter_ > 0 && !won && triesHere_ >= giveUpAfter_) {
        // With giveUpAfter_ at 3, a third attempt in a row at one level that is lost stops the
        // campaign; a win never does so here.
        stop("stuck");
    } else {
        walker_.wait(30);  // the panel has just opened
    }
}

std::string AutoPlayer::campaignLine() {
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    PlayerProgressData progress = SaveSystem::loadProgressOrFirstRun(game());
    char line[160];
    std::snprintf(line, sizeof line, "campaign attempts=%d won=%d reached=%d coins=%d fuel=%d", attempts(),
                  won_, progress.level, cash.Coins, cash.Fuel);
    return line;
}

void AutoPlayer::stop(const char* reason) {
    finished_ = true;
    stopReason_ = reason;
    if (game().trace().enabled())
        game().traceEvent("campaignEnd", {{"attempts", attempts()}, {"won", won_}, {"reason", stopReason_}});
    // Drops what the walker still had planned.
    walker_.clear();
    game().requestQuit(0);
}

std::string AutoPlayer::checkpoint() const {
    nlohmann::json j = nlohmann::json::object();
    Checkpoints::saveWorld(game(), j);
    j["level"] = triedLevel_;
    nlohmann::json& bot = j["bot"];
    bot["skill"] = skill_;
    bot["habit"] = habitName(habit_);
    bot["triesHere"] = triesHere_;
    bot["triedLevel"] = triedLevel_;
    bot["lastLost"] = lastLost_;
    // The whole list is stored, so attempts() goes on from it after a restore: with a limit of 20
    // and 12 stored results, 8 attempts remain. The limits themselves are not stored and must be
    // set again.
    bot["results"] = results_;
    bot["won"] = won_;
    pilot_.save(bot);
    walker_.save(bot);
    return j.dump(1) + "\n";
}

bool AutoPlayer::restore(const std::string& text, std::string& error) {
    // With exceptions off, malformed text gives a discarded value instead of throwing, and
    // isCheckpoint() is asked about that value first.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    try {
        if (!Checkpoints::isCheckpoint(j)) return error = "not a campaign checkpoint", false;
        Checkpoints::loadWorld(game(), j);
        const nlohmann::json& b = j.at("bot");
        skill_ = b.at("skill").get<float>();
        // The habit may be absent and then reads as thrifty; the fields read with at() are
        // required, and a missing one throws into the catch below.
        habitNamed(b.value("habit", std::string("thrifty")), habit_);
        triesHere_ = b.at("triesHere").get<int>();
        triedLevel_ = b.at("triedLevel").get<int>();
        lastLost_ = b.at("lastLost").get<bool>();
        results_ = b.at("results").get<std::vector<std::string>>();
        result_ = results_.empty() ? std::string() : results_.back();
        won_ = b.at("won").get<int>();
        pilot_.load(b);
        walker_.load(b);
    } catch (const nlohmann::json::exception& e) {
        return error = std::string("a checkpoint field: ") + e.what(), false;
    }
    return true;
}

}  // namespace rg

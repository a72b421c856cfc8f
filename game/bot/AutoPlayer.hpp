#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "game/bot/BotHabit.hpp"
#include "game/bot/Checkpoints.hpp"
#include "game/bot/Pilot.hpp"
#include "game/bot/ScreenWalker.hpp"

namespace eng {
class GameObject;
}

namespace rg {

class GameplayManager;

// A built-in player for --autoplay. In a level its Pilot plays through the same touches a person
// makes; when the level ends it keeps the result line.
//
// Playing one level it then asks the app to stop. Playing the campaign it goes on as a thrifty
// player: its ScreenWalker takes it through the title, the level button of the highest level
// reached (the intro on the first run), the level, the end panel (continue after a win, the level
// select after a loss), the garage, where it spends as Shopping chooses, and Play, until it has
// made its attempts, won every level, or is out of fuel with nothing to buy more with. It decides
// only from what the screens show and what the save files hold, and acts only by touches on the
// widgets. Its Checkpoints stop a campaign at a level boundary and carry it on in another process.
class AutoPlayer : public eng::System {
  public:
    explicit AutoPlayer(eng::Game& game)
        : eng::System(game), pilot_(game), walker_(*this), checkpoints_(*this) {}

    // One level: plays it and stops the app when it ends.
    void enable() { enabled_ = true; }
    // The whole game, stopping after `attempts` level attempts (0: no limit), or once it has won
    // level `lastLevel` (0: the last one). With `ads` it watches the rewarded ads too (double coins
    // on the end panels, fuel when it has no coins for it).
    void enableCampaign(int attempts, bool ads, int lastLevel = 0);
    // Gives up ("stuck") after this many attempts at one level (0: never), as a player would.
    void giveUpAfter(int attempts) { giveUpAfter_ = std::max(0, attempts); }
    // How well it plays, 0 to 1; 1 (the default) plays as sharply as it can. Below 1 it plays as a
    // less practised person does: it is slower to use its abilities, lets the gap to the enemy
    // wander further, waits longer before a medkit or a shield, and now and then lifts its thumb off
    // fire. Each loss at a level teaches it the level: the next try there plays halfway closer to 1.
    void skill(float s) { skill_ = std::clamp(s, 0.0f, 1.0f); }
    float skill() const { return skill_; }
    // The skill it plays the current attempt with, after `lost` losses in a row at this level.
    static float skillAfter(float skill, int lost);
    // The share of the way to full skill one loss at a level teaches.
    static constexpr float kLearnt = 0.5f;
    bool enabled() const { return enabled_; }
    bool campaign() const { return campaign_; }
    bool watchesAds() const { return ads_; }

    void habit(BotHabit h) { habit_ = h; }
    BotHabit habit() const { return habit_; }
    // Off, it buys no abilities: a balance probe measures a level with the stock it was given.
    void buysAbilities(bool on) { buysAbilities_ = on; }
    bool buysAbilities() const { return buysAbilities_; }
    // The level before this garage visit was lost.
    bool lostLast() const { return lastLost_; }

    // Checkpoints (see Checkpoints): with checkpointAfter, once level `level` is won and the garage
    // for the next shows, it writes the checkpoint to `file` and stops ("lastLevel").
    void checkpointAfter(int level, std::string file) { checkpoints_.after(level, std::move(file)); }
    // Checkpoints on the way: at the garage after each of `levels` won, the checkpoint and a copy
    // of the save files go to `dir`/after<level>/, and the campaign plays on as if nothing had
    // been written.
    void checkpointsOnTheWay(std::vector<int> levels, std::string dir) {
        checkpoints_.onTheWay(std::move(levels), std::move(dir));
    }
    // Carries a campaign on from a checkpoint, with the checkpoint's save files already in the data
    // directory: it plays from the title to the garage as usual, and there puts the rest back.
    // False (with the reason) when the file cannot be read or is not a checkpoint.
    bool resumeFrom(const std::string& file, std::string& error) {
        return checkpoints_.resumeFrom(file, error);
    }
    // The checkpoint of the campaign as it stands, as JSON text; restore() takes it back.
    std::string checkpoint() const;
    bool restore(const std::string& text, std::string& error);
    // Runs before the input is read, so its touches count from this frame on.
    void beginFrame() override;

    bool finished() const { return finished_; }
    // "level=N result=won|lost enemies=K/M coins=C fuel=F hp=H/MAX frames=T" once a level is over.
    const std::string& resultLine() const { return result_; }
    // Every level's line, in the order played.
    const std::vector<std::string>& resultLines() const { return results_; }
    int attempts() const { return int(results_.size()); }
    int won() const { return won_; }
    // "campaign attempts=N won=W reached=L coins=C fuel=F", the last three from the saves.
    std::string campaignLine();
    // Why the campaign stopped before its attempts were made ("", "allWon", "lastLevel", "stuck",
    // "outOfFuel"...).
    const std::string& stopReason() const { return stopReason_; }
    // Ends the campaign for `reason` and asks the app to stop.
    void stop(const char* reason);

  private:
    // One frame's look and touches.
    void step();
    void playLevel(GameplayManager& level);
    void finish(GameplayManager& level, bool won);

    Pilot pilot_;
    ScreenWalker walker_;
    Checkpoints checkpoints_;
    bool enabled_ = false;
    bool campaign_ = false;
    bool ads_ = false;
    int attemptLimit_ = 0;
    int lastLevel_ = 0;
    int giveUpAfter_ = 0;
    float skill_ = 1;
    BotHabit habit_ = BotHabit::Thrifty;
    bool buysAbilities_ = true;
    int triesHere_ = 0, triedLevel_ = 0;  // attempts in a row at one level
    bool lastLost_ = false;
    bool finished_ = false;
    std::string result_;
    std::vector<std::string> results_;
    int won_ = 0;
    std::string stopReason_;
    eng::Ref<eng::GameObject> screen_;  // the screen's controller last frame
    bool levelOver_ = false;            // this level's result is kept
};

}  // namespace rg

#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Game;
}

namespace rg {

class AutoPlayer;

// Checkpoints: a campaign stopped at a level boundary and carried on in another process plays on
// exactly as it would have, so a balance tool can try one level many ways from the same start. A
// checkpoint holds what the save files do not: the engine's random numbers and clock (kept here),
// and the bot's own state (which its parts keep: its record, its tries at the level, the prices it
// has read, the cooldowns and the throw it takes next). This decides when one is written or put
// back: on the garage before the next level.
class Checkpoints {
  public:
    explicit Checkpoints(AutoPlayer& bot) : bot_(bot) {}

    // Once `level` is won and the garage for the next shows, the checkpoint goes to `file` and the
    // campaign stops ("lastLevel").
    void after(int level, std::string file);
    // At the garage after each of `levels` won, the checkpoint and a copy of the save files go to
    // `dir`/after<level>/, and the campaign plays on.
    void onTheWay(std::vector<int> levels, std::string dir);
    // The checkpoint to put back at the garage; false (with the reason) when the file cannot be
    // read or is not a checkpoint.
    bool resumeFrom(const std::string& file, std::string& error);

    // Level `level` is won: its checkpoint on the way is written at the next screen.
    void levelWon(int level);
    // True when the campaign ends with a checkpoint after `level` (just won), written at the next
    // screen.
    bool endsAfter(int level);
    // A new screen: a checkpoint due is written, or one waiting is put back.
    void atNewScreen();

    // The engine's and the level holder's part of a checkpoint, and the version that says it is one.
    static void saveWorld(eng::Game& game, nlohmann::json& j);
    // False (a thrown json error aside) when it is not a checkpoint.
    static bool isCheckpoint(const nlohmann::json& j);
    static void loadWorld(eng::Game& game, const nlohmann::json& j);

  private:
    void writeOnTheWay();
    // The campaign stops on a checkpoint that could not be written or put back.
    void fail(const std::string& why, const char* reason);

    AutoPlayer& bot_;
    int level_ = 0;  // write a checkpoint once this level is won (0: never)
    std::string file_;
    bool due_ = false;            // won: written at the next screen
    std::string resume_;          // a checkpoint to put back at the garage ("" once done)
    std::vector<int> wayLevels_;  // checkpoints on the way, after these levels
    std::string wayDir_;
    int wayDue_ = 0;  // the level just won, whose checkpoint is written at the next screen
};

}  // namespace rg

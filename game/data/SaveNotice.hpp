#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace eng {
class GameObject;
}

namespace rg {

// Tells the player on screen, once, that the game could not save (a full disk, a record it could
// not read back), or at start that it cannot save at all in this run (a data directory it may not
// write): a small panel in the language shown, for a few
// seconds, over whatever screen is up. The old save file is kept by the save itself; this only
// says so. Further failures say nothing until a save succeeds again, so a full disk is one notice,
// not one per coin.
//
// Every save through a world reports here (SaveSystem::in); the panel is made in the frame after.
class SaveNotice final : public eng::System {
  public:
    static constexpr const char* kTemplate = "templates/ui/SaveNotice.json";
    static constexpr double kSeconds = 4;
    // While saves wait for storage to keep them (SaveSystem::Lasting): the cover that takes every
    // touch goes up at once, its "saving" panel only once the wait is long enough to notice.
    static constexpr const char* kWaitTemplate = "templates/ui/SaveWait.json";
    static constexpr double kWaitShownAfter = 0.3;

    using eng::System::System;

    void saveFailed(const std::string& file);
    void saveSucceeded();
    // Nothing can be saved in this run (a data directory the game cannot write): said once, in
    // its own words, whatever happens after.
    void cannotSave();

    // Notices shown so far in this world, and whether one is up now.
    int shown() const { return shown_; }
    bool showing() const { return panel_.get() != nullptr; }
    bool covering() const { return wait_.get() != nullptr; }

    void endFrame() override;

  private:
    bool failing_ = false;     // since the last successful save
    bool told_ = false;        // this run of failures has been shown
    std::string file_;         // the first file of this run of failures
    bool cannotSave_ = false;  // the notice to show is that nothing is saved this run
    eng::Ref<eng::GameObject> panel_;
    double until_ = 0;
    eng::Ref<eng::GameObject> wait_;
    double waitingSince_ = 0;
    void cover(bool waiting);
    int shown_ = 0;
};

}  // namespace rg

#pragma once
#include <map>
#include <string>

#include "engine/ads/AdService.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Game;
class GameObject;

// Rewarded ads made for this game, with no network: loading takes a set delay (setting
// "adLoadDelay", 1 s by default) or fails when "adFail" is set; showing freezes the game's input and
// puts a full-screen promotional panel above everything (the template "ads/RewardedAd.json") with a
// countdown ("adCountdown", 5 s) and a close button. Closing after the countdown earns the reward,
// closing before it does not. A shown ad is used up and the next one starts loading at once.
class LocalAdService : public AdService {
  public:
    static constexpr const char* kViewTemplate = "ads/RewardedAd.json";

    LocalAdService(Game& game, AdEvents& events);
    ~LocalAdService() override;

    void initialize(const std::string& appId) override;
    void load(const std::string& placementId) override;
    bool isLoaded(const std::string& placementId) const override;
    void show(const std::string& placementId) override;
    bool showing() const override { return showing_; }
    void update(float unscaledDeltaTime) override;

    // The ad's close button.
    void close();
    // Seconds until closing earns the reward (0 once it does).
    float countdownLeft() const;
    float shownFor() const { return float(shownFor_); }
    const std::string& shownPlacement() const { return shown_; }
    // The panel on screen while an ad shows (null without one).
    GameObject* view() const { return view_.get(); }
    // Tests and tools run without the panel ("").
    void setViewTemplate(std::string path) { viewTemplate_ = std::move(path); }

  private:
    struct Placement {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double readyAt = 0;
        bool fails = false;
    };
    void freezeInput(bool frozen);

    Game& game_;
    AdEvents& events_;
    double clock_ = 0;  // unscaled seconds this service has run
    std::map<std::string, Placement> placements_;
    bool showing_ = false;
    std::string shown_;
    double shownFor_ = 0;
    float countdown_ = 5;
    std::string viewTemplate_ = kViewTemplate;
    Ref<GameObject> view_;
    bool inputFrozen_ = false;
};

}  // namespace eng

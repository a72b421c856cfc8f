#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Text;
class VideoPlayer;

// The local ad's full-screen panel (content/ads/RewardedAd.json): shows the countdown to the
// reward, labels the close button "Skip" until the reward is earned and "Close" after, and hands
// the button's press to the ad service.
//
// Content fields: countdown, closeLabel, video; operation: close.
class LocalAdView : public Behaviour {
  public:
    Ref<Text> countdown;
    Ref<Text> closeLabel;
    Ref<VideoPlayer> video;

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void close();

  private:
    int shownSeconds_ = -1;
};

}  // namespace eng

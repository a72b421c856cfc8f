/*
 * Polls the local ad service each frame for the time left and rewrites the panel's texts when the
 * whole second changes. The close button goes the other way, through close() to the service, which
 * destroys the panel.
 */
#include "engine/ads/LocalAdView.hpp"

#include <cmath>

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/ui/Text.hpp"
#include "engine/video/VideoPlayer.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(LocalAdView);

void LocalAdView::fields(Fields& f) {
    f.field("countdown", countdown).field("closeLabel", closeLabel).field("video", video);
    f.op("close", &LocalAdView::close);
}

void LocalAdView::start() {
    if (video) {
        video->setLooping(true);
        video->play();
    }
    // Fills the texts at once; shownSeconds_ starts at -1, which no countdown matches.
    update();
}

void LocalAdView::update() {
    LocalAdService* ads = game().system<Ads>().local();
    float left = ads ? ads->countdownLeft() : 0.f;
    // Rounded up, so 0.2 seconds left still shows 1, and 0 appears only once the reward is earned.
    int seconds = int(std::ceil(left));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (countdown) countdown->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!";
    if (closeLabel) closeLabel->text = seconds > 0 ? "Skip" : "Close";
}

void LocalAdView::close() {
    if (LocalAdService* ads = game().system<Ads>().local()) ads->close();
}

}  // namespace eng

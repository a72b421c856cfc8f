/*
 * Simulates a rewarded-ad provider with a clock and a small state per placement: Idle, Loading,
 * Ready. load() sets a due time, update() moves the clock and reports what has become due, show()
 * uses up a ready ad and freezes input, and close() settles the reward and starts the next load.
 * Nothing advances unless update() is called.
 */
#include "engine/ads/LocalAdService.hpp"

#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ads/Ads.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

namespace eng {

namespace {

// NaN and infinity give the fallback, anything else is clamped: with a maximum of 60, -3 becomes 0
// and 500 becomes 60.
float settingSeconds(const Game& game, const char* key, float fallback, float most) {
    float v = const_cast<Game&>(game).settings().get<float>(key, fallback);
    return std::isfinite(v) ? std::clamp(v, 0.f, most) : fallback;
}

}  // namespace

LocalAdService::LocalAdService(Game& game, AdEvents& events) : game_(game), events_(events) {}

LocalAdService::~LocalAdService() {
    // Without this, input would stay frozen if the service were replaced while an ad shows.
    if (inputFrozen_) freezeInput(false);
}

void LocalAdService::initialize(const std::string&) {}

void LocalAdService::load(const std::string& placementId) {
    Placement& p = placements_[placementId];
    if (p.state == Placement::State::Loading) return;  // already on its way: one answer
    if (p.state == Placement::State::Ready) {
        events_.loaded(placementId);
        return;
    }
    p.state = Placement::State::Loading;
    // The due time and the outcome are fixed here, so changing the settings affects the next load,
    // not this one.
    p.readyAt = clock_ + settingSeconds(game_, Ads::kLoadDelaySetting, 1.f, 60.f);
    p.fails = game_.settings().get<bool>(Ads::kFailSetting, false);
}

bool LocalAdService::isLoaded(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.state == Placement::State::Ready;
}

void LocalAdService::show(const std::string& placementId) {
    if (showing_ || !isLoaded(placementId)) {
        events_.failed(
            {placementId, showing_ ? "an ad is already showing" : "no ad is loaded for this placement"});
        return;
    }
    placements_[placementId].state = Placement::State::Idle;  // used up
    // The ad's state is complete before the panel is created, so the panel can read the countdown
    // from its first moment.
    showing_ = true;
    shown_ = placementId;
    shownFor_ = 0;
    countdown_ = settingSeconds(game_, Ads::kCountdownSetting, 5.f, 120.f);
    freezeInput(true);
    if (!viewTemplate_.empty()) {
        try {
            auto t = game_.assets().load<Template>(viewTemplate_);
            view_ = game_.instantiate(*t, {0, 0, 0});
            // Keeps the panel through a scene change while the ad is running.
            if (view_) game_.dontDestroyOnLoad(view_.get());
        } catch (const ContentError& e) {
            // The ad still runs and can be closed; the player just sees no panel.
            game_.log().error(std::string("ads: the ad panel could not be shown: ") + e.what());
        }
    }
}

float LocalAdService::countdownLeft() const {
    return showing_ ? float(std::max(0.0, double(countdown_) - shownFor_)) : 0.f;
}

void LocalAdService::close() {
    if (!showing_) return;
    // The same comparison as countdownLeft(): closing at exactly the countdown earns the reward.
    bool rewarded = shownFor_ >= double(countdown_);
    showing_ = false;
    if (view_) game_.destroy(view_.get());
    view_ = nullptr;
    freezeInput(false);
    // Moved to a local because shown_ is emptied before the name is used for the report and the
    // next load.
    std::string placement = std::move(shown_);
    shown_.clear();
    events_.closed({placement, rewarded});
    load(placement);  // the next ad for this placement starts loading
}

void LocalAdService::update(float unscaledDeltaTime) {
    // A negative step counts as 0, so the clock cannot run backwards.
    const double dt = std::max(0.f, unscaledDeltaTime);
    clock_ += dt;
    if (showing_) shownFor_ += dt;
    for (auto& [id, p] : placements_) {
        if (p.state != Placement::State::Loading || clock_ < p.readyAt) continue;
        if (p.fails) {
            p.state = Placement::State::Idle;
            events_.failed({id, "no ad could be loaded"});
        } else {
            p.state = Placement::State::Ready;
            events_.loaded(id);
        }
    }
}

void LocalAdService::freezeInput(bool frozen) {
    inputFrozen_ = frozen;
    // Unfreezing only touches an Input that findSystem() returns; freezing needs one and asks for
    // it through system().
    if (auto* input = game_.findSystem<Input>())
        input->setFrozen(frozen);
    else if (frozen)
        game_.system<Input>().setFrozen(true);
}

}  // namespace eng

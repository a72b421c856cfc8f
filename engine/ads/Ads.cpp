/*
 * Checks ad calls before they reach the provider and turns the provider's reports into events for
 * the registered listeners. Reports and refusals alike go through post(), which stamps them with
 * the current frame count; beginFrame() delivers those with a smaller stamp, so no handler runs
 * inside the call that caused it. endFrame() hands the provider its time. A good application
 * identifier has to be in place before load() or show() gets through.
 */
#include "engine/ads/Ads.hpp"

#include <algorithm>
#include <cctype>

#include "engine/ads/LocalAdService.hpp"
#include "engine/core/Game.hpp"

namespace eng {

namespace {

// For log lines: an identifier as given, but never a flood of someone's file in the log.
std::string printable(std::string_view s) {
    // substr clamps to the string's length, so short identifiers pass whole; a 60-character one
    // shows its first 48 and then "...".
    std::string out = "\"";
    for (char c : s.substr(0, 48)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return out + (s.size() > 48 ? "...\"" : "\"");
}

}  // namespace

// The inheritance from AdEvents is private, so the cast has to be made here, where the base is
// accessible. service_ is built before queue_, so a provider made here must not report from its
// constructor.
Ads::Ads(Game& game)
    : System(game), service_(std::make_unique<LocalAdService>(game, static_cast<AdEvents&>(*this))) {}

// Listeners may outlive this object; a null back pointer makes them count as unregistered.
Ads::~Ads() {
    for (AdListener* l : listeners_) l->ads_ = nullptr;
}

// Dashes belong at indexes 8, 13, 18 and 23, hexadecimal digits of either case everywhere else.
bool Ads::isValidId(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

bool Ads::initialize(const std::string& appId) {
    // Once an identifier is in place the argument is not looked at, so even a malformed one gets
    // true here.
    if (initialized()) return true;
    if (!isValidId(appId)) {
        game().log().error("ads: the application identifier " + printable(appId) +
                           " is not a 36-character UUID (setting \"" + kAppIdSetting + "\"); ads stay off");
        return false;
    }
    // Set before the provider is called, so initialized() already holds if the provider calls
    // back.
    appId_ = appId;
    service_->initialize(appId);
    return true;
}

bool Ads::initializeFromSettings() {
    return initialize(game().settings().getString(kAppIdSetting));
}

std::string Ads::rewardedPlacement() const {
    return game().settings().getString(kPlacementSetting);
}

void Ads::load(const std::string& placementId) {
    if (!initialized()) return failed({placementId, "ads are not initialized"});
    if (!isValidId(placementId)) {
        game().log().error("ads: the placement identifier " + printable(placementId) +
                           " is not a 36-character UUID");
        return failed({placementId, "malformed placement identifier"});
    }
    service_->load(placementId);
}

bool Ads::isLoaded(const std::string& placementId) const {
    return initialized() && isValidId(placementId) && service_->isLoaded(placementId);
}

// The first check that fails names the reason, and the provider is called only when all of them
// pass.
void Ads::show(const std::string& placementId) {
    if (!initialized()) return failed({placementId, "ads are not initialized"});
    if (!isValidId(placementId)) return failed({placementId, "malformed placement identifier"});
    if (service_->showing()) return failed({placementId, "an ad is already showing"});
    if (!service_->isLoaded(placementId)) return failed({placementId, "no ad is loaded for this placement"});
    service_->show(placementId);
}

bool Ads::showing() const {
    return service_->showing();
}

void Ads::addListener(AdListener& listener) {
    if (listener.ads_ == this) return;
    // A listener belongs to one Ads at a time, so registering it here takes it out of the other's
    // list.
    if (listener.ads_) listener.ads_->removeListener(listener);
    listener.ads_ = this;
    listeners_.push_back(&listener);
}

void Ads::removeListener(AdListener& listener) {
    if (listener.ads_ != this) return;
    listener.ads_ = nullptr;
    std::erase(listeners_, &listener);
}

// The service must not be null, as other methods call through it unchecked. Events already queued
// are still delivered, and a known application identifier is passed on to the new provider.
void Ads::setService(std::unique_ptr<AdService> service) {
    service_ = std::move(service);
    if (initialized()) service_->initialize(appId_);
}

LocalAdService* Ads::local() {
    return dynamic_cast<LocalAdService*>(service_.get());
}

void Ads::loaded(const std::string& placementId) {
    post({Pending::Kind::Loaded, placementId, "", false, 0});
}

void Ads::closed(const AdReward& reward) {
    post({Pending::Kind::Closed, reward.placementId, "", reward.rewarded, 0});
}

void Ads::failed(const AdError& error) {
    post({Pending::Kind::Error, error.placementId, error.message, false, 0});
}

// A report queued in frame 10 waits for the beginFrame() of frame 11; one queued by a handler
// during that delivery is stamped 11 and waits for 12.
void Ads::post(Pending p) {
    p.frame = game().time().frameCount;
    queue_.push_back(std::move(p));
}

// Compares addresses without dereferencing, so it can be asked about a listener that is already
// destroyed.
bool Ads::registeredNow(const AdListener* l) const {
    return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
}

void Ads::beginFrame() {
    const uint64_t now = game().time().frameCount;
    // Take what is due first: handlers may queue more (for a later frame) or drop listeners.
    std::vector<Pending> due;
    // The stable partition keeps the reports in the order they were queued.
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [now](const Pending& p) { return p.frame < now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
    queue_.erase(queue_.begin(), split);
    for (const Pending& p : due) {
        // Copied because handlers may add or remove listeners; one added during an event first
        // hears the next event.
        std::vector<AdListener*> targets = listeners_;
        for (AdListener* l : targets) {
            if (!registeredNow(l)) continue;  // unregistered by an earlier handler of this event
            switch (p.kind) {
                case Pending::Kind::Loaded:
                    l->onRewardedLoaded.raise(*this, p.placementId);
                    break;
                case Pending::Kind::Closed:
                    l->onRewardedClosed.raise(*this, AdReward{p.placementId, p.rewarded});
                    break;
                case Pending::Kind::Error:
                    l->onError.raise(*this, AdError{p.placementId, p.message});
                    break;
            }
        }
    }
}

void Ads::endFrame() {
    // Unscaled time keeps an ad's clock running while the game's time scale is 0.
    service_->update(game().time().unscaledDeltaTime);
}

}  // namespace eng

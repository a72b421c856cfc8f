#pragma once
#include <string>

#include "engine/core/EventList.hpp"

namespace eng {

class Ads;

// Why loading or showing an ad failed.
struct AdError {
    std::string placementId;
    std::string message;
};

// How a rewarded ad ended: rewarded is true only when the player watched it through.
struct AdReward {
    std::string placementId;
    bool rewarded = false;
};

// The game's end of the ad service: three event lists the service raises on the main thread, in
// a later frame than the call that caused them. A behaviour keeps one as a member, adds its
// handlers and registers it with Ads; destroying the behaviour drops its handlers, and destroying
// the listener unregisters it.
//
//   listener.onRewardedLoaded.add(this, &Gasoline::OnRewardedLoaded);
//   game().system<eng::Ads>().addListener(listener);
class AdListener {
  public:
    AdListener() = default;
    AdListener(const AdListener&) = delete;
    AdListener& operator=(const AdListener&) = delete;
    ~AdListener();

    EventList<Ads&, const AdError&> onError;
    EventList<Ads&, const std::string&> onRewardedLoaded;  // the placement now ready
    EventList<Ads&, const AdReward&> onRewardedClosed;

    bool registered() const { return ads_ != nullptr; }

  private:
    friend class Ads;
    Ads* ads_ = nullptr;
};

}  // namespace eng

#pragma once
#include <string>

#include "engine/ads/AdListener.hpp"

namespace eng {

// Where an ad service reports what happened; Ads queues each report for a later frame.
class AdEvents {
  public:
    virtual ~AdEvents() = default;
    virtual void loaded(const std::string& placementId) = 0;
    virtual void closed(const AdReward& reward) = 0;
    virtual void failed(const AdError& error) = 0;
};

// A rewarded-ad provider behind Ads: the local one, or an SDK's wrapper on a platform that has
// one. Ads has checked the identifiers before any call reaches it.
class AdService {
  public:
    virtual ~AdService() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual void load(const std::string& placementId) = 0;
    virtual bool isLoaded(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId) = 0;
    virtual bool showing() const = 0;
    // Once per frame, after the frame's work, with the frame's unscaled time.
    virtual void update(float unscaledDeltaTime) = 0;
};

}  // namespace eng

/*
 * Unregisters a dying listener, if still registered, so Ads keeps no pointer to it.
 */
#include "engine/ads/AdListener.hpp"

#include "engine/ads/Ads.hpp"

namespace eng {

AdListener::~AdListener() {
    if (ads_) ads_->removeListener(*this);
}

}  // namespace eng

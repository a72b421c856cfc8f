#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdListener.hpp"
#include "engine/ads/AdService.hpp"
#include "engine/core/System.hpp"

namespace eng {

class LocalAdService;

// The world's rewarded-ad service: configure once with the application identifier; load (prepare),
// ask whether loaded and show a rewarded ad by placement identifier; register listeners. Every
// event reaches the listeners on the main thread at the start of a later frame than the call or
// the frame that caused it, never inside the call. Identifiers are 36-character UUIDs held as
// settings; a malformed one is refused with a log line.
class Ads : public System, private AdEvents {
  public:
    static constexpr const char* kAppIdSetting = "adAppId";
    static constexpr const char* kPlacementSetting = "adPlacementId";
    static constexpr const char* kLoadDelaySetting = "adLoadDelay";  // seconds, local ads
    static constexpr const char* kFailSetting = "adFail";            // local ads never load
    static constexpr const char* kCountdownSetting = "adCountdown";  // seconds before the reward

    explicit Ads(Game& game);
    ~Ads() override;

    // 8-4-4-4-12 hexadecimal digits.
    static bool isValidId(std::string_view id);

    // Refuses (false, one error line) a malformed identifier; the first good one holds for the
    // world's life, later calls only report whether that one is in place.
    bool initialize(const std::string& appId);
    // initialize() with the identifier from the settings.
    bool initializeFromSettings();
    bool initialized() const { return !appId_.empty(); }
    // The rewarded placement identifier from the settings.
    std::string rewardedPlacement() const;

    // Failures (not initialized, malformed placement, nothing loaded) come back as error events.
    void load(const std::string& placementId);
    bool isLoaded(const std::string& placementId) const;
    void show(const std::string& placementId);
    bool showing() const;

    void addListener(AdListener& listener);  // twice is once
    void removeListener(AdListener& listener);
    size_t listenerCount() const { return listeners_.size(); }

    // Another provider (a platform SDK's wrapper, a test's); the local one by default. It reports
    // through events().
    void setService(std::unique_ptr<AdService> service);
    AdEvents& events() { return *this; }
    AdService& service() { return *service_; }
    // The local provider when it is the one in use, else null.
    LocalAdService* local();

    void beginFrame() override;  // delivers what earlier frames queued
    void endFrame() override;    // the provider's clock

  private:
    void loaded(const std::string& placementId) override;
    void closed(const AdReward& reward) override;
    void failed(const AdError& error) override;

    struct Pending {
        enum class Kind { Loaded, Closed, Error } kind;
        std::string placementId;
        std::string message;
        bool rewarded = false;
        uint64_t frame = 0;  // queued during (or after) this frame
    };
    void post(Pending p);
    bool registeredNow(const AdListener* l) const;

    std::unique_ptr<AdService> service_;
    std::string appId_;
    std::vector<AdListener*> listeners_;
    std::vector<Pending> queue_;
};

}  // namespace eng

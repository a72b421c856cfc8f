#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/PlayerCarData.hpp"
#include "game/data/PlayerCashData.hpp"
#include "game/data/PlayerWeaponData.hpp"

namespace rg {

// The garage's controller ("PrepairingPage", tag "GameController"). It loads the cash and car
// records, shows the coins, is the one place where garage purchases take coins, and tells the
// shops when the records change (Loaded after loadData, Refresh after refreshData and a language
// change). The garage exists twice, an English and a Persian panel with the same controls; exactly
// one is active.
//
// A purchase is one transaction (purchase()): the price is checked against the coins as stored now,
// the item is saved, and the coins are paid only when that save succeeded; a payment that cannot
// be saved puts the item's record back. Each shop decides what is on sale from its record as
// stored now, never from what a panel last showed. Where storage keeps the saves only a moment
// later (a browser), a purchase counts as paid once storage has confirmed both saves: meanwhile
// the screen takes no input (SaveNotice's cover), and if storage fails the records go back to what
// they were before it (SaveSystem::Lasting) and the garage shows them again.
class PrepairingUiManager : public eng::Behaviour {
  public:
    bool isPersian = false;
    eng::Ref<eng::GameObject> persianpanel, englishpanel;
    eng::Ref<eng::GameObject> uiCoin, puiCoin;
    eng::Ref<eng::GameObject> loadingScreen;
    // The garage's settings pop-ups (language), one in each panel.
    eng::Ref<eng::GameObject> setpanelen, setpanelper;
    // The mixer a garage started straight from the command line applies the saved sound setting to.
    eng::Asset<eng::AudioMixer> audioMixer;
    int32_t coins = 0;
    int32_t fuel = 0;
    PlayerCashData cashdata;
    PlayerCarData carData;
    eng::EventList<> Loaded;
    eng::EventList<> Refresh;

    static constexpr const char* kAdPlacementName = "fuel";
    // Unscaled seconds a purchase's button (and what the purchase moved under the finger) ignores
    // touches after it bought.
    static constexpr float kPurchaseHold = 0.5f;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void start() override;
    void update() override;

    void loadData();
    void refreshData();
    // Pays `amount` from the cash record as stored now; changes nothing and says false when the
    // coins are short or the payment could not be saved.
    bool decreaseCoins(int32_t amount);
    void increaseCoins(int32_t amount);
    void changeToPersian();
    void changeToEnglish();
    void openSettings();
    void closeSettings();

    // One purchase of `item` for `price`: `store` saves the item (false when it could not), `undo`
    // puts its record back when the payment fails. Traced as "purchase".
    bool purchase(std::string_view item, int32_t price, const std::function<bool()>& store,
                  const std::function<void()>& undo);
    // A purchase turned down before anything was saved ("owned", "maxed", "short"...), traced.
    void refuse(std::string_view item, int32_t price, std::string_view reason);

    // Play is open while there is fuel and the car shown (the shared current car) is owned.
    bool playable() const;
    // The same, decided from the records as stored now: the play button's flag may be stale.
    bool playableNow();
    void playSound(const char* name);
    // Shows the loading screen and loads `scene` once; false when a load is already on its way.
    bool loadWithLoadingScreen(const char* scene);
    bool leaving() const { return leaving_; }

    // The records as stored now, arrays padded to the catalogue and upgrade levels kept in 0 to 5.
    static PlayerCarData storedCars(eng::Game& game);
    static PlayerWeaponData storedWeapons(eng::Game& game);

  private:
    // A purchase whose saves storage is still to keep, traced as paid once it has.
    struct Storing {
        std::string item;
        int32_t price = 0;
        uint64_t group = 0;
    };
    std::vector<Storing> storing_;
    bool pay(std::string_view item, int32_t price, const std::function<bool()>& store,
             const std::function<void()>& undo);
    void tracePaid(const std::string& item, int32_t price, const char* result);
    void showCoins();
    void switchLanguage(bool persian);
    bool leaving_ = false;
};

}  // namespace rg

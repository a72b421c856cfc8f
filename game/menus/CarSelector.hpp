#pragma once
#include <vector>

#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Car_Data.hpp"

namespace rg {

class PrepairingUiManager;

// The garage's car tab: one of the seven cars at a time with its name, hit points, speed, stars and
// prices, browsed with the arrows (touched, or focused and pressed by key or pad) or a swipe. Buys a car,
// upgrades an owned one through its five steps and fits a turret. The car shown is the car the next level
// uses.
class CarSelector : public eng::Behaviour {
  public:
    eng::Asset<eng::Sprite> UpgradeButton, normButton;
    eng::Ref<eng::GameObject> stars;
    eng::Ref<eng::GameObject> uiName, uiFunction, uiHp, uiHpplus, uiSpeed, uiSpeedplus;
    eng::Ref<eng::GameObject> uiButton, turretbuybutton;
    eng::Ref<eng::GameObject> next, previous;
    eng::Ref<eng::GameObject> playButton;
    eng::Ref<eng::GameObject> touchArea;
    std::vector<eng::Ref<eng::GameObject>> cars;
    std::vector<eng::Asset<Car_Data>> car_Data;
    eng::Ref<PrepairingUiManager> manager;
    eng::Vec2 touchPos, movedPos;
    bool areaTouched = false;
    int id = 0;

    // A swipe further than this (screen pixels) shows the next or previous car.
    static constexpr float kSwipe = 150;
    // The Persian panel's captions, in the glyph encoding its caption font shows as Persian.
    static constexpr const char* kBuyPersian = "kÄoi#:";
    static constexpr const char* kUpgradePersian = "EI£UnH#:";

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    void showCar(int i);
    void showCarPersian(int i);
    void retrieveData();
    void buy();
    void buyTurret();
    // The next and the previous car, as the arrows browse (nothing past the ends).
    void nextCar();
    void previousCar();
    void setStars(int level);
    int sumHp(int i) const;
    int sumspeed(int i) const;

  private:
    // The car record's entry of the current car (the one bought last), as this shop last saw it.
    struct CurrentCar {
        int id = -1, level = 0;
        bool owned = false, turret = false;
        bool operator==(const CurrentCar&) const = default;
    };
    CurrentCar currentCar() const;
    CurrentCar seen_;
    // On the garage's Refresh (coins, fuel, language): the car browsed stays, so a purchase in
    // another tab never swaps the car the player drives; only a change to the current car's record
    // made elsewhere (the other language's panel, the file changed behind the garage) brings the
    // shop back to it.
    void refreshed();
    void show(int i, bool persian);
    void browse(int to);
    int levelOf(int i) const;
};

}  // namespace rg

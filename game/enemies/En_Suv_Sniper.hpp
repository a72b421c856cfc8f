#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace eng {
struct Sprite;
class SpriteRenderer;
}  // namespace eng

namespace rg {

class AudioManager;

// The SUV's sniper: one shot every 5 s from his first frame while the SUV lets him fire. His face
// shows what hits him; each face call toggles between the normal face and the reaction.
class En_Suv_Sniper : public eng::Behaviour {
  public:
    bool shotEn = false;
    int isFlash = 0;
    eng::Ref<AudioManager> audioManager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void startshot();  // one tick of the loop
    void shoot();
    void shootIs(bool state) { shotEn = state; }
    void flashBang(float t);
    void Dynamite();

    bool face = false;  // false while the normal face shows
    void dynamiteFace();
    void confFace();

  private:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> spawnpoint;
    eng::Ref<eng::SpriteRenderer> head;
    eng::Asset<eng::Sprite> norm, confused, surprised;
    void show(const eng::Asset<eng::Sprite>& s);
};

}  // namespace rg

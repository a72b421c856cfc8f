#pragma once
#include "engine/anim/Sprite.hpp"
#include "game/enemies/LoopGunner.hpp"

namespace eng {
class SpriteRenderer;
}

namespace rg {

// The SUV's sniper: one shot every 5 s from his first frame while the SUV lets him fire. His face
// shows what hits him; each face call toggles between the normal face and the reaction.
class En_Suv_Sniper : public LoopGunner {
  public:
    bool face = false;  // false while the normal face shows

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void dynamiteFace();
    void confFace();

  protected:
    float period() const override { return 5; }
    bool tickAtOnce() const override { return true; }
    void stunEnded() override { confFace(); }

  private:
    eng::Ref<eng::SpriteRenderer> head;
    eng::Asset<eng::Sprite> norm, confused, surprised;
    void show(const eng::Asset<eng::Sprite>& s);
};

}  // namespace rg

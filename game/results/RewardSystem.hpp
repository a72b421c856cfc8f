#pragma once
#include <vector>

#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Rewards.hpp"

namespace rg {

class GameplayManager;

// The drops of the level's enemies: each death starts one chain that drops the entry's pick-ups in
// order, one every 0.5 s, at the place of the death; each pick-up flies to its ability button and
// raises that stock when it gets there.
class RewardSystem : public eng::Behaviour {
  public:
    eng::Vec3 position;  // where the latest death happened
    eng::Ref<eng::GameObject> tbutton, sbutton, dbutton, flbutton, nbutton, mbutton;
    eng::Asset<eng::Template> pop;
    eng::Asset<eng::Sprite> turret, shield, dynamite, flashbang, nitro, med;
    eng::Ref<GameplayManager> manager;
    int enNum = 0;        // the level's enemy entry the next death drops from
    int rewardCount = 0;  // drops not yet finished, over every running chain
    int i = 0;            // the index of the latest drop handled

    static constexpr float kInterval = 0.5f;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void popReward();
    void giveReward(Rewards reward);

    // The button a kind flies to and its picture (null for None).
    eng::GameObject* buttonOf(Rewards reward) const;
    eng::Asset<eng::Sprite> spriteOf(Rewards reward) const;

  private:
    // One death's drops: its own list, place and progress, so chains that overlap never mix.
    struct Chain {
        std::vector<Rewards> rewards;
        eng::Vec3 position;
    };
    eng::Sequence instantiateReward(Chain chain, size_t index);
};

}  // namespace rg

#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Gun_Data.hpp"

namespace rg {

class GameplayManager;

// A bullet of the gunner's ordinary weapons. Whether it hits is decided at the shot: it flies to
// its (spread) aim point and, if it hit, the current enemy takes the damage when it gets there,
// wherever the enemy is by then.
class Basic_Bullet : public eng::Behaviour {
  public:
    float speed = 40;
    Gun_Data gunData;
    eng::Ref<eng::GameObject> enemy;
    eng::Vec2 destination;
    eng::Vec2 dir;
    float rand = 0;
    float distance = 0;
    bool miss = false;

    void fields(eng::Fields& f) override;
    void update() override;
    void onDestroy() override;

    void setArgs(const Gun_Data& gun_data);
    // What this shot will deal when it arrives: decided at the shot, 0 for a miss.
    float pendingDamage() const;
    void missshot();

    // Spread half-width in units for an accuracy in percent: 0 above 50, 1 from 1 to 50, 2 at 0.
    static float spreadOf(int acc);
    // Whether a roll of 0..99 misses at this accuracy.
    static bool misses(int roll, int acc) { return roll > acc; }
    // Damage at a distance: full up to 13 x range/100 units, then falling by baseDamage per 13
    // units more. Beyond where that turns negative a hit still counts 1, as its pop-up shows.
    static float falloff(int baseDamage, int baseRange, float distance);
    // The rotation that turns a left-pointing bullet onto `dir`: by the unsigned angle between them,
    // clockwise when `dir` points up (0 for a zero vector).
    static float rotationTowards(eng::Vec2 dir);
    // What every kind of player's hit does: the enemy flinches, the current enemy takes `dmg`, and the
    // damage shows as a whole number at `popupAt`.
    static void hitEnemy(GameplayManager& manager, eng::GameObject* enemy, float dmg, eng::Vec3 popupAt);

  private:
    void arrive();
    eng::Ref<GameplayManager> manager;
    bool arrived_ = false;
};

}  // namespace rg

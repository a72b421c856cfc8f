#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

// Keeps clouds coming, each placed at random around the spawner and see-through.
class Spawner_Cloud : public eng::Behaviour {
  public:
    std::vector<eng::Asset<eng::Template>> prefab;
    eng::Ref<eng::GameObject> sObject;  // the piece cloned last
    int order = 0;                      // sorting order of each piece's sprite
    float speed = 0;                    // drift speed given to each piece
    float scale = 1;                    // uniform scale given to each piece
    float trans_H = 0;                  // horizontal random offset half-width
    float trans_V = 0;                  // vertical random offset half-width
    float transparency = 1;             // alpha of each piece
    int lindex = -1;
    int index = -1;

    void fields(eng::Fields& f) override;
    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void spawn();
    void change();
    void rand_position();
};

}  // namespace rg

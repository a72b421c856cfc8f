#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

// Keeps a strip of land patches coming; deeper strips (higher level) have smaller, slower pieces.
class Spawner_Land : public eng::Behaviour {
  public:
    std::vector<eng::Asset<eng::Template>> prefab;
    eng::Ref<eng::GameObject> sObject;  // the piece cloned last
    int order = 0;                      // sorting order of each piece's sprite
    float speed = 0;                    // drift speed given to each piece
    float scale = 1;                    // uniform scale given to each piece
    int level = 0;                      // depth index of the strip
    float Auto_scale = 1;               // factor per depth step
    int lindex = -1;
    int index = -1;

    void fields(eng::Fields& f) override;
    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void spawn();
    void change();
};

}  // namespace rg

#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

// Keeps a strip of mountain pieces coming.
class Spawner_Mountains : public eng::Behaviour {
  public:
    std::vector<eng::Asset<eng::Template>> prefab;
    eng::Ref<eng::GameObject> sObject;  // the piece cloned last
    int order = 0;                      // sorting order of each piece's sprite
    float speed = 0;                    // drift speed given to each piece
    float scale = 1;                    // uniform scale given to each piece

    int lindex = -1;
    int index = -1;

    void fields(eng::Fields& f) override;
    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void spawn();
    void change();
};

}  // namespace rg

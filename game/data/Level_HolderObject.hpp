#pragma once
#include "engine/core/Behaviour.hpp"

namespace rg {

// The behaviour on the first scene's holder object ("Level_HolderObject" in content). Its first
// frame runs Level_Holder's start hook; the shared state itself lives in the world's Level_Holder.
class Level_HolderObject : public eng::Behaviour {
  public:
    void start() override;
};

}  // namespace rg

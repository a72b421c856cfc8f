#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

// The damage overlays of a car: its children, shown one by one as the damage share grows.
// Overlay k of count stands for a damage share of at least k / count.
class CarDamageSystem : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> damages;
    int i = 0;      // overlays shown: 0 to i - 1
    int count = 0;  // number of overlays

    void fields(eng::Fields& f) override;
    void start() override;

    void incTo(float ratio);
    void decTo(float ratio);
    void inc();
    void removeAll();
    void enableAll();

  private:
    void collect();
    void show(int index, bool on);
    bool collected_ = false;
};

}  // namespace rg

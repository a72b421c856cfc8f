// A behaviour for the demo scene: circles its object around where it started and spawns a trail of
// short-lived markers, so a headless run exercises starts, updates, cloning and timed destruction.
#include "engine/core/Asset.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

namespace app {

class DemoOrbit : public eng::Behaviour {
  public:
    float radius = 1;
    float degreesPerSecond = 90;
    eng::Asset<eng::Template> marker;
    float markerLife = 0.5f;

    void fields(eng::Fields& f) override {
        f.field("radius", radius)
            .field("degreesPerSecond", degreesPerSecond)
            .field("marker", marker)
            .field("markerLife", markerLife);
    }

    void start() override {
        centre_ = gameObject().position();
        if (marker) startSequence(dropMarkers());
    }

    void update() override {
        angle_ += degreesPerSecond * game().time().deltaTime * eng::kDegToRad;
        gameObject().setPosition(centre_ +
                                 eng::Vec3{radius * std::cos(angle_), radius * std::sin(angle_), 0});
    }

  private:
    eng::Sequence dropMarkers() {
        for (;;) {
            co_await eng::waitSeconds(0.25f);
            auto* m = instantiate(*marker, gameObject().position());
            destroy(m, markerLife);
        }
    }

    eng::Vec3 centre_;
    float angle_ = 0;
};

ENG_REGISTER_BEHAVIOUR(DemoOrbit);

}  // namespace app

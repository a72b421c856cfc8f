#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/Particle.hpp"
#include "engine/anim/ParticleBurst.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// An emitter of short-lived sprites (smoke, dust, sparks, explosions). Simulated on scaled time in
// the animate phase; particles live in world space once emitted, so smoke trails behind a moving
// car. Ranges are [min, max], drawn uniformly per particle.
class ParticleSystem : public Behaviour {
  public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;       // seconds of one emission cycle
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    Vec2 startLifetime{1, 1};  // seconds
    Vec2 startSpeed{1, 1};     // units per second
    Vec2 startSize{0.2f, 0.2f};
    Vec2 startRotation{0, 0};    // degrees
    Vec2 angularVelocity{0, 0};  // degrees per second
    Color startColor;
    // Multiplies startColor over each particle's life: keys spread evenly from birth to death.
    std::vector<Color> colorOverLifetime;
    Vec2 sizeOverLifetime{1, 1};  // size factor at birth and at death
    float direction = 90;         // degrees in the object's space; 90 is up
    float spread = 360;           // full cone angle in degrees around direction
    float shapeRadius = 0;        // emitted from a disc of this radius around the object
    Vec2 gravity{0, 0};           // units per second squared, world space
    float drag = 0;               // fraction of velocity lost per second
    int maxParticles = 1000;
    Asset<Sprite> sprite;  // null: a soft round dot
    int sortingOrder = 0;
    bool unscaledTime = false;  // simulates while the game is paused

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Starts emitting from the start of a cycle; does nothing while already emitting. Live
    // particles carry on.
    void play();
    // Stops emitting; live particles finish their lives unless clearParticles.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    // From play() until stop(), or until a non-looping cycle has ended and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Emits count particles at once, playing or not.
    void emit(int count);

    std::span<const Particle> particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    // Advances by dt scaled seconds: ages, moves and emits. Called by the animation system.
    void simulate(float dt);

    // Engine use, when the world recycles the system's object (see KeepsStorage): the particle
    // list and the list fields, emptied, for the next life to fill again.
    struct Storage {
        std::vector<Particle> particles;
        std::vector<ParticleBurst> bursts;
        std::vector<Color> colorOverLifetime;
    };
    Storage takeStorage();
    void giveStorage(Storage storage);

  private:
    void emitOne(const Affine2& world);
    float draw(Vec2 range);
    float next01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;  // seconds into the current cycle
    float emitCarry_ = 0;  // fractional particles owed by the rate
    uint64_t rng_ = 0;
};

}  // namespace eng

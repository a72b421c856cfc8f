/*
 * Emits particles over a single or repeating cycle, moves them in world space and drops them once
 * their lifetime is over. The system is registered with AnimationSystem between onEnable and
 * onDisable; play and stop only change the state that simulate reads, and simulate does the ageing
 * and timed emission. Rate, bursts and direct emit calls all end in emitOne, which draws the
 * starting values from a private random stream. awake seeds that stream, so it has to run before
 * the first particle is emitted.
 */
#include "engine/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

// Bounds the emission cycles one simulate call may run through, so a tiny duration with a long dt
// cannot stall a frame; time left after that many cycles is dropped.
constexpr int kMaxLoopsPerStep = 100;

Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Three keys at t = 0.75 give x = 1.5, so the result lies halfway between keys 1 and 2. At t = 1
// the index is held at the last pair and f becomes 1, which yields the last key without reading
// past the end.
Color gradient(const std::vector<Color>& keys, float t) {
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys.front();
    float x = clamp01(t) * float(keys.size() - 1);
    size_t i = std::min(size_t(x), keys.size() - 2);
    float f = x - float(i);
    const Color& a = keys[i];
    const Color& b = keys[i + 1];
    return {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)};
}

}  // namespace

void ParticleSystem::fields(Fields& f) {
    f.field("playOnAwake", playOnAwake)
        .field("looping", looping)
        .field("duration", duration)
        .field("rateOverTime", rateOverTime)
        .field("bursts", bursts)
        .field("startLifetime", startLifetime)
        .field("startSpeed", startSpeed)
        .field("startSize", startSize)
        .field("startRotation", startRotation)
        .field("angularVelocity", angularVelocity)
        .field("startColor", startColor)
        .field("colorOverLifetime", colorOverLifetime)
        .field("sizeOverLifetime", sizeOverLifetime)
        .field("direction", direction)
        .field("spread", spread)
        .field("shapeRadius", shapeRadius)
        .field("gravity", gravity)
        .field("drag", drag)
        .field("maxParticles", maxParticles)
        .field("sprite", sprite)
        .field("sortingOrder", sortingOrder)
        .field("unscaledTime", unscaledTime);
}

void ParticleSystem::validate(Validation& v) const {
    // Written as a negated comparison so that NaN fails too.
    if (!(duration > 0)) v.fail("duration", "a cycle longer than 0 seconds");
    if (rateOverTime < 0) v.fail("rateOverTime", "0 or more particles per second");
    if (startLifetime.x <= 0 || startLifetime.y < startLifetime.x)
        v.fail("startLifetime", "[min, max] seconds with 0 < min <= max");
    if (startSpeed.y < startSpeed.x) v.fail("startSpeed", "[min, max] with min <= max");
    if (startSize.x < 0 || startSize.y < startSize.x) v.fail("startSize", "[min, max] with 0 <= min <= max");
    if (maxParticles < 0) v.fail("maxParticles", "0 or more");
    for (size_t i = 0; i < bursts.size(); ++i)
        if (bursts[i].time < 0 || bursts[i].count < 0)
            v.fail("bursts[" + std::to_string(i) + "]", "a time and a count of 0 or more");
}

void ParticleSystem::awake() {
    // Its own random stream, so effects never shift the game's draws; still decided by the seed.
    uint64_t seed =
        game().options().seed * 0x9E3779B97F4A7C15ull ^ (gameObject().id() + 0x632BE59BD9B4E019ull);
    // A xorshift state of 0 stays 0 for good, so that one seed is replaced.
    rng_ = seed ? seed : 1;
}

void ParticleSystem::onEnable() {
    if (!inWorld()) return;
    game().system<AnimationSystem>().add(this);
    // Disabling leaves emitting_ and cycleTime_ alone, so a system that was still emitting resumes
    // mid-cycle here; one that had finished starts a new cycle.
    if (playOnAwake && !isEmitting()) play();
}

void ParticleSystem::onDisable() {
    if (!inWorld()) return;
    if (auto* s = game().findSystem<AnimationSystem>()) s->remove(this);
}

void ParticleSystem::play() {
    if (emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    // Particles left alive keep ageing, because simulate moves them without looking at playing_.
    playing_ = emitting_ = false;
    if (clearParticles) particles_.clear();
}

float ParticleSystem::next01() {
    // xorshift64*: small, fast and good enough for effects.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift leaves 24 bits, which a float holds exactly, so the result is at least 0 and
    // strictly below 1.
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1 << 24);
}

float ParticleSystem::draw(Vec2 range) {
    // A range with equal ends consumes no random number, so widening a fixed value shifts every
    // later draw of this system.
    return range.x == range.y ? range.x : lerp(range.x, range.y, next01());
}

void ParticleSystem::emitOne(const Affine2& world) {
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    float scale = std::max(std::fabs(world.scale().x), std::fabs(world.scale().y));
    Vec2 at = {0, 0};
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc's area; a plain uniform radius would
        // crowd them at the centre.
        float a = next01() * 360.f * kDegToRad, r = shapeRadius * std::sqrt(next01());
        at = {math::cos(a) * r, math::sin(a) * r};
    }
    p.position = world.apply(at);
    // The spread is centred on direction: 90 with a spread of 60 gives angles from 60 up to 120
    // degrees, before the object's rotation is added.
    float angle = (direction + (next01() - 0.5f) * spread) * kDegToRad + world.rotationDegrees() * kDegToRad;
    // The object's scale enlarges particles but not their speed, except that a scale of zero on
    // both axes stops them.
    float speed = draw(startSpeed) * (scale > 0 ? 1.f : 0.f);
    p.velocity = {math::cos(angle) * speed, math::sin(angle) * speed};
    // simulate divides age by lifetime, so it must stay above zero.
    p.lifetime = std::max(draw(startLifetime), 1e-3f);
    p.startSize = draw(startSize) * scale;
    p.size = p.startSize * sizeOverLifetime.x;
    p.rotation = draw(startRotation);
    p.angularVelocity = draw(angularVelocity);
    p.startColor = startColor;
    p.color = colorOverLifetime.empty() ? startColor : mul(startColor, colorOverLifetime.front());
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    if (!inWorld() || count <= 0) return;
    Affine2 world = gameObject().localToWorld();
    // Cutting the count to the free room up front avoids looping through a huge request that
    // emitOne would refuse one by one.
    count = std::min(count, std::max(0, maxParticles - int(particles_.size())));
    for (int i = 0; i < count; ++i) emitOne(world);
}

void ParticleSystem::simulate(float dt) {
    if (!(dt > 0)) return;
    // Age and move the living.
    float keep = std::max(0.f, 1.f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step's movement.
        // With drag 2 and dt 0.1, keep is 0.8; it stops at 0, so strong drag halts a particle and
        // never reverses it.
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        float t = p.age / p.lifetime;
        p.size = p.startSize * lerp(sizeOverLifetime.x, sizeOverLifetime.y, clamp01(t));
        p.color =
            colorOverLifetime.empty() ? p.startColor : mul(p.startColor, gradient(colorOverLifetime, t));
    }
    // Removing the dead before emitting frees their places under maxParticles for this same step.
    // New particles are added afterwards and first age in the next call.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && duration > 0 && std::isfinite(duration)) {
        Affine2 world = gameObject().localToWorld();
        float left = dt;
        // Splits dt at cycle ends. With duration 1, cycleTime_ 0.9 and dt 0.3, a looping system
        // runs a span of 0.1 and then one of 0.2 from the start of the next cycle.
        for (int loops = 0; left > 0 && emitting_ && loops < kMaxLoopsPerStep; ++loops) {
            float from = cycleTime_;
            float span = std::min(left, duration - from);
            float to = from + span;
            // What fits under maxParticles is all that is ever emitted, however large the rate.
            auto room = [this] { return std::max(0, maxParticles - int(particles_.size())); };
            if (rateOverTime > 0) {
                // Keeps the fraction between steps: a rate of 10 at dt 0.05 owes 0.5, so one
                // particle appears every second step. The cap keeps the conversion to int in range
                // and stops a backlog from building up while the list is full.
                emitCarry_ = std::min(emitCarry_ + rateOverTime * span, float(room()) + 1);
                int n = int(emitCarry_);
                emitCarry_ -= float(n);
                for (int i = 0; i < n; ++i) emitOne(world);
            }
            // A burst fires as the cycle passes its time; one at 0 with the cycle's first step.
            for (const auto& b : bursts)
                if (b.time >= from && (b.time < to || (to >= duration && b.time <= duration)))
                    for (int i = 0, n = std::min(b.count, room()); i < n; ++i) emitOne(world);
            left -= span;
            cycleTime_ = to;
            // The end of a single cycle only stops emission; playing_ stays set until the last
            // particle has died.
            if (cycleTime_ >= duration) {
                if (looping)
                    cycleTime_ = 0;
                else
                    emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

ENG_REGISTER_BEHAVIOUR(ParticleSystem);

ParticleSystem::Storage ParticleSystem::takeStorage() {
    // Moving hands over the buffers themselves, and clear keeps their capacity, so the next user
    // can fill them without allocating. The burst and colour settings are lost here.
    Storage s{std::move(particles_), std::move(bursts), std::move(colorOverLifetime)};
    s.particles.clear();
    s.bursts.clear();
    s.colorOverLifetime.clear();
    return s;
}

void ParticleSystem::giveStorage(Storage s) {
    particles_ = std::move(s.particles);
    bursts = std::move(s.bursts);
    colorOverLifetime = std::move(s.colorOverLifetime);
}

}  // namespace eng

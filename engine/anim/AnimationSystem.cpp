#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Game.hpp"

namespace eng {

namespace {

template <class T>
void addTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// True when it left a hole: during a pass the list keeps its indices and is compacted after;
// otherwise (a long pause, say) it shrinks at once.
template <class T>
bool removeFrom(std::vector<T*>& list, T* item, bool iterating) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    if (!iterating) {
        list.erase(it);
        return false;
    }
    *it = nullptr;
    return true;
}

}  // namespace

void AnimationSystem::add(Animator* a) {
    addTo(animators_, a);
}
void AnimationSystem::remove(Animator* a) {
    deadAnimators_ += removeFrom(animators_, a, iterating_);
}
void AnimationSystem::add(ParticleSystem* p) {
    addTo(particles_, p);
}
void AnimationSystem::remove(ParticleSystem* p) {
    deadParticles_ += removeFrom(particles_, p, iterating_);
}

size_t AnimationSystem::animatorCount() const {
    return animators_.size() - deadAnimators_;
}
size_t AnimationSystem::particleSystemCount() const {
    return particles_.size() - deadParticles_;
}

void AnimationSystem::animate() {
    advance(game().time().deltaTime, game().time().unscaledDeltaTime);
}

void AnimationSystem::advance(float dt, float unscaledDt) {
    if (iterating_ || !(dt > 0 || unscaledDt > 0)) return;
    iterating_ = true;
    // Those registered during the pass (objects cloned by an event) start next frame.
    // Animators live scattered on the heap: ask for each one's memory a few steps early.
    constexpr size_t kAhead = 8;
    for (size_t i = 0, n = animators_.size(); i < n; ++i) {
        if (i + kAhead < n && animators_[i + kAhead]) __builtin_prefetch(animators_[i + kAhead]);
        if (i + kAhead / 2 < n && animators_[i + kAhead / 2]) animators_[i + kAhead / 2]->prefetchState();
        if (i + kAhead / 4 < n && animators_[i + kAhead / 4]) animators_[i + kAhead / 4]->prefetchTargets();
        Animator* a = animators_[i];
        if (a && a->alive() && a->isActiveAndEnabled()) a->advance(a->unscaledTime ? unscaledDt : dt);
    }
    for (size_t i = 0, n = particles_.size(); i < n; ++i) {
        ParticleSystem* p = particles_[i];
        if (p && p->alive() && p->isActiveAndEnabled()) p->simulate(p->unscaledTime ? unscaledDt : dt);
    }
    iterating_ = false;
    if (deadAnimators_) {
        std::erase(animators_, nullptr);
        deadAnimators_ = 0;
    }
    if (deadParticles_) {
        std::erase(particles_, nullptr);
        deadParticles_ = 0;
    }
}

}  // namespace eng

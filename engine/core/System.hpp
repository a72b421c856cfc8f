#pragma once

namespace eng {

class Game;

// An engine subsystem attached to one world (physics, animation, input, audio, rendering). The
// world calls each phase on every system in the order they were created.
class System {
  public:
    explicit System(Game& game) : game_(game) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void beginFrame() {}  // step 1: input
    virtual void fixedStep() {}   // step 4, after fixedUpdate: the physics step and its contacts
    virtual void animate() {}     // step 8: animators and particles
    virtual void endFrame() {}    // after the scene load: audio and other unscaled work
    virtual void render() {}      // step 11

    Game& game() const { return game_; }

  private:
    Game& game_;
};

}  // namespace eng

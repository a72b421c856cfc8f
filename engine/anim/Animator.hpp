#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

// Plays an AnimatorController on its object: advances in the animate phase by scaled time x speed
// (so time scale 0 stops it, unless unscaledTime), takes transitions, writes curves and fires
// animation events. Keeps its state and parameters while disabled.
class Animator : public Behaviour {
  public:
    Asset<AnimatorController> controller;
    float speed = 1;
    // Plays on unscaled time, so it runs while the game is paused (a pause panel's pop-in).
    bool unscaledTime = false;

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    void onEnable() override;
    void onDisable() override;

    // Parameters. An unknown name (or one of another type) logs an error and changes nothing.
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    // A trigger stays set until a transition consumes it (or resetTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInt(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool getTrigger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at a normalized time (0 = its start); unknown names log an error.
    void play(std::string_view stateName, float normalizedTime = 0);
    const std::string& currentStateName() const;
    int currentState() const { return state_; }
    // Time in the current state over its clip's length: 1.5 is half-way into the second loop.
    float normalizedTime() const;
    float stateTime() const { return float(time_); }  // seconds in the current state

    // Advances by dt seconds of scaled time; speed is applied here. Called by AnimationSystem.
    void advance(float dt);

    // Cache hints for the animation system, a few animators ahead of the one it advances: first
    // this animator's own state, then what its curves write.
    void prefetchState() const;
    void prefetchTargets() const;

    // For a behaviour's validate(): fails unless this animator's controller has the parameter.
    void expectParameter(Validation& v, const std::string& field, std::string_view name,
                         AnimatorController::ParameterType type) const;

    // Engine use, when the world recycles the animator's object (see KeepsStorage).
    struct Storage;
    Storage takeStorage();
    void giveStorage(Storage storage);

  private:
    // A curve tied to what it writes; Refs, since animated children may be destroyed.
    struct Binding {
        const AnimationCurve* curve = nullptr;
        Ref<GameObject> object;
        Ref<Behaviour> component;
        void* field = nullptr;                      // the component's Color or Asset<Sprite> field
        const void* lives[2] = {nullptr, nullptr};  // what the Refs check, for prefetching
    };
    // The operations an event name calls on the behaviours of this object.
    struct Receiver {
        std::string function;
        std::vector<std::pair<Ref<Behaviour>, Fields::Operation>> targets;
    };

    bool bind();  // (re)binds to the controller; false without one
    void enter(int state, double time);
    int findImmediate() const;
    int findExitCrossing(double from, double to, double* at) const;
    bool conditionsHold(const AnimatorController::Transition& t) const;
    void take(int transition);
    bool runState(double from, double to);
    bool playing(uint64_t generation) const;
    void fireEvents(double from, double to, bool inclusiveStart, uint64_t generation);
    void applyCurves();
    // A state held at its clip's end with no transition or event left to it writes the same
    // values every frame: they are sampled once, and written only where something else changed them.
    bool holdsSteady() const;
    // Whether no transition out of the current state can be taken while the parameters stay as
    // they are (each one's conditions fail), worked out once per state and change of parameters.
    bool quiet() const;
    void forget() { steady_ = false, quietKnown_ = false; }
    void applySteady();
    void resolveBindings();
    void invoke(const AnimationEvent& e);
    int parameterIndex(std::string_view name, AnimatorController::ParameterType type) const;
    void setValue(int parameter, float value);  // -1: nothing
    double stateLength() const;
    void placeInClip();  // sets local_ from time_
    void warnOnce(const std::string& key, const std::string& line) const;

    const AnimatorController* bound_ = nullptr;
    std::shared_ptr<const AnimatorController> keepBound_;  // bindings point into it: keep it alive
    std::vector<float> values_;                            // one per parameter; triggers and bools are 0 or 1
    int state_ = -1;
    double time_ = 0;        // seconds in state_, unwrapped
    double length_ = 1;      // of the current state, for normalized time (never 0)
    double clipLength_ = 0;  // of its clip (0 without one)
    bool looping_ = false;   // the state loops a clip longer than 0
    double local_ = 0;       // seconds into the clip's current loop (time_ wrapped)
    bool entered_ = false;   // events at the state's start are still due
    uint64_t generation_ =
        0;  // counts state entries, so an event that changes state stops the frame's playback
    std::vector<Binding> bindings_;    // of the current state's clip
    bool steady_ = false;              // holdsSteady() since the last slow advance; cleared by any change
    std::vector<float> steadyValues_;  // each binding's value at the held time
    mutable bool quiet_ = false, quietKnown_ = false;  // quiet() as last worked out
    // Event name -> operations on this object; the first receiverCount_ are current, the rest
    // spare entries whose storage a rebuilt cache fills again.
    std::vector<Receiver> receivers_;
    size_t receiverCount_ = 0;
    size_t receiverComponents_ = 0;
    // The targets of the event being invoked, copied since a handler may rebuild the cache; kept
    // for the capacity (a handler's own event, one level down, copies into a list of its own).
    std::vector<std::pair<Ref<Behaviour>, Fields::Operation>> invoking_;
    bool inInvoke_ = false;

  public:
    struct Storage {
        std::vector<float> values;
        std::vector<Binding> bindings;
        std::vector<Receiver> receivers;
        std::vector<std::pair<Ref<Behaviour>, Fields::Operation>> invoking;
    };

  private:
    mutable std::vector<std::string> warned_;
};

}  // namespace eng

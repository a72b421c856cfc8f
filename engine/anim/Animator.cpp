/*
 * Plays an AnimatorController on a game object: it keeps parameter values, the current state and
 * its time, takes transitions, calls clip events and writes curve samples to their targets. The
 * public calls bind lazily, and a changed controller resets everything. AnimationSystem drives
 * advance(), which alternates between taking transitions and running the state, then applies the
 * curves once. Event handlers can change or end the animator in mid-frame, so enter() raises
 * generation_ and playing() compares it. Searches are cached as quiet_ and steady_, and forget()
 * has to be called wherever their inputs change.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

using Type = AnimatorController::ParameterType;
using Property = AnimationCurve::Property;
using Mode = AnimatorController::Condition::Mode;

// Bounds the work one long frame can cause: transitions taken and loops of a clip replayed.
constexpr int kMaxTransitionsPerFrame = 8;
constexpr long kMaxLoopsPerFrame = 1000;
// An empty state (no clip) lasts this long; a clip of length 0 one frame at 60 Hz.
constexpr double kEmptyStateLength = 1.0;
constexpr double kMinClipLength = 1.0 / 60.0;

const char* parameterTypeName(Type t) {
    switch (t) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// The component a curve writes: by type name when given, and declaring field (of ftype) if asked.
Behaviour* findTarget(const GameObject& o, const std::string& type, const char* field, const FieldType* ftype,
                      void** ptr) {
    // Takes the first live component that fits. The field's type has to match as well as its name,
    // because applyCurves() casts the pointer handed back to Color or Asset<Sprite> without
    // another check.
    for (auto& c : o.components()) {
        if (!c->alive() || (!type.empty() && c->typeName() != type)) continue;
        if (!field) return c.get();
        Fields f;
        c->fields(f);
        const Fields::Entry* e = f.find(field);
        if (e && e->type == ftype) {
            *ptr = e->ptr;
            return c.get();
        }
    }
    return nullptr;
}

// What a curve writes to. field points into component, so it may only be used while that component
// is alive.
struct CurveTarget {
    GameObject* object = nullptr;
    Behaviour* component = nullptr;
    void* field = nullptr;
    std::string problem;  // empty when resolved
};

// Shared by validate(), which reports problems ahead of play, and resolveBindings(), which logs
// them and skips the curve. problem decides whether the result may be used.
CurveTarget resolve(const GameObject& root, const AnimationCurve& c) {
    CurveTarget t;
    // An empty path means the animator's own object.
    t.object = c.path.empty() ? const_cast<GameObject*>(&root) : root.findChild(c.path);
    if (!t.object) {
        t.problem = "no child \"" + c.path + "\" to animate";
        return t;
    }
    const char* field = nullptr;
    const FieldType* ftype = nullptr;
    switch (c.property) {
        case Property::ColorR:
        case Property::ColorG:
        case Property::ColorB:
        case Property::ColorA:
            field = "color", ftype = &fieldTypeOf<Color>();
            break;
        case Property::Sprite:
            field = "sprite", ftype = &fieldTypeOf<Asset<Sprite>>();
            break;
        case Property::Enabled:
            // No field is needed, so the first live component of the given type will do, or the
            // first live one at all if no type is named.
            break;
        default:
            return t;  // transform and active flag: the object itself
    }
    t.component = findTarget(*t.object, c.component, field, ftype, &t.field);
    if (!t.component) {
        std::string what = c.component.empty() ? std::string("component") : c.component;
        if (field) what += std::string(" with a `") + field + "` field";
        t.problem = "no " + what + " on \"" + (c.path.empty() ? root.name() : c.path) + "\" for its " +
                    AnimationCurve::propertyName(c.property) + " curve";
        // Cleared so that a failed lookup does not leave half a target behind.
        t.object = nullptr;
    }
    return t;
}

// Uses the same lookup as invoke(), so an event that passes validation has a receiver among the
// components present at that time.
bool declaresOperation(const GameObject& o, const std::string& name) {
    for (auto& c : o.components()) {
        if (!c->alive()) continue;
        Fields f;
        c->fields(f);
        if (f.findOperation(name)) return true;
    }
    return false;
}

}  // namespace

void Animator::fields(Fields& f) {
    f.field("controller", controller).field("speed", speed).field("unscaledTime", unscaledTime);
}

void Animator::onEnable() {
    // add() ignores duplicates. An animator registered during the animate pass is first advanced
    // in the next one.
    if (inWorld()) game().system<AnimationSystem>().add(this);
}

void Animator::onDisable() {
    if (inWorld())
        if (auto* s = game().findSystem<AnimationSystem>()) s->remove(this);
}

void Animator::validate(Validation& v) const {
    // An animator without a controller is not an error here; expectParameter() reports it where
    // another field depends on one.
    if (!controller) return;
    const AnimatorController& c = *controller;
    for (const auto& st : c.states) {
        if (!st.clip) continue;
        std::string where = c.path + ": state \"" + st.name + "\" (clip \"" + st.clip->name + "\")";
        for (const auto& e : st.clip->events)
            if (!declaresOperation(gameObject(), e.function)) {
                char at[32];
                // Three significant digits: an event at 1.23456 appears as "1.23 s".
                std::snprintf(at, sizeof at, "%.3g s", double(e.time));
                v.fail("controller", where + ": the event at " + at + " calls \"" + e.function +
                                         "\", which no behaviour on this object declares");
            }
        for (const auto& curve : st.clip->curves) {
            CurveTarget t = resolve(gameObject(), curve);
            if (!t.problem.empty()) v.fail("controller", where + ": " + t.problem);
        }
    }
}

void Animator::expectParameter(Validation& v, const std::string& field, std::string_view name,
                               Type type) const {
    std::string want = std::string("an animator whose controller has the ") + parameterTypeName(type) +
                       " parameter \"" + std::string(name) + "\"";
    if (!controller) {
        v.fail(field, want + " (this one has no controller)");
        return;
    }
    int p = controller->findParameter(name);
    // A parameter of the right name but another type counts as missing, so a bool does not pass
    // for a trigger although both are stored as floats.
    if (p < 0 || controller->parameters[size_t(p)].type != type)
        v.fail(field, want + " (" + controller->path + ")");
}

// ---- parameters ----------------------------------------------------------------------------

void Animator::warnOnce(const std::string& key, const std::string& line) const {
    // One list serves all warnings: "" stands for a missing controller, a bare name for a
    // parameter, and the prefixes "state:", "event:" and "curve:" keep the others from colliding
    // with it.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    if (inWorld()) game().log().error(line);
}

int Animator::parameterIndex(std::string_view name, Type type) const {
    // Binding first lets parameters be set before the first advance(). The cast is needed because
    // the const getters come through here too, and binding changes members.
    const_cast<Animator*>(this)->bind();
    // Named only when there is something to warn of: this runs on every parameter set.
    auto who = [this] { return inWorld() ? gameObject().path() : std::string("?"); };
    if (!bound_) {
        warnOnce("",
                 "Animator on " + who() + ": no controller, so no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    int p = bound_->findParameter(name);
    if (p < 0 || bound_->parameters[size_t(p)].type != type) {
        warnOnce(std::string(name), "Animator on " + who() + ": " + bound_->path + " has no " +
                                        parameterTypeName(type) + " parameter \"" + std::string(name) + "\"");
        return -1;
    }
    return p;
}

// Accepts the -1 of parameterIndex(), so a setter with an unknown name warns once and changes
// nothing. The negated comparison makes a NaN count as a change.
void Animator::setValue(int p, float value) {
    if (p < 0) return;
    // A held state is looked at again only when a condition's input really changed.
    if (!(values_[size_t(p)] == value)) forget();
    values_[size_t(p)] = value;
}
void Animator::setBool(std::string_view name, bool value) {
    setValue(parameterIndex(name, Type::Bool), value ? 1.f : 0.f);
}
void Animator::setInt(std::string_view name, int value) {
    // Stored as a float, so whole numbers are exact up to 16,777,216; 16,777,217 would be stored
    // as 16,777,216.
    setValue(parameterIndex(name, Type::Int), float(value));
}
void Animator::setFloat(std::string_view name, float value) {
    setValue(parameterIndex(name, Type::Float), value);
}
void Animator::setTrigger(std::string_view name) {
    // Stays set over any number of frames until take() consumes it or resetTrigger() clears it.
    setValue(parameterIndex(name, Type::Trigger), 1);
}
void Animator::resetTrigger(std::string_view name) {
    setValue(parameterIndex(name, Type::Trigger), 0);
}
bool Animator::getBool(std::string_view name) const {
    int p = parameterIndex(name, Type::Bool);
    return p >= 0 && values_[size_t(p)] != 0;
}
int Animator::getInt(std::string_view name) const {
    int p = parameterIndex(name, Type::Int);
    return p >= 0 ? int(values_[size_t(p)]) : 0;
}
float Animator::getFloat(std::string_view name) const {
    int p = parameterIndex(name, Type::Float);
    return p >= 0 ? values_[size_t(p)] : 0.f;
}
bool Animator::getTrigger(std::string_view name) const {
    int p = parameterIndex(name, Type::Trigger);
    return p >= 0 && values_[size_t(p)] != 0;
}
bool Animator::hasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->bind();
    return bound_ && bound_->findParameter(name) >= 0;
}

// ---- states --------------------------------------------------------------------------------

bool Animator::bind() {
    // Cheap when nothing changed, as this runs on every parameter access. Assigning another
    // controller takes effect at the next call that binds, not at the assignment.
    if (controller.get() == bound_) return bound_ != nullptr;
    bound_ = controller.get();
    // Shares ownership, so bound_ and the curve pointers in bindings_ stay valid even after the
    // controller field is reassigned and until the next bind.
    keepBound_ = controller.shared();
    forget();
    values_.clear();
    bindings_.clear();
    state_ = -1;
    if (!bound_) return false;
    // Same order as the controller's parameters, so a parameter's index is also its index in
    // values_.
    for (const auto& p : bound_->parameters) values_.push_back(p.defaultValue);
    enter(bound_->defaultState, 0);
    return true;
}

// Every change of state goes through here. bound_ must be set and state must be a valid index.
void Animator::enter(int state, double time) {
    forget();
    state_ = state;
    time_ = time;
    // Tells runState() to include events lying exactly at the start time, such as one at 0, which
    // the usual open interval would miss.
    entered_ = true;
    // Lets code that is running an event handler notice that the state was entered anew, even if
    // it is the same state.
    ++generation_;
    const auto& st = bound_->states[size_t(state)];
    // clipLength_ is the clip's real length and may be 0, while length_ is kept above 0 for
    // divisions. stateLength() reads state_, so that has to be set already.
    clipLength_ = st.clip ? double(st.clip->length) : 0.0;
    length_ = stateLength();
    // A clip of length 0 does not loop, which keeps the division in placeInClip() away from zero.
    looping_ = st.loop && clipLength_ > 0;
    placeInClip();
    resolveBindings();
}

void Animator::placeInClip() {
    // time_ runs on without wrapping and local_ is the place in the clip. At 2.5 s of a 1 s clip,
    // local_ is 0.5 when looping and 1.0 when not.
    local_ = looping_ ? time_ - std::floor(time_ / clipLength_) * clipLength_ : std::min(time_, clipLength_);
}

void Animator::play(std::string_view name, float normalizedTime) {
    if (!bind()) {
        warnOnce("", "Animator on " + gameObject().path() + ": no controller to play \"" + std::string(name) +
                         "\"");
        return;
    }
    int s = bound_->findState(name);
    if (s < 0) {
        warnOnce("state:" + std::string(name), "Animator on " + gameObject().path() + ": " + bound_->path +
                                                   " has no state \"" + std::string(name) + "\"");
        return;
    }
    // Entered at 0 first because the normalized time is scaled by the new state's length: 0.25 of
    // a 2 s state starts at 0.5 s. Events before that point are skipped, while one exactly on it
    // fires at the next advance.
    enter(s, 0);
    forget();
    time_ = std::max(0.0, double(normalizedTime) * length_);
    placeInClip();
}

const std::string& Animator::currentStateName() const {
    // Gives the returned reference something lasting to point at when there is no current state.
    static const std::string none;
    const_cast<Animator*>(this)->bind();
    return bound_ && state_ >= 0 ? bound_->states[size_t(state_)].name : none;
}

double Animator::stateLength() const {
    if (!bound_ || state_ < 0) return kEmptyStateLength;
    const auto& clip = bound_->states[size_t(state_)].clip;
    if (!clip) return kEmptyStateLength;
    // The lower bound is what allows normalizedTime() and findExitCrossing() to divide by the
    // length.
    return std::max(double(clip->length), kMinClipLength);
}

float Animator::normalizedTime() const {
    const_cast<Animator*>(this)->bind();
    // Goes past 1 because time_ is not wrapped: 3 s into a 2 s state gives 1.5, whether it loops
    // or not.
    return float(time_ / length_);
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    // All conditions must hold, and a transition without conditions passes. Bools and triggers are
    // compared as 0 or 1.
    for (const auto& c : t.conditions) {
        float v = values_[size_t(c.parameter)];
        bool ok = true;
        switch (c.mode) {
            case Mode::If:
                ok = v != 0;
                break;
            case Mode::IfNot:
                ok = v == 0;
                break;
            case Mode::Greater:
                ok = v > c.threshold;
                break;
            case Mode::Less:
                ok = v < c.threshold;
                break;
            case Mode::Equals:
                ok = v == c.threshold;
                break;
            case Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// A transition that may be taken at this moment: any-state ones first, then the current state's
// in file order. Exit times below 1 only open at their crossing (findExitCrossing).
int Animator::findImmediate() const {
    auto ready = [&](int index) {
        const auto& t = bound_->transitions[size_t(index)];
        // A negative from marks an any-state transition. Without this test its conditions, while
        // they hold, would restart the target state over and over.
        if (t.from < 0 && !t.canTransitionToSelf && t.to == state_) return false;
        // An exit time of 1 or more is a threshold that stays open once passed: 1.5 on a 2 s state
        // allows the transition at any moment from 3 s on.
        if (t.hasExitTime && (t.exitTime < 1 || time_ < double(t.exitTime) * length_)) return false;
        return conditionsHold(t);
    };
    for (int i : bound_->anyStateTransitions)
        if (ready(i)) return i;
    for (int i : bound_->states[size_t(state_)].transitions)
        if (ready(i)) return i;
    return -1;
}

// The exit-time transition whose time comes first in (from, to] seconds, with its conditions met.
int Animator::findExitCrossing(double from, double to, double* at) const {
    double length = length_;
    int best = -1;
    double bestAt = 0;
    auto consider = [&](int index) {
        const auto& t = bound_->transitions[size_t(index)];
        if (!t.hasExitTime) return;
        if (t.from < 0 && !t.canTransitionToSelf && t.to == state_) return;
        double e = t.exitTime, point;
        if (e < 1) {
            // Picks the first repetition after from. With exit time 0.25 and length 2, from 0.2
            // gives k = 0 and the point 0.5; from 1.0 gives k = 1 and the point 2.5.
            double k = std::max(0.0, std::floor(from / length - e) + 1);
            point = (e + k) * length;
            if (point <= from) point += length;  // rounding at the boundary
        } else {
            // Occurs once, not per loop. When it is already behind, findImmediate() is the one to
            // take the transition.
            point = e * length;
            if (point <= from) return;
        }
        // On equal times the one considered first wins, so any-state transitions come before the
        // state's own and file order decides within each group.
        if (point > to || (best >= 0 && point >= bestAt)) return;
        // If the conditions fail at this point, an exit time below 1 gets another chance one state
        // length later.
        if (!conditionsHold(t)) return;
        best = index;
        bestAt = point;
    };
    for (int i : bound_->anyStateTransitions) consider(i);
    for (int i : bound_->states[size_t(state_)].transitions) consider(i);
    *at = bestAt;
    return best;
}

void Animator::take(int index) {
    const auto& t = bound_->transitions[size_t(index)];
    // The transition consumes the triggers it tested.
    for (const auto& c : t.conditions)
        if (bound_->parameters[size_t(c.parameter)].type == Type::Trigger) values_[size_t(c.parameter)] = 0;
    // The new state starts at 0; advance() then plays what is left of the frame in it.
    enter(t.to, 0);
}

void Animator::advance(float dt) {
    if (!bind() || state_ < 0) return;
    // Time in the animator's own seconds, before the state's speed is applied. The loop below uses
    // it up across the states it passes through.
    double left = double(dt) * double(speed);
    if (!(left > 0)) return;  // time scale 0, speed 0 (or a negative speed): the animator holds
    if (steady_) {
        // What the slow path below would do, without its searches: no transition can be taken,
        // no event is due and the clip stays at its end.
        double rate = bound_->states[size_t(state_)].speed;
        if (rate > 0) {
            // Time still grows in a held state, so normalizedTime() reads the same as on the slow
            // path.
            time_ = time_ + left * rate;
            placeInClip();
        }
        applySteady();
        return;
    }
    // Kept for comparison after the loop, because an event handler may bind another controller.
    const AnimatorController* controllerAtStart = bound_;
    bool immediate = true;
    // Each round either takes a transition that is open now, or runs the state up to its next exit
    // crossing and takes that, or plays out the remaining time and stops.
    for (int hops = 0;; ++hops) {
        // Once the limit is reached the rest of the frame plays in the current state, so states
        // that lead to each other without delay cannot loop endlessly.
        bool mayTransition = hops < kMaxTransitionsPerFrame;
        if (immediate && mayTransition) {
            immediate = false;
            if (int t = quiet() ? -1 : findImmediate(); t >= 0) {
                take(t);
                continue;
            }
        }
        double rate = bound_->states[size_t(state_)].speed;
        // A state with speed 0 never reaches an exit crossing or an event, but its curves are
        // still applied below.
        if (!(rate > 0)) break;
        double from = time_, to = time_ + left * rate, at = 0;
        int t = mayTransition && !quiet() ? findExitCrossing(from, to, &at) : -1;
        if (t < 0) {
            runState(from, to);
            break;
        }
        // Events up to and including the exit point fire before the state is left.
        if (!runState(from, at)) return;  // an event moved the animator on or ended it
        // Converts state time back to animator time. With left 0.1, rate 2, from 0.9 and the
        // crossing at 1.0, 0.05 is used and 0.05 carries over.
        left = std::max(0.0, left - (at - from) / rate);
        take(t);
        // The state just entered may have a transition that is open at once.
        immediate = true;
    }
    // Checked again because handlers may have ended, disabled or rebound the animator. Curves are
    // written once per frame, for the state finally reached.
    if (alive() && isActiveAndEnabled() && bound_ == controllerAtStart && state_ >= 0) {
        applyCurves();
        // applyCurves() may itself have ended the animator, for instance by switching an object
        // off.
        if (alive() && holdsSteady()) {
            steadyValues_.clear();
            const float t = float(local_);
            // One entry per binding, sprites included with a dummy 0, because applySteady() reads
            // this list by the binding's index.
            for (const Binding& b : bindings_)
                steadyValues_.push_back(b.curve->property == Property::Sprite ? 0.f : b.curve->sample(t));
            steady_ = true;
        }
    }
}

bool Animator::quiet() const {
    // The answer depends on parameter values and the current state only, not on time, so it can be
    // reused from frame to frame.
    if (quietKnown_) return quiet_;
    // A transition whose conditions hold may be taken (now or at an exit time); one whose
    // conditions fail stays untaken until a parameter changes or the state does, which forget this.
    auto dormant = [&](int index) {
        const auto& t = bound_->transitions[size_t(index)];
        // Cannot be taken from the state it leads to, whatever its conditions say.
        if (t.from < 0 && !t.canTransitionToSelf && t.to == state_) return true;
        return !conditionsHold(t);
    };
    quiet_ = std::all_of(bound_->anyStateTransitions.begin(), bound_->anyStateTransitions.end(), dormant) &&
             std::all_of(bound_->states[size_t(state_)].transitions.begin(),
                         bound_->states[size_t(state_)].transitions.end(), dormant);
    quietKnown_ = true;
    return quiet_;
}

bool Animator::holdsSteady() const {
    // entered_ means the events at the start time have not been handled yet. A state with speed 0
    // does not clear it and so stays on the slow path. Without a clip the length is 0, so only the
    // events test below is skipped.
    if (state_ < 0 || looping_ || entered_ || !(time_ >= clipLength_)) return false;
    const auto& st = bound_->states[size_t(state_)];
    if (st.clip)
        for (const auto& e : st.clip->events)
            if (!(double(e.time) <= time_)) return false;
    return quiet();
}

// False once an event has moved this animator to another state, switched it off or ended it: the
// rest of the frame's playback no longer applies.
bool Animator::playing(uint64_t generation) const {
    // A handler that reassigns the controller field is caught by the pointer comparison, even
    // though bind() has not run yet.
    return alive() && generation == generation_ && bound_ == controller.get() && isActiveAndEnabled();
}

bool Animator::runState(double from, double to) {
    // Read before any handler runs; a handler that enters a state makes the two differ.
    uint64_t generation = generation_;
    bool inclusive = entered_;
    // Cleared before the events fire, so that a handler calling play() can set it again for its
    // new state.
    entered_ = false;
    double before = local_;
    time_ = to;
    // Adding is enough inside one loop. In a 1 s clip, 0.75 + 0.1 stays at 0.85, but 0.95 + 0.1
    // passes the end and placeInClip() works the place out afresh from time_.
    local_ += to - from;
    bool sameLoop = looping_ ? local_ < clipLength_ : true;
    if (!sameLoop || !looping_) placeInClip();
    const auto& clip = bound_->states[size_t(state_)].clip;
    if (clip && !clip->events.empty()) {
        if (looping_ && sameLoop && !inclusive) {
            // The common case, a frame inside one loop: no division needed.
            const auto& events = clip->events;
            // Relies on events being sorted by time: the first and last alone show that a frame
            // has nothing due.
            if (local_ >= double(events.front().time) && before < double(events.back().time))
                for (const auto& e : events) {
                    // An event at the previous position has fired already and one at the new
                    // position fires now, so adjoining frames neither repeat nor lose it.
                    if (double(e.time) <= before || double(e.time) > local_) continue;
                    invoke(e);
                    if (!playing(generation)) return false;
                }
        } else {
            fireEvents(from, to, inclusive, generation);
        }
    }
    return playing(generation);
}

void Animator::fireEvents(double from, double to, bool inclusive, uint64_t generation) {
    const auto& st = bound_->states[size_t(state_)];
    if (!st.clip || st.clip->events.empty()) return;
    const AnimationClip& clip = *st.clip;
    // The interval excludes from and includes to, except on the first run after entering a state,
    // when from counts too.
    auto due = [&](double t) { return (t > from || (inclusive && t >= from)) && t <= to; };
    auto still = [&] { return playing(generation); };
    // Without looping, event times are compared directly with the state's time, so each is passed
    // once.
    if (!st.loop || clip.length <= 0) {
        for (const auto& e : clip.events) {
            if (!due(e.time)) continue;
            invoke(e);
            if (!still()) return;
        }
        return;
    }
    double length = clip.length;
    long first = long(std::floor(from / length)), last = long(std::floor(to / length));
    // After a very long frame only the latest loops are replayed and the older ones are dropped.
    if (last - first > kMaxLoopsPerFrame) first = last - kMaxLoopsPerFrame;
    // Starting a loop early covers an event at the clip's very end, which falls on the next loop's
    // start. With length 1, from 1.9 to 3.2, k runs 0 to 3 and an event at 0.1 fires for 2.1 and
    // 3.1.
    for (long k = std::max(0L, first - 1); k <= last; ++k)
        for (const auto& e : clip.events) {
            if (!due(double(k) * length + e.time)) continue;
            invoke(e);
            if (!still()) return;
        }
}

void Animator::invoke(const AnimationEvent& e) {
    const GameObject& o = gameObject();
    // The receiver cache is dropped when the number of components changes. The entries themselves
    // stay allocated and receiverCount_ marks how many are in use.
    if (receiverComponents_ != o.components().size()) {
        for (size_t i = 0; i < receiverCount_; ++i) receivers_[i].targets.clear();
        receiverCount_ = 0;
        receiverComponents_ = o.components().size();
    }
    const auto current = receivers_.begin() + std::ptrdiff_t(receiverCount_);
    // Only the part in use is searched; entries behind it still hold names from before the cache
    // was dropped.
    auto it = std::find_if(receivers_.begin(), current,
                           [&](const Receiver& r) { return r.function == e.function; });
    if (it == current) {
        if (receiverCount_ == receivers_.size()) receivers_.emplace_back();
        Receiver& r = receivers_[receiverCount_++];
        r.function = e.function;
        r.targets.clear();
        // Every live behaviour that declares the operation receives the event, in component order.
        for (auto& c : o.components()) {
            if (!c->alive()) continue;
            Fields f;
            c->fields(f);
            if (const Fields::Operation* op = f.findOperation(e.function))
                r.targets.push_back({Ref<Behaviour>(c.get()), *op});
        }
        // The empty list stays cached, so later events of this name end quickly without searching
        // or warning again.
        if (r.targets.empty())
            warnOnce("event:" + e.function,
                     "Animator on " + o.path() + ": the animation event \"" + e.function +
                         "\" has no receiver: no behaviour on this object declares it");
        it = receivers_.begin() + std::ptrdiff_t(receiverCount_ - 1);
    }
    // A handler may add components (and so rebuild the cache): call from a copy.
    std::vector<std::pair<Ref<Behaviour>, Fields::Operation>> nested;
    // A handler can cause another event on this animator. The outer call uses the reusable vector
    // and nested ones a local, so the list being walked is not overwritten.
    auto& targets = inInvoke_ ? nested : invoking_;
    targets.assign(it->targets.begin(), it->targets.end());
    const bool outer = !inInvoke_;
    inInvoke_ = true;
    for (auto& [target, op] : targets)
        if (Behaviour* b = target.get()) Fields::invoke(b, op, e.argument);
    if (outer) inInvoke_ = false;
    // Lets go of the Refs but keeps the capacity for the next event.
    targets.clear();
}

// Gives up the vectors with their capacity so that another animator can reuse the allocations
// through giveStorage().
Animator::Storage Animator::takeStorage() {
    forget();
    Storage s{std::move(values_), std::move(bindings_), std::move(receivers_), std::move(invoking_)};
    // Emptied of Refs, so the objects they named are free to come back too.
    s.values.clear();
    s.bindings.clear();
    for (Receiver& r : s.receivers) r.targets.clear();
    s.invoking.clear();
    return s;
}

void Animator::giveStorage(Storage s) {
    // Belongs before the animator binds: the vectors replace the current ones, and bind() fills
    // them only when the controller differs from the bound one.
    forget();
    values_ = std::move(s.values);
    bindings_ = std::move(s.bindings);
    receivers_ = std::move(s.receivers);
    invoking_ = std::move(s.invoking);
}

// ---- curves --------------------------------------------------------------------------------

void Animator::resolveBindings() {
    forget();
    // Rebuilt on every entry to a state, so objects or components added later are found only when
    // a state is next entered.
    bindings_.clear();
    const auto& clip = bound_->states[size_t(state_)].clip;
    // Out of the world there are no targets to look up, and the state then plays without writing
    // anything.
    if (!clip || !inWorld()) return;
    for (const auto& curve : clip->curves) {
        CurveTarget t = resolve(gameObject(), curve);
        if (!t.problem.empty()) {
            // Keyed by clip and path, so several broken curves on one child produce a single line.
            warnOnce("curve:" + clip->name + ":" + curve.path,
                     "Animator on " + gameObject().path() + ": clip \"" + clip->name + "\": " + t.problem);
            continue;
        }
        // The curve pointer refers into the clip, which keepBound_ keeps alive. The two life
        // pointers serve prefetchTargets() only; liveness is checked through the Refs.
        bindings_.push_back({&curve,
                             Ref<GameObject>(t.object),
                             Ref<Behaviour>(t.component),
                             t.field,
                             {t.object->life().get(), t.component ? t.component->life().get() : nullptr}});
    }
}

// Second of three steps in AnimationSystem::advance(): the object is requested 8 places ahead,
// this runs 4 ahead and prefetchTargets() 2 ahead, each reading what the step before requested.
void Animator::prefetchState() const {
    __builtin_prefetch(this);  // its liveness flag
    __builtin_prefetch(bindings_.data());
    __builtin_prefetch(values_.data());
}

// Only hints to the processor, so a target that has gone does no harm. The 1 asks for the object's
// memory for writing.
void Animator::prefetchTargets() const {
    for (const auto& b : bindings_) {
        __builtin_prefetch(b.lives[0]);
        if (b.lives[1]) __builtin_prefetch(b.lives[1]);
        __builtin_prefetch(b.object.raw(), 1);
    }
}

void Animator::applyCurves() {
    if (bindings_.empty()) return;
    float t = float(local_);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* o = b.object.get();
        // Targets destroyed since the state was entered are skipped, and the other curves go on.
        if (!o) continue;
        const AnimationCurve& c = *b.curve;
        Behaviour* comp = nullptr;
        if (c.targetsComponent()) {
            comp = b.component.get();
            if (!comp) continue;
        }
        switch (c.property) {
            case Property::PositionX:
            case Property::PositionY:
            case Property::PositionZ: {
                // Read, changed and written back, so axes without a curve keep what other code
                // gave them.
                Vec3 p = o->localPosition();
                float v = c.sample(t);
                (c.property == Property::PositionX ? p.x : c.property == Property::PositionY ? p.y : p.z) = v;
                o->setLocalPosition(p);
                break;
            }
            case Property::Rotation:
                o->setLocalRotation(c.sample(t));
                break;
            case Property::ScaleX:
            case Property::ScaleY: {
                Vec2 s = o->localScale();
                (c.property == Property::ScaleX ? s.x : s.y) = c.sample(t);
                o->setLocalScale(s);
                break;
            }
            case Property::ColorR:
                // Written straight into the component's memory. The cast holds because
                // findTarget() compared the field's type.
                static_cast<Color*>(b.field)->r = c.sample(t);
                break;
            case Property::ColorG:
                static_cast<Color*>(b.field)->g = c.sample(t);
                break;
            case Property::ColorB:
                static_cast<Color*>(b.field)->b = c.sample(t);
                break;
            case Property::ColorA:
                static_cast<Color*>(b.field)->a = c.sample(t);
                break;
            case Property::Active:
                // Curves carry floats, so flags switch at 0.5: 0.5 is on and 0.49 is off.
                o->setActive(c.sample(t) >= 0.5f);
                break;
            case Property::Enabled:
                comp->setEnabled(c.sample(t) >= 0.5f);
                break;
            case Property::Sprite:
                // Without a sprite for this time the field keeps its present one.
                if (auto* s = c.sampleSprite(t)) *static_cast<Asset<Sprite>*>(b.field) = *s;
                break;
        }
        // Switching an object off may end this animator's own object.
        if (!alive()) return;
    }
}

// Does the work of applyCurves() with the samples stored when the state became steady. It still
// runs each frame, so a value that other code changed is put back.
void Animator::applySteady() {
    // Bits compared, so a signed zero or a NaN is written as the slow path writes it.
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const float t = float(local_);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* o = b.object.get();
        if (!o) continue;
        const AnimationCurve& c = *b.curve;
        Behaviour* comp = nullptr;
        if (c.targetsComponent()) {
            comp = b.component.get();
            if (!comp) continue;
        }
        // Valid because steadyValues_ was filled from the same bindings_; resolveBindings() calls
        // forget() before it rebuilds them.
        const float v = steadyValues_[i];
        switch (c.property) {
            case Property::PositionX:
            case Property::PositionY:
            case Property::PositionZ: {
                Vec3 p = o->localPosition();
                float& slot = c.property == Property::PositionX   ? p.x
                              : c.property == Property::PositionY ? p.y
                                                                  : p.z;
                // Skips the setter when the object already has the value, which is the usual case
                // while a pose is held.
                if (same(slot, v)) break;
                slot = v;
                o->setLocalPosition(p);
                break;
            }
            case Property::Rotation:
                if (!same(o->localRotation(), v)) o->setLocalRotation(v);
                break;
            case Property::ScaleX:
            case Property::ScaleY: {
                Vec2 s = o->localScale();
                float& slot = c.property == Property::ScaleX ? s.x : s.y;
                if (same(slot, v)) break;
                slot = v;
                o->setLocalScale(s);
                break;
            }
            case Property::ColorR:
                // Colours are plain stores without a setter, so there is no call to save by
                // comparing first.
                static_cast<Color*>(b.field)->r = v;
                break;
            case Property::ColorG:
                static_cast<Color*>(b.field)->g = v;
                break;
            case Property::ColorB:
                static_cast<Color*>(b.field)->b = v;
                break;
            case Property::ColorA:
                static_cast<Color*>(b.field)->a = v;
                break;
            case Property::Active:
                o->setActive(v >= 0.5f);
                break;
            case Property::Enabled:
                comp->setEnabled(v >= 0.5f);
                break;
            case Property::Sprite:
                // Sampled afresh, as the stored value for a sprite curve is only the dummy 0.
                if (auto* sprite = c.sampleSprite(t)) *static_cast<Asset<Sprite>*>(b.field) = *sprite;
                break;
        }
        // As in applyCurves(), a flag just written may have ended this animator, and its bindings
        // must then not be touched again.
        if (!alive()) return;
    }
}

ENG_REGISTER_BEHAVIOUR(Animator);

}  // namespace eng

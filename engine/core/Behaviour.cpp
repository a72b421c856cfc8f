/*
 * Connects a component to its world and to the event lists it subscribed to. World calls go
 * through object_, so setEnabled without a world only stores the flag. A list and a behaviour hold
 * raw pointers to each other, so whichever is destroyed first removes itself from the other.
 */
#include "engine/core/Behaviour.hpp"

#include <algorithm>

#include "engine/core/EventList.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"

namespace eng {

Behaviour::~Behaviour() {
    // dropOwner() leaves subscriptions_ alone, so the loop is safe; a list entered twice finds
    // nothing live the second time.
    for (EventListBase* list : subscriptions_) list->dropOwner(this);
}

Game& Behaviour::game() const {
    return *object_->game();
}
bool Behaviour::inWorld() const {
    return object_ && object_->game();
}
const std::string& Behaviour::typeName() const {
    return type_->name;
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!inWorld() || !alive()) return;
    // Under an inactive object, enabling only records the flag.
    if (on && object_->activeInHierarchy())
        game().activate(this);
    else if (!on)
        game().deactivate(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Behaviour::startSequence(Sequence sequence) {
    if (!inWorld() || !alive()) return;  // a dead owner's sequence never runs
    game().sequences().start(this, std::move(sequence));
}

void Behaviour::stopAllSequences() {
    if (inWorld()) game().sequences().stopAll(this);
}

GameObject* Behaviour::instantiate(const Template& t, Vec3 position, float rotation,
                                   GameObject* parent) const {
    return game().instantiate(t, position, rotation, parent);
}

void Behaviour::destroy(GameObject* object, float delay) const {
    game().destroy(object, delay);
}

void EventListBase::linkOwner(Behaviour* owner, EventListBase* list) {
    owner->subscriptions_.push_back(list);
}

void EventListBase::unlinkOwner(Behaviour* owner, EventListBase* list) {
    auto& subs = owner->subscriptions_;
    // Each connection has its own entry, so one removal must erase just one.
    auto it = std::find(subs.begin(), subs.end(), list);
    if (it != subs.end()) subs.erase(it);
}

}  // namespace eng

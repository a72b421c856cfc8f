#include "engine/input/Input.hpp"

#include <algorithm>

#include "engine/core/Game.hpp"

namespace eng {

Input::Contact* Input::find(int id) {
    for (auto& c : contacts_)
        if (c.id == id && !c.lifted && !c.ended) return &c;
    return nullptr;
}

void Input::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            if (Contact* c = find(e.id))
                c->position = e.position;  // a lost up: keep the finger
            else
                contacts_.push_back(Contact{e.id, e.position, e.position});
            break;
        case K::TouchMove:
            if (Contact* c = find(e.id)) c->position = e.position;
            break;
        case K::TouchUp:
            // The finger lifts where it last moved to; platforms send that move first.
            if (Contact* c = find(e.id)) c->lifted = true;
            break;
        case K::KeyDown:
            if (!held_[size_t(e.key)]) down_[size_t(e.key)] = true;
            held_[size_t(e.key)] = true;
            break;
        case K::KeyUp:
            if (held_[size_t(e.key)]) up_[size_t(e.key)] = true;
            held_[size_t(e.key)] = false;
            break;
        case K::FocusLost:
            if (focused_) focusLost_ = true;
            focused_ = false;
            for (auto& c : contacts_) c.lifted = true;
            for (size_t k = 0; k < held_.size(); ++k)
                if (held_[k]) up_[k] = true;
            held_.reset();
            break;
        case K::FocusGained:
            focused_ = true;
            break;
    }
}

void Input::beginFrame() {
    std::erase_if(contacts_, [](const Contact& c) { return c.ended; });
    down_.reset();
    up_.reset();
    focusLost_ = false;

    uint64_t frame = game().time().frameCount;
    std::vector<InputEvent> events;
    if (script_) events = script_->eventsAt(frame);
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (auto& e : events) {
        apply(e);
        if (recording_) recorded_.add(frame, e);
    }

    touches_.clear();
    for (auto& c : contacts_) {
        Touch t{c.id, c.position, c.position - c.reported, TouchPhase::Stationary};
        if (c.fresh) {
            // A tap that went down and up between two frames still shows as began, then ended.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            c.fresh = false;
        } else if (c.lifted) {
            t.phase = TouchPhase::Ended;
            c.ended = true;
        } else if (t.deltaPosition != Vec2{}) {
            t.phase = TouchPhase::Moved;
        }
        c.reported = c.position;
        touches_.push_back(t);
    }
}

bool Input::anyTouchBegan() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

}  // namespace eng

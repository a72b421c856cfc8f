#include "engine/input/Input.hpp"

#include <algorithm>

#include "engine/core/Game.hpp"

namespace eng {

Input::Contact* Input::find(int id) {
    for (auto& c : contacts_)
        if (c.id == id && !c.lifted && !c.ended) return &c;
    return nullptr;
}

Input::Pad& Input::pad(int id) {
    for (auto& p : pads_)
        if (p.id == id) return p;
    // A press from a pad whose plug-in was missed still counts: the pad is plainly there.
    return pads_.emplace_back(Pad{id, {}});
}

void Input::releasePad(Pad& p) {
    for (size_t b = 0; b < p.held.size(); ++b)
        if (p.held[b]) padUp_[b] = true;
    p.held.reset();
}

void Input::refreshPadHeld() {
    std::bitset<size_t(PadButton::Count)> held;
    for (auto& p : pads_) held |= p.held;
    // An up only when no other pad still holds the button.
    for (size_t b = 0; b < held.size(); ++b)
        if (held[b]) padUp_[b] = false;
    padHeld_ = held;
}

void Input::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            lastDevice_ = Device::Touch;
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
            lastDevice_ = Device::Keyboard;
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
            for (auto& p : pads_) releasePad(p);
            refreshPadHeld();
            break;
        case K::FocusGained:
            focused_ = true;
            break;
        case K::PadDown: {
            lastDevice_ = Device::Gamepad;
            Pad& p = pad(e.id);
            if (!padHeld_[size_t(e.button)]) padDown_[size_t(e.button)] = true;
            p.held[size_t(e.button)] = true;
            refreshPadHeld();
            break;
        }
        case K::PadUp: {
            Pad& p = pad(e.id);
            if (p.held[size_t(e.button)]) padUp_[size_t(e.button)] = true;
            p.held[size_t(e.button)] = false;
            refreshPadHeld();
            break;
        }
        case K::PadAdded:
            pad(e.id);
            break;
        case K::PadRemoved:
            for (auto it = pads_.begin(); it != pads_.end(); ++it)
                if (it->id == e.id) {
                    releasePad(*it);
                    pads_.erase(it);
                    padRemoved_ = true;
                    break;
                }
            refreshPadHeld();
            break;
    }
}

void Input::beginFrame() {
    std::erase_if(contacts_, [](const Contact& c) { return c.ended; });
    // What the interface took stays its own through the frame its release came in.
    consumedKeys_ &= held_;
    consumedPad_ &= padHeld_;
    down_.reset();
    up_.reset();
    padDown_.reset();
    padUp_.reset();
    padRemoved_ = false;
    focusLost_ = false;

    uint64_t frame = game().time().frameCount;
    // The frame's events in a list kept for its capacity (the bot taps every few frames).
    std::vector<InputEvent>& events = frameEvents_;
    events.clear();
    if (script_) script_->appendEventsAt(frame, events);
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

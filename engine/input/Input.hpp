#pragma once
#include <bitset>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

namespace eng {

// This frame's touches and keys, built at the start of each frame from the raw events that came in
// since the last one (the platform, a script, a replay). Touches keep the platform's order: the
// order in which the fingers went down.
class Input : public System {
  public:
    explicit Input(Game& game) : System(game) {}

    // Platform side: queued, applied at the next frame's start.
    void push(const InputEvent& e) { queued_.push_back(e); }
    // Feeds a script's events at their frames (frame numbers of this world's clock).
    void setScript(std::shared_ptr<const InputScript> script) { script_ = std::move(script); }
    // Keeps every applied event by frame, for --record.
    void setRecording(bool on) { recording_ = on; }
    const InputScript& recorded() const { return recorded_; }

    void beginFrame() override;

    // Game side.
    // While frozen (a full-screen ad is up) the game sees no touches and no keys; the interface still
    // gets its pointers through pointerTouches(), so the ad's own buttons work.
    void setFrozen(bool frozen) { frozen_ = frozen; }
    bool frozen() const { return frozen_; }
    int touchCount() const { return frozen_ ? 0 : int(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(frozen_ ? touches_.size() : size_t(index)); }
    std::span<const Touch> touches() const { return frozen_ ? std::span<const Touch>{} : touches_; }
    std::span<const Touch> pointerTouches() const { return touches_; }
    // The same for the interface's focus: the ad's own buttons answer keys and pads too.
    bool interfaceKeyDown(Key key) const { return down_[size_t(key)]; }
    bool interfacePadDown(PadButton b) const { return padDown_[size_t(b)]; }
    // A key or pad button the interface acted on (a menu's Enter, A or arrow) is the interface's
    // until it is let go: the game does not see it, so the press that closes a menu never also
    // fires, steers or spends in the level under it.
    void consumeKey(Key key) { consumedKeys_[size_t(key)] = true; }
    void consumePad(PadButton b) { consumedPad_[size_t(b)] = true; }
    bool getKeyDown(Key key) const { return forGame(key) && down_[size_t(key)]; }  // went down this frame
    bool getKey(Key key) const { return forGame(key) && (held_[size_t(key)] || down_[size_t(key)]); }
    bool getKeyUp(Key key) const { return forGame(key) && up_[size_t(key)]; }
    bool anyTouchBegan() const;
    // Any connected pad's button (the triggers past half-way).
    bool getPadDown(PadButton b) const { return forGame(b) && padDown_[size_t(b)]; }
    bool getPad(PadButton b) const { return forGame(b) && (padHeld_[size_t(b)] || padDown_[size_t(b)]); }
    bool getPadUp(PadButton b) const { return forGame(b) && padUp_[size_t(b)]; }
    int padCount() const { return int(pads_.size()); }
    // A pad was unplugged this frame (what it held is let go).
    bool padRemoved() const { return padRemoved_; }
    // Where the player's last press came from: the HUD's hints and the menus' focus ring follow it.
    enum class Device { Touch, Keyboard, Gamepad };
    Device lastDevice() const { return lastDevice_; }
    // The game lost the player's attention this frame (window focus, app sent to the background).
    // Fingers and keys held then are let go: their ups may never arrive.
    bool focusLost() const { return focusLost_; }
    bool hasFocus() const { return focused_; }

  private:
    struct Contact {
        int id;
        Vec2 position, reported;
        bool fresh = true;    // went down since the last frame
        bool lifted = false;  // went up; reported as ended once its began has been seen
        bool ended = false;   // reported as ended; dropped next frame
    };
    void apply(const InputEvent& e);
    Contact* find(int id);
    bool forGame(Key k) const { return !frozen_ && !consumedKeys_[size_t(k)]; }
    bool forGame(PadButton b) const { return !frozen_ && !consumedPad_[size_t(b)]; }

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> frameEvents_;
    std::shared_ptr<const InputScript> script_;
    bool recording_ = false;
    InputScript recorded_;
    std::vector<Contact> contacts_;
    std::vector<Touch> touches_;
    bool frozen_ = false;
    bool focused_ = true;
    bool focusLost_ = false;
    std::bitset<size_t(Key::Count)> held_, down_, up_, consumedKeys_;
    struct Pad {
        int id;
        std::bitset<size_t(PadButton::Count)> held;
    };
    std::vector<Pad> pads_;
    std::bitset<size_t(PadButton::Count)> padHeld_, padDown_, padUp_, consumedPad_;
    bool padRemoved_ = false;
    Device lastDevice_ = Device::Touch;
    Pad& pad(int id);
    void releasePad(Pad& p);
    void refreshPadHeld();
};

}  // namespace eng

#pragma once
#include <memory>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "engine/video/VideoClip.hpp"
#include "engine/video/VideoFrame.hpp"

namespace eng {

class VideoDecoder;

// Plays a video clip in unscaled time (a frozen game still watches its video). With a window the
// pictures are decoded in step with that clock and the latest one is frame(): the renderer draws
// it full screen, or into a UI image. Headless, the player only keeps time: it knows the clip's
// length, plays silently and ends on time. A missing or damaged clip is one error line and a
// length of 0; play() then does nothing.
//
// Content fields: clip, playOnAwake, isLooping, fullScreen.
class VideoPlayer : public Behaviour {
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    const Asset<VideoClip>& clip() const { return clip_; }
    void setClip(Asset<VideoClip> clip);
    bool isLooping() const { return isLooping_; }
    void setLooping(bool on) { isLooping_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Drawn over the whole screen, rather than only into a UI image that shows frame().
    bool fullScreen() const { return fullScreen_; }

    void play();
    void stop();  // back to the start
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    float length() const { return clip_ ? clip_->length() : 0.f; }

    // Decoding is on with a window and off headless; tests and tools may turn it on.
    void setDecodeFrames(bool on) { decodeFrames_ = on; }
    bool decodeFrames() const { return decodeFrames_; }
    const VideoFrame& frame() const { return frame_; }
    // Brings frame() up to the player's time now, opening the decoder if needed: a headless run
    // that captures a screenshot still shows the picture of that moment.
    void decodeNow();

    // Raised when the clip reaches its end (every turn when looping).
    EventList<> loopPointReached;

  private:
    bool usable();
    bool openDecoder();

    Asset<VideoClip> clip_;
    bool playOnAwake_ = false;
    bool isLooping_ = false;
    bool fullScreen_ = true;
    bool decodeFrames_ = false;
    bool playing_ = false;
    bool reported_ = false;
    double time_ = 0;
    uint64_t startFrame_ = 0;
    std::unique_ptr<VideoDecoder> decoder_;
    VideoFrame frame_;
};

}  // namespace eng

/*
 * Keeps a playback clock and lets the decoder follow it. play() starts the clock, update()
 * advances it and handles the end, and stop() returns it to 0. The decoder, when there is one, is
 * given the time and fills frame_; without one the same clock and end event still run.
 */
#include "engine/video/VideoPlayer.hpp"

#include <cmath>

#include "engine/core/Game.hpp"
#include "engine/video/Video.hpp"
#include "engine/video/VideoDecoder.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(VideoPlayer);

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::fields(Fields& f) {
    f.field("clip", clip_)
        .field("playOnAwake", playOnAwake_)
        .field("isLooping", isLooping_)
        .field("fullScreen", fullScreen_);
}

void VideoPlayer::awake() {
    decodeFrames_ = !game().options().headless;
    game().system<Video>().add(this);
}

void VideoPlayer::onDestroy() {
    if (auto* v = game().findSystem<Video>()) v->remove(this);
}

void VideoPlayer::onEnable() {
    if (playOnAwake_) play();
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::setClip(Asset<VideoClip> clip) {
    // The decoder belongs to the old file, and clearing reported_ gives the new clip its own error
    // line.
    stop();
    decoder_.reset();
    reported_ = false;
    clip_ = std::move(clip);
}

bool VideoPlayer::usable() {
    if (clip_ && clip_->ok()) return true;
    if (!reported_) {
        reported_ = true;
        game().log().error(clip_ ? "video: " + clip_->path() + ": " + clip_->error() + "; nothing to play"
                                 : "video: " + gameObject().path() + " has no clip to play");
    }
    return false;
}

void VideoPlayer::play() {
    if (!inWorld() || !isActiveAndEnabled() || !usable()) return;
    if (playing_) return;
    playing_ = true;
    // update() skips this frame, so the clock is not charged with a delta from before it started.
    startFrame_ = game().time().frameCount;
    if (decodeFrames_) openDecoder();
    if (decoder_) decoder_->advanceTo(time_, frame_);  // the first picture at once
}

bool VideoPlayer::openDecoder() {
    if (decoder_) return true;
    // reported_ also stops further attempts: after one failed open, later plays keep time without
    // pictures.
    if (!clip_ || !clip_->ok() || reported_) return false;
    decoder_ = std::make_unique<VideoDecoder>();
#ifdef __EMSCRIPTEN__
    decoder_->showOverPage(fullScreen_);  // a UI image's video is drawn by the game
#endif
    std::string why;
    if (!decoder_->open(clip_->file().string(), why)) {
        reported_ = true;
        game().log().error("video: " + clip_->path() + ": " + why + "; playing without pictures");
        decoder_.reset();
        return false;
    }
    return true;
}

// Ignores decodeFrames_, and does nothing for a player stopped at 0.
void VideoPlayer::decodeNow() {
    if ((playing_ || time_ > 0) && openDecoder()) decoder_->advanceTo(time_, frame_);
}

void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0;
    if (decoder_) decoder_->rewind();
}

void VideoPlayer::update() {
    if (!playing_ || startFrame_ == game().time().frameCount) return;
    time_ += game().time().unscaledDeltaTime;
    const double length = clip_->length();
    if (time_ >= length) {
        if (isLooping_) {
            // A 10 s clip whose clock reaches 10.02 goes on from 0.02. A step longer than the
            // whole clip still raises the event once.
            time_ = std::fmod(time_, length);
            if (decoder_) decoder_->rewind();
        } else {
            time_ = length;
            playing_ = false;
        }
        if (decoder_) decoder_->advanceTo(isLooping_ ? time_ : length, frame_);
        // Raised last, so a handler sees the new time, playing state and picture.
        loopPointReached.raise();
        return;
    }
    if (decoder_) decoder_->advanceTo(time_, frame_);
}

}  // namespace eng

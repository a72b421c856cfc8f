#pragma once
#include <cstdint>
#include <string>

#include "engine/video/VideoFrame.hpp"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVIOContext;
struct SDL_RWops;

namespace eng {

// Decodes one video file's picture stream with FFmpeg and hands out RGBA frames in step with a
// clock. Every failure is a false return with a reason; nothing throws.
class VideoDecoder {
  public:
    static constexpr int kMaxSide = 4096;  // larger pictures are refused, not allocated

    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool open(const std::string& file, std::string& error);
    void close();
    bool isOpen() const;
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Decodes every picture due by `seconds` and converts the last of them into out; returns
    // whether out got a new picture. At the end of the stream it just returns false.
    bool advanceTo(double seconds, VideoFrame& out);
    // Back to the first picture.
    void rewind();
    const std::string& error() const { return error_; }

  private:
    bool receive();  // the next picture into pending_; false at the end or on an error
    void convert(VideoFrame& out);

    SDL_RWops* rw_ = nullptr;  // the file, read by FFmpeg through io_
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* pending_ = nullptr;  // decoded, not yet due
    AVFrame* shown_ = nullptr;    // the last picture due
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    int64_t startPts_ = 0;
    double length_ = 0;
    int width_ = 0, height_ = 0;
    bool havePending_ = false;
    bool flushed_ = false;  // the demuxer ran dry and the decoder was told
    bool ended_ = false;
    std::string error_;
#ifdef __EMSCRIPTEN__
  public:
    // The browser plays the clip in the page's own <video> element (web/VideoDecoder.cpp): over
    // the whole page, or out of sight with its pictures copied into advanceTo's frame.
    void showOverPage(bool on);

  private:
    std::string file_;
    int element_ = 0;
    bool overPage_ = true;
#endif
};

}  // namespace eng

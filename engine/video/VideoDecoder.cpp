/*
 * Loads FFmpeg on first use, opens a file through SDL's file layer and turns its pictures into
 * RGBA as a clock reaches them. open() builds the chain of file, demuxer and decoder, and takes it
 * down again through close() when a step fails. advanceTo() asks receive() for pictures one at a
 * time, holds the first one not yet due in pending_ and hands the last due one to convert(). At
 * the end of the stream it stays idle until rewind() or a new open().
 */
#include "engine/video/VideoDecoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <SDL_rwops.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Files.hpp"

namespace eng {

namespace {

// FFmpeg is opened the first time a video is, not linked: its libraries and their hundred-odd
// dependencies would otherwise be loaded and bound at every start of the game, which plays one
// video in its whole life.
#define RG_FFMPEG_FUNCTIONS(X)                \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avutil, av_frame_move_ref)              \
    X(avutil, av_strerror)                    \
    X(avutil, av_log_set_level)               \
    X(avutil, av_malloc)                      \
    X(avutil, av_freep)                       \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_scale)                     \
    X(swscale, sws_freeContext)               \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avcodec, avcodec_flush_buffers)         \
    X(avformat, avformat_open_input)          \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, av_find_best_stream)          \
    X(avformat, avformat_close_input)         \
    X(avformat, av_read_frame)                \
    X(avformat, av_seek_frame)                \
    X(avformat, avformat_alloc_context)       \
    X(avformat, avio_alloc_context)           \
    X(avformat, avio_context_free)

// Each pointer takes its type from the FFmpeg header through decltype, which checks calls against
// the real prototype without making the program link to the function.
struct Ffmpeg {
#define RG_FFMPEG_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
    RG_FFMPEG_FUNCTIONS(RG_FFMPEG_POINTER)
#undef RG_FFMPEG_POINTER
};

const Ffmpeg* ff = nullptr;
std::string ffError;

// Tries the versioned name first because this code reads FFmpeg's structs directly, and their
// layout may change with the major version. When both attempts fail, ffError names the versioned
// one.
void* openLibrary(const char* base, int major) {
    // The versioned name this build was compiled against; the bare one where a platform packs it so.
    std::string versioned = "lib" + std::string(base) + ".so." + std::to_string(major);
    if (void* h = dlopen(versioned.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    std::string bare = "lib" + std::string(base) + ".so";
    if (void* h = dlopen(bare.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    ffError = "cannot load " + versioned;
    return nullptr;
}

// Loads the four libraries once per process; false (with ffError) when any is missing.
bool loadFfmpeg() {
    // A failed load is final too: later calls skip the block and return false, with ffError still
    // holding the reason.
    static std::once_flag once;
    std::call_once(once, [] {
        static Ffmpeg api;
        void* lib[4] = {openLibrary("avutil", LIBAVUTIL_VERSION_MAJOR),
                        openLibrary("swscale", LIBSWSCALE_VERSION_MAJOR),
                        openLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR),
                        openLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR)};
        void* avutil = lib[0];
        void* swscale = lib[1];
        void* avcodec = lib[2];
        void* avformat = lib[3];
        if (!avutil || !swscale || !avcodec || !avformat) return;
        bool complete = true;
#define RG_FFMPEG_RESOLVE(lib, fn)                               \
    api.fn = reinterpret_cast<decltype(&::fn)>(dlsym(lib, #fn)); \
    if (!api.fn) {                                               \
        ffError = "FFmpeg has no " #fn;                          \
        complete = false;                                        \
    }
        // Resolving goes on past a missing function, so ffError ends up naming the last one
        // missing.
        RG_FFMPEG_FUNCTIONS(RG_FFMPEG_RESOLVE)
#undef RG_FFMPEG_RESOLVE
        if (complete) ff = &api;
    });
    return ff != nullptr;
}

// FFmpeg reads the file through SDL's file layer, which is how content inside an APK is reached.
int readStream(void* rw, uint8_t* buf, int size) {
    // SDL returns 0 both at the end and on an error, so either one reaches FFmpeg as the end of
    // the file; a short read is passed on as it is.
    size_t n = SDL_RWread(static_cast<SDL_RWops*>(rw), buf, 1, size_t(size));
    return n > 0 ? int(n) : AVERROR_EOF;
}

int64_t seekStream(void* rw, int64_t offset, int whence) {
    auto* stream = static_cast<SDL_RWops*>(rw);
    // With AVSEEK_SIZE FFmpeg asks for the file's size and expects no move. The force flag is
    // removed next so that the plain whence values compare equal.
    if (whence & AVSEEK_SIZE) return SDL_RWsize(stream);
    whence &= ~AVSEEK_FORCE;
    int from = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    Sint64 at = SDL_RWseek(stream, offset, from);
    return at < 0 ? AVERROR(EIO) : at;
}

constexpr int kIoBufferSize = 32 * 1024;

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff->av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::~VideoDecoder() {
    close();
}

// Works on a half-built decoder too, because FFmpeg's free functions accept null pointers, and can
// run twice because the pointers end up null. The order matters: the demuxer goes before the I/O
// context it reads through, and the SDL stream goes last because the I/O context calls into it.
void VideoDecoder::close() {
    if (!ff) return;  // nothing was ever opened
    ff->sws_freeContext(sws_);
    sws_ = nullptr;
    ff->av_frame_free(&pending_);
    ff->av_frame_free(&shown_);
    ff->av_packet_free(&packet_);
    ff->avcodec_free_context(&codec_);
    ff->avformat_close_input(&format_);
    if (io_) {
        ff->av_freep(&io_->buffer);  // FFmpeg may have swapped the buffer we gave it for its own
        ff->avio_context_free(&io_);
    }
    if (rw_) SDL_RWclose(rw_);
    rw_ = nullptr;
    stream_ = -1;
    havePending_ = flushed_ = ended_ = false;
}

bool VideoDecoder::open(const std::string& file, std::string& error) {
    if (!loadFfmpeg()) {
        error_ = error = "video decoding is unavailable (" + ffError + ")";
        return false;
    }
    // Our own lines say what went wrong; FFmpeg's console chatter would only repeat it.
    static std::once_flag quiet;
    std::call_once(quiet, [] { ff->av_log_set_level(AV_LOG_QUIET); });
    close();
    auto fail = [&](std::string why) {
        close();
        error_ = error = std::move(why);
        return false;
    };
    rw_ = fs::openRW(file);
    if (!rw_) return fail(std::string("cannot open the file (") + SDL_GetError() + ")");
    auto* buffer = static_cast<unsigned char*>(ff->av_malloc(kIoBufferSize));
    if (!buffer) return fail("out of memory");
    io_ = ff->avio_alloc_context(buffer, kIoBufferSize, 0, rw_, readStream, nullptr, seekStream);
    if (!io_) {
        // No I/O context holds the buffer yet, so close() could not find it.
        ff->av_freep(&buffer);
        return fail("out of memory");
    }
    format_ = ff->avformat_alloc_context();
    if (!format_) return fail("out of memory");
    // Setting pb before the open makes FFmpeg read through the callbacks above instead of opening
    // the name itself. The custom flag keeps avformat_close_input from closing pb, which close()
    // frees itself.
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    int r = ff->avformat_open_input(&format_, file.c_str(), nullptr, nullptr);
    if (r < 0) {
        format_ = nullptr;  // freed by the failed open; the stream and its buffer are ours
        return fail("cannot open the file (" + averror(r) + ")");
    }
    if ((r = ff->avformat_find_stream_info(format_, nullptr)) < 0)
        return fail("not a readable video (" + averror(r) + ")");
    const AVCodec* decoder = nullptr;
    stream_ = ff->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return fail("has no video stream this build can decode");
    AVStream* s = format_->streams[stream_];
    if (s->codecpar->width <= 0 || s->codecpar->height <= 0 || s->codecpar->width > kMaxSide ||
        s->codecpar->height > kMaxSide)
        return fail("has an unusable picture size " + std::to_string(s->codecpar->width) + "x" +
                    std::to_string(s->codecpar->height));
    codec_ = ff->avcodec_alloc_context3(decoder);
    if (!codec_ || ff->avcodec_parameters_to_context(codec_, s->codecpar) < 0)
        return fail("decoder set-up failed");
    codec_->thread_count = 1;  // decoding is paced by the frame; one thread keeps it deterministic
    if ((r = ff->avcodec_open2(codec_, decoder, nullptr)) < 0)
        return fail("decoder refused the stream (" + averror(r) + ")");
    pending_ = ff->av_frame_alloc();
    shown_ = ff->av_frame_alloc();
    packet_ = ff->av_packet_alloc();
    if (!pending_ || !shown_ || !packet_) return fail("out of memory");

    timeBase_ = av_q2d(s->time_base);
    // Picture times count from here: with a time base of 1/1000 and a start of 500, a pts of 540
    // is due at 0.04 s. A missing or negative start counts as 0.
    startPts_ = s->start_time == AV_NOPTS_VALUE ? 0 : std::max<int64_t>(0, s->start_time);
    width_ = codec_->width;
    height_ = codec_->height;
    // The stream's duration is in time base ticks, the container's in microseconds, so 12500000
    // there means 12.5 s.
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        length_ = double(s->duration) * timeBase_;
    else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        length_ = double(format_->duration) / AV_TIME_BASE;
    else
        length_ = 0;
    // The negated test also refuses NaN. A looping player takes a remainder by this length, so 0
    // must not get through.
    if (!(length_ > 0) || length_ > 24 * 3600) return fail("has no usable length");
    error_.clear();
    return true;
}

// Alternates between asking for a picture and feeding packets, as one packet need not yield one
// picture. The false return covers both the end and an error; only an error sets error_.
bool VideoDecoder::receive() {
    while (true) {
        int r = ff->avcodec_receive_frame(codec_, pending_);
        if (r == 0) return true;
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) {
            error_ = "decoding failed (" + averror(r) + ")";
            return false;
        }
        if (flushed_) return false;
        r = ff->av_read_frame(format_, packet_);
        // A failed read of any kind is treated as the end of the file. The null packet switches
        // the decoder to draining, and the loop then collects the pictures it still held until
        // AVERROR_EOF.
        if (r < 0) {
            flushed_ = true;
            ff->avcodec_send_packet(codec_, nullptr);  // drain what the decoder holds
            continue;
        }
        if (packet_->stream_index == stream_) {
            int sent = ff->avcodec_send_packet(codec_, packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                ff->av_packet_unref(packet_);
                error_ = "damaged video data (" + averror(sent) + ")";
                return false;
            }
        }
        ff->av_packet_unref(packet_);
    }
}

bool VideoDecoder::isOpen() const {
    return format_ != nullptr;
}

// With seconds at 0.1 and pictures at 0, 0.04, 0.08 and 0.12, three are taken, only the one at
// 0.08 is converted, and the one at 0.12 waits in pending_ for a later call. An earlier time than
// before brings nothing back; that takes rewind().
bool VideoDecoder::advanceTo(double seconds, VideoFrame& out) {
    if (!isOpen() || ended_) return false;
    bool fresh = false;
    while (true) {
        if (!havePending_) {
            if (!receive()) {
                // Breaking instead of returning lets a picture taken earlier in this call still be
                // converted below.
                ended_ = true;
                break;
            }
            havePending_ = true;
        }
        int64_t pts = pending_->best_effort_timestamp;
        double at = pts == AV_NOPTS_VALUE ? 0 : double(pts - startPts_) * timeBase_;
        if (at > seconds) break;
        // av_frame_move_ref needs an empty target, and the move leaves pending_ empty for the next
        // receive().
        ff->av_frame_unref(shown_);
        ff->av_frame_move_ref(shown_, pending_);
        havePending_ = false;
        shown_->pts = pts;
        out.time = at;
        fresh = true;
    }
    if (fresh) convert(out);
    return fresh;
}

void VideoDecoder::convert(VideoFrame& out) {
    const int w = shown_->width, h = shown_->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    // Uses the frame's own size rather than width_ and height_, as a stream may change size
    // midway. The context is rebuilt only when the size or pixel format differs from the last
    // call.
    sws_ = ff->sws_getCachedContext(sws_, w, h, AVPixelFormat(shown_->format), w, h, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    ff->sws_scale(sws_, shown_->data, shown_->linesize, 0, h, dst, stride);
    ++out.serial;
}

// Flushing after the seek drops the state of the old position and ends draining, so the decoder
// takes packets again. The caller's frame keeps its last picture until the next advanceTo().
void VideoDecoder::rewind() {
    if (!isOpen()) return;
    ff->av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    ff->avcodec_flush_buffers(codec_);
    havePending_ = flushed_ = ended_ = false;
}

}  // namespace eng

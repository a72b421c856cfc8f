/*
 * Sends each log line to the installed sink or, when there is none, to logcat or stderr. A capture
 * swaps its own recording sink into the log and puts the previous one back when it ends, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

void Log::write(Level level, std::string_view line) const {
    if (sink_) {
        sink_(level, line);
        return;
    }
    if (level == Level::Debug && !debugEnabled_) return;
#ifdef __ANDROID__
    // A phone has no console: the lines go to logcat, under the tag Roadgun.
    __android_log_print(level == Level::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_DEBUG, "Roadgun", "%.*s",
                        int(line.size()), line.data());
#else
    // The length is passed along with the pointer because a string_view need not end in a zero
    // byte.
    std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[debug]", int(line.size()),
                 line.data());
#endif
}

Log::Capture::Capture(Log& log) : log_(log), previous_(log.sink_) {
    log_.sink_ = [this](Level level, std::string_view line) {
        all_.emplace_back(level, std::string(line));
        lines_.emplace_back(line);
    };
}

Log::Capture::~Capture() {
    log_.sink_ = std::move(previous_);
}

std::vector<std::string> Log::Capture::errors() const {
    std::vector<std::string> out;
    for (auto& [level, line] : all_)
        if (level == Level::Error) out.push_back(line);
    return out;
}

bool Log::Capture::contains(std::string_view fragment) const {
    for (auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Handed out const, so callers can neither redirect it nor silence its debug lines.
const Log& Log::standard() {
    static const Log log;
    return log;
}

}  // namespace eng

#include "engine/core/Log.hpp"

#include <cstdio>

namespace eng {

void Log::write(Level level, std::string_view line) const {
    if (sink_) {
        sink_(level, line);
        return;
    }
    if (level == Level::Debug && !debugEnabled_) return;
    std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[debug]", int(line.size()),
                 line.data());
}

Log::Capture::Capture(Log& log) : log_(log), previous_(log.sink_) {
    log_.sink_ = [this](Level level, std::string_view line) {
        all_.emplace_back(level, std::string(line));
        lines_.emplace_back(line);
    };
}

Log::Capture::~Capture() { log_.sink_ = std::move(previous_); }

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

const Log& Log::standard() {
    static const Log log;
    return log;
}

}  // namespace eng

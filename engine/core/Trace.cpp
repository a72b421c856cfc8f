/*
 * Turns game events into JSON objects and sends each to the innermost capture, to the open file as
 * one line, or to both. Field values stay cheap views until write() converts them, which it does
 * only when tracing is enabled. Captures nest by remembering the one they replaced.
 */
#include "engine/core/Trace.hpp"

namespace eng {

Trace::~Trace() {
    close();
}

nlohmann::json Trace::Value::toJson() const {
    switch (kind_) {
        case Kind::Int:
            return nlohmann::json(int_);
        case Kind::Unsigned:
            return nlohmann::json(unsigned_);
        case Kind::Float:
            return nlohmann::json(float_);
        case Kind::Bool:
            return nlohmann::json(bool_);
        case Kind::String:
            return nlohmann::json(string_);
        case Kind::Json:
            return *json_;
    }
    return nullptr;
}

bool Trace::open(const std::filesystem::path& path, std::string& error) {
    close();
    path_ = path.string();
    if (!file_.open(path_)) return error = this->error(), false;
    return true;
}

std::string Trace::error() const {
    return "cannot write the trace file " + path_ + ": " + file_.error();
}

bool Trace::close() {
    return file_.close();
}

// The time is relative to the origin: scaled time 12.5 with origin 10 gives t 2.5, and an event
// before the origin gets a negative t. A field named frame, t or event would replace the standard
// one.
void Trace::write(uint64_t frame, double scaledTime, std::string_view event,
                  std::initializer_list<Field> fields) {
    if (!enabled()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame;
    // Rounded to the microsecond so a line reads the same on every run and processor.
    line["t"] = double(int64_t((scaledTime - origin_) * 1e6 + (scaledTime >= origin_ ? 0.5 : -0.5))) / 1e6;
    line["event"] = event;
    for (auto& [key, value] : fields) line[std::string(key)] = value.toJson();
    if (capture_) capture_->events_.push_back(line);
    if (file_.isOpen()) {
        // Invalid UTF-8 in a string is replaced; the default handler would throw out of the game's
        // call.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
        file_.write(text);
#ifdef __EMSCRIPTEN__
        // In a page the file is read while the game runs (the browser suite follows the levels).
        file_.flush();
#endif
    }
}

// Captures must end in the reverse order of their creation, since each restores the pointer it
// saved. An outer capture gets no events while an inner one lives.
Trace::Capture::Capture(Trace& trace) : trace_(trace), previous_(trace.capture_) {
    trace_.capture_ = this;
}

Trace::Capture::~Capture() {
    trace_.capture_ = previous_;
}

std::vector<nlohmann::json> Trace::Capture::named(std::string_view event) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events_)
        if (e["event"] == event) out.push_back(e);
    return out;
}

size_t Trace::Capture::count(std::string_view event) const {
    size_t n = 0;
    for (auto& e : events_)
        if (e["event"] == event) ++n;
    return n;
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// The event trace: one JSON object a line per game event ({"frame", "t", "event", fields...}), for
// tests, tuning and reviews. Off unless a file or a capture is attached; callers test `enabled()`
// first, so an untraced run builds nothing.
class Trace {
public:
    using Field = std::pair<std::string_view, nlohmann::json>;

    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool enabled() const { return file_ != nullptr || capture_ != nullptr; }
    // Writes to this file from now on (truncating it); false with a reason when it cannot be opened.
    bool open(const std::filesystem::path& path, std::string& error);
    void close();

    // `t` of later events counts scaled seconds from this moment (a level's start).
    void setOrigin(double scaledTime) { origin_ = scaledTime; }
    double origin() const { return origin_; }

    void write(uint64_t frame, double scaledTime, std::string_view event, std::initializer_list<Field> fields);

    // Collects the events written while it lives, for tests.
    class Capture {
    public:
        explicit Capture(Trace& trace);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<nlohmann::json>& events() const { return events_; }
        std::vector<nlohmann::json> named(std::string_view event) const;
        size_t count(std::string_view event) const;

    private:
        friend class Trace;
        Trace& trace_;
        Capture* previous_;
        std::vector<nlohmann::json> events_;
    };

private:
    std::FILE* file_ = nullptr;
    Capture* capture_ = nullptr;
    double origin_ = 0;
};

}  // namespace eng

#pragma once
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.hpp"

namespace eng {

// The event trace: one JSON object a line per game event ({"frame", "t", "event", fields...}), for
// tests, tuning and reviews. Off unless a file or a capture is attached; callers test `enabled()`
// first, so an untraced run builds nothing.
class Trace {
  public:
    // A field's value as the caller has it (a number, a flag, a view of a string, or JSON), turned
    // into JSON only when a trace is on: an untraced run builds no strings for its events. It may
    // view a temporary of the call's own statement.
    class Value {
      public:
        template <std::integral T>
        requires(!std::same_as<T, bool>) Value(T v) {
            if constexpr (std::is_signed_v<T>) {
                kind_ = Kind::Int;
                int_ = int64_t(v);
            } else {
                kind_ = Kind::Unsigned;
                unsigned_ = uint64_t(v);
            }
        }
        template <std::floating_point T>
        Value(T v) : kind_(Kind::Float), float_(double(v)) {}
        Value(bool v) : kind_(Kind::Bool), bool_(v) {}
        Value(const char* s) : kind_(Kind::String), string_(s) {}
        Value(std::string_view s) : kind_(Kind::String), string_(s) {}
        Value(const std::string& s) : kind_(Kind::String), string_(s) {}
        Value(const nlohmann::json& j) : kind_(Kind::Json), json_(&j) {}

        // As a JSON value made from the caller's own would be.
        nlohmann::json toJson() const;

      private:
        enum class Kind { Int, Unsigned, Float, Bool, String, Json } kind_;
        union {
            int64_t int_;
            uint64_t unsigned_;
            double float_;
            bool bool_;
            const nlohmann::json* json_;
        };
        std::string_view string_;
    };
    using Field = std::pair<std::string_view, Value>;

    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // A trace whose file failed builds no more lines for it.
    bool enabled() const { return (file_.isOpen() && !file_.failed()) || capture_ != nullptr; }
    // Writes to this file from now on (truncating it); false with a reason when it cannot be opened.
    bool open(const std::filesystem::path& path, std::string& error);
    // Once a write to the file has failed (a full disk): the lines after it are not written.
    bool failed() const { return file_.failed(); }
    // Why the file failed: "cannot write the trace file F: No space left on device".
    std::string error() const;
    // Closes the file; false when it or a write before it failed (error() says why).
    bool close();

    // `t` of later events counts scaled seconds from this moment (a level's start).
    void setOrigin(double scaledTime) { origin_ = scaledTime; }
    double origin() const { return origin_; }

    void write(uint64_t frame, double scaledTime, std::string_view event,
               std::initializer_list<Field> fields);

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
    fs::Output file_;
    std::string path_;
    Capture* capture_ = nullptr;
    double origin_ = 0;
};

}  // namespace eng

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Two levels, one plain line each. A world writes to stderr unless a test captures it.
class Log {
  public:
    enum class Level { Error, Debug };
    using Sink = std::function<void(Level, std::string_view)>;

    void error(std::string_view line) const { write(Level::Error, line); }
    void debug(std::string_view line) const { write(Level::Debug, line); }
    void write(Level level, std::string_view line) const;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Silences debug lines on the default sink (errors always show).
    void setDebugEnabled(bool on) { debugEnabled_ = on; }

    // Captures every line written while it lives; restores the previous sink after.
    class Capture {
      public:
        explicit Capture(Log& log);
        ~Capture();
        const std::vector<std::string>& lines() const { return lines_; }
        std::vector<std::string> errors() const;
        bool contains(std::string_view fragment) const;

      private:
        Log& log_;
        Sink previous_;
        std::vector<std::pair<Level, std::string>> all_;
        std::vector<std::string> lines_;
    };

    static const Log& standard();  // stderr, for code that runs outside any world

  private:
    Sink sink_;
    bool debugEnabled_ = true;
};

}  // namespace eng

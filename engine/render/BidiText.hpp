#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A piece of one line that runs in one direction, characters in logical order (the shaper lays a
// right-to-left run out from the right).
struct TextRun {
    std::u32string text;
    bool rightToLeft = false;
    bool operator==(const TextRun&) const = default;
};

// The reordering the interface needs for Persian with embedded Latin words and numbers: the line
// runs right to left when its first strong letter is Persian (or the font says so); Latin words
// and numbers keep their left-to-right order inside it; a number goes with the letters before it;
// spaces and punctuation between two runs of one direction join them, otherwise they follow the
// line. A subset of the Unicode bidirectional algorithm (levels 0 to 2, no explicit embeddings,
// which the game's texts never use).
class BidiText {
  public:
    enum class Class { Rtl, Ltr, Digit, Neutral };
    static Class classify(char32_t c);
    static bool paragraphIsRtl(std::u32string_view line);
    // Runs in visual order, left to right on screen.
    static std::vector<TextRun> visualRuns(std::u32string_view line, bool forceRtl = false);
};

}  // namespace eng

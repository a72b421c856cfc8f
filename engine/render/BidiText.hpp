#pragma once
#include <cstdint>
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

// One paragraph (text without line breaks) laid out by the Unicode bidirectional algorithm, as
// GNU FriBidi resolves it: the levels are resolved once for the whole paragraph, and each line it
// is wrapped into is then reordered from them, so a wrapped line keeps the paragraph's direction.
// The paragraph runs right to left when its first strong letter is Persian, or when the font says
// so (`forceRtl`, the legacy captions: logical order, right to left whatever their letters). The
// directional marks and isolates (U+200E, U+2066 ... U+2069) steer the order and are not drawn;
// the joiners (U+200C, U+200D) stay in their run for the shaper.
class BidiText {
  public:
    explicit BidiText(std::u32string_view paragraph, bool forceRtl = false);

    const std::u32string& text() const { return text_; }
    bool rightToLeft() const { return rightToLeft_; }
    // The characters [begin, end) as one line: its runs in visual order, left to right on screen.
    std::vector<TextRun> line(size_t begin, size_t end) const;

    // A whole paragraph as one line.
    static std::vector<TextRun> visualRuns(std::u32string_view paragraph, bool forceRtl = false);

  private:
    std::u32string text_;
    std::vector<uint32_t> types_;  // FriBidi's character types
    std::vector<int8_t> levels_;   // resolved embedding levels, odd = right to left
    bool rightToLeft_ = false;
};

}  // namespace eng

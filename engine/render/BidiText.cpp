#include "engine/render/BidiText.hpp"

#include <fribidi.h>

#include <algorithm>

namespace eng {

namespace {

// Characters that only steer the order: they take no room and the faces have no glyph for them.
bool steersOnly(char32_t c, FriBidiCharType type) {
    return FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || c == 0x200E || c == 0x200F || c == 0x061C;
}

}  // namespace

BidiText::BidiText(std::u32string_view paragraph, bool forceRtl) : text_(paragraph) {
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t) && sizeof(FriBidiCharType) == sizeof(uint32_t) &&
                  sizeof(FriBidiLevel) == sizeof(int8_t));
    const auto n = FriBidiStrIndex(text_.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text_.data());
    types_.resize(text_.size());
    levels_.resize(text_.size());
    std::vector<FriBidiBracketType> brackets(text_.size());
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    fribidi_get_bidi_types(chars, n, types);
    fribidi_get_bracket_types(chars, n, types, brackets.data());
    FriBidiParType base = forceRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types, brackets.data(), n, &base,
                                            reinterpret_cast<FriBidiLevel*>(levels_.data())) == 0) {
        // Out of memory: the paragraph stays in logical order, in its direction.
        std::fill(levels_.begin(), levels_.end(), int8_t(forceRtl ? 1 : 0));
        base = forceRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    }
    rightToLeft_ = FRIBIDI_DIR_TO_LEVEL(base) == 1;
}

std::vector<TextRun> BidiText::line(size_t begin, size_t end) const {
    end = std::min(end, text_.size());
    std::vector<TextRun> out;
    if (begin >= end) return out;
    // The line's levels (L1 sets its trailing spaces to the paragraph's) and where each of its
    // characters goes on screen.
    std::vector<int8_t> levels = levels_;
    std::vector<FriBidiStrIndex> map(text_.size());
    for (size_t i = 0; i < map.size(); ++i) map[i] = FriBidiStrIndex(i);
    const FriBidiParType base = rightToLeft_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    bool reordered =
        fribidi_reorder_line(0, reinterpret_cast<const FriBidiCharType*>(types_.data()),
                             FriBidiStrIndex(end - begin), FriBidiStrIndex(begin), base,
                             reinterpret_cast<FriBidiLevel*>(levels.data()), nullptr, map.data()) != 0;
    if (!reordered) {
        for (size_t i = begin; i < end; ++i) map[i] = FriBidiStrIndex(i);
    }
    // Runs: characters next to each other on screen, of one level and consecutive in the text.
    size_t runFirst = 0, runLast = 0;
    int runLevel = -1;
    auto flush = [&] {
        if (runLevel < 0) return;
        TextRun run{{}, runLevel % 2 == 1};
        for (size_t i = std::min(runFirst, runLast); i <= std::max(runFirst, runLast); ++i)
            if (!steersOnly(text_[i], types_[i])) run.text.push_back(text_[i]);
        if (!run.text.empty()) out.push_back(std::move(run));
    };
    for (size_t v = begin; v < end; ++v) {
        auto i = size_t(map[v]);
        int level = levels[i];
        bool next = runLevel == level && (level % 2 == 1 ? i + 1 == runLast : i == runLast + 1);
        if (!next) {
            flush();
            runFirst = i;
            runLevel = level;
        }
        runLast = i;
    }
    flush();
    // Neighbours of one direction are one run for the shaper (a number inside Latin text, or two
    // pieces a mark kept apart): left to right they follow on; right to left the right one comes first.
    std::vector<TextRun> joined;
    for (auto& r : out) {
        if (joined.empty() || joined.back().rightToLeft != r.rightToLeft)
            joined.push_back(std::move(r));
        else if (r.rightToLeft)
            joined.back().text = r.text + joined.back().text;
        else
            joined.back().text += r.text;
    }
    return joined;
}

std::vector<TextRun> BidiText::visualRuns(std::u32string_view paragraph, bool forceRtl) {
    BidiText p(paragraph, forceRtl);
    return p.line(0, paragraph.size());
}

}  // namespace eng

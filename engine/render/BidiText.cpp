#include "engine/render/BidiText.hpp"

#include <algorithm>

namespace eng {

BidiText::Class BidiText::classify(char32_t c) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) {
        // Arabic-Indic digits are numbers, not letters.
        if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Class::Digit;
        return Class::Rtl;
    }
    if (c >= U'0' && c <= U'9') return Class::Digit;
    if (c < 0x80) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return Class::Ltr;
        return Class::Neutral;
    }
    // General punctuation and spaces.
    if ((c >= 0x2000 && c <= 0x206F) || c == 0x00A0 || c == 0x00AB || c == 0x00BB || c == 0x00B7)
        return Class::Neutral;
    return Class::Ltr;
}

bool BidiText::paragraphIsRtl(std::u32string_view line) {
    for (char32_t c : line) {
        Class k = classify(c);
        if (k == Class::Rtl) return true;
        if (k == Class::Ltr) return false;
    }
    return false;
}

std::vector<TextRun> BidiText::visualRuns(std::u32string_view line, bool forceRtl) {
    const int base = forceRtl || paragraphIsRtl(line) ? 1 : 0;
    const size_t n = line.size();
    // Direction each character acts with (true = right to left): numbers take the direction of
    // the last letter before them, so a number after Persian words stays with them.
    std::vector<Class> cls(n);
    std::vector<int> dir(n, -1);  // -1: neutral, resolved below
    bool lastRtl = base == 1;
    for (size_t i = 0; i < n; ++i) {
        cls[i] = classify(line[i]);
        if (cls[i] == Class::Rtl)
            lastRtl = true;
        else if (cls[i] == Class::Ltr)
            lastRtl = false;
        if (cls[i] != Class::Neutral)
            dir[i] = cls[i] == Class::Ltr ? 0 : cls[i] == Class::Rtl ? 1 : int(lastRtl);
    }
    // Spaces and punctuation between two of one direction take it; otherwise the line's.
    for (size_t i = 0; i < n;) {
        if (dir[i] >= 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && dir[j] < 0) ++j;
        int before = i > 0 ? dir[i - 1] : base, after = j < n ? dir[j] : base;
        std::fill(dir.begin() + long(i), dir.begin() + long(j), before == after ? before : base);
        i = j;
    }
    // Embedding levels: odd runs right to left; numbers and Latin inside right-to-left text one
    // level up, so they keep their own order.
    std::vector<int> level(n);
    for (size_t i = 0; i < n; ++i) {
        bool number = cls[i] == Class::Digit;
        if (dir[i] == 1)
            level[i] = number ? 2 : 1;
        else
            level[i] = base == 1 ? 2 : 0;
    }
    struct Run {
        TextRun run;
        int level;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j < n && level[j] == level[i]) ++j;
        runs.push_back({{std::u32string(line.substr(i, j - i)), level[i] % 2 == 1}, level[i]});
        i = j;
    }
    // From the highest level down, reverse every stretch of runs at that level or above.
    int top = 0;
    for (auto& r : runs) top = std::max(top, r.level);
    for (int l = top; l >= 1; --l) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < l) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= l) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    }
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (auto& r : runs) out.push_back(std::move(r.run));
    return out;
}

}  // namespace eng

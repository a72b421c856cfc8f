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
    if ((c >= 0x2000 && c <= 0x206F) || c == 0x00A0 || c == 0x00AB || c == 0x00BB || c == 0x00B7) return Class::Neutral;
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
    bool rtl = forceRtl || paragraphIsRtl(line);
    size_t n = line.size();
    // Resolved direction per character: true = right to left.
    std::vector<char> dir(n);
    for (size_t i = 0; i < n; ++i) {
        Class k = classify(line[i]);
        dir[i] = k == Class::Rtl ? 1 : (k == Class::Neutral ? 2 : 0);
    }
    for (size_t i = 0; i < n;) {
        if (dir[i] != 2) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && dir[j] == 2) ++j;
        char before = i > 0 ? dir[i - 1] : char(rtl);
        char after = j < n ? dir[j] : char(rtl);
        char resolved = before == after ? before : char(rtl);
        std::fill(dir.begin() + long(i), dir.begin() + long(j), resolved);
        i = j;
    }
    std::vector<TextRun> runs;
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j < n && dir[j] == dir[i]) ++j;
        runs.push_back({std::u32string(line.substr(i, j - i)), dir[i] == 1});
        i = j;
    }
    if (rtl) std::reverse(runs.begin(), runs.end());
    return runs;
}

}  // namespace eng

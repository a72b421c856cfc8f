// The browser's saves: the files are in memory under SDL's pref path and the page's platform.js
// copies them to IndexedDB after the frame that renamed them (FS.syncfs). It counts those renames
// and notes up to which one a copy was confirmed or failed; this asks it.
#include <emscripten.h>

#include "engine/core/Files.hpp"

namespace eng::fs {

namespace {

// clang-format off
// The renames so far, or -1 where nothing waits for storage: Node.js, a folder outside the one
// kept in IndexedDB, or a page whose IndexedDB could not be opened (that was said once, and the
// saves last as long as the page).
EM_JS(double, rgSavesRenamed, (const char* dir), {
    var s = Module.roadgunStorage;
    if (!s || !s.ok || (UTF8ToString(dir) + "/").indexOf(s.root + "/") !== 0) return -1;
    return s.renamed;
});
// 1: kept, 0: still on its way, -1: the copy that held it failed.
EM_JS(int, rgSavesKept, (double mark), {
    var s = Module.roadgunStorage;
    if (!s || !s.ok || s.keptUpTo >= mark) return 1;
    return s.failedUpTo >= mark ? -1 : 0;
});
// clang-format on

}  // namespace

std::optional<uint64_t> lastingMark(const std::string& dir) {
    const double renamed = rgSavesRenamed(dir.c_str());
    if (renamed < 0) return std::nullopt;
    return uint64_t(renamed);
}

Kept keptUpTo(uint64_t mark) {
    switch (rgSavesKept(double(mark))) {
        case 1:
            return Kept::Yes;
        case 0:
            return Kept::Waiting;
        default:
            return Kept::Failed;
    }
}

}  // namespace eng::fs

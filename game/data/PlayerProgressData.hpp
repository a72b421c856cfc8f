#pragma once
#include <cstdint>

namespace rg {

// The progress save record ("playerProgress.gsdata"): level reached, sound, language.
struct PlayerProgressData {
    int32_t level = 0;
    bool sound = false;
    bool isPersian = false;

    bool operator==(const PlayerProgressData&) const = default;
};

}  // namespace rg

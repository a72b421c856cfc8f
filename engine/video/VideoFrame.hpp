#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// The latest decoded picture of a video: width x height RGBA pixels, rows top to bottom, 4 bytes
// each. serial goes up by one with every new picture, so a renderer re-uploads its texture only
// when serial changed.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t serial = 0;
    double time = 0;  // seconds into the clip
};

}  // namespace eng

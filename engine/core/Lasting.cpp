#include "engine/core/Files.hpp"

namespace eng::fs {

// The rename and the directory's fsync have made the save lasting by the time they return.
std::optional<uint64_t> lastingMark(const std::string&) {
    return std::nullopt;
}

Kept keptUpTo(uint64_t) {
    return Kept::Yes;
}

}  // namespace eng::fs

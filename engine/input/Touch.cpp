/*
 * Gives each touch phase a fixed lower-case name, and "?" for a value outside the enum, without
 * ever returning null.
 */
#include "engine/input/Touch.hpp"

namespace eng {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
    }
    return "?";
}

}  // namespace eng

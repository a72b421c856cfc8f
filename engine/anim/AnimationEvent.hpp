#pragma once
#include <string>

namespace eng {

// At a time of a clip, calls an operation declared with Fields::op on the behaviours of the
// animated object, optionally with a bool.
struct AnimationEvent {
    float time = 0;
    std::string function;
    bool hasArgument = false;
    bool argument = false;
};

}  // namespace eng

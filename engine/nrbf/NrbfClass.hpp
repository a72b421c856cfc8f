#pragma once
#include <string>
#include <vector>

namespace eng {

// The shape of one serializable class: its name as written in the stream (no namespace) and its
// members in declaration order. Only the member kinds our save records need are supported.
struct NrbfClass {
    enum class Kind { Int32, Boolean, Int32Array, BooleanArray };
    struct Member {
        std::string name;
        Kind kind;
    };

    std::string name;
    std::vector<Member> members;

    static bool isArray(Kind k) { return k == Kind::Int32Array || k == Kind::BooleanArray; }
};

}  // namespace eng

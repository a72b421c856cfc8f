#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The member values of one object, in the member order of its NrbfClass (whatever order the
// stream wrote them in). Each value uses the slot of its member's kind.
struct NrbfObject {
    struct Value {
        int32_t int32 = 0;
        bool boolean = false;
        std::vector<int32_t> int32s;
        std::vector<bool> booleans;
        bool null = false;  // an array member that holds no array

        bool operator==(const Value&) const = default;
    };

    std::string libraryName;  // as read; the writer takes its own
    std::vector<Value> values;
};

}  // namespace eng

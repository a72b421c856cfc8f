#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/nrbf/NrbfClass.hpp"
#include "engine/nrbf/NrbfObject.hpp"

namespace eng {

// Reads one flat object of an expected class from an MS-NRBF stream, treating the bytes as
// untrusted. It accepts what a standard .NET reader accepts for such a class (ids from one shared
// counter with gaps, arrays before or after the class record or inline, one array shared by two
// members, arrays nothing refers to, null and empty arrays, any library name, arrays as
// ArraySinglePrimitive or single-dimension BinaryArray, anything after the message end, which is
// not part of the message) and rejects everything else with one line saying what was wrong and
// where.
//
// It never recurses on the input, never allocates more than the bytes present, requires every id
// to be non-zero and unique and every reference resolved, checks each record type against what may
// come at that point, requires the members to be exactly the expected ones (in any order, each
// once, of the expected types), reads any non-zero bool byte as true, and requires valid UTF-8
// strings whose 7-bit lengths take at most 5 bytes. An array nothing refers to may hold any
// fixed-size primitive type but DateTime; its elements are skipped.
class NrbfReader {
  public:
    struct Result {
        std::optional<NrbfObject> object;
        std::string error;  // empty when object holds a value
        explicit operator bool() const { return object.has_value(); }
    };

    static Result read(std::span<const uint8_t> bytes, const NrbfClass& expected);
};

}  // namespace eng

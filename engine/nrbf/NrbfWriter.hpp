#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfClass.hpp"
#include "engine/nrbf/NrbfObject.hpp"

namespace eng {

// Writes one object as a complete MS-NRBF stream in the layout a .NET BinaryFormatter uses for a
// flat record: header, one library, the class with member types, inline primitives and a member
// reference per array, the arrays in member order, message end. Ids: root 1, library 2, arrays
// from 3, from one counter as .NET numbers them.
class NrbfWriter {
  public:
    static std::vector<uint8_t> write(const NrbfClass& cls, const NrbfObject& object,
                                      std::string_view libraryName);
};

}  // namespace eng

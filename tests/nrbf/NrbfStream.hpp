/*
 * Appends bytes to one public vector. The record methods write a type byte, then their fields
 * through u8, i32 and str, and return the same object, so calls chain in stream order. Ids, record
 * order and a closing end() are not checked.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Hand-assembles MS-NRBF streams record by record, so tests can build the forms a .NET writer may
// produce and the damaged ones a reader must refuse.
class NrbfStream {
  public:
    NrbfStream& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfStream& i32(int32_t v) {
        // Low byte first; the unsigned cast makes -1 come out as four 0xFF bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    NrbfStream& raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfStream& str(std::string_view s) {
        auto n = uint32_t(s.size());
        // The length goes out in 7-bit groups, lowest first, the high bit meaning more follow: 300
        // becomes 0xAC 0x02. An empty string still writes one 0 byte.
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            u8(n ? uint8_t(b | 0x80) : b);
        } while (n);
        return raw(s);
    }
    NrbfStream& header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
        return u8(0).i32(root).i32(-1).i32(major).i32(minor);
    }
    NrbfStream& library(int32_t id, std::string_view name = "Roadgun") { return u8(12).i32(id).str(name); }
    NrbfStream& end() { return u8(11); }
    NrbfStream& ref(int32_t id) { return u8(9).i32(id); }
    NrbfStream& null() { return u8(10); }
    NrbfStream& ints(int32_t id, std::vector<int32_t> v) {
        u8(15).i32(id).i32(int32_t(v.size())).u8(8);
        for (int32_t x : v) i32(x);
        return *this;
    }
    // Takes bytes, so values other than 0 and 1 can be written too.
    NrbfStream& bools(int32_t id, std::vector<uint8_t> v) {
        u8(15).i32(id).i32(int32_t(v.size())).u8(1);
        for (uint8_t b : v) u8(b);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

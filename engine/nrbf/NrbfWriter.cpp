/*
 * Builds the stream by appending to one buffer and never going back to patch it. Names and kinds
 * come from the class, values from the object, paired by index. The members are walked twice,
 * first for inline values and array references, then for the arrays themselves, and both walks
 * have to hand out the same ids.
 */
#include "engine/nrbf/NrbfWriter.hpp"

#include <stdexcept>

#include "engine/nrbf/NrbfFormat.hpp"

namespace eng {

namespace {

struct Out {
    std::vector<uint8_t> bytes;

    void u8(uint8_t v) { bytes.push_back(v); }
    void i32(int32_t v) {
        auto u = uint32_t(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(u >> (8 * i)));
    }
    void record(NrbfRecordType t) { u8(uint8_t(t)); }
    void string(std::string_view s) {
        // Length in 7-bit groups, low first, then the UTF-8 bytes.
        auto n = uint32_t(s.size());
        // The body runs at least once, so an empty string still gets its single zero length byte.
        // A length of 300 gives 0xAC (low bits 44 plus the continuation bit), then 0x02.
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            u8(n ? uint8_t(b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Any kind not named here is declared as Boolean in the type table.
bool isInt(NrbfClass::Kind k) {
    return k == NrbfClass::Kind::Int32 || k == NrbfClass::Kind::Int32Array;
}

}  // namespace

std::vector<uint8_t> NrbfWriter::write(const NrbfClass& cls, const NrbfObject& object,
                                       std::string_view libraryName) {
    // The loops below index values by member position, so a wrong count has to stop here, before
    // anything is written.
    if (object.values.size() != cls.members.size())
        throw std::invalid_argument("NrbfWriter: " + cls.name + " needs one value per member");
    constexpr int32_t rootId = 1, libraryId = 2;
    Out o;
    o.bytes.reserve(128);

    o.record(NrbfRecordType::SerializedStreamHeader);
    o.i32(rootId);
    o.i32(-1);  // header id, as .NET writes it
    o.i32(1);   // major version
    o.i32(0);   // minor version

    o.record(NrbfRecordType::BinaryLibrary);
    o.i32(libraryId);
    o.string(libraryName);

    o.record(NrbfRecordType::ClassWithMembersAndTypes);
    o.i32(rootId);
    o.string(cls.name);
    o.i32(int32_t(cls.members.size()));
    for (auto& m : cls.members) o.string(m.name);
    for (auto& m : cls.members)
        o.u8(
            uint8_t(NrbfClass::isArray(m.kind) ? NrbfBinaryType::PrimitiveArray : NrbfBinaryType::Primitive));
    // For an array member this byte gives the element type.
    for (auto& m : cls.members)
        o.u8(uint8_t(isInt(m.kind) ? NrbfPrimitiveType::Int32 : NrbfPrimitiveType::Boolean));
    o.i32(libraryId);

    int32_t nextId = 3;
    for (size_t i = 0; i < cls.members.size(); ++i) {
        const auto& v = object.values[i];
        switch (cls.members[i].kind) {
            case NrbfClass::Kind::Int32:
                o.i32(v.int32);
                break;
            case NrbfClass::Kind::Boolean:
                o.u8(v.boolean ? 1 : 0);
                break;
            default:
                // A null array uses up no id; an empty one does, and later gets a record of length
                // 0.
                if (v.null) {
                    o.record(NrbfRecordType::ObjectNull);
                } else {
                    o.record(NrbfRecordType::MemberReference);
                    o.i32(nextId++);
                }
        }
    }

    // Restarts the count so each record gets the id its reference promised. This holds only while
    // both loops skip the same members: with a null array before a filled one, the filled one is 3
    // in both.
    nextId = 3;
    for (size_t i = 0; i < cls.members.size(); ++i) {
        const auto& v = object.values[i];
        const auto kind = cls.members[i].kind;
        if (!NrbfClass::isArray(kind) || v.null) continue;
        o.record(NrbfRecordType::ArraySinglePrimitive);
        o.i32(nextId++);
        if (kind == NrbfClass::Kind::Int32Array) {
            o.i32(int32_t(v.int32s.size()));
            o.u8(uint8_t(NrbfPrimitiveType::Int32));
            for (int32_t x : v.int32s) o.i32(x);
        } else {
            o.i32(int32_t(v.booleans.size()));
            o.u8(uint8_t(NrbfPrimitiveType::Boolean));
            for (bool b : v.booleans) o.u8(b ? 1 : 0);
        }
    }

    o.record(NrbfRecordType::MessageEnd);
    // A member of a local is not moved implicitly, so without the move the buffer would be copied.
    return std::move(o.bytes);
}

}  // namespace eng

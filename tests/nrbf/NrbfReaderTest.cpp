/*
 * Pins down how .NET binary streams (MS-NRBF) are written and read, using one small sample class.
 * The tests put streams together record by record; standard() is the reference layout, which the
 * writer must match byte for byte. The reader must accept the listed variations of it and refuse
 * the listed damage. Most damaged streams come from patched(), which keeps the start of standard()
 * up to a chosen offset and puts other records behind it. Refusals are matched by a fragment of
 * the error text, so rewording a reader message means changing its case here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/NrbfReader.hpp"
#include "engine/nrbf/NrbfWriter.hpp"
#include "tests/nrbf/NrbfStream.hpp"

using eng::NrbfClass;
using eng::NrbfObject;
using eng::NrbfReader;
using eng::NrbfWriter;
using K = NrbfClass::Kind;

namespace {

// Holds one member of each kind used here. The order fixes where a value lands in
// NrbfObject::values: id 0, on 1, nums 2, flags 3, whatever order a stream lists them in.
const NrbfClass kSample{
    "Sample", {{"id", K::Int32}, {"on", K::Boolean}, {"nums", K::Int32Array}, {"flags", K::BooleanArray}}};

// Fills only the field that fits each member's kind and leaves the rest at their defaults. The
// slots follow kSample's order, so a change there must be made here too.
NrbfObject sample(int32_t id, bool on, std::vector<int32_t> nums, std::vector<bool> flags) {
    NrbfObject o;
    o.values.resize(4);
    o.values[0].int32 = id;
    o.values[1].boolean = on;
    o.values[2].int32s = std::move(nums);
    o.values[3].booleans = std::move(flags);
    return o;
}

// The class record of Sample with its member types, as .NET writes it.
NrbfStream& sampleClass(NrbfStream& s, int32_t id = 1, int32_t lib = 2) {
    // After the four names come four binary types (0 primitive, 7 primitive array), and only then
    // the primitive type of each member: 8 Int32, 1 Boolean, 8, 1. The record ends with the
    // library id. The member values are not written here; the caller must add them next, in the
    // order of the names.
    return s.u8(5)
        .i32(id)
        .str("Sample")
        .i32(4)
        .str("id")
        .str("on")
        .str("nums")
        .str("flags")
        .u8(0)
        .u8(0)
        .u8(7)
        .u8(7)
        .u8(8)
        .u8(1)
        .u8(8)
        .u8(1)
        .i32(lib);
}

// The stream a .NET BinaryFormatter writes for Sample{42, true, [1,2,3], [true,false]}.
NrbfStream standard() {
    NrbfStream s;
    s.header().library(2);
    // The object has id 1 and the library id 2. The two array slots hold only references, to ids 3
    // and 4, and the arrays themselves follow the object.
    sampleClass(s).i32(42).u8(1).ref(3).ref(4);
    s.ints(3, {1, 2, 3}).bools(4, {1, 0}).end();
    return s;
}

}  // namespace

TEST(NrbfWriter, WritesTheLayoutDotNetWrites) {
    auto bytes = NrbfWriter::write(kSample, sample(42, true, {1, 2, 3}, {true, false}), "Roadgun");
    // Comparing whole streams also fixes what a reader would not care about: the ids the writer
    // hands out and the order of its records.
    EXPECT_EQ(bytes, standard().bytes);
}

TEST(NrbfWriter, RoundTripsEdgeValues) {
    // The numbers cover both ends of the int32 range. A length of 300 does not fit in one byte:
    // cut to its low byte it would come back as 44.
    const std::vector<NrbfObject> cases = {
        sample(0, false, {}, {}), sample(INT32_MIN, true, {INT32_MAX, -1, 0}, {true, true, false, true}),
        sample(7, false, std::vector<int32_t>(300, 5), std::vector<bool>(200, true)),  // multi-byte lengths
    };
    for (const auto& o : cases) {
        auto r = NrbfReader::read(NrbfWriter::write(kSample, o, "Roadgun, Version=1.0.0.0"), kSample);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.object->values, o.values);
        EXPECT_EQ(r.object->libraryName, "Roadgun, Version=1.0.0.0");
    }
    // Null and empty are different values: both vectors are empty here, and the null flag alone
    // tells them from the first case above.
    NrbfObject nulls = sample(1, true, {}, {});
    nulls.values[2].null = nulls.values[3].null = true;
    auto r = NrbfReader::read(NrbfWriter::write(kSample, nulls, "L"), kSample);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.object->values, nulls.values);
}

// Forms a standard writer (or a hand-written but valid stream) may take.
TEST(NrbfReader, AcceptsWhatStandardWritersProduce) {
    // build is called only when its case runs, and name goes into the failure message because all
    // cases share one loop.
    struct Case {
        const char* name;
        std::function<NrbfStream()> build;
        NrbfObject expect;
    };
    // A null array is expected as an empty vector with the null flag set.
    NrbfObject nullNums = sample(42, true, {}, {true, false});
    nullNums.values[2].null = true;
    const std::vector<Case> cases = {
        {"standard", standard, sample(42, true, {1, 2, 3}, {true, false})},
        {"ids with gaps, library after objects in the counter",
         [] {
             NrbfStream s;
             // Ids need not be consecutive or in order: the object is 5, the library 9 and the
             // arrays 11 and 17. Only the matches between them count.
             s.header(5).library(9);
             sampleClass(s, 5, 9).i32(42).u8(1).ref(11).ref(17);
             // The chain ends in a reference to the local stream. The lambda returns by value, so
             // std::move hands the contents over before the local goes away.
             return std::move(s.ints(11, {1, 2, 3}).bools(17, {1, 0}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"arrays in another order than their references",
         [] {
             NrbfStream s;
             s.header().library(2);
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             // Array 4 arrives before array 3, so each must be matched to its member by id and not
             // by its turn.
             return std::move(s.bools(4, {1, 0}).ints(3, {1, 2, 3}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"negative ids",
         [] {
             NrbfStream s;
             s.header(-3).library(2);
             // Ids are signed, and a negative one is as good as a positive one; only 0 is refused,
             // as the tests on bad ids show.
             sampleClass(s, -3).i32(42).u8(1).ref(-4).ref(-5);
             return std::move(s.ints(-4, {1, 2, 3}).bools(-5, {1, 0}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"null and empty arrays",
         [] {
             NrbfStream s;
             s.header().library(2);
             // A null record takes the slot of nums and uses no id, so flags gets id 3.
             sampleClass(s).i32(42).u8(1).null().ref(3);
             return std::move(s.bools(3, {1, 0}).end());
         },
         nullNums},
        {"empty arrays",
         [] {
             NrbfStream s;
             s.header().library(2);
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             return std::move(s.ints(3, {}).bools(4, {}).end());
         },
         sample(42, true, {}, {})},
        {"any library name, and a second library",
         [] {
             NrbfStream s;
             s.header().library(2, "nrbfcheck, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
             s.library(6, "Other");
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             // A library record may also stand between the arrays, after the object that uses
             // another one.
             return std::move(s.ints(3, {1, 2, 3}).library(7, "Late").bools(4, {1, 0}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"BinaryArray records for single-dimension arrays",
         [] {
             NrbfStream s;
             s.header().library(2);
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             // The longer array record: type 7, id 3, shape 0 for single, rank 1, length 3,
             // element kind 0 for primitive, primitive type 8, then the values 1, 2, 3. It must
             // read the same as the short form that ints() writes.
             s.u8(7).i32(3).u8(0).i32(1).i32(3).u8(0).u8(8).i32(1).i32(2).i32(3);
             s.u8(7).i32(4).u8(0).i32(1).i32(2).u8(0).u8(1).u8(1).u8(0);
             return std::move(s.end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"arrays inline in the member slots",
         [] {
             NrbfStream s;
             s.header().library(2);
             // The arrays stand where their references would be, so the value of flags begins only
             // after the last element of nums.
             sampleClass(s).i32(42).u8(1).ints(3, {1, 2, 3}).bools(4, {1, 0});
             return std::move(s.end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"members in another order",
         [] {
             NrbfStream s;
             s.header().library(2);
             s.u8(5).i32(1).str("Sample").i32(4).str("flags").str("nums").str("on").str("id");
             // Both type lists follow the order of the names in the stream: the arrays flags and
             // nums first, then on and id.
             s.u8(7).u8(7).u8(0).u8(0).u8(1).u8(8).u8(1).u8(8).i32(2);
             // The values come in that order as well. Reference 3 belongs to flags and 4 to nums,
             // so the reader must place values by name to end up with kSample's order.
             s.ref(3).ref(4).u8(1).i32(42);
             return std::move(s.bools(3, {1, 0}).ints(4, {1, 2, 3}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"bytes after the message end, which are not part of it",
         [] {
             NrbfStream s = standard();
             // Reading stops at the message end, so even bytes that form no valid record do no
             // harm there.
             return std::move(s.u8(0).u8(0xff).raw("junk").header());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"a second message after the end",
         [] {
             NrbfStream s = standard();
             s.bytes.insert(s.bytes.end(), s.bytes.begin(), s.bytes.end());
             return s;
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"arrays nothing refers to, before the library, before the object and after",
         [] {
             NrbfStream s;
             // Two arrays without a reference come before the object, one of them even before the
             // library. They must be skipped without ending up in a member.
             s.header().ints(7, {9, 9}).library(2).bools(8, {1});
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             s.ints(3, {1, 2, 3}).ints(-9, {}).bools(4, {1, 0});
             s.u8(7).i32(10).u8(0).i32(1).i32(1).u8(0).u8(8).i32(5);  // a BinaryArray
             return std::move(s.end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"arrays nothing refers to, of other fixed-size types",
         [] {
             NrbfStream s = standard();
             // Takes off the one-byte message end so that more records can follow; end() puts it
             // back below.
             s.bytes.pop_back();
             // To skip an array the reader must know the width of its elements: two Doubles take
             // 16 bytes, written here as four int32. With a wrong width, the next record would be
             // read from the middle of the data.
             s.u8(15).i32(6).i32(2).u8(6).i32(0).i32(0).i32(1).i32(1);  // Double
             s.u8(15).i32(7).i32(1).u8(12).i32(-1).i32(-1);             // TimeSpan
             s.u8(15).i32(8).i32(3).u8(2).u8(1).u8(2).u8(3);            // Byte
             s.u8(15).i32(9).i32(1).u8(7).u8(1).u8(2);                  // Int16
             return std::move(s.end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"arrays before the object they belong to",
         [] {
             NrbfStream s;
             // The arrays are read before any member asks for them, so they have to be kept by id
             // until the object's references turn up.
             s.header().library(2).ints(3, {1, 2, 3}).bools(4, {1, 0});
             sampleClass(s).i32(42).u8(1).ref(3).ref(4);
             return std::move(s.end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
        {"bool bytes other than 0 and 1 read as true",
         [] {
             NrbfStream s;
             s.header().library(2);
             // Any byte but 0 is true, both in a plain member (0x80) and in an array (0xff).
             sampleClass(s).i32(42).u8(0x80).ref(3).ref(4);
             return std::move(s.ints(3, {1, 2, 3}).bools(4, {0xff, 0}).end());
         },
         sample(42, true, {1, 2, 3}, {true, false})},
    };
    for (const auto& c : cases) {
        auto r = NrbfReader::read(c.build().bytes, kSample);
        // Stops at the first refused stream, because the next line needs an object to look into.
        ASSERT_TRUE(r) << c.name << ": " << r.error;
        EXPECT_EQ(r.object->values, c.expect.values) << c.name;
    }
}

TEST(NrbfReader, OneArrayReferencedByTwoMembers) {
    const NrbfClass two{"Two", {{"a", K::BooleanArray}, {"b", K::BooleanArray}}};
    NrbfStream s;
    s.header().library(2).u8(5).i32(1).str("Two").i32(2).str("a").str("b").u8(7).u8(7).u8(1).u8(1).i32(2);
    // Both slots refer to id 3 and the array comes once, so resolving the first reference must not
    // use it up for the second.
    s.ref(3).ref(3).bools(3, {1, 0, 1}).end();
    auto r = NrbfReader::read(s.bytes, two);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.object->values[0].booleans, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(r.object->values[1].booleans, r.object->values[0].booleans);

    // Written inline once and referenced by the later member.
    NrbfStream t;
    t.header().library(2).u8(5).i32(1).str("Two").i32(2).str("a").str("b").u8(7).u8(7).u8(1).u8(1).i32(2);
    // Here the array is already known when the reference to it is read, the reverse of the order
    // above.
    t.bools(3, {1, 1}).ref(3).end();
    r = NrbfReader::read(t.bytes, two);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.object->values[1].booleans, (std::vector<bool>{true, true}));

    // But not shared between members of different element types.
    const NrbfClass mixed{"Two", {{"a", K::BooleanArray}, {"b", K::Int32Array}}};
    NrbfStream u;
    u.header().library(2).u8(5).i32(1).str("Two").i32(2).str("a").str("b").u8(7).u8(7).u8(1).u8(8).i32(2);
    // Array 3 suits a, but b asks for Int32 elements; the type must be checked for each member
    // that refers to the array.
    u.ref(3).ref(3).bools(3, {1}).end();
    EXPECT_FALSE(NrbfReader::read(u.bytes, mixed));
}

namespace {

// One damaged stream and the complaint it should cause. build returns finished bytes, since some
// cases change the byte vector directly.
struct Reject {
    const char* name;
    std::function<std::vector<uint8_t>()> build;
    const char* says;  // a fragment of the error line
};

// A refusal alone is not enough: the fragment shows that the intended fault was found and not some
// other one in the same stream. The message must also stay on one line.
void expectRejected(const std::vector<Reject>& cases) {
    for (const auto& c : cases) {
        auto r = NrbfReader::read(c.build(), kSample);
        EXPECT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
    }
}

// The standard stream with the bytes from `at` replaced by `tail`.
std::vector<uint8_t> patched(size_t at, NrbfStream tail) {
    // Everything from the offset on is dropped, so a tail that stops early leaves a stream that
    // stops early. The offset must lie within standard(), or resize would pad with zeros.
    auto b = standard().bytes;
    b.resize(at);
    b.insert(b.end(), tail.bytes.begin(), tail.bytes.end());
    return b;
}

// Offsets into the standard stream.
constexpr size_t kAfterHeader = 17, kAfterLibrary = kAfterHeader + 13;
// Measured by building the same start again, so it follows changes to sampleClass(). The fixed
// offsets are sums: the header is a type byte and four int32, 17 bytes; the library record is a
// type byte, an id, a length byte and a name of 7 letters, 13 bytes.
size_t afterClass() {
    NrbfStream s;
    s.header().library(2);
    sampleClass(s);
    return s.bytes.size();
}
size_t afterValues() {
    // 4 bytes for id, 1 for on, and twice 5 for a reference with its type byte and id. The cases
    // that use afterClass() + 5 therefore start at the slot of nums.
    return afterClass() + 4 + 1 + 5 + 5;
}

}  // namespace

TEST(NrbfReader, RejectsBrokenFraming) {
    expectRejected({
        {"empty", [] { return std::vector<uint8_t>{}; }, "ends inside"},
        {"no message end",
         [] {
             auto b = standard().bytes;
             // Only the last byte is missing; all values are there, but the stream must still be
             // refused.
             b.pop_back();
             return b;
         },
         "ends inside"},
        {"end before the object", [] { return NrbfStream().header().library(2).end().bytes; },
         "before the Sample"},
        {"text file", [] { return NrbfStream().raw("{\"Coins\": 5}").bytes; }, "not an MS-NRBF"},
    });
}

// The first three streams consist of a header and nothing else, so the complaint must come from
// the header itself, before the reader asks for another record.
TEST(NrbfReader, RejectsBadHeaders) {
    expectRejected({
        {"version 2.0", [] { return patched(0, std::move(NrbfStream().header(1, 2, 0))); }, "version 2.0"},
        {"version 1.1", [] { return patched(0, std::move(NrbfStream().header(1, 1, 1))); }, "version 1.1"},
        {"root id 0", [] { return patched(0, std::move(NrbfStream().header(0))); }, "root id is 0"},
        {"root id is not the object",
         [] {
             auto b = standard().bytes;
             // Byte 0 is the record type and byte 1 the low byte of the root id, which turns from
             // 1 into 7. The class record still carries id 1.
             b[1] = 7;
             return b;
         },
         "not the header's root id"},
    });
}

// Three places are tried: kAfterLibrary, where the object is due; afterClass() + 5, where the
// value of nums is due; and afterValues(), where the arrays follow.
TEST(NrbfReader, RejectsRecordTypesOutOfPlace) {
    expectRejected({
        {"unknown record type", [] { return patched(kAfterLibrary, std::move(NrbfStream().u8(0x20))); },
         "record type 32"},
        {"class without member types", [] { return patched(kAfterLibrary, std::move(NrbfStream().u8(3))); },
         "record type 3"},
        {"a string object",
         [] { return patched(kAfterLibrary, std::move(NrbfStream().u8(6).i32(1).str("x"))); },
         "record type 6"},
        {"arrays but no object",
         [] {
             NrbfStream t;
             // The array itself is allowed here, so the fault shows only when the message ends
             // without an object.
             t.ints(3, {}).end();
             return patched(kAfterLibrary, std::move(t));
         },
         "before the Sample"},
        {"second header", [] { return patched(kAfterLibrary, std::move(NrbfStream().header())); },
         "record type 0"},
        {"second object",
         [] {
             NrbfStream t;
             // Id 5 is still free, so the refusal is about a second object and not about a
             // repeated id.
             sampleClass(t, 5);
             return patched(afterValues(), std::move(t));
         },
         "second class record"},
        {"null-multiple in an array slot",
         [] { return patched(afterClass() + 5, std::move(NrbfStream().u8(14).i32(2))); }, "expects an array"},
        {"primitive record in an array slot",
         [] { return patched(afterClass() + 5, std::move(NrbfStream().u8(8).u8(8).i32(1))); },
         "expects an array"},
        {"library record in an array slot",
         [] { return patched(afterClass() + 5, std::move(NrbfStream().library(9))); }, "expects an array"},
    });
}

TEST(NrbfReader, RejectsBadIdsAndReferences) {
    expectRejected({
        {"library id 0", [] { return patched(kAfterHeader, std::move(NrbfStream().library(0))); },
         "library id is 0"},
        {"library defined twice",
         [] {
             NrbfStream t;
             t.library(2).library(2);
             return patched(kAfterHeader, std::move(t));
         },
         "used twice"},
        {"undefined library",
         [] {
             NrbfStream t;
             t.header().library(2);
             // The class names library 3 while only 2 has been defined.
             sampleClass(t, 1, 3).i32(42).u8(1).ref(3).ref(4);
             return std::move(t.ints(3, {1, 2, 3}).bools(4, {1, 0}).end().bytes);
         },
         "library 3 is not defined"},
        {"reference 0", [] { return patched(afterClass() + 5, std::move(NrbfStream().ref(0))); },
         "reference is 0"},
        {"array id 0", [] { return patched(afterValues(), std::move(NrbfStream().ints(0, {}))); },
         "array id is 0"},
        {"array reuses the root id",
         [] {
             NrbfStream t;
             // nums refers to id 1, which is the object itself and so can never be its array.
             t.ref(1).ref(4).ints(1, {1}).bools(4, {}).end();
             return patched(afterClass() + 5, std::move(t));
         },
         "not an array"},
        {"two arrays with one id",
         [] {
             NrbfStream t;
             // The second array takes id 3 again although a reference to 4 is waiting; the
             // repeated id is reported, not the open reference.
             t.ref(3).ref(4).ints(3, {1}).bools(3, {}).end();
             return patched(afterClass() + 5, std::move(t));
         },
         "used twice"},
        {"unresolved reference",
         [] {
             NrbfStream t;
             // Nothing with id 4 arrives before the message ends, so only then can the reader tell
             // that the reference is open.
             t.ref(3).ref(4).ints(3, {1}).end();
             return patched(afterClass() + 5, std::move(t));
         },
         "never resolved"},
        // Arrays nothing refers to still claim their ids, as in a .NET reader.
        {"unreferenced array with an array's id",
         [] {
             NrbfStream t;
             // The object is complete by now and the extra array would be skipped, yet its id 4 is
             // already taken.
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).ints(4, {}).end();
             return patched(afterValues(), std::move(t));
         },
         "used twice"},
        {"unreferenced array with the root's id",
         [] {
             NrbfStream t;
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).ints(1, {}).end();
             return patched(afterValues(), std::move(t));
         },
         "is the root's id"},
        {"unreferenced array with id 0",
         [] {
             NrbfStream t;
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).ints(0, {}).end();
             return patched(afterValues(), std::move(t));
         },
         "array id is 0"},
    });
}

TEST(NrbfReader, RejectsBadLengths) {
    expectRejected({
        {"negative array length",
         [] { return patched(afterValues(), std::move(NrbfStream().u8(15).i32(3).i32(-1).u8(8))); },
         "negative array length"},
        {"array longer than the stream",
         [] {
             // 2147483647 elements of 4 bytes make 8589934588 bytes, which does not fit in 32
             // bits; in 32-bit arithmetic it would wrap to -4 and could pass a check against the
             // bytes left.
             return patched(afterValues(),
                            std::move(NrbfStream().u8(15).i32(3).i32(0x7fffffff).u8(8).i32(1)));
         },
         "runs past the end"},
        {"unreferenced array longer than the stream",
         [] {
             NrbfStream t;
             // Three Doubles need 24 bytes, but only 5 follow. Arrays that are merely skipped need
             // the length check as well.
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).u8(15).i32(5).i32(3).u8(6).i32(0).end();
             return patched(afterValues(), std::move(t));
         },
         "runs past the end"},
        {"unreferenced array of negative length",
         [] {
             NrbfStream t;
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).u8(15).i32(5).i32(-2).u8(6).end();
             return patched(afterValues(), std::move(t));
         },
         "negative array length"},
        {"bool array longer than the stream",
         [] { return patched(afterValues(), std::move(NrbfStream().u8(15).i32(3).i32(1000).u8(1))); },
         "runs past the end"},
        {"string longer than the stream",
         [] { return patched(kAfterHeader, std::move(NrbfStream().u8(12).i32(2).u8(0x7f).raw("ab"))); },
         "runs past the end"},
        {"six-byte length",
         [] {
             // Each length byte holds 7 bits, and its top bit says that another follows. The fifth
             // byte still has that bit set, although five are enough for an int32.
             return patched(
                 kAfterHeader,
                 std::move(NrbfStream().u8(12).i32(2).u8(0x81).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0)));
         },
         "malformed"},
        {"length past 2^31",
         [] {
             // The fifth byte adds 8 shifted left by 28, which is 2147483648, one more than an
             // int32 can hold.
             return patched(
                 kAfterHeader,
                 std::move(NrbfStream().u8(12).i32(2).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x08)));
         },
         "malformed"},
        {"member count too large",
         [] {
             // The stream ends right after the count, so the count has to be judged before any
             // name is read or space is set aside for it.
             return patched(kAfterLibrary,
                            std::move(NrbfStream().u8(5).i32(1).str("Sample").i32(0x7fffffff)));
         },
         "has 2147483647 members"},
        {"member count negative",
         [] { return patched(kAfterLibrary, std::move(NrbfStream().u8(5).i32(1).str("Sample").i32(-4))); },
         "has -4 members"},
        {"member count too small",
         [] { return patched(kAfterLibrary, std::move(NrbfStream().u8(5).i32(1).str("Sample").i32(3))); },
         "has 3 members"},
    });
}

TEST(NrbfReader, RejectsWrongTypes) {
    // Writes a complete, otherwise valid object with the given binary types and primitive types,
    // so that the types are the only fault. The names are those of kSample in the same order.
    auto withTypes = [](std::vector<uint8_t> bt, std::vector<uint8_t> pt) {
        NrbfStream t;
        t.u8(5).i32(1).str("Sample").i32(4).str("id").str("on").str("nums").str("flags");
        for (auto b : bt) t.u8(b);
        for (auto p : pt) t.u8(p);
        t.i32(2).i32(42).u8(1).ref(3).ref(4).ints(3, {1, 2, 3}).bools(4, {1, 0}).end();
        return patched(kAfterLibrary, std::move(t));
    };
    expectRejected({
        {"int member typed Int64",
         [&] {
             return withTypes({0, 0, 7, 7}, {9, 1, 8, 1});
         },
         "primitive type 9"},
        {"bool member typed Int32",
         [&] {
             return withTypes({0, 0, 7, 7}, {8, 8, 8, 1});
         },
         "\"on\" has primitive type 8"},
        {"array member as a primitive",
         [&] {
             // nums is declared as a plain Int32, so the binary type is wrong even though the
             // primitive type 8 would suit it.
             return withTypes({0, 0, 0, 7}, {8, 1, 8, 1});
         },
         "\"nums\" has binary type 0"},
        {"int member as a string",
         [&] {
             // A string member has no entry in the second list, so that list starts with the type
             // of on.
             return withTypes({1, 0, 7, 7}, {1, 8, 1, 0});
         },
         "binary type 1"},
        {"unknown binary type",
         [&] {
             return withTypes({9, 0, 7, 7}, {8, 1, 8, 1});
         },
         "binary type 9"},
        {"Boolean array where Int32 array",
         [] {
             NrbfStream t;
             // Three Booleans take 3 bytes where three Int32 would take 12, so the element type
             // must be checked before the data is used for nums.
             t.bools(3, {1, 2, 3}).bools(4, {1, 0}).end();
             return patched(afterValues(), std::move(t));
         },
         "expects Int32 array"},
        {"Double array",
         [] {
             return patched(afterValues(), std::move(NrbfStream().u8(15).i32(3).i32(1).u8(6).i32(0).i32(0)));
         },
         "primitive type 6"},
        {"Double array behind a member",
         [] {
             NrbfStream t;
             // Unlike the case before it, this stream is complete to its end, and the message is
             // expected to name the member concerned.
             t.u8(15).i32(3).i32(1).u8(6).i32(0).i32(0).bools(4, {1, 0}).end();
             return patched(afterValues(), std::move(t));
         },
         "\"nums\" expects Int32 array but gets an array of primitive type 6"},
        {"unreferenced DateTime array",
         [] {
             NrbfStream t;
             // DateTime elements are 8 bytes wide like the TimeSpan ones accepted further up, but
             // are refused even when nothing refers to them.
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).u8(15).i32(5).i32(1).u8(13).i32(-1).i32(-1).end();
             return patched(afterValues(), std::move(t));
         },
         "primitive type 13"},
        {"unreferenced String array",
         [] {
             NrbfStream t;
             // Strings have no fixed width, so such an array cannot be skipped by multiplying a
             // length by a size.
             t.ints(3, {1, 2, 3}).bools(4, {1, 0}).u8(15).i32(5).i32(1).u8(18).str("x").end();
             return patched(afterValues(), std::move(t));
         },
         "primitive type 18"},
        {"unreferenced two-dimensional BinaryArray",
         [] {
             NrbfStream t;
             // The extra array has shape 2 and rank 2 with lengths 1 and 1, and so holds the
             // single value 5. Nothing refers to it, but it is refused all the same.
             t.ints(3, {1, 2, 3})
                 .bools(4, {1, 0})
                 .u8(7)
                 .i32(5)
                 .u8(2)
                 .i32(2)
                 .i32(1)
                 .i32(1)
                 .u8(0)
                 .u8(8)
                 .i32(5)
                 .end();
             return patched(afterValues(), std::move(t));
         },
         "array shape 2"},
        {"two-dimensional BinaryArray",
         [] {
             return patched(
                 afterValues(),
                 std::move(NrbfStream().u8(7).i32(3).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(5)));
         },
         "array shape 2"},
        {"BinaryArray of rank 2 called single",
         [] {
             // Shape 0 promises a single dimension while the rank says 2; the reader must check
             // both fields and not trust the shape alone.
             return patched(afterValues(),
                            std::move(NrbfStream().u8(7).i32(3).u8(0).i32(2).i32(1).i32(1).u8(0).u8(8)));
         },
         "rank is not 1"},
        {"BinaryArray of objects",
         [] {
             // The element kind is 2 instead of 0 for primitive, and the stream ends there: the
             // kind must be refused before a primitive type is read.
             return patched(afterValues(), std::move(NrbfStream().u8(7).i32(3).u8(0).i32(1).i32(1).u8(2)));
         },
         "not primitive"},
    });
}

TEST(NrbfReader, RejectsWrongNamesAndStrings) {
    // Changes only the names. The types and values stay fixed for id, on, nums and flags in that
    // order, so callers must pass four members.
    auto withNames = [](std::string cls, std::vector<std::string> members) {
        NrbfStream t;
        t.u8(5).i32(1).str(cls).i32(int32_t(members.size()));
        for (auto& m : members) t.str(m);
        t.u8(0).u8(0).u8(7).u8(7).u8(8).u8(1).u8(8).u8(1).i32(2);
        t.i32(42).u8(1).ref(3).ref(4).ints(3, {1, 2, 3}).bools(4, {1, 0}).end();
        return patched(kAfterLibrary, std::move(t));
    };
    expectRejected({
        {"another class",
         [&] {
             return withNames("PlayerCashData", {"id", "on", "nums", "flags"});
         },
         "class \"PlayerCashData\""},
        {"class with a namespace",
         [&] {
             // The class name must match as a whole; ending in "Sample" is not enough.
             return withNames("Game.Sample", {"id", "on", "nums", "flags"});
         },
         "class \"Game.Sample\""},
        {"unknown member",
         [&] {
             return withNames("Sample", {"id", "on", "nums", "flag"});
         },
         "no member \"flag\""},
        {"member twice",
         [&] {
             // The count of four is still right, so only a check for repeated names reveals that
             // flags is missing.
             return withNames("Sample", {"id", "on", "nums", "nums"});
         },
         "appears twice"},
        {"member names differ in case",
         [&] {
             return withNames("Sample", {"Id", "on", "nums", "flags"});
         },
         "no member \"Id\""},
        {"invalid UTF-8 name",
         [&] {
             // The byte 0xff does not occur anywhere in valid UTF-8.
             return withNames("Sample", {"id", "o\xff", "nums", "flags"});
         },
         "not valid UTF-8"},
        {"overlong UTF-8",
         [&] {
             // These two bytes are a longer way to write "/", which UTF-8 allows only as one byte.
             return withNames("Sample", {"id", "\xc0\xaf", "nums", "flags"});
         },
         "not valid UTF-8"},
        {"UTF-8 surrogate",
         [&] {
             // These bytes would decode to U+D800, half of a UTF-16 pair and not a character of
             // its own.
             return withNames("Sample", {"id", "\xed\xa0\x80", "nums", "flags"});
         },
         "not valid UTF-8"},
        {"truncated UTF-8",
         [&] {
             // 0xe2 announces three bytes, but the name ends after two; the decoder must stop at
             // the string's length and not read on into the type list.
             return withNames("Sample", {"id", "on", "nums", "fl\xe2\x82"});
         },
         "not valid UTF-8"},
        {"invalid UTF-8 library",
         [] { return patched(kAfterHeader, std::move(NrbfStream().library(2, "R\x80"))); },
         "not valid UTF-8"},
    });
}

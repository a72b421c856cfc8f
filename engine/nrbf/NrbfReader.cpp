/*
 * Decodes an MS-NRBF stream holding one object of a known class into an NrbfObject, checking the
 * stream against the expected shape as it goes. Decoder reads the header and then record after
 * record through Cursor, which checks bounds before it touches a byte. Arrays may come before,
 * inside or after the object, so references to arrays not yet read wait in a table until the array
 * arrives. The first problem throws a Failure with its byte offset, which read() turns into an
 * error text.
 */
#include "engine/nrbf/NrbfReader.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfFormat.hpp"

namespace eng {

namespace {

// Thrown from deep inside the decoding and caught in NrbfReader::read; it does not leave this
// source file.
struct Failure {
    size_t offset;
    std::string what;
};

using Kind = NrbfClass::Kind;

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Int32:
            return "Int32";
        case Kind::Boolean:
            return "Boolean";
        case Kind::Int32Array:
            return "Int32 array";
        case Kind::BooleanArray:
            return "Boolean array";
    }
    return "?";
}

// Checks the text one code point at a time: the lead byte gives the number of continuation bytes
// n, and the assembled value cp is then range-checked. Empty text is valid.
bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = uint8_t(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, so two-byte sequences begin at
        // 0xc2.
        if (c >= 0xc2 && c <= 0xdf)
            n = 1, cp = c & 0x1f;
        else if (c >= 0xe0 && c <= 0xef)
            n = 2, cp = c & 0x0f;
        else if (c >= 0xf0 && c <= 0xf4)
            n = 3, cp = c & 0x07;
        else
            return false;
        // The lead byte plus n more must fit: a three-byte lead (n = 2) with only 2 bytes left in
        // the text is rejected.
        if (s.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto d = uint8_t(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits. For e2 82 ac, cp goes from 0x2 to 0x82 to
            // 0x20ac.
            cp = (cp << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

// A read position over the input that only moves forward. Reads check the remaining size first and
// throw a Failure when it is too small; the what argument names the item for the message.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> b) : b_(b) {}

    size_t pos() const { return pos_; }
    size_t remaining() const { return b_.size() - pos_; }
    // fail reports the current position; failAt takes an offset saved earlier, so that the error
    // points at the start of the faulty item.
    [[noreturn]] void fail(std::string what) const { throw Failure{pos_, std::move(what)}; }
    [[noreturn]] void failAt(size_t at, std::string what) const { throw Failure{at, std::move(what)}; }

    void need(size_t n, const char* what) const {
        if (remaining() < n) fail(std::string("the stream ends inside ") + what);
    }
    uint8_t u8(const char* what) {
        need(1, what);
        return b_[pos_++];
    }
    int32_t i32(const char* what) {
        need(4, what);
        // Little-endian, put together byte by byte, so neither the host's byte order nor alignment
        // matters.
        uint32_t v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                     uint32_t(b_[pos_ + 3]) << 24;
        pos_ += 4;
        return int32_t(v);
    }
    // An id of 0 is refused; negative ids pass.
    int32_t id(const char* what) {
        size_t at = pos_;
        int32_t v = i32(what);
        if (v == 0) failAt(at, std::string(what) + " is 0");
        return v;
    }
    // A string is its byte length followed by UTF-8 text. The length comes in groups of seven
    // bits, lowest first, and a set top bit means another group follows: 0x96 0x01 gives 22 + (1
    // << 7) = 150.
    std::string string(const char* what) {
        size_t at = pos_;
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            uint8_t b = u8(what);
            if (i == 4) {
                // The fifth group holds the top bits of a non-negative 32-bit length.
                if (b > 0x07) failAt(at, std::string("the length of ") + what + " is malformed");
                len |= uint32_t(b) << 28;
                break;
            }
            len |= uint32_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Checked before the string is built, so a false length cannot cause a huge allocation.
        if (len > remaining())
            failAt(at, std::string("the length of ") + what + " runs past the end of the stream");
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), len);
        // The position has not moved past the text yet, so the error offset is the text's first
        // byte.
        if (!validUtf8(s)) fail(std::string(what) + " is not valid UTF-8");
        pos_ += len;
        return s;
    }
    // Returns a pointer into the input itself, not a copy; it is good only while the caller's
    // bytes are.
    const uint8_t* take(size_t n, const char* what) {
        need(n, what);
        const uint8_t* p = b_.data() + pos_;
        pos_ += n;
        return p;
    }

  private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

// One decoded array. At most one of the two vectors is filled, according to kind; primitive keeps
// the stream's type code for assign()'s error message.
struct Array {
    std::optional<Kind> kind;  // none: elements of a type no member takes (skipped)
    uint8_t primitive = 0;
    std::vector<int32_t> int32s;
    std::vector<bool> booleans;
};

// Bytes per element of a primitive array, or 0 for the types we do not read: those of variable size
// (Char, Decimal, String) and DateTime, whose bit patterns are not all valid.
size_t elementSize(NrbfPrimitiveType t) {
    switch (t) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
            return 8;
        default:
            return 0;
    }
}

// Decodes one stream and is good for a single run(), which moves the result out. It keeps a
// reference to the expected class and a view of the bytes, so both must outlive it.
class Decoder {
  public:
    Decoder(std::span<const uint8_t> bytes, const NrbfClass& cls) : c_(bytes), cls_(cls) {}

    NrbfObject run() {
        readHeader();
        for (;;) {
            // Taken before the type byte, so errors about a record point at its start.
            const size_t at = c_.pos();
            const uint8_t rt = c_.u8("a record type");
            switch (NrbfRecordType(rt)) {
                case NrbfRecordType::BinaryLibrary:
                    readLibrary();
                    break;
                case NrbfRecordType::ClassWithMembersAndTypes:
                    // Object and pending state are built for one root, so a second class record
                    // ends the decoding.
                    if (rootDone_) c_.failAt(at, "a second class record (only one object is expected)");
                    readRoot();
                    break;
                case NrbfRecordType::ArraySinglePrimitive:
                case NrbfRecordType::BinaryArray: {
                    // Anywhere after the header, referenced or not: a .NET reader takes arrays that
                    // come before the object or that nothing refers to.
                    int32_t id;
                    Array a = readArray(NrbfRecordType(rt), id, at);
                    // Must come before the emplace below, which moves the array's contents away.
                    resolve(id, a, at);
                    arrays_.emplace(id, std::move(a));
                    break;
                }
                case NrbfRecordType::MessageEnd:
                    if (!rootDone_) c_.failAt(at, "the message ends before the " + cls_.name + " record");
                    // References may point forward, so only here is it certain that a missing
                    // array will not come. The message names the lowest waiting id.
                    if (!pending_.empty())
                        c_.failAt(at, "reference to object " + std::to_string(pending_.begin()->first) +
                                          " is never resolved");
                    // Whatever follows is not part of this message; a .NET reader stops here too.
                    return std::move(object_);
                default:
                    c_.failAt(at, "record type " + std::to_string(rt) + " is not expected here");
            }
        }
    }

  private:
    // Reads the type byte and four 32-bit numbers: root id, header id, major and minor version.
    // Only version 1.0 is accepted.
    void readHeader() {
        if (c_.u8("the header") != uint8_t(NrbfRecordType::SerializedStreamHeader))
            c_.failAt(0, "not an MS-NRBF stream (no serialization header)");
        rootId_ = c_.id("the root id");
        c_.i32("the header");  // header id: no meaning for a plain object graph
        // The two declarators are evaluated left to right, so major is read first, as the stream
        // has it.
        const int32_t major = c_.i32("the header"), minor = c_.i32("the header");
        if (major != 1 || minor != 0)
            c_.fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }

    void readLibrary() {
        const size_t at = c_.pos();
        const int32_t id = c_.id("a library id");
        // Library ids have a set of their own, so a library and an object may carry the same
        // number.
        if (!libraries_.insert(id).second)
            c_.failAt(at, "library id " + std::to_string(id) + " is used twice");
        object_.libraryName = c_.string("a library name");
    }

    // The root and the arrays share one set of ids; a repeat would make references ambiguous.
    void claimObjectId(int32_t id, size_t at) {
        if (!objectIds_.insert(id).second)
            c_.failAt(at, "object id " + std::to_string(id) + " is used twice");
    }

    // Reads the class record after its type byte: object id, class name, member count, names,
    // types, library id and then the values. The offset is saved again before the fields, so that
    // an error points at the one that failed.
    void readRoot() {
        size_t at = c_.pos();
        const int32_t id = c_.id("the object id");
        if (id != rootId_)
            c_.failAt(at, "the object id " + std::to_string(id) + " is not the header's root id " +
                              std::to_string(rootId_));
        claimObjectId(id, at);
        at = c_.pos();
        const std::string name = c_.string("the class name");
        if (name != cls_.name) c_.failAt(at, "class \"" + name + "\" where " + cls_.name + " was expected");
        at = c_.pos();
        const int32_t count = c_.i32("the member count");
        // The sign is tested first, as a negative count would turn into a huge size_t.
        if (count < 0 || size_t(count) != cls_.members.size())
            c_.failAt(at, cls_.name + " has " + std::to_string(count) + " members, expected " +
                              std::to_string(cls_.members.size()));

        // order[i]: which expected member the i-th member in the stream is.
        std::vector<size_t> order(cls_.members.size());
        std::vector<bool> seen(cls_.members.size());
        // The stream may list members in another order than the class. With A and B expected and
        // B, A in the stream, order becomes {1, 0}.
        for (auto& slot : order) {
            at = c_.pos();
            const std::string m = c_.string("a member name");
            auto it = std::find_if(cls_.members.begin(), cls_.members.end(),
                                   [&](const NrbfClass::Member& e) { return e.name == m; });
            if (it == cls_.members.end()) c_.failAt(at, cls_.name + " has no member \"" + m + "\"");
            slot = size_t(it - cls_.members.begin());
            // With the count already equal, refusing repeats also proves that no expected member
            // is missing.
            if (seen[slot]) c_.failAt(at, "member \"" + m + "\" appears twice");
            seen[slot] = true;
        }
        // The stream holds all the binary types first and then all the extra type information, so
        // this takes two passes.
        std::vector<uint8_t> binaryTypes(order.size());
        for (auto& t : binaryTypes) t = c_.u8("the member types");
        for (size_t i = 0; i < order.size(); ++i) {
            at = c_.pos();
            const auto& m = cls_.members[order[i]];
            const bool array = NrbfClass::isArray(m.kind);
            // A scalar and an array of the same element type carry the same primitive type code;
            // only the binary type tells them apart.
            const auto want = (m.kind == Kind::Int32 || m.kind == Kind::Int32Array)
                                  ? NrbfPrimitiveType::Int32
                                  : NrbfPrimitiveType::Boolean;
            const auto bt = NrbfBinaryType(binaryTypes[i]);
            if (bt != (array ? NrbfBinaryType::PrimitiveArray : NrbfBinaryType::Primitive))
                c_.failAt(at, "member \"" + m.name + "\" has binary type " + std::to_string(binaryTypes[i]) +
                                  ", expected " + kindName(m.kind));
            const uint8_t pt = c_.u8("the member types");
            if (NrbfPrimitiveType(pt) != want)
                c_.failAt(at, "member \"" + m.name + "\" has primitive type " + std::to_string(pt) +
                                  ", expected " + kindName(m.kind));
        }
        at = c_.pos();
        const int32_t lib = c_.id("the library id");
        // The library record has to come before the class that names it.
        if (!libraries_.count(lib)) c_.failAt(at, "library " + std::to_string(lib) + " is not defined");

        object_.values.assign(cls_.members.size(), {});
        // Values follow in the stream's member order but are stored at the class's index.
        for (size_t member : order) {
            switch (cls_.members[member].kind) {
                case Kind::Int32:
                    object_.values[member].int32 = c_.i32("a member value");
                    break;
                case Kind::Boolean:
                    // Any non-zero byte counts as true.
                    object_.values[member].boolean = c_.u8("a member value") != 0;
                    break;
                default:
                    readArrayMember(member);
            }
        }
        rootDone_ = true;
    }

    // An array member's value is itself a record: a null, a reference to an array elsewhere or the
    // array in place.
    void readArrayMember(size_t member) {
        const size_t at = c_.pos();
        const uint8_t rt = c_.u8("a member value");
        switch (NrbfRecordType(rt)) {
            case NrbfRecordType::ObjectNull:
                object_.values[member].null = true;
                return;
            case NrbfRecordType::MemberReference: {
                const size_t refAt = c_.pos();
                const int32_t ref = c_.id("a reference");
                // The array came earlier, so the member gets its contents at once.
                if (auto it = arrays_.find(ref); it != arrays_.end()) return assign(member, it->second, at);
                // Arrays already read were found above, so an id that is claimed here can only be
                // the root's own.
                if (objectIds_.count(ref))
                    c_.failAt(refAt, "member \"" + cls_.members[member].name + "\" refers to object " +
                                         std::to_string(ref) + ", which is not an array");
                // A forward reference: resolve() fills the member when the array comes. Several
                // members may wait for the same id.
                pending_[ref].push_back(member);
                return;
            }
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::BinaryArray: {
                int32_t id;
                Array a = readArray(NrbfRecordType(rt), id, at);
                // The member is filled from the array directly; storing it below under its id lets
                // later members refer to it too.
                assign(member, a, at);
                resolve(id, a, at);  // an earlier member may already refer to it
                arrays_.emplace(id, std::move(a));
                return;
            }
            default:
                c_.failAt(at, "record type " + std::to_string(rt) + " where member \"" +
                                  cls_.members[member].name + "\" expects an array");
        }
    }

    // Reads either array record after its type byte, sets id and claims it. at is the record's
    // start and serves only for error offsets. The caller must still call resolve() and store the
    // result in arrays_.
    Array readArray(NrbfRecordType rt, int32_t& id, size_t at) {
        size_t idAt = c_.pos();
        id = c_.id("an array id");
        // Tested separately because the array may come before the root has claimed its id.
        if (id == rootId_) c_.failAt(idAt, "array id " + std::to_string(id) + " is the root's id");
        claimObjectId(id, idAt);
        int32_t length;
        // BinaryArray is the general form and has shape, rank, length and element kind;
        // ArraySinglePrimitive goes straight to the length. Both end with the primitive type code
        // read below.
        if (rt == NrbfRecordType::BinaryArray) {
            const size_t typeAt = c_.pos();
            const uint8_t shape = c_.u8("an array shape");
            if (NrbfBinaryArrayType(shape) != NrbfBinaryArrayType::Single)
                c_.failAt(typeAt, "array shape " + std::to_string(shape) + " (only single-dimension arrays)");
            const size_t rankAt = c_.pos();
            if (c_.i32("an array rank") != 1) c_.failAt(rankAt, "array rank is not 1");
            length = c_.i32("an array length");
            const size_t btAt = c_.pos();
            if (NrbfBinaryType(c_.u8("an array element type")) != NrbfBinaryType::Primitive)
                c_.failAt(btAt, "array elements are not primitive");
        } else {
            length = c_.i32("an array length");
        }
        if (length < 0) c_.failAt(at, "negative array length " + std::to_string(length));
        const size_t ptAt = c_.pos();
        const uint8_t pt = c_.u8("an array element type");
        Array a;
        a.primitive = pt;
        const size_t width = elementSize(NrbfPrimitiveType(pt));
        // Refusing width 0 also keeps the division below from dividing by zero.
        if (!width)
            c_.failAt(ptAt, "array of primitive type " + std::to_string(pt) +
                                " (only fixed-size types whose every value is valid)");
        // Size checked against what is present before anything is allocated.
        if (size_t(length) > c_.remaining() / width)
            c_.fail("array of " + std::to_string(length) + " runs past the end");
        // The product cannot overflow, since the check above divided instead: 100 bytes left at
        // width 4 allow at most 25 elements.
        const uint8_t* p = c_.take(size_t(length) * width, "an array");
        if (pt == uint8_t(NrbfPrimitiveType::Int32)) {
            a.kind = Kind::Int32Array;
            a.int32s.resize(size_t(length));
            for (size_t i = 0; i < a.int32s.size(); ++i, p += 4)
                a.int32s[i] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                      uint32_t(p[3]) << 24);
        } else if (pt == uint8_t(NrbfPrimitiveType::Boolean)) {
            a.kind = Kind::BooleanArray;
            a.booleans.resize(size_t(length));
            for (size_t i = 0; i < a.booleans.size(); ++i) a.booleans[i] = p[i] != 0;
        }
        // Any other element type is skipped: no member of ours can take it.
        return a;
    }

    // Members that referred to this array before it came.
    void resolve(int32_t id, const Array& a, size_t at) {
        // Most often nothing waits for the array, and it is simply kept for later references.
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        for (size_t member : it->second) assign(member, a, at);
        // Removing the entry matters: whatever is left in pending_ at the end of the message is
        // reported as unresolved.
        pending_.erase(it);
    }

    // Gives a member its array after checking the element type. The contents are copied, because
    // several members may refer to the same array.
    void assign(size_t member, const Array& a, size_t at) {
        const auto& m = cls_.members[member];
        // This test has to come first, as reading an empty kind in the next one would be
        // undefined.
        if (!a.kind)
            c_.failAt(at, "member \"" + m.name + "\" expects " + kindName(m.kind) +
                              " but gets an array of primitive type " + std::to_string(a.primitive));
        if (*a.kind != m.kind)
            c_.failAt(at, "member \"" + m.name + "\" expects " + kindName(m.kind) + " but gets " +
                              kindName(*a.kind));
        auto& v = object_.values[member];
        // Both vectors are copied without looking at the kind; the one that does not apply is
        // empty.
        v.int32s = a.int32s;
        v.booleans = a.booleans;
    }

    Cursor c_;
    const NrbfClass& cls_;
    int32_t rootId_ = 0;
    // Set once the root's values are read, though some of its array members may still be waiting
    // in pending_.
    bool rootDone_ = false;
    std::set<int32_t> libraries_, objectIds_;
    std::map<int32_t, std::vector<size_t>> pending_;  // array id -> members waiting for it
    std::map<int32_t, Array> arrays_;                 // every array read so far, by id
    NrbfObject object_;
};

}  // namespace

// The object is stored only when the whole message decodes, so a failure leaves no half-filled
// result, just the error text. Other exceptions, such as running out of memory, are not caught
// here.
NrbfReader::Result NrbfReader::read(std::span<const uint8_t> bytes, const NrbfClass& expected) {
    Result r;
    try {
        r.object = Decoder(bytes, expected).run();
    } catch (const Failure& f) {
        r.error = "byte " + std::to_string(f.offset) + ": " + f.what;
    }
    return r;
}

}  // namespace eng

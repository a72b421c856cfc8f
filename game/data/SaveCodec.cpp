/*
 * Turns save records into NRBF bytes and JSON and back, and edits single members, all from one
 * table of names and member pointers per record. forEachMember walks that table, so nrbfClass,
 * encode and decode agree on which index belongs to which member. The byte format itself is left
 * to NrbfWriter and NrbfReader, which are given the class that nrbfClass builds. The templates are
 * instantiated at the end, so a further record needs both a Layout and a line there.
 */
#include "game/data/SaveCodec.hpp"

#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/nrbf/NrbfReader.hpp"
#include "engine/nrbf/NrbfWriter.hpp"

namespace rg {

namespace {

// One member of a record: its name in the file and where it lives. The table of each record is a
// tuple, so every member's code is generated for its own type only.
template <class R, class T>
struct Member {
    const char* name;
    // Refers to a member of the type, not of one object; it is applied to a record with
    // record.*ptr.
    T R::*ptr;
};
// Deduces R and T from the pointer, so a table entry gives just the name and the member.
template <class R, class T>
constexpr Member<R, T> member(const char* name, T R::*ptr) {
    return {name, ptr};
}

// Has no general definition, so a record without its own table fails to compile instead of being
// saved empty.
template <class R>
struct Layout;

template <>
struct Layout<PlayerCarData> {
    static constexpr const char* name = "PlayerCarData";
    // The order and the names are part of the file format: changing them changes both what encode
    // writes and what decode asks the reader for.
    static constexpr auto members = std::make_tuple(
        member("currentId", &PlayerCarData::currentId), member("level", &PlayerCarData::level),
        member("hasTurret", &PlayerCarData::hasTurret), member("purchased", &PlayerCarData::purchased));
};
template <>
struct Layout<PlayerCashData> {
    static constexpr const char* name = "PlayerCashData";
    static constexpr auto members =
        std::make_tuple(member("Coins", &PlayerCashData::Coins), member("Fuel", &PlayerCashData::Fuel));
};
template <>
struct Layout<PlayerWeaponData> {
    static constexpr const char* name = "PlayerWeaponData";
    // Here purchased comes before level, the other way round from the car record; index 1 is
    // purchased and index 2 is level.
    static constexpr auto members = std::make_tuple(member("id", &PlayerWeaponData::id),
                                                    member("purchased", &PlayerWeaponData::purchased),
                                                    member("level", &PlayerWeaponData::level));
};
template <>
struct Layout<PlayerAbilityData> {
    static constexpr const char* name = "PlayerAbilityData";
    static constexpr auto members = std::make_tuple(
        member("Dynamite", &PlayerAbilityData::Dynamite), member("Shield", &PlayerAbilityData::Shield),
        member("FlashBang", &PlayerAbilityData::FlashBang), member("Turret", &PlayerAbilityData::Turret),
        member("Med", &PlayerAbilityData::Med), member("Nitro", &PlayerAbilityData::Nitro));
};
template <>
struct Layout<PlayerProgressData> {
    static constexpr const char* name = "PlayerProgressData";
    static constexpr auto members = std::make_tuple(member("level", &PlayerProgressData::level),
                                                    member("sound", &PlayerProgressData::sound),
                                                    member("isPersian", &PlayerProgressData::isPersian));
};

// Calls f(member, index) for each member of R, in file order.
template <class R, class F>
void forEachMember(F&& f) {
    // The comma fold runs from left to right, so the index follows the table: for PlayerCashData,
    // Coins gets 0 and Fuel gets 1.
    std::apply(
        [&](const auto&... m) {
            size_t i = 0;
            (f(m, i++), ...);
        },
        Layout<R>::members);
}

// The last branch stands for std::vector<bool>, the one other type in the tables. A new member
// type needs a branch of its own here and in encode, decode and setMember.
template <class T>
constexpr eng::NrbfClass::Kind kindOf() {
    if constexpr (std::is_same_v<T, int32_t>)
        return eng::NrbfClass::Kind::Int32;
    else if constexpr (std::is_same_v<T, bool>)
        return eng::NrbfClass::Kind::Boolean;
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
        return eng::NrbfClass::Kind::Int32Array;
    else
        return eng::NrbfClass::Kind::BooleanArray;
}

bool toInt32(const nlohmann::json& j, int32_t& out) {
    // Refuses fractions and also 3.0, which JSON holds as a floating-point number.
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared as uint64_t, because a very large one cast to int64_t would
    // turn negative and pass as small. So 2147483647 is taken and 2147483648 is refused.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                               : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX))
        return false;
    out = int32_t(j.get<int64_t>());
    return true;
}

// Converts nothing between types: 1 is not accepted for true, nor true for 1. On false, out is
// left as it was.
template <class E>
bool fromJson(const nlohmann::json& j, E& out) {
    if constexpr (std::is_same_v<E, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else {
        return toInt32(j, out);
    }
}

}  // namespace

template <class R>
const eng::NrbfClass& SaveCodec::nrbfClass() {
    // Built on the first call for each R and then shared, so the returned reference stays valid
    // for the rest of the run.
    static const eng::NrbfClass cls = [] {
        eng::NrbfClass c{Layout<R>::name, {}};
        forEachMember<R>([&](const auto& m, size_t) {
            using T = std::remove_cvref_t<decltype(std::declval<R>().*(m.ptr))>;
            c.members.push_back({m.name, kindOf<T>()});
        });
        return c;
    }();
    return cls;
}

template <class R>
std::vector<uint8_t> SaveCodec::encode(const R& record) {
    eng::NrbfObject o;
    // Sized before the walk, because the lambda assigns by index and does not append.
    o.values.resize(std::tuple_size_v<decltype(Layout<R>::members)>);
    forEachMember<R>([&](const auto& m, size_t i) {
        const auto& v = record.*(m.ptr);
        using T = std::remove_cvref_t<decltype(v)>;
        // The choice is made at compile time, so only the assignment that fits the member's type
        // is compiled for it.
        if constexpr (std::is_same_v<T, int32_t>)
            o.values[i].int32 = v;
        else if constexpr (std::is_same_v<T, bool>)
            o.values[i].boolean = v;
        else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
            o.values[i].int32s = v;
        else
            o.values[i].booleans = v;
    });
    return eng::NrbfWriter::write(nrbfClass<R>(), o, kLibraryName);
}

template <class R>
std::optional<R> SaveCodec::decode(std::span<const uint8_t> bytes, std::string& error) {
    // The reader gets the expected class along with the bytes; its refusal becomes the caller's
    // error text.
    auto result = eng::NrbfReader::read(bytes, nrbfClass<R>());
    if (!result) {
        error = std::move(result.error);
        return std::nullopt;
    }
    // Array lengths and id ranges are not checked here; SaveSystem::mend pads short arrays and
    // resets ids that are out of range.
    R record{};
    forEachMember<R>([&](const auto& m, size_t i) {
        // Not const, so the arrays below can be moved out instead of copied.
        auto& v = result.object->values[i];
        auto& slot = record.*(m.ptr);
        using T = std::remove_cvref_t<decltype(slot)>;
        if constexpr (std::is_same_v<T, int32_t>)
            slot = v.int32;
        else if constexpr (std::is_same_v<T, bool>)
            slot = v.boolean;
        else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
            slot = std::move(v.int32s);
        else
            slot = std::move(v.booleans);  // a null array loads as an empty one
    });
    return record;
}

template <class R>
nlohmann::ordered_json SaveCodec::toJson(const R& record) {
    // The ordered kind keeps members as they are inserted; plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    forEachMember<R>([&](const auto& m, size_t) { j[m.name] = record.*(m.ptr); });
    return j;
}

template <class R>
bool SaveCodec::setMember(R& record, const std::string& name, int index, const nlohmann::json& value,
                          std::string& error) {
    // Two flags, so that an unknown name can be told from a known one whose value was refused.
    bool found = false, ok = false;
    forEachMember<R>([&](const auto& m, size_t) {
        // The walk cannot be stopped early, so once the name has matched, the remaining members
        // return here.
        if (found || name != m.name) return;
        found = true;
        auto& slot = record.*(m.ptr);
        using T = std::remove_cvref_t<decltype(slot)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool>) {
            // A negative index means the whole member, the only form a single value takes.
            if (index >= 0)
                error = name + " is not an array";
            else if (!(ok = fromJson(value, slot)))
                error = name + (std::is_same_v<T, bool> ? " takes true or false" : " takes a 32-bit integer");
        } else {
            using E = typename T::value_type;
            const char* what = std::is_same_v<E, bool> ? "true or false" : "a 32-bit integer";
            if (index >= 0) {
                E e{};
                // Bounds how far one call can lengthen an array: index 1000 is still taken and
                // gives at most 1001 entries.
                if (index > 1000)
                    error = name + "[" + std::to_string(index) + "] is too far out";
                else if (!fromJson(value, e))
                    error = name + "[" + std::to_string(index) + "] takes " + what;
                else {
                    // The gap is filled with 0 or false: setting index 4 in an array of 2 makes it
                    // 5 long, with entries 2 and 3 zeroed.
                    if (size_t(index) >= slot.size()) slot.resize(size_t(index) + 1);
                    slot[size_t(index)] = e;
                    ok = true;
                }
                // Leaves only the lambda; ok and error carry the result out to setMember.
                return;
            }
            if (!value.is_array()) {
                error = name + " takes a JSON list of " + what;
                return;
            }
            // Collected aside, so a bad entry such as the last in [1, 2, "x"] leaves the member
            // unchanged. An empty list is accepted and empties the array.
            T out;
            for (const auto& x : value) {
                E e{};
                if (!fromJson(x, e)) {
                    error = name + " takes a JSON list of " + what;
                    return;
                }
                out.push_back(e);
            }
            slot = std::move(out);
            ok = true;
        }
    });
    if (!found) error = "no member \"" + name + "\" in " + Layout<R>::name;
    return ok;
}

#define RG_SAVE_CODEC(R)                                                                    \
    template const eng::NrbfClass& SaveCodec::nrbfClass<R>();                               \
    template std::vector<uint8_t> SaveCodec::encode<R>(const R&);                           \
    template std::optional<R> SaveCodec::decode<R>(std::span<const uint8_t>, std::string&); \
    template nlohmann::ordered_json SaveCodec::toJson<R>(const R&);                         \
    template bool SaveCodec::setMember<R>(R&, const std::string&, int, const nlohmann::json&, std::string&);
// These come after the definitions because an explicit instantiation needs the template's body;
// callers that see just the header link against them.
RG_SAVE_CODEC(PlayerCarData)
RG_SAVE_CODEC(PlayerCashData)
RG_SAVE_CODEC(PlayerWeaponData)
RG_SAVE_CODEC(PlayerAbilityData)
RG_SAVE_CODEC(PlayerProgressData)

}  // namespace rg

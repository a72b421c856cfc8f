#include "game/data/SaveCodec.hpp"

#include <utility>
#include <variant>

#include "engine/nrbf/NrbfReader.hpp"
#include "engine/nrbf/NrbfWriter.hpp"

namespace rg {

namespace {

template <class R>
using MemberPtr = std::variant<int32_t R::*, bool R::*, std::vector<int32_t> R::*, std::vector<bool> R::*>;

template <class R>
struct Layout {
    const char* name;
    std::vector<std::pair<const char*, MemberPtr<R>>> members;
};

template <class R>
const Layout<R>& layout();

template <>
const Layout<PlayerCarData>& layout() {
    static const Layout<PlayerCarData> l{"PlayerCarData",
                                         {{"currentId", &PlayerCarData::currentId},
                                          {"level", &PlayerCarData::level},
                                          {"hasTurret", &PlayerCarData::hasTurret},
                                          {"purchased", &PlayerCarData::purchased}}};
    return l;
}
template <>
const Layout<PlayerCashData>& layout() {
    static const Layout<PlayerCashData> l{"PlayerCashData",
                                          {{"Coins", &PlayerCashData::Coins}, {"Fuel", &PlayerCashData::Fuel}}};
    return l;
}
template <>
const Layout<PlayerWeaponData>& layout() {
    static const Layout<PlayerWeaponData> l{"PlayerWeaponData",
                                            {{"id", &PlayerWeaponData::id},
                                             {"purchased", &PlayerWeaponData::purchased},
                                             {"level", &PlayerWeaponData::level}}};
    return l;
}
template <>
const Layout<PlayerAbilityData>& layout() {
    static const Layout<PlayerAbilityData> l{"PlayerAbilityData",
                                             {{"Dynamite", &PlayerAbilityData::Dynamite},
                                              {"Shield", &PlayerAbilityData::Shield},
                                              {"FlashBang", &PlayerAbilityData::FlashBang},
                                              {"Turret", &PlayerAbilityData::Turret},
                                              {"Med", &PlayerAbilityData::Med},
                                              {"Nitro", &PlayerAbilityData::Nitro}}};
    return l;
}
template <>
const Layout<PlayerProgressData>& layout() {
    static const Layout<PlayerProgressData> l{"PlayerProgressData",
                                              {{"level", &PlayerProgressData::level},
                                               {"sound", &PlayerProgressData::sound},
                                               {"isPersian", &PlayerProgressData::isPersian}}};
    return l;
}

// The variant's alternatives are in the order of NrbfClass::Kind.
constexpr eng::NrbfClass::Kind kindOf(size_t variantIndex) { return eng::NrbfClass::Kind(variantIndex); }
static_assert(int(eng::NrbfClass::Kind::Int32) == 0 && int(eng::NrbfClass::Kind::Boolean) == 1 &&
              int(eng::NrbfClass::Kind::Int32Array) == 2 && int(eng::NrbfClass::Kind::BooleanArray) == 3);

}  // namespace

template <class R>
const eng::NrbfClass& SaveCodec::nrbfClass() {
    static const eng::NrbfClass cls = [] {
        eng::NrbfClass c{layout<R>().name, {}};
        for (auto& m : layout<R>().members) c.members.push_back({m.first, kindOf(m.second.index())});
        return c;
    }();
    return cls;
}

template <class R>
std::vector<uint8_t> SaveCodec::encode(const R& record) {
    eng::NrbfObject o;
    for (auto& m : layout<R>().members) {
        const auto& ptr = m.second;
        eng::NrbfObject::Value v;
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(record.*p)>;
                if constexpr (std::is_same_v<T, int32_t>) v.int32 = record.*p;
                else if constexpr (std::is_same_v<T, bool>) v.boolean = record.*p;
                else if constexpr (std::is_same_v<T, std::vector<int32_t>>) v.int32s = record.*p;
                else v.booleans = record.*p;
            },
            ptr);
        o.values.push_back(std::move(v));
    }
    return eng::NrbfWriter::write(nrbfClass<R>(), o, kLibraryName);
}

template <class R>
std::optional<R> SaveCodec::decode(std::span<const uint8_t> bytes, std::string& error) {
    auto result = eng::NrbfReader::read(bytes, nrbfClass<R>());
    if (!result) {
        error = std::move(result.error);
        return std::nullopt;
    }
    R record{};
    const auto& members = layout<R>().members;
    for (size_t i = 0; i < members.size(); ++i) {
        auto& v = result.object->values[i];
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(record.*p)>;
                if constexpr (std::is_same_v<T, int32_t>) record.*p = v.int32;
                else if constexpr (std::is_same_v<T, bool>) record.*p = v.boolean;
                else if constexpr (std::is_same_v<T, std::vector<int32_t>>) record.*p = std::move(v.int32s);
                else record.*p = std::move(v.booleans);
            },
            members[i].second);
    }
    return record;
}

template <class R>
nlohmann::ordered_json SaveCodec::toJson(const R& record) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& m : layout<R>().members) std::visit([&](auto p) { j[m.first] = record.*p; }, m.second);
    return j;
}

template <class R>
bool SaveCodec::setMember(R& record, const std::string& member, int index, const nlohmann::json& value,
                          std::string& error) {
    for (auto& m : layout<R>().members) {
        const auto& ptr = m.second;
        if (member != m.first) continue;
        return std::visit(
            [&](auto p) -> bool {
                using T = std::remove_cvref_t<decltype(record.*p)>;
                auto scalar = [&](auto& slot) -> bool {
                    using S = std::remove_cvref_t<decltype(slot)>;
                    if constexpr (std::is_same_v<S, bool>) {
                        if (!value.is_boolean()) return error = member + " takes true or false", false;
                        slot = value.get<bool>();
                    } else {
                        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                            value.get<int64_t>() > INT32_MAX)
                            return error = member + " takes a 32-bit integer", false;
                        slot = int32_t(value.get<int64_t>());
                    }
                    return true;
                };
                if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool>) {
                    if (index >= 0) return error = member + " is not an array", false;
                    return scalar(record.*p);
                } else {
                    using E = std::conditional_t<std::is_same_v<T, std::vector<bool>>, bool, int32_t>;
                    auto& vec = record.*p;
                    if (index >= 0) {
                        if (index > 1000) return error = member + "[" + std::to_string(index) + "] is too far out", false;
                        E e{};
                        if (!scalar(e)) return false;
                        if (size_t(index) >= vec.size()) vec.resize(size_t(index) + 1);
                        vec[size_t(index)] = e;
                        return true;
                    }
                    if (!value.is_array()) return error = member + " takes a JSON array", false;
                    T out;
                    for (auto& x : value) {
                        E e{};
                        if constexpr (std::is_same_v<E, bool>) {
                            if (!x.is_boolean()) return error = member + " takes a list of true or false", false;
                            e = x.get<bool>();
                        } else {
                            if (!x.is_number_integer() || x.get<int64_t>() < INT32_MIN || x.get<int64_t>() > INT32_MAX)
                                return error = member + " takes a list of 32-bit integers", false;
                            e = int32_t(x.get<int64_t>());
                        }
                        out.push_back(e);
                    }
                    vec = std::move(out);
                    return true;
                }
            },
            ptr);
    }
    error = "no member \"" + member + "\" in " + layout<R>().name;
    return false;
}

#define RG_SAVE_CODEC(R)                                                                            \
    template const eng::NrbfClass& SaveCodec::nrbfClass<R>();                                       \
    template std::vector<uint8_t> SaveCodec::encode<R>(const R&);                                   \
    template std::optional<R> SaveCodec::decode<R>(std::span<const uint8_t>, std::string&);         \
    template nlohmann::ordered_json SaveCodec::toJson<R>(const R&);                                         \
    template bool SaveCodec::setMember<R>(R&, const std::string&, int, const nlohmann::json&, std::string&);
RG_SAVE_CODEC(PlayerCarData)
RG_SAVE_CODEC(PlayerCashData)
RG_SAVE_CODEC(PlayerWeaponData)
RG_SAVE_CODEC(PlayerAbilityData)
RG_SAVE_CODEC(PlayerProgressData)

}  // namespace rg

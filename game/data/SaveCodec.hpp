#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfClass.hpp"
#include "game/data/PlayerAbilityData.hpp"
#include "game/data/PlayerCarData.hpp"
#include "game/data/PlayerCashData.hpp"
#include "game/data/PlayerProgressData.hpp"
#include "game/data/PlayerWeaponData.hpp"

namespace rg {

// The five save records to and from their MS-NRBF bytes, by one member table per record (class
// name and members in file order). R is one of PlayerCarData, PlayerCashData, PlayerWeaponData,
// PlayerAbilityData, PlayerProgressData. A null array in a file loads as an empty one.
class SaveCodec {
  public:
    // The library record's name: the assembly a .NET build of the game would hold the records in.
    static constexpr const char* kLibraryName =
        "Roadgun, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    template <class R>
    static const eng::NrbfClass& nrbfClass();
    template <class R>
    static std::vector<uint8_t> encode(const R& record);
    // Nothing, with the reason in `error`, for anything but a well-formed stream of R.
    template <class R>
    static std::optional<R> decode(std::span<const uint8_t> bytes, std::string& error);

    // The record as a JSON object of its members, in file order.
    template <class R>
    static nlohmann::ordered_json toJson(const R& record);
    // Sets one member (index >= 0: one array entry, which may lengthen the array) from a JSON
    // value of the member's type; false with the reason in `error` otherwise.
    template <class R>
    static bool setMember(R& record, const std::string& name, int index, const nlohmann::json& value,
                          std::string& error);
};

}  // namespace rg

// libFuzzer target for the save reader: any input must load as nothing or as a record that saves
// and loads back equal; never a crash, hang, leak or large allocation.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/nrbf/NrbfReader.hpp"
#include "game/data/SaveCodec.hpp"

namespace {

template <class R>
void check(std::span<const uint8_t> bytes) {
    std::string error;
    auto record = rg::SaveCodec::decode<R>(bytes, error);
    if (!record) {
        if (error.empty()) std::abort();  // nothing must always say why
        return;
    }
    auto again = rg::SaveCodec::decode<R>(rg::SaveCodec::encode(*record), error);
    if (!again || !(*again == *record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    check<rg::PlayerCarData>(bytes);
    check<rg::PlayerCashData>(bytes);
    check<rg::PlayerWeaponData>(bytes);
    check<rg::PlayerAbilityData>(bytes);
    check<rg::PlayerProgressData>(bytes);
    return 0;
}

#include "game/data/SaveSystem.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/Log.hpp"
#include "game/data/SaveCodec.hpp"

namespace rg {

namespace {

constexpr size_t kCars = 7, kWeapons = 6;

const eng::Log& logOf(const SaveSystem::Dir& d) { return d.log ? *d.log : eng::Log::standard(); }
SaveFileOps& filesOf(const SaveSystem::Dir& d) { return d.files ? *d.files : SaveFileOps::standard(); }
std::string why(int err) { return std::strerror(err); }

template <class R>
bool save(const SaveSystem::Dir& dir, const char* name, const R& record) {
    if (dir.path.empty()) {
        // A world without a save directory (a simulator, a test) must not write into the cwd.
        logOf(dir).error(std::string(name) + ": save failed (no save directory set)");
        return false;
    }
    SaveFileOps& files = filesOf(dir);
    const auto final = dir.path / name;
    const auto temp = dir.path / (std::string(name) + ".tmp");
    const std::vector<uint8_t> bytes = SaveCodec::encode(record);

    auto fail = [&](const char* step, int err) {
        logOf(dir).error(std::string(name) + ": save failed (" + step + ": " + why(err) +
                         "); the previous save is kept");
        return false;
    };
    // A temporary file left by a crash is stale: it never holds anything the game relies on.
    if (int err = files.remove(temp)) return fail("removing the old temporary file", err);
    int fd = -1;
    if (int err = files.createNew(temp, fd)) return fail("create", err);
    auto abandon = [&](const char* step, int err, bool open) {
        if (open) files.close(fd);
        files.remove(temp);
        return fail(step, err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = 0;
        if (int err = files.write(fd, bytes.data() + done, bytes.size() - done, n)) return abandon("write", err, true);
        if (n == 0) return abandon("write", ENOSPC, true);
        done += n;
    }
    if (int err = files.fsync(fd)) return abandon("fsync", err, true);
    if (int err = files.close(fd)) return abandon("close", err, false);
    if (int err = files.rename(temp, final)) return abandon("rename", err, false);
    if (int err = files.fsyncDirectory(dir.path)) {
        logOf(dir).error(std::string(name) + ": saved, but the directory fsync failed (" + why(err) +
                         "); the save may not survive a power loss");
        return false;
    }
    return true;
}

// Reads and decodes; on nothing, writes one error line (with `fallback` said when the caller will
// use first-run values).
template <class R>
std::optional<R> load(const SaveSystem::Dir& dir, const char* name, bool fallback) {
    std::vector<uint8_t> bytes;
    const std::string tail = fallback ? "; using first-run values" : "";
    int err = dir.path.empty() ? ENOENT : filesOf(dir).readFile(dir.path / name, SaveSystem::kMaxFileSize, bytes);
    if (err == ENOENT) {
        logOf(dir).error("No File To Load !");
        return std::nullopt;
    }
    if (err == EFBIG) {
        logOf(dir).error(std::string(name) + ": damaged save (over " + std::to_string(SaveSystem::kMaxFileSize) +
                         " bytes), loads as nothing" + tail);
        return std::nullopt;
    }
    if (err) {
        logOf(dir).error(std::string(name) + ": cannot read (" + why(err) + "), loads as nothing" + tail);
        return std::nullopt;
    }
    std::string error;
    auto record = SaveCodec::decode<R>(bytes, error);
    if (!record) logOf(dir).error(std::string(name) + ": damaged save, loads as nothing (" + error + ")" + tail);
    return record;
}

template <class T>
void padTo(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
}
void indexInRange(int32_t& i, size_t n) {
    if (i < 0 || size_t(i) >= n) i = 0;
}

}  // namespace

SaveSystem::Dir SaveSystem::in(eng::Game& game) { return Dir{game.options().dataDir, nullptr, &game.log()}; }

bool SaveSystem::saveCar(const Dir& d, const PlayerCarData& r) { return save(d, kCarFile, r); }
bool SaveSystem::saveCash(const Dir& d, const PlayerCashData& r) { return save(d, kCashFile, r); }
bool SaveSystem::saveWeapon(const Dir& d, const PlayerWeaponData& r) { return save(d, kWeaponFile, r); }
bool SaveSystem::saveAbilitys(const Dir& d, const PlayerAbilityData& r) { return save(d, kAbilityFile, r); }
bool SaveSystem::saveProgress(const Dir& d, const PlayerProgressData& r) { return save(d, kProgressFile, r); }

std::optional<PlayerCarData> SaveSystem::loadCar(const Dir& d) { return load<PlayerCarData>(d, kCarFile, false); }
std::optional<PlayerCashData> SaveSystem::loadCash(const Dir& d) { return load<PlayerCashData>(d, kCashFile, false); }
std::optional<PlayerWeaponData> SaveSystem::loadWeapon(const Dir& d) {
    return load<PlayerWeaponData>(d, kWeaponFile, false);
}
std::optional<PlayerAbilityData> SaveSystem::loadAbilitys(const Dir& d) {
    return load<PlayerAbilityData>(d, kAbilityFile, false);
}
std::optional<PlayerProgressData> SaveSystem::loadProgress(const Dir& d) {
    return load<PlayerProgressData>(d, kProgressFile, false);
}

bool SaveSystem::isThereAnyData(const Dir& d) {
    std::vector<uint8_t> bytes;
    // Only existence decides; a damaged car file still means this is not a first run, so a
    // damaged save is never silently replaced by a fresh one.
    if (d.path.empty() || filesOf(d).readFile(d.path / kCarFile, kMaxFileSize, bytes) == ENOENT) {
        logOf(d).error("It is first Encounter !");
        return false;
    }
    return true;
}

PlayerCarData SaveSystem::loadCarOrFirstRun(const Dir& d) {
    PlayerCarData r = load<PlayerCarData>(d, kCarFile, true).value_or(firstRunCar());
    padTo(r.level, kCars);
    padTo(r.hasTurret, kCars);
    padTo(r.purchased, kCars);
    indexInRange(r.currentId, kCars);
    return r;
}
PlayerCashData SaveSystem::loadCashOrFirstRun(const Dir& d) {
    return load<PlayerCashData>(d, kCashFile, true).value_or(firstRunCash());
}
PlayerWeaponData SaveSystem::loadWeaponOrFirstRun(const Dir& d) {
    PlayerWeaponData r = load<PlayerWeaponData>(d, kWeaponFile, true).value_or(firstRunWeapon());
    padTo(r.purchased, kWeapons);
    padTo(r.level, kWeapons);
    indexInRange(r.id, kWeapons);
    return r;
}
PlayerAbilityData SaveSystem::loadAbilitysOrFirstRun(const Dir& d) {
    return load<PlayerAbilityData>(d, kAbilityFile, true).value_or(firstRunAbilitys());
}
PlayerProgressData SaveSystem::loadProgressOrFirstRun(const Dir& d) {
    return load<PlayerProgressData>(d, kProgressFile, true).value_or(firstRunProgress());
}

PlayerCarData SaveSystem::firstRunCar() {
    PlayerCarData r;
    r.currentId = 0;
    r.hasTurret.assign(kCars, false);
    r.level.assign(kCars, 0);
    r.purchased = {true, false, false, false, false, false, true};  // car 0 and the seventh car
    return r;
}
PlayerCashData SaveSystem::firstRunCash() { return {0, 5}; }
PlayerWeaponData SaveSystem::firstRunWeapon() {
    PlayerWeaponData r;
    r.level.assign(kWeapons, 0);
    r.id = 0;
    r.purchased = {true, false, false, false, false, false};
    return r;
}
PlayerAbilityData SaveSystem::firstRunAbilitys() {
    PlayerAbilityData r;
    r.Med = r.Nitro = r.Dynamite = r.Shield = r.FlashBang = r.Turret = 1;
    return r;
}
PlayerProgressData SaveSystem::firstRunProgress() {
    PlayerProgressData r;
    r.level = 1;
    r.isPersian = true;
    r.sound = true;
    return r;
}

}  // namespace rg

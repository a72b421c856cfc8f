#include "game/data/SaveSystem.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Game.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/System.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveNotice.hpp"

namespace rg {

namespace {

constexpr size_t kCars = 7, kWeapons = 6;

const eng::Log& logOf(const SaveSystem::Dir& d) {
    return d.log ? *d.log : eng::Log::standard();
}
SaveFileOps& filesOf(const SaveSystem::Dir& d) {
    return d.files ? *d.files : SaveFileOps::standard();
}
std::string why(int err) {
    return std::strerror(err);
}

const char* typeName(SaveFileOps::Type t) {
    switch (t) {
        case SaveFileOps::Type::Directory:
            return "a directory";
        case SaveFileOps::Type::Fifo:
            return "a FIFO";
        case SaveFileOps::Type::Socket:
            return "a socket";
        case SaveFileOps::Type::Device:
            return "a device";
        default:
            return "not a file";
    }
}

// A name of the writer's own for a file's temporary copy: the process and a count, so two
// writers (two games, or worlds side by side) never share one; created exclusively besides.
std::filesystem::path temporaryFor(const std::filesystem::path& dir, const char* name, unsigned& tries) {
    static std::atomic<unsigned> next{0};
    ++tries;
    return dir /
           (std::string(name) + "." + std::to_string(::getpid()) + "-" + std::to_string(next++) + ".tmp");
}

// Creates a temporary file of this writer's own (a name left by a killed writer is skipped).
int createTemporary(SaveFileOps& files, const std::filesystem::path& dir, const char* name,
                    std::filesystem::path& temp, int& fd) {
    unsigned tries = 0;
    int err = 0;
    do {
        temp = temporaryFor(dir, name, tries);
        err = files.createNew(temp, fd);
    } while (err == EEXIST && tries < 16);
    return err;
}

bool writeBytes(const SaveSystem::Dir& dir, const char* name, const std::vector<uint8_t>& bytes) {
    if (dir.path.empty()) {
        // A world without a save directory (a simulator, a test) must not write into the cwd.
        logOf(dir).error(std::string(name) + ": save failed (no save directory set)");
        return false;
    }
    if (dir.memory && dir.memory->active()) {
        // The start said once that nothing reaches the disk in this run.
        dir.memory->hold(name, bytes);
        return true;
    }
    SaveFileOps& files = filesOf(dir);
    const auto final = dir.path / name;
    if (dir.guard && dir.guard->blocks(final)) {
        logOf(dir).error(std::string(name) + ": not saved: its last read failed (" +
                         dir.guard->reason(final) + "), so the stored record is kept until it reads again");
        return false;
    }

    if (dir.lasting) dir.lasting->before(dir, name);

    auto fail = [&](const char* step, int err) {
        logOf(dir).error(std::string(name) + ": save failed (" + step + ": " + why(err) +
                         "); the previous save is kept");
        return false;
    };
    // The new file keeps the old one's permission bits (set by hand, perhaps).
    SaveFileOps::Info old;
    const int statErr = files.stat(final, old);
    if (statErr && statErr != ENOENT) return fail("looking at the old file", statErr);
    const bool keepMode = !statErr && old.type == SaveFileOps::Type::Regular;
    std::filesystem::path temp;
    int fd = -1;
    if (int err = createTemporary(files, dir.path, name, temp, fd)) {
        // The name is this process's own unless it was there already (EEXIST): what a failed
        // create may have left there is no one else's.
        if (err != EEXIST) files.remove(temp);
        return fail("create", err);
    }
    // Only this writer's own temporary file is ever removed: another's may be half way through.
    auto abandon = [&](const char* step, int err, bool open) {
        if (open) files.close(fd);
        files.remove(temp);
        return fail(step, err);
    };
    if (keepMode)
        if (int err = files.setMode(fd, old.mode)) return abandon("setting the old file's mode", err, true);
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = 0;
        if (int err = files.write(fd, bytes.data() + done, bytes.size() - done, n))
            return abandon("write", err, true);
        if (n == 0) return abandon("write", ENOSPC, true);
        done += n;
    }
    if (int err = files.fsync(fd)) return abandon("fsync", err, true);
    if (int err = files.close(fd)) return abandon("close", err, false);
    if (int err = files.rename(temp, final)) return abandon("rename", err, false);
    // The file holds the new record now, whatever the directory's fsync says.
    if (dir.records) dir.records->keep(final, {SaveSystem::LoadStatus::Loaded, bytes, ""});
    if (int err = files.fsyncDirectory(dir.path)) {
        // Not known to be lasting: the next save of the same record writes it again.
        if (dir.records) dir.records->forget(final);
        logOf(dir).error(std::string(name) + ": saved, but the directory fsync failed (" + why(err) +
                         "); the save may not survive a power loss");
        return false;
    }
    return true;
}

// Whether the file already holds exactly these bytes (as this world read or saved it): such a
// save has nothing to write, and tells the notice nothing either way.
bool alreadyStored(const SaveSystem::Dir& dir, const char* name, const std::vector<uint8_t>& bytes) {
    if (dir.path.empty() || !dir.records || (dir.memory && dir.memory->active())) return false;
    const auto* held = dir.records->find(dir.path / name);
    return held && held->status == SaveSystem::LoadStatus::Loaded && held->bytes == bytes;
}

template <class R>
bool save(const SaveSystem::Dir& dir, const char* name, const R& record) {
    const bool inMemory = dir.memory && dir.memory->active();
    const std::vector<uint8_t> bytes = SaveCodec::encode(record);
    if (alreadyStored(dir, name, bytes)) return true;
    const bool saved = writeBytes(dir, name, bytes);
    // A save that storage is still to confirm has not succeeded yet: its group tells the notice.
    const bool deferred = saved && dir.lasting && dir.lasting->deferring();
    if (dir.notice && !inMemory && !deferred)
        saved ? dir.notice->saveSucceeded() : dir.notice->saveFailed(name);
    return saved;
}

// A file's bytes, or why there are none. Keeps the guard up to date: a file that could not be
// read is blocked, any other outcome (missing included) unblocks it.
struct FileRead {
    SaveSystem::LoadStatus status = SaveSystem::LoadStatus::Missing;
    std::vector<uint8_t> bytes;  // when Loaded: not yet decoded
    std::string reason;
};

FileRead readFile(const SaveSystem::Dir& dir, const char* name) {
    using S = SaveSystem::LoadStatus;
    FileRead r;
    if (dir.path.empty()) return r;
    if (const auto* held = dir.memory ? dir.memory->find(name) : nullptr) {
        // Saved in this run to memory: newer than anything on disk.
        r.status = S::Loaded;
        r.bytes = *held;
        return r;
    }
    SaveFileOps& files = filesOf(dir);
    const auto path = dir.path / name;
    if (const auto* known = dir.records ? dir.records->find(path) : nullptr) {
        // As this world last found or saved it (only a read that did not fail is kept, so the
        // guard has nothing against it).
        r.status = known->status;
        r.bytes = known->bytes;
        r.reason = known->reason;
        return r;
    }
    auto outcome = [&](S status, std::string reason) {
        r.status = status;
        r.reason = std::move(reason);
        if (status != S::Loaded) r.bytes.clear();
        if (dir.guard) {
            if (status == S::Unreadable)
                dir.guard->readFailed(path, r.reason);
            else
                dir.guard->readSucceeded(path);
        }
        if (dir.records) {
            if (status == S::Unreadable)
                dir.records->forget(path);
            else
                dir.records->keep(path, {status, r.bytes, r.reason});
        }
        return r;
    };
    SaveFileOps::Info info;
    int fd = -1;
    if (int err = files.openRead(path, fd, info))
        return outcome(err == ENOENT ? S::Missing : S::Unreadable, why(err));
    if (info.type != SaveFileOps::Type::Regular)
        return outcome(S::Damaged, std::string("not a regular file but ") + typeName(info.type));
    const std::string tooLarge = "over " + std::to_string(SaveSystem::kMaxFileSize) + " bytes";
    if (info.size > SaveSystem::kMaxFileSize) {
        files.close(fd);
        return outcome(S::Damaged, tooLarge);
    }
    // Read to one past the cap, in case the file grew since it was opened.
    r.bytes.resize(SaveSystem::kMaxFileSize + 1);
    size_t got = 0;
    while (got < r.bytes.size()) {
        size_t n = 0;
        if (int err = files.read(fd, r.bytes.data() + got, r.bytes.size() - got, n)) {
            // Part of a good file is not a damaged file.
            files.close(fd);
            return outcome(S::Unreadable, why(err));
        }
        if (n == 0) break;
        got += n;
    }
    files.close(fd);  // read-only: nothing to lose
    if (got > SaveSystem::kMaxFileSize) return outcome(S::Damaged, tooLarge);
    r.bytes.resize(got);
    return outcome(S::Loaded, "");
}

// Reads and decodes; on nothing, writes one error line (with `fallback` said when the caller will
// use first-run values).
template <class R>
SaveSystem::Loaded<R> load(const SaveSystem::Dir& dir, const char* name, bool fallback) {
    using S = SaveSystem::LoadStatus;
    FileRead file = readFile(dir, name);
    SaveSystem::Loaded<R> out;
    out.status = file.status;
    out.reason = file.reason;
    const std::string tail = fallback ? "; using first-run values" : "";
    switch (file.status) {
        case S::Missing:
            logOf(dir).error("No File To Load !");
            return out;
        case S::Unreadable:
            logOf(dir).error(std::string(name) + ": cannot read (" + file.reason + "), loads as nothing" +
                             tail + (dir.guard ? "; it is not saved over until it reads again" : ""));
            return out;
        case S::Damaged:
            logOf(dir).error(std::string(name) + ": damaged save (" + file.reason + "), loads as nothing" +
                             tail);
            return out;
        case S::Loaded:
            break;
    }
    std::string error;
    out.record = SaveCodec::decode<R>(file.bytes, error);
    if (!out.record) {
        out.status = S::Damaged;
        out.reason = error;
        logOf(dir).error(std::string(name) + ": damaged save, loads as nothing (" + error + ")" + tail);
    }
    return out;
}

template <class R>
const char* fileOf();
template <>
const char* fileOf<PlayerCarData>() {
    return SaveSystem::kCarFile;
}
template <>
const char* fileOf<PlayerCashData>() {
    return SaveSystem::kCashFile;
}
template <>
const char* fileOf<PlayerWeaponData>() {
    return SaveSystem::kWeaponFile;
}
template <>
const char* fileOf<PlayerAbilityData>() {
    return SaveSystem::kAbilityFile;
}
template <>
const char* fileOf<PlayerProgressData>() {
    return SaveSystem::kProgressFile;
}

template <class R>
std::optional<R> loadRecord(const SaveSystem::Dir& dir, bool fallback) {
    return load<R>(dir, fileOf<R>(), fallback).record;
}

template <class T>
void padTo(std::vector<std::string>& said, const char* name, std::vector<T>& v, size_t n) {
    if (v.size() >= n) return;
    said.push_back(std::string(name) + ": " + std::to_string(v.size()) + " entries, padded to " +
                   std::to_string(n) + (std::is_same_v<T, bool> ? " with false" : " with 0"));
    v.resize(n);
}
void indexInRange(std::vector<std::string>& said, const char* name, int32_t& i, size_t n, const char* what) {
    if (i >= 0 && size_t(i) < n) return;
    said.push_back(std::string(name) + ": " + std::to_string(i) + " is not a " + what + " (0 to " +
                   std::to_string(n - 1) + "), read as 0");
    i = 0;
}

}  // namespace

namespace {
// The world's guard: it lives as long as the world, so a failed read blocks that record's saves
// for every screen of the run.
struct SaveGuardSystem final : eng::System {
    using eng::System::System;
    SaveSystem::Guard guard;
    SaveSystem::Memory memory;
    SaveSystem::Records records;
    SaveSystem::Lasting lasting;
    SaveFileOps* files = nullptr;
    void endFrame() override {
        if (lasting.waiting()) lasting.poll(SaveSystem::in(game()));
    }
};
}  // namespace

SaveSystem::Dir SaveSystem::in(eng::Game& game) {
    auto& saves = game.system<SaveGuardSystem>();
    return Dir{game.options().dataDir,     saves.files,   &game.log(),    &saves.guard,
               &game.system<SaveNotice>(), &saves.memory, &saves.records, &saves.lasting};
}

SaveSystem::Lasting& SaveSystem::lasting(eng::Game& game) {
    return game.system<SaveGuardSystem>().lasting;
}

SaveSystem::Together::Together(eng::Game& game) : game_(game) {
    lasting(game_).open(in(game_));
}

uint64_t SaveSystem::Together::close() {
    if (open_) group_ = lasting(game_).close(in(game_));
    open_ = false;
    return group_;
}

bool SaveSystem::waiting(const eng::Game& game) {
    const auto* saves = game.findSystem<SaveGuardSystem>();
    return saves && saves->lasting.waiting();
}

void SaveSystem::Lasting::open(const Dir& dir) {
    if (depth_++ > 0) return;
    if (waiting_) return;  // joins the group that waits: its files keep what they held first
    old_.clear();
    ++group_;
    later_ = !dir.path.empty() && !(dir.memory && dir.memory->active()) &&
             filesOf(dir).lastingMark(dir.path).has_value();
}

void SaveSystem::Lasting::before(const Dir& dir, const char* name) {
    if (!deferring() || old_.count(name)) return;
    FileRead file = readFile(dir, name);
    Old& old = old_[name];
    old.status = file.status;
    old.bytes = std::move(file.bytes);
}

uint64_t SaveSystem::Lasting::close(const Dir& dir) {
    if (depth_ == 0 || --depth_ > 0) return group_;
    if (!later_ || old_.empty()) {
        // Nothing of it waits for storage.
        if (!waiting_) old_.clear();
        return group_;
    }
    const std::optional<uint64_t> mark = filesOf(dir).lastingMark(dir.path);
    mark_ = mark.value_or(0);
    waiting_ = mark.has_value();
    if (!waiting_) old_.clear();
    return group_;
}

SaveSystem::Lasting::State SaveSystem::Lasting::state(uint64_t group) const {
    if (failed_.count(group)) return State::Failed;
    return group == group_ && (waiting_ || depth_ > 0) ? State::Waiting : State::Kept;
}

void SaveSystem::Lasting::poll(const Dir& dir) {
    if (!waiting_ || depth_ > 0) return;
    SaveFileOps& files = filesOf(dir);
    const eng::fs::Kept kept = files.keptUpTo(mark_);
    if (kept == eng::fs::Kept::Waiting) return;
    waiting_ = false;
    std::map<std::string, Old> old;
    old.swap(old_);
    if (kept == eng::fs::Kept::Yes) {
        if (dir.notice) dir.notice->saveSucceeded();
        return;
    }
    failed_.insert(group_);
    for (auto& [name, was] : old) {
        const auto path = dir.path / name;
        // A damaged file's bytes are not kept: the new record stays in its place.
        if (was.status == LoadStatus::Loaded) {
            writeBytes(dir, name.c_str(), was.bytes);
        } else if (was.status == LoadStatus::Missing && files.remove(path) == 0 && dir.records) {
            dir.records->keep(path, {LoadStatus::Missing, {}, ""});
        }
        logOf(dir).error(name + ": storage did not keep the save; the record before it is back");
        if (dir.notice) dir.notice->saveFailed(name);
    }
}

SaveSystem::Loaded<std::vector<uint8_t>> SaveSystem::readBytes(const Dir& d, const char* name) {
    FileRead file = readFile(d, name);
    Loaded<std::vector<uint8_t>> out;
    out.status = file.status;
    out.reason = std::move(file.reason);
    if (file.status == LoadStatus::Loaded) out.record = std::move(file.bytes);
    return out;
}

bool SaveSystem::saveBytes(const Dir& d, const char* name, const std::vector<uint8_t>& bytes) {
    return alreadyStored(d, name, bytes) || writeBytes(d, name, bytes);
}

bool SaveSystem::isTemporaryOf(const std::string& name, const std::string& file) {
    // <file>.<pid>-<n>.tmp, and <file>.tmp of older builds.
    const std::string tail = ".tmp";
    return name.size() >= file.size() + tail.size() && name.compare(0, file.size() + 1, file + ".") == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

void SaveSystem::removeLeftovers(const Dir& d, const std::vector<std::string>& others) {
    if (d.path.empty()) return;
    SaveFileOps& files = filesOf(d);
    std::vector<std::string> names;
    if (files.list(d.path, names)) return;  // no directory to tidy: the loads will say what is wrong
    std::vector<std::string> owners = {kCarFile, kCashFile, kWeaponFile, kAbilityFile, kProgressFile};
    owners.insert(owners.end(), others.begin(), others.end());
    for (const std::string& name : names)
        for (const std::string& owner : owners) {
            if (!isTemporaryOf(name, owner)) continue;
            // A directory by that name is not a leftover of ours: unlink leaves it, and says so.
            if (int err = files.remove(d.path / name))
                logOf(d).error(name + ": cannot remove this leftover of an interrupted save (" + why(err) +
                               ")");
            break;
        }
}

bool SaveSystem::holdInMemoryIfUnwritable(const Dir& d) {
    if (!d.memory) return false;
    if (d.memory->checked) return d.memory->active();
    d.memory->checked = true;
    if (d.path.empty()) return false;  // a world without saves: each save says so
    SaveFileOps& files = filesOf(d);
    // A file of the car record's own temporary kind, so a crash right here leaves nothing that
    // the next start does not tidy.
    std::filesystem::path probe;
    int fd = -1;
    int err = createTemporary(files, d.path, kCarFile, probe, fd);
    if (!err) {
        files.close(fd);
        err = files.remove(probe);
        if (!err) return false;
    }
    d.memory->activate();
    logOf(d).error("cannot save in " + d.path.string() + " (" + why(err) +
                   "): progress is kept for this run only and is lost when the game ends");
    if (d.notice) d.notice->cannotSave();
    return true;
}

void SaveSystem::useFiles(eng::Game& game, SaveFileOps* files) {
    auto& saves = game.system<SaveGuardSystem>();
    saves.files = files;
    saves.records.forgetAll();  // what the other file operations hold is theirs to say
}

void SaveSystem::filesChanged(eng::Game& game) {
    game.system<SaveGuardSystem>().records.forgetAll();
}

void SaveSystem::readEveryTime(eng::Game& game) {
    auto& saves = game.system<SaveGuardSystem>();
    saves.records.enabled = false;
    saves.records.forgetAll();
}

template <class R>
SaveSystem::Loaded<R> SaveSystem::read(const Dir& d) {
    // Keeps the status and reason for the caller; the load functions below return just the record,
    // with the cause left in the log.
    return load<R>(d, fileOf<R>(), false);
}
template SaveSystem::Loaded<PlayerCarData> SaveSystem::read<PlayerCarData>(const Dir&);
template SaveSystem::Loaded<PlayerCashData> SaveSystem::read<PlayerCashData>(const Dir&);
template SaveSystem::Loaded<PlayerWeaponData> SaveSystem::read<PlayerWeaponData>(const Dir&);
template SaveSystem::Loaded<PlayerAbilityData> SaveSystem::read<PlayerAbilityData>(const Dir&);
template SaveSystem::Loaded<PlayerProgressData> SaveSystem::read<PlayerProgressData>(const Dir&);

bool SaveSystem::saveCar(const Dir& d, const PlayerCarData& r) {
    return save(d, kCarFile, r);
}
bool SaveSystem::saveCash(const Dir& d, const PlayerCashData& r) {
    return save(d, kCashFile, r);
}
bool SaveSystem::saveWeapon(const Dir& d, const PlayerWeaponData& r) {
    return save(d, kWeaponFile, r);
}
bool SaveSystem::saveAbilitys(const Dir& d, const PlayerAbilityData& r) {
    return save(d, kAbilityFile, r);
}
bool SaveSystem::saveProgress(const Dir& d, const PlayerProgressData& r) {
    return save(d, kProgressFile, r);
}

std::optional<PlayerCarData> SaveSystem::loadCar(const Dir& d) {
    return loadRecord<PlayerCarData>(d, false);
}
std::optional<PlayerCashData> SaveSystem::loadCash(const Dir& d) {
    return loadRecord<PlayerCashData>(d, false);
}
std::optional<PlayerWeaponData> SaveSystem::loadWeapon(const Dir& d) {
    return loadRecord<PlayerWeaponData>(d, false);
}
std::optional<PlayerAbilityData> SaveSystem::loadAbilitys(const Dir& d) {
    return loadRecord<PlayerAbilityData>(d, false);
}
std::optional<PlayerProgressData> SaveSystem::loadProgress(const Dir& d) {
    return loadRecord<PlayerProgressData>(d, false);
}

SaveSystem::DataState SaveSystem::savedData(const Dir& d) {
    // Only the car file decides. A damaged one still means this is not a first run, so a damaged
    // save is never silently replaced by a fresh one; one that cannot be read leaves it unknown.
    const FileRead car = readFile(d, kCarFile);
    switch (car.status) {
        case LoadStatus::Missing:
            logOf(d).error("It is first Encounter !");
            return DataState::Missing;
        case LoadStatus::Unreadable:
            logOf(d).error(std::string(kCarFile) + ": cannot read (" + car.reason +
                           "), so whether saved data exists is unknown" +
                           (d.guard ? "; it is not saved over until it reads again" : ""));
            return DataState::Unknown;
        default:
            return DataState::There;
    }
}

bool SaveSystem::isThereAnyData(const Dir& d) {
    return savedData(d) == DataState::There;
}

// Changes r in place and returns one message per correction, none when nothing was corrected.
// Afterwards each array has at least 7 entries and currentId is a valid index into them.
std::vector<std::string> SaveSystem::mend(PlayerCarData& r) {
    std::vector<std::string> said;
    padTo(said, "level", r.level, kCars);
    padTo(said, "hasTurret", r.hasTurret, kCars);
    padTo(said, "purchased", r.purchased, kCars);
    indexInRange(said, "currentId", r.currentId, kCars, "car");
    return said;
}
std::vector<std::string> SaveSystem::mend(PlayerWeaponData& r) {
    std::vector<std::string> said;
    padTo(said, "purchased", r.purchased, kWeapons);
    padTo(said, "level", r.level, kWeapons);
    indexInRange(said, "id", r.id, kWeapons, "weapon");
    return said;
}

// An unreadable file also ends in first-run values, but the guard, when there is one, keeps them
// from being saved over it. The corrections of mend stay in memory, and its messages are dropped.
PlayerCarData SaveSystem::loadCarOrFirstRun(const Dir& d) {
    PlayerCarData r = loadRecord<PlayerCarData>(d, true).value_or(firstRunCar());
    mend(r);
    return r;
}
// Passed on as decoded or first-run: this record, like abilities and progress, gets no padding or
// range check.
PlayerCashData SaveSystem::loadCashOrFirstRun(const Dir& d) {
    return loadRecord<PlayerCashData>(d, true).value_or(firstRunCash());
}
PlayerWeaponData SaveSystem::loadWeaponOrFirstRun(const Dir& d) {
    PlayerWeaponData r = loadRecord<PlayerWeaponData>(d, true).value_or(firstRunWeapon());
    mend(r);
    return r;
}
PlayerAbilityData SaveSystem::loadAbilitysOrFirstRun(const Dir& d) {
    return loadRecord<PlayerAbilityData>(d, true).value_or(firstRunAbilitys());
}
PlayerProgressData SaveSystem::loadProgressOrFirstRun(const Dir& d) {
    return loadRecord<PlayerProgressData>(d, true).value_or(firstRunProgress());
}

PlayerCarData SaveSystem::firstRunCar() {
    PlayerCarData r;
    r.currentId = 0;
    r.hasTurret.assign(kCars, false);
    r.level.assign(kCars, 0);
    r.purchased = {true, false, false, false, false, false, true};  // car 0 and the seventh car
    return r;
}
PlayerCashData SaveSystem::firstRunCash() {
    return {0, 5};
}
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

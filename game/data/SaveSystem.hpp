#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/PlayerAbilityData.hpp"
#include "game/data/PlayerCarData.hpp"
#include "game/data/PlayerCashData.hpp"
#include "game/data/PlayerProgressData.hpp"
#include "game/data/PlayerWeaponData.hpp"
#include "game/data/SaveFileOps.hpp"

namespace eng {
class Game;
class Log;
}  // namespace eng

namespace rg {

class SaveNotice;

// The five save files: each save writes one whole record, each load reads its file, or with a
// world's Records what the file was found to hold (a world is its directory's only writer).
// A save goes to a temporary file of its own in the same directory (a name no other writer uses,
// created exclusively), is flushed, fsynced and renamed over the old file (keeping its permission
// bits), and the directory is fsynced, so a crash or power loss leaves the old record or the new
// one. Every file is untrusted: a load never blocks (a FIFO or a device is not opened) and anything
// malformed loads as nothing with one error line. One game at a time uses a directory (DataDirLock);
// what a killed writer left behind is removed at start under that lock (removeLeftovers).
//
// A load that loads nothing tells three cases apart (LoadStatus): a missing file, a damaged one
// (undecodable, too large, not a regular file), and one that could not be read (an I/O error, no
// permission, too many open files, the directory is not one). The first two are replaced by the
// next save of that record. The third may hold the player's real record, so with a Guard that
// record is not saved over until a read of it succeeds: a caller that fell back on first-run
// values never overwrites what it could not read.
//
// Every operation takes the directory explicitly (Dir), or a world, whose GameOptions::dataDir,
// log and guard it uses, so worlds and tests can keep their saves apart.
class SaveSystem {
  public:
    // The records whose last read failed: their saves are refused until a read succeeds. One per
    // world (see in()) or per tool run; not shared between threads.
    class Guard {
      public:
        bool blocks(const std::filesystem::path& file) const { return failed_.count(file) != 0; }
        const std::string& reason(const std::filesystem::path& file) const { return failed_.at(file); }
        void readFailed(const std::filesystem::path& file, std::string reason) {
            failed_[file] = std::move(reason);
        }
        void readSucceeded(const std::filesystem::path& file) { failed_.erase(file); }

      private:
        std::map<std::filesystem::path, std::string> failed_;
    };

    // A data directory the game cannot write (read-only, not a directory, not ours): the run's
    // saves are held here instead of on disk, so progress and purchases last until the game ends.
    // One per world; a load finds a record saved in this run here before it looks at the disk.
    class Memory {
      public:
        bool active() const { return active_; }
        const std::vector<uint8_t>* find(const std::string& file) const {
            auto it = records_.find(file);
            return it == records_.end() ? nullptr : &it->second;
        }
        void hold(const std::string& file, std::vector<uint8_t> bytes) { records_[file] = std::move(bytes); }
        void activate() { active_ = true; }
        // Whether the directory has been tried this run (it is tried once).
        bool checked = false;

      private:
        bool active_ = false;
        std::map<std::string, std::vector<uint8_t>> records_;
    };

    class Records;  // below
    class Lasting;  // below

    struct Dir {
        std::filesystem::path path;
        SaveFileOps* files = nullptr;   // null: the real file system
        const eng::Log* log = nullptr;  // null: stderr
        Guard* guard = nullptr;         // null: no memory between calls, so no save is refused
        SaveNotice* notice = nullptr;   // told of every save's outcome; null: nobody is told
        Memory* memory = nullptr;       // null: a directory that cannot be written fails each save
        Records* records = nullptr;     // null: each load reads its file
        Lasting* lasting = nullptr;     // null: no save waits for storage
    };
    // The world's save directory, log, guard and on-screen notice.
    static Dir in(eng::Game& game);
    // Makes a world's saves and loads go through other file operations (tests: a full disk, a
    // directory it may not write); null goes back to the real file system.
    static void useFiles(eng::Game& game, SaveFileOps* files);
    // The world's directory may be written by someone else too (its lock could not be taken): its
    // loads read the files every time from now on.
    static void readEveryTime(eng::Game& game);
    // The directory's files were changed behind the world's back (by hand, by a test): its next
    // loads read them again.
    static void filesChanged(eng::Game& game);

    enum class LoadStatus {
        Loaded,
        Missing,     // no file: the first-run value applies
        Damaged,     // there but not a record (kept until the next save of it replaces it)
        Unreadable,  // could not be read: not saved over until a read of it succeeds
    };
    template <class R>
    struct Loaded {
        std::optional<R> record;  // set when Loaded
        LoadStatus status = LoadStatus::Missing;
        std::string reason;  // why nothing loaded, as the error line said
    };

    // What each file of a world's directory holds, as last read or as last saved (once its rename
    // has landed): a world is the only writer of its directory (DataDirLock keeps other games out
    // and `roadgun saves set` refuses beside one), so each file is read once a run, not once a
    // screen. A read that failed is not kept (the next load tries the disk again). One per world;
    // forgotten when the world changes its file operations or the directory may be shared.
    class Records {
      public:
        struct Entry {
            LoadStatus status = LoadStatus::Missing;
            std::vector<uint8_t> bytes;  // when Loaded
            std::string reason;
        };
        const Entry* find(const std::filesystem::path& file) const {
            auto it = entries_.find(file);
            return it == entries_.end() ? nullptr : &it->second;
        }
        void keep(const std::filesystem::path& file, Entry entry) {
            if (enabled) entries_[file] = std::move(entry);
        }
        void forget(const std::filesystem::path& file) { entries_.erase(file); }
        void forgetAll() { entries_.clear(); }
        // False: every load reads the file (another process may write the directory).
        bool enabled = true;

      private:
        std::map<std::filesystem::path, Entry> entries_;
    };

    // Saves that spend or earn (a purchase: the item and its price; a level's coins) count once
    // they are kept for good. Where a rename is lasting when it returns (a desktop, a phone) a
    // group is kept as it closes and nothing else happens. Where the files reach storage only
    // later (a browser: SaveFileOps::lastingMark), each file the open group saves keeps what it
    // held before; once closed, the group waits (the screen takes no input meanwhile, see
    // SaveNotice) until storage confirms it, or, when storage failed, every file it saved is put
    // back as it was, written again so that storage gets the old record whatever part of the
    // failed copy it took, and the notice says so once. One per world.
    class Lasting {
      public:
        enum class State { Kept, Waiting, Failed };
        // Opened groups nest: the outermost close ends the group. A group opened while another
        // waits joins it (they are kept or put back together).
        void open(const Dir& dir);
        // Returns the group's number, for state().
        uint64_t close(const Dir& dir);
        State state(uint64_t group) const;
        bool waiting() const { return waiting_; }
        // Whether saves now belong to a group whose storage is still to confirm it.
        bool deferring() const { return depth_ > 0 && later_; }
        // Once a frame: asks storage about the group that waits, if any.
        void poll(const Dir& dir);
        // A save of the open group is about to replace this file (SaveSystem's own).
        void before(const Dir& dir, const char* name);

      private:
        struct Old {
            LoadStatus status = LoadStatus::Missing;
            std::vector<uint8_t> bytes;
        };
        int depth_ = 0;
        bool later_ = false;  // the open group's files reach storage only later
        std::map<std::string, Old> old_;
        uint64_t mark_ = 0;
        uint64_t group_ = 0;  // the latest group
        bool waiting_ = false;
        std::set<uint64_t> failed_;
    };
    // The world's saves made while one lives belong to one group of its Lasting.
    class Together {
      public:
        explicit Together(eng::Game& game);
        ~Together() { close(); }
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
        // Ends the group (once): its number, for Lasting::state.
        uint64_t close();

      private:
        eng::Game& game_;
        bool open_ = true;
        uint64_t group_ = 0;
    };
    // The world's.
    static Lasting& lasting(eng::Game& game);
    // Whether the world's saves wait for storage now (false for a world that never saved).
    static bool waiting(const eng::Game& game);

    static constexpr const char* kCarFile = "playerCar.gsdata";
    static constexpr const char* kCashFile = "playerCash.gsdata";
    static constexpr const char* kWeaponFile = "playerWeapon.gsdata";
    static constexpr const char* kAbilityFile = "playerAbility.gsdata";
    static constexpr const char* kProgressFile = "playerProgress.gsdata";
    // Files above this size are damaged by definition (a record is a few hundred bytes).
    static constexpr size_t kMaxFileSize = 64 * 1024;

    // Saves return false (after one error line) when the record may not have been stored; the
    // file then still holds the previous record, or the new one if only the last step failed. A
    // save of a record the guard blocks writes nothing and returns false.
    static bool saveCar(const Dir& dir, const PlayerCarData& data);
    static bool saveCash(const Dir& dir, const PlayerCashData& data);
    static bool saveWeapon(const Dir& dir, const PlayerWeaponData& data);
    static bool saveAbilitys(const Dir& dir, const PlayerAbilityData& data);
    static bool saveProgress(const Dir& dir, const PlayerProgressData& data);

    static std::optional<PlayerCarData> loadCar(const Dir& dir);
    static std::optional<PlayerCashData> loadCash(const Dir& dir);
    static std::optional<PlayerWeaponData> loadWeapon(const Dir& dir);
    static std::optional<PlayerAbilityData> loadAbilitys(const Dir& dir);
    static std::optional<PlayerProgressData> loadProgress(const Dir& dir);

    // One record's load with how it went (one error line when nothing loads, as the loads above).
    // R is one of the five record types.
    template <class R>
    static Loaded<R> read(const Dir& dir);

    // Whether saved data exists: the car file alone decides. There means a car file is there,
    // whether it decodes or not; Unknown that it could not be read (one error line).
    enum class DataState { There, Missing, Unknown };
    static DataState savedData(const Dir& dir);
    // True only for a car file that is there.
    static bool isThereAnyData(const Dir& dir);

    // The callers' safe path: the stored record, or its first-run value when it loads as nothing
    // (a damaged file stays until the next save of that record replaces it; one that could not be
    // read is not saved over until it reads again). Arrays shorter than the catalogue are padded and
    // an index outside it reads as 0, so indexing by Id is safe.
    static PlayerCarData loadCarOrFirstRun(const Dir& dir);
    static PlayerCashData loadCashOrFirstRun(const Dir& dir);
    static PlayerWeaponData loadWeaponOrFirstRun(const Dir& dir);
    static PlayerAbilityData loadAbilitysOrFirstRun(const Dir& dir);
    static PlayerProgressData loadProgressOrFirstRun(const Dir& dir);

    // The safe path's mends, applied to `record`, each said in one line ("level: 3 entries, padded
    // to 7"); nothing for records that need none. The loadXOrFirstRun apply them; tools show them.
    static std::vector<std::string> mend(PlayerCarData& record);
    static std::vector<std::string> mend(PlayerWeaponData& record);
    static std::vector<std::string> mend(PlayerCashData&) { return {}; }
    static std::vector<std::string> mend(PlayerAbilityData&) { return {}; }
    static std::vector<std::string> mend(PlayerProgressData&) { return {}; }

    // Another small file the game keeps beside the saves (the desktop window's place), read and
    // written by the same rules: regular files only, never a blocking open, at most kMaxFileSize
    // bytes, a temporary file of its own renamed over the old one, and with a guard no save over a
    // file whose last read failed. readBytes writes no line; saveBytes one error line on failure.
    static Loaded<std::vector<uint8_t>> readBytes(const Dir& dir, const char* name);
    static bool saveBytes(const Dir& dir, const char* name, const std::vector<uint8_t>& bytes);

    // Removes the temporary files a killed writer left in the directory: those of the five save
    // files and of `others` (names of other files kept there). Only under the directory's lock,
    // where no other writer can be half way through a save.
    static void removeLeftovers(const Dir& dir, const std::vector<std::string>& others = {});
    // Whether `name` is one of the temporary files of `file` (what removeLeftovers removes).
    static bool isTemporaryOf(const std::string& name, const std::string& file);

    // Once per world (dir.memory): tries whether files can be made in the directory; when they
    // cannot, the run's saves are held in memory from now on, with one error line and one notice.
    // Returns whether they are held in memory.
    static bool holdInMemoryIfUnwritable(const Dir& dir);

    // First-run values.
    static PlayerCarData firstRunCar();
    static PlayerCashData firstRunCash();
    static PlayerWeaponData firstRunWeapon();
    static PlayerAbilityData firstRunAbilitys();
    static PlayerProgressData firstRunProgress();

    // The same against a world's save directory and log.
    static bool saveCar(eng::Game& g, const PlayerCarData& d) { return saveCar(in(g), d); }
    static bool saveCash(eng::Game& g, const PlayerCashData& d) { return saveCash(in(g), d); }
    static bool saveWeapon(eng::Game& g, const PlayerWeaponData& d) { return saveWeapon(in(g), d); }
    static bool saveAbilitys(eng::Game& g, const PlayerAbilityData& d) { return saveAbilitys(in(g), d); }
    static bool saveProgress(eng::Game& g, const PlayerProgressData& d) { return saveProgress(in(g), d); }
    static std::optional<PlayerCarData> loadCar(eng::Game& g) { return loadCar(in(g)); }
    static std::optional<PlayerCashData> loadCash(eng::Game& g) { return loadCash(in(g)); }
    static std::optional<PlayerWeaponData> loadWeapon(eng::Game& g) { return loadWeapon(in(g)); }
    static std::optional<PlayerAbilityData> loadAbilitys(eng::Game& g) { return loadAbilitys(in(g)); }
    static std::optional<PlayerProgressData> loadProgress(eng::Game& g) { return loadProgress(in(g)); }
    static bool isThereAnyData(eng::Game& g) { return isThereAnyData(in(g)); }
    template <class R>
    static Loaded<R> read(eng::Game& g) {
        return read<R>(in(g));
    }
    static PlayerCarData loadCarOrFirstRun(eng::Game& g) { return loadCarOrFirstRun(in(g)); }
    static PlayerCashData loadCashOrFirstRun(eng::Game& g) { return loadCashOrFirstRun(in(g)); }
    static PlayerWeaponData loadWeaponOrFirstRun(eng::Game& g) { return loadWeaponOrFirstRun(in(g)); }
    static PlayerAbilityData loadAbilitysOrFirstRun(eng::Game& g) { return loadAbilitysOrFirstRun(in(g)); }
    static PlayerProgressData loadProgressOrFirstRun(eng::Game& g) { return loadProgressOrFirstRun(in(g)); }
};

}  // namespace rg

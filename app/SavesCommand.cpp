// roadgun saves init|dump|set: inspect and repair the five save files through the game's own code.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/Commands.hpp"
#include "app/Paths.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/WindowState.hpp"
#include "game/data/DataDirLock.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveSystem.hpp"

namespace {

using rg::SaveSystem;

// Goes to stderr, so a dump's standard output stays pure JSON, and returns 2 so that callers can
// write return usageError(...) and end with the bad-usage status.
int usageError(const std::string& what) {
    std::fprintf(stderr,
                 "roadgun saves: %s\n"
                 "usage: roadgun saves init [--data-dir DIR]\n"
                 "       roadgun saves dump [--data-dir DIR]\n"
                 "       roadgun saves set FILE.FIELD=VALUE ... [--data-dir DIR]\n"
                 "FILE is car, cash, weapon, ability or progress; FIELD a member, or an array entry as\n"
                 "level[3]; VALUE is JSON: 12, true, [0,1,2]. An edit changes only what it names.\n"
                 "Exit status: 0 done; 1 a save file could not be read or written; 2 bad usage.\n",
                 what.c_str());
    return 2;
}

// One record of the five while the command works on it.
template <class R>
struct Slot {
    // What the user types before the dot in an edit, and the name of the record in the dump's JSON
    // object.
    const char* key;
    const char* file;
    // Empty until set loads or makes the record for the first edit that names it. dump and init
    // leave it empty and use only the key or the file name.
    std::optional<R> record = std::nullopt;
    // Turned on once an edit has been applied to the record. set saves only the slots that have
    // it, so the other files are not rewritten.
    bool changed = false;
};

// The slots have different record types, so they cannot sit in one array. Code that treats them
// alike passes a generic lambda to each, which is compiled once per record type.
struct Records {
    Slot<rg::PlayerCarData> car{"car", SaveSystem::kCarFile};
    Slot<rg::PlayerCashData> cash{"cash", SaveSystem::kCashFile};
    Slot<rg::PlayerWeaponData> weapon{"weapon", SaveSystem::kWeaponFile};
    Slot<rg::PlayerAbilityData> ability{"ability", SaveSystem::kAbilityFile};
    Slot<rg::PlayerProgressData> progress{"progress", SaveSystem::kProgressFile};

    // The order is fixed, and two things rest on it: the order of records in a dump, and init,
    // which fills a list in one pass and reads it by position in another.
    template <class F>
    void each(F f) {
        f(car), f(cash), f(weapon), f(ability), f(progress);
    }
};

// Gets the record type back out of a slot's optional inside a generic lambda:
// std::optional<rg::PlayerCashData> gives rg::PlayerCashData, which then picks the matching read
// or firstRun.
template <class R>
using RecordOf = typename std::remove_cvref_t<R>::value_type;

// Chooses the save call at compile time from the record's type. The last branch takes whatever
// type is left, so a new record type needs a branch of its own, here and in firstRun.
template <class R>
bool saveRecord(const SaveSystem::Dir& dir, const R& r) {
    if constexpr (std::is_same_v<R, rg::PlayerCarData>)
        return SaveSystem::saveCar(dir, r);
    else if constexpr (std::is_same_v<R, rg::PlayerCashData>)
        return SaveSystem::saveCash(dir, r);
    else if constexpr (std::is_same_v<R, rg::PlayerWeaponData>)
        return SaveSystem::saveWeapon(dir, r);
    else if constexpr (std::is_same_v<R, rg::PlayerAbilityData>)
        return SaveSystem::saveAbilitys(dir, r);
    else
        return SaveSystem::saveProgress(dir, r);
}

// The values set starts from when a file is missing or damaged. An unreadable file does not get
// them, because its contents may still be good.
template <class R>
R firstRun() {
    if constexpr (std::is_same_v<R, rg::PlayerCarData>)
        return SaveSystem::firstRunCar();
    else if constexpr (std::is_same_v<R, rg::PlayerCashData>)
        return SaveSystem::firstRunCash();
    else if constexpr (std::is_same_v<R, rg::PlayerWeaponData>)
        return SaveSystem::firstRunWeapon();
    else if constexpr (std::is_same_v<R, rg::PlayerAbilityData>)
        return SaveSystem::firstRunAbilitys();
    else
        return SaveSystem::firstRunProgress();
}

// Every line the save system writes (its reason for each record that does not load) goes to
// stderr under the command's name.
const eng::Log& commandLog() {
    // Built on the first call and kept until the program ends, so the pointer to it that runSaves
    // puts into the Dir stays valid.
    static const eng::Log log = [] {
        eng::Log l;
        l.setSink([](eng::Log::Level, std::string_view line) {
            // A string_view need not end in a zero byte, so its length is passed as the precision,
            // which printf wants as an int.
            std::fprintf(stderr, "roadgun saves: %.*s\n", int(line.size()), line.data());
        });
        return l;
    }();
    return log;
}

// Prints all five records; exits 1 when one of them could not be read (the dump is not the whole
// story), 0 when each is a record, missing or damaged (printed as null).
int dump(const SaveSystem::Dir& dir) {
    // The ordered variant keeps keys as they were inserted, so the records print in the order of
    // Records::each and not alphabetically.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Records records;
    bool unreadable = false;
    records.each([&](auto& slot) {
        auto r = SaveSystem::read<RecordOf<decltype(slot.record)>>(dir);
        // Once true it stays true, but the loop goes on: the records that can be read are still
        // printed, and the exit status tells that one is lacking.
        unreadable = unreadable || r.status == SaveSystem::LoadStatus::Unreadable;
        out[slot.key] = r.record ? nlohmann::ordered_json(rg::SaveCodec::toJson(*r.record))
                                 : nlohmann::ordered_json(nullptr);
    });
    std::cout << out.dump(2) << "\n";
    if (unreadable) std::fprintf(stderr, "roadgun saves: dump: not every file could be read\n");
    return unreadable ? 1 : 0;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    // The first name gets no separator, the last one " and ", those between a comma. With two
    // names the second is also the last, so no comma appears; an empty list gives an empty string.
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

int init(const SaveSystem::Dir& dir) {
    // A first run writes only the files that are not there: the others are kept as they are.
    Records records;
    // Taken before firstPlayCheck, because afterwards a file just written looks the same as one
    // that was there. Everything but Missing counts as there, so a damaged or unreadable file is
    // reported as kept, not as written.
    std::vector<bool> there;
    records.each([&](auto& slot) {
        there.push_back(SaveSystem::readBytes(dir, slot.file).status != SaveSystem::LoadStatus::Missing);
    });
    // Only Missing goes on to the report below. There is a success with nothing to do (0); Unknown
    // is a failure (1), since writing might hit data that exists.
    switch (rg::Level_Holder::firstPlayCheck(dir)) {
        case SaveSystem::DataState::There:
            std::printf("saved data exists in %s: nothing written\n", dir.path.c_str());
            return 0;
        case SaveSystem::DataState::Unknown:
            std::fprintf(
                stderr, "roadgun saves: init: cannot tell whether saved data exists in %s: nothing written\n",
                dir.path.c_str());
            return 1;
        case SaveSystem::DataState::Missing:
            break;
    }
    // A failed save has said why; a kept file that does not load is named with what is wrong.
    std::vector<std::string> written, kept, failed;
    bool allLoad = true;
    // Walks the list there in step with the slots. It is advanced in the first condition below,
    // which runs once for each slot; moving it into a branch would shift the later answers.
    size_t i = 0;
    records.each([&](auto& slot) {
        // Each file is read back from disk, so the report rests on what loads now and not on what
        // the first run meant to write.
        const auto status = SaveSystem::read<RecordOf<decltype(slot.record)>>(dir).status;
        const bool loads = status == SaveSystem::LoadStatus::Loaded;
        allLoad = allLoad && loads;
        if (!there[i++])
            (loads ? written : failed).push_back(slot.file);
        else if (loads)
            kept.push_back(slot.file);
        else
            kept.push_back(std::string(slot.file) +
                           (status == SaveSystem::LoadStatus::Damaged ? " (damaged)" : " (unreadable)"));
    });
    // Five is the number of slots in Records. With three files written and two kept, the text
    // becomes "wrote A, B and C; kept what was there: D and E".
    std::string what = written.size() == 5 ? "wrote the five save files"
                       : written.empty()   ? "wrote nothing"
                                           : "wrote " + listed(written);
    if (!kept.empty()) what += "; kept what was there: " + listed(kept);
    if (!failed.empty()) what += "; could not write " + listed(failed);
    // A kept file that does not load also leads here, so the status can be 1 even though every
    // missing file was written.
    if (!allLoad) {
        std::fprintf(stderr, "roadgun saves: init: first run, but not every save file loads in %s: %s\n",
                     dir.path.c_str(), what.c_str());
        return 1;
    }
    std::printf("first run: %s in %s\n", what.c_str(), dir.path.c_str());
    return 0;
}

// An edit changes what it names and nothing else. What it had to do besides (start from first-run
// values, lengthen an array) and what the game will read differently from what is saved is said.
int set(const SaveSystem::Dir& dir, const std::vector<std::string>& edits) {
    if (edits.empty()) return usageError("set needs at least one FILE.FIELD=VALUE");
    // Shared by all the edits of one call. They are applied in memory first and saved in a second
    // loop, so a mistake in the third edit returns before the first two have touched the disk.
    Records records;
    for (const auto& edit : edits) {
        // Both are first occurrences, so a dot or an equals sign inside the value does no harm. In
        // cash=1.5 the dot (6) comes after the equals sign (4): no field is named, and the edit is
        // refused.
        const auto eq = edit.find('='), dot = edit.find('.');
        if (eq == std::string::npos || dot == std::string::npos || dot > eq)
            return usageError("expected FILE.FIELD=VALUE, got \"" + edit + "\"");
        const std::string file = edit.substr(0, dot);
        // For progress.level[3]=2 the dot is at 8 and the equals sign at 17, so this takes 8
        // characters from 9: level[3].
        std::string member = edit.substr(dot + 1, eq - dot - 1);
        // Stays -1 when the edit has no brackets and so names the member as a whole.
        int index = -1;
        if (auto open = member.find('['); open != std::string::npos) {
            if (member.back() != ']') return usageError("bad array index in \"" + edit + "\"");
            // In level[3] the bracket is at 5 and the size is 8, so one character from 6 is taken:
            // 3. The subtraction cannot wrap, as the check above ensures a closing bracket after
            // the opening one.
            const std::string digits = member.substr(open + 1, member.size() - open - 2);
            // At most four digits, so the index ends at 9999 and std::stoi can neither overflow
            // nor meet a sign or a letter.
            if (digits.empty() || digits.size() > 4 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return usageError("bad array index in \"" + edit + "\"");
            index = std::stoi(digits);
            member.resize(open);
        }
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception. Text values therefore need their JSON quotes.
        const auto value = nlohmann::json::parse(edit.substr(eq + 1), nullptr, false);
        if (value.is_discarded()) return usageError("the value in \"" + edit + "\" is not JSON");

        // A return inside the lambda ends only that slot's visit, not set itself. These flags and
        // the error carry the outcome out to the checks after the loop.
        bool found = false, unreadable = false;
        std::string error;
        records.each([&](auto& slot) {
            if (found || file != slot.key) return;
            found = true;
            using R = RecordOf<decltype(slot.record)>;
            // Only the first edit of a file reads it. Later ones build on the record in memory;
            // reading again would lose the earlier edits.
            if (!slot.record) {
                auto r = SaveSystem::read<R>(dir);
                switch (r.status) {
                    case SaveSystem::LoadStatus::Loaded:
                        slot.record = std::move(r.record);
                        break;
                    case SaveSystem::LoadStatus::Missing:
                        std::printf("%s: no file: starting from the first-run values\n", slot.key);
                        slot.record = firstRun<R>();
                        break;
                    case SaveSystem::LoadStatus::Damaged:
                        std::printf("%s: the file is damaged: starting from the first-run values\n",
                                    slot.key);
                        slot.record = firstRun<R>();
                        break;
                    case SaveSystem::LoadStatus::Unreadable:
                        unreadable = true;
                        return;
                }
            }
            // Kept from before the edit, so that an array setMember had to lengthen can be noticed
            // and reported.
            const auto before = rg::SaveCodec::toJson(*slot.record);
            if (!rg::SaveCodec::setMember(*slot.record, member, index, value, error)) return;
            slot.changed = true;
            // Indexing a const json needs the key to exist, so this comes after setMember has
            // accepted the name.
            const auto& was = before[member];
            // Held by value: the json it is taken from is a temporary that ends with this
            // statement.
            const auto now = rg::SaveCodec::toJson(*slot.record)[member];
            if (index >= 0 && was.size() < now.size())
                std::printf("%s.%s: lengthened from %zu to %zu entries\n", slot.key, member.c_str(),
                            was.size(), now.size());
        });
        if (!found) return usageError("no save file \"" + file + "\"");
        if (unreadable) {
            // Its record may be intact: never replace it with first-run values plus the edit.
            std::fprintf(stderr, "roadgun saves: set: %s could not be read: nothing changed\n", file.c_str());
            return 1;
        }
        if (!error.empty()) return usageError(error);
    }
    int status = 0;
    records.each([&](auto& slot) {
        if (!slot.changed) return;
        // mend works on a copy, used only to tell what the game would change. The record itself is
        // saved as the user gave it.
        auto mended = *slot.record;
        for (const auto& line : SaveSystem::mend(mended))
            std::printf("%s: note: saved as given, but the game reads it mended (%s)\n", slot.key,
                        line.c_str());
        // A failed save sets the status to 1 but does not stop the loop, so the other changed
        // records still get their chance.
        if (saveRecord(dir, *slot.record))
            std::printf("saved %s\n", slot.key);
        else
            status = 1;
    });
    return status;
}

// Takes --data-dir out wherever it stands, in either spelling, the last one winning. What is left,
// in order, is the subcommand and its arguments.
int runSaves(const std::vector<std::string>& args) {
    std::string dataDir;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 == args.size()) return usageError("--data-dir needs a directory");
            dataDir = args[++i];
        } else if (args[i].rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=" with its equals sign.
            dataDir = args[i].substr(11);
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.empty()) return usageError("missing subcommand");
    // A dump reads: it makes no data directory where there is none.
    if (rest[0] == "dump" && !dataDir.empty()) {
        // The error_code overloads do not throw, so a path that cannot be examined ends in the
        // message below.
        std::error_code ec;
        if (!std::filesystem::is_directory(dataDir, ec)) {
            std::fprintf(stderr, "roadgun saves: dump: %s\n",
                         (std::filesystem::exists(dataDir, ec) ? dataDir + " is not a directory"
                                                               : "there is no data directory " + dataDir)
                             .c_str());
            return 1;
        }
    }
    // A guard of its own: a record this run could not read is never saved over.
    SaveSystem::Guard guard;
    // The Dir keeps pointers to the log and the guard, so both must outlive it; the guard is
    // declared first for that reason.
    const SaveSystem::Dir dir{app::dataDirectory(dataDir), nullptr, &commandLog(), &guard};
    const std::string sub = rest[0];
    rest.erase(rest.begin());
    // A dump only reads; init and set write, so they wait for no game and refuse while one runs:
    // the game's next save would put back what they changed, or they its.
    if (sub == "dump" && rest.empty()) return dump(dir);
    // Also catches dump with extra arguments, which the line above let through. set passes with
    // none at all and refuses that itself.
    if ((sub != "init" || !rest.empty()) && sub != "set")
        return usageError("unknown subcommand or extra arguments: " + sub);
    // A named local, so it lasts until this function returns and covers the whole of init or set.
    const rg::DataDirLock lock = rg::DataDirLock::take(dir.path);
    if (lock.state() == rg::DataDirLock::State::InUse) {
        std::fprintf(stderr,
                     "roadgun saves: %s: another Roadgun is using %s; close it first: nothing changed\n",
                     sub.c_str(), dir.path.c_str());
        return 1;
    }
    // Cleaning up is only for a run that really holds the lock. In a state that is neither InUse
    // nor Held the command still runs, but leaves those files alone.
    if (lock.state() == rg::DataDirLock::State::Held)
        SaveSystem::removeLeftovers(dir, {eng::WindowState::kFileName});
    return sub == "init" ? init(dir) : set(dir, rest);
}

}  // namespace

APP_COMMAND("saves",
            "saves init|dump|set FILE.FIELD=VALUE... [--data-dir DIR]: inspect and repair save files",
            runSaves);

// roadgun saves init|dump|set: inspect and repair the five save files through the game's own code.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "app/Paths.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveSystem.hpp"

namespace {

using rg::SaveSystem;

int usageError(const std::string& what) {
    std::fprintf(stderr,
                 "roadgun saves: %s\n"
                 "usage: roadgun saves init [--data-dir DIR]\n"
                 "       roadgun saves dump [--data-dir DIR]\n"
                 "       roadgun saves set FILE.FIELD=VALUE ... [--data-dir DIR]\n"
                 "FILE is car, cash, weapon, ability or progress; FIELD a member, or an array entry as\n"
                 "level[3]; VALUE is JSON: 12, true, [0,1,2].\n",
                 what.c_str());
    return 2;
}

// One record of the five while the command works on it.
template <class R>
struct Slot {
    const char* key;
    std::optional<R> (*load)(const SaveSystem::Dir&);
    R (*loadOrFirstRun)(const SaveSystem::Dir&);
    bool (*save)(const SaveSystem::Dir&, const R&);
    std::optional<R> record = std::nullopt;
    bool changed = false;
};

struct Records {
    Slot<rg::PlayerCarData> car{"car", &SaveSystem::loadCar, &SaveSystem::loadCarOrFirstRun, &SaveSystem::saveCar};
    Slot<rg::PlayerCashData> cash{"cash", &SaveSystem::loadCash, &SaveSystem::loadCashOrFirstRun, &SaveSystem::saveCash};
    Slot<rg::PlayerWeaponData> weapon{"weapon", &SaveSystem::loadWeapon, &SaveSystem::loadWeaponOrFirstRun,
                                      &SaveSystem::saveWeapon};
    Slot<rg::PlayerAbilityData> ability{"ability", &SaveSystem::loadAbilitys, &SaveSystem::loadAbilitysOrFirstRun,
                                        &SaveSystem::saveAbilitys};
    Slot<rg::PlayerProgressData> progress{"progress", &SaveSystem::loadProgress,
                                          &SaveSystem::loadProgressOrFirstRun, &SaveSystem::saveProgress};

    template <class F>
    void each(F f) {
        f(car), f(cash), f(weapon), f(ability), f(progress);
    }
};

int dump(const SaveSystem::Dir& dir) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Records records;
    records.each([&](auto& slot) {
        auto r = slot.load(dir);  // a damaged or missing file says why on stderr
        if (!r) std::fprintf(stderr, "roadgun saves: %s: no record\n", slot.key);
        out[slot.key] = r ? nlohmann::ordered_json(rg::SaveCodec::toJson(*r)) : nlohmann::ordered_json(nullptr);
    });
    std::cout << out.dump(2) << "\n";
    return 0;
}

int init(const SaveSystem::Dir& dir) {
    if (rg::Level_Holder::checkFirstPlay(dir)) {
        // Written in the game's order; a failed save has said so on stderr.
        Records records;
        bool all = true;
        records.each([&](auto& slot) { all = all && slot.load(dir).has_value(); });
        std::printf("first run: wrote the five save files in %s\n", dir.path.c_str());
        return all ? 0 : 1;
    }
    std::printf("saved data exists in %s: nothing written\n", dir.path.c_str());
    return 0;
}

int set(const SaveSystem::Dir& dir, const std::vector<std::string>& edits) {
    if (edits.empty()) return usageError("set needs at least one FILE.FIELD=VALUE");
    Records records;
    for (const auto& edit : edits) {
        const auto eq = edit.find('='), dot = edit.find('.');
        if (eq == std::string::npos || dot == std::string::npos || dot > eq)
            return usageError("expected FILE.FIELD=VALUE, got \"" + edit + "\"");
        const std::string file = edit.substr(0, dot);
        std::string member = edit.substr(dot + 1, eq - dot - 1);
        int index = -1;
        if (auto open = member.find('['); open != std::string::npos) {
            if (member.back() != ']') return usageError("bad array index in \"" + edit + "\"");
            const std::string digits = member.substr(open + 1, member.size() - open - 2);
            if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
                return usageError("bad array index in \"" + edit + "\"");
            index = std::stoi(digits);
            member.resize(open);
        }
        const auto value = nlohmann::json::parse(edit.substr(eq + 1), nullptr, false);
        if (value.is_discarded()) return usageError("the value in \"" + edit + "\" is not JSON");

        bool found = false;
        std::string error;
        records.each([&](auto& slot) {
            if (found || file != slot.key) return;
            found = true;
            // As the game does: the stored record, or its first-run value when it loads as nothing.
            if (!slot.record) slot.record = slot.loadOrFirstRun(dir);
            if (rg::SaveCodec::setMember(*slot.record, member, index, value, error)) slot.changed = true;
        });
        if (!found) return usageError("no save file \"" + file + "\"");
        if (!error.empty()) return usageError(error);
    }
    int status = 0;
    records.each([&](auto& slot) {
        if (!slot.changed) return;
        if (slot.save(dir, *slot.record)) std::printf("saved %s\n", slot.key);
        else status = 1;
    });
    return status;
}

int runSaves(const std::vector<std::string>& args) {
    std::string dataDir;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 == args.size()) return usageError("--data-dir needs a directory");
            dataDir = args[++i];
        } else if (args[i].rfind("--data-dir=", 0) == 0) {
            dataDir = args[i].substr(11);
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.empty()) return usageError("missing subcommand");
    const SaveSystem::Dir dir{app::dataDirectory(dataDir), nullptr, nullptr};
    const std::string sub = rest[0];
    rest.erase(rest.begin());
    if (sub == "dump" && rest.empty()) return dump(dir);
    if (sub == "init" && rest.empty()) return init(dir);
    if (sub == "set") return set(dir, rest);
    return usageError("unknown subcommand or extra arguments: " + sub);
}

}  // namespace

APP_COMMAND("saves", "saves init|dump|set FILE.FIELD=VALUE... [--data-dir DIR]: inspect and repair save files", runSaves);

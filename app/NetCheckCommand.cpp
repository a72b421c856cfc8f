// roadgun net-check: the game's connectivity test, run once from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "app/Paths.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Settings.hpp"
#include "game/services/CheckInternet.hpp"

namespace {

// Exits with 2 when the settings or arguments are unusable, which keeps 0 and 1 for the check's
// own answer.
int runNetCheck(const std::vector<std::string>& args) {
    eng::Settings settings;
    try {
        settings.loadFile(app::contentDirectory() / "settings.json");
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "roadgun net-check: %s\n", e.what());
        return 2;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stays empty for an unknown argument or a trailing --set without a value, so both end in
        // the error below.
        std::string kv;
        if (a == "--set" && i + 1 < args.size())
            kv = args[++i];
        else if (a.rfind("--set=", 0) == 0)
            kv = a.substr(6);
        // Splits at the first '=', so the value may hold more: "--set=a=b=c" gives key "a" and
        // value "b=c". An empty value passes, an empty key does not.
        auto eq = kv.find('=');
        if (kv.empty() || eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "roadgun net-check: expected --set KEY=VALUE, got \"%s\"\n", a.c_str());
            return 2;
        }
        settings.set(kv.substr(0, eq), kv.substr(eq + 1));
    }
    // Checked after the overrides, so --set can supply what the file lacks.
    if (settings.getString("probe").empty() || settings.getString("marker").empty()) {
        std::fprintf(stderr, "roadgun net-check: the settings \"probe\" and \"marker\" must both be set\n");
        return 2;
    }
    bool connected = rg::CheckInternet::internetConnected(settings);
    std::puts(connected ? "connected" : "not connected");
    return connected ? 0 : 1;
}

}  // namespace

APP_COMMAND("net-check",
            "net-check [--set KEY=VALUE]...   fetch the probe page once: connected (0) or not (1)",
            runNetCheck);

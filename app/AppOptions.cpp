/*
 * Turns the command line into an AppOptions in one pass from left to right, then checks the
 * combinations of flags once the whole line has been read. Numbers and split values are parsed
 * into locals and stored after their check, while path and name flags write straight into their
 * field. The first failure ends the pass with a message in error. The usage text is written out by
 * hand apart from the parser, so a new flag needs a branch above and a line below.
 */
#include "app/AppOptions.hpp"

#include "app/Commands.hpp"

namespace app {

// Options are written over whatever `o` already holds, and words read before a failure stay
// applied, so a caller should drop `o` when this returns false. A flag given twice keeps its last
// value, except --screenshot and --set, which append. --help only sets its field here: a bad word
// after it still fails the parse.
bool parseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves the loop's own `i` past it, so it is not read again as a
        // flag. The word is taken whatever it looks like: "--scene --headless" sets the scene to
        // "--headless" and leaves headless off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A path flag given "" (an unset shell variable) would otherwise mean the default, or no file.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            // The comma makes the statement return false after the assignment to error; the same
            // form ends the failed checks below.
            if (out.empty()) return error = a + " needs a path, got \"\"", false;
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--draw")
            o.draw = true;
        else if (a == "--trace") {
            if (!path(o.traceFile)) return false;
        } else if (a == "--frame-stats") {
            if (!path(o.frameStatsFile)) return false;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return false;
        } else if (a == "--scene") {
            // Read with value() rather than path(), so an empty name is accepted and leaves the
            // scene as unset as the default.
            if (!value(o.scene)) return false;
        } else if (a == "--input") {
            if (!path(o.inputFile)) return false;
        } else if (a == "--record") {
            if (!path(o.recordFile)) return false;
        } else if (a == "--replay") {
            if (!path(o.replayFile)) return false;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // A signed type parses "-5" without complaint, hence the separate test for negatives.
            // 0 passes and is stored, which is different from leaving frames unset.
            if (!number(v, n) || n < 0)
                return error = "--frames needs a whole number >= 0, got \"" + v + "\"", false;
            o.frames = n;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            if (!value(v)) return false;
            // No test for negatives is needed: from_chars takes no minus sign for an unsigned
            // type, so "-1" already fails in number(), as does a value too large for the type.
            if (!number(v, n)) return error = "--seed needs a whole number >= 0, got \"" + v + "\"", false;
            o.seed = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!number(v, n) || n < 1)
                return error = "--level needs a level number from 1, got \"" + v + "\"", false;
            o.level = n;
        } else if (a == "--levels") {
            int n = 0;
            if (!value(v)) return false;
            if (!number(v, n) || n < 1)
                return error = "--levels needs a number of level attempts from 1, got \"" + v + "\"", false;
            o.levels = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            // The first colon splits, so the file name may hold more of them: "120:a:b.png" is
            // frame 120 and file "a:b.png".
            auto colon = v.find(':');
            long frame = 0;
            // The npos test has to come first, since the substr after it relies on a real
            // position. ":a.png" fails because an empty frame is not a number, and "120:" fails on
            // the last test because no file follows.
            if (colon == std::string::npos || !number(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 == v.size())
                return error = "--screenshot needs FRAME:FILE, got \"" + v + "\"", false;
            o.screenshots.emplace_back(frame, v.substr(colon + 1));
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find_first_of("xX");
            int w = 0, h = 0;
            // "1024x768" splits at index 4 into 1024 and 768. "1024x768x2" is refused, as "768x2"
            // is not a whole number. Both limits are inclusive, so 320x180 and 7680x4320 pass.
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) ||
                w < kMinScreenWidth || h < kMinScreenHeight || w > kMaxScreenWidth || h > kMaxScreenHeight)
                return error = "--size needs WIDTHxHEIGHT in pixels, from " +
                               std::to_string(kMinScreenWidth) + "x" + std::to_string(kMinScreenHeight) +
                               " to " + std::to_string(kMaxScreenWidth) + "x" +
                               std::to_string(kMaxScreenHeight) + ", got \"" + v + "\"",
                       false;
            o.size = std::pair{w, h};
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the first '=', so "a=b=c" is key "a" with value "b=c". An empty value is
            // allowed, an empty key is not.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return error = "--set needs KEY=VALUE, got \"" + v + "\"", false;
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // These checks wait until the loop is done so that the order of the flags on the command line
    // does not matter.
    if (!o.replayFile.empty() && (!o.inputFile.empty() || !o.recordFile.empty())) {
        error = "--replay cannot be combined with --input or --record";
        return false;
    }
    if (o.levels && !o.autoplay) {
        error = "--levels is for the bot's campaign: add --autoplay";
        return false;
    }
    if (o.draw && !o.headless) {
        error = "--draw is for headless runs (a window draws every frame anyway): add --headless";
        return false;
    }
    // A frame the run never reaches would be a screenshot silently not taken.
    for (auto& [frame, file] : o.screenshots)
        if (o.frames && frame > *o.frames)
            return error = "--screenshot " + std::to_string(frame) + ":" + file +
                           " is past the last frame, --frames " + std::to_string(*o.frames),
                   false;
    if (!o.replayFile.empty() && o.size) {
        error = "--replay cannot be combined with --size (a replay runs on the screen it was recorded on)";
        return false;
    }
    return true;
}

std::string usage() {
    std::string u =
        "usage: roadgun [options]\n"
        "       roadgun <command> [arguments]\n"
        "\n"
        "options:\n"
        "  --headless              no window and no sound device; fixed 1/60 s frames, as fast as possible\n"
        "  --data-dir DIR          where the save files live (default: the per-user app data directory)\n"
        "  --scene NAME            start in this scene\n"
        "  --frames N              stop after N frames (exit code 0)\n"
        "  --seed N                seed of the world's random numbers\n"
        "  --input FILE            scripted input (JSON touches, keys, pads and focus per frame)\n"
        "  --record FILE           write this run's input and seed\n"
        "  --replay FILE           replay a recorded run exactly\n"
        "  --screenshot FRAME:FILE write a PNG of that frame (repeatable)\n"
        "  --size WxH              screen size in pixels, windowed or headless (default: a 1280x720 window,\n"
        "                          headless 1920x1080), e.g. 1024x768 (4:3) or 2520x1080 (21:9)\n"
        "  --autoplay              a built-in player plays: the whole game as a thrifty player (from the\n"
        "                          title, through the garage), or with --scene GamePlay one level\n"
        "  --levels N              with --autoplay: stop after N level attempts\n"
        "  --level N               start this level\n"
        "  --set KEY=VALUE         override one entry of content/settings.json (repeatable)\n"
        "  --trace FILE            write one JSON line per game event (levels, shots, hits, abilities...)\n"
        "  --verbose               print debug lines too (errors always print)\n"
        "  --draw                  headless: draw every frame offscreen, as a window would\n"
        "  --frame-stats FILE      one CSV line per drawn frame: the game's milliseconds before the\n"
        "                          present, draw calls, texture switches, pictures made, textures\n"
        "  --help                  this text\n";
    // The heading is added only when there are commands to list.
    auto commands = allCommands();
    if (!commands.empty()) {
        u += "\ncommands:\n";
        for (auto& c : commands) u += std::string("  ") + c.usage + "\n";
    }
    return u;
}

}  // namespace app

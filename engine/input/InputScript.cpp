/*
 * Turns JSON input scripts into a frame-ordered list of raw events, and writes such a list back
 * out. load reads the text and hands it to parse, which checks the values it reads, expands
 * shorthands into downs, moves and ups, and sorts once at the end. The lookups by frame and add
 * rely on events being in frame order, so code that fills the public vector directly must keep
 * that order. toJson writes only raw events, which parse reads back through its touch, key, focus
 * and pad branches. Malformed input ends in a ContentError, not in a partly filled script.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"

namespace eng {

namespace {

using json = nlohmann::json;

// A bound that keeps a small file from taking minutes or gigabytes to read (a drag of 100000 frames
// is 100000 events).
constexpr size_t kMaxEvents = 1'000'000;
// 5184000 frames. parse holds event frames, screen frames and the number of frame times to it.
constexpr uint64_t kMaxFrame = InputScript::kMaxFrame;
const std::string kMaxFrameText = std::to_string(kMaxFrame) + " (a day at 60 frames a second)";

// A number a float holds: finite and within its range (a larger one would be infinite, and
// would not read back from the recording it is written to).
bool isFloat(const json& v) {
    // The type test comes first because reading a string or a list as a double throws. 1e39 is a
    // finite double but past float's maximum of about 3.4e38, so it is refused, and -1e39 with it
    // through abs.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max());
}

// Takes typed values out of one event and names that event in its errors. parse uses index as its
// loop counter, so a mistake in the third entry is reported as events[2]. It keeps a reference to
// the name, which must outlive it.
struct Reader {
    const std::string& name;
    size_t index = 0;

    // Since this cannot return, callers go straight on to use the value they have just checked.
    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(name + ": events[" + std::to_string(index) + "]: " + what);
    }
    Vec2 point(const json& e, const char* key) const {
        auto it = e.find(key);
        // The order of these tests matters: the iterator is checked before it is followed, and the
        // size before the two elements are indexed. Both [1, 2, 3] and [1, "2"] fail here.
        if (it == e.end() || !it->is_array() || it->size() != 2 || !isFloat((*it)[0]) || !isFloat((*it)[1]))
            fail(std::string("\"") + key + "\" must be [x, y] in screen pixels");
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    // The match is exact, so "M" is a key and "m" is an error.
    Key key(const json& v) const {
        if (!v.is_string()) fail("a key must be named by a string");
        auto k = keyFromName(v.get<std::string>());
        if (!k) fail("unknown key \"" + v.get<std::string>() + "\"");
        return *k;
    }
    PadButton button(const json& v) const {
        if (!v.is_string()) fail("a pad button must be named by a string");
        auto b = padButtonFromName(v.get<std::string>());
        if (!b) fail("unknown pad button \"" + v.get<std::string>() + "\"");
        return *b;
    }
    // A missing id means 0, so a script with one finger or one pad can leave it out. Negative ids
    // are accepted, which lets a recording of the mouse (-1) read back. 1.0 is refused because
    // JSON holds it as a fraction type, and 3000000000 because it is past an int's 2147483647.
    int id(const json& e) const {
        auto it = e.find("id");
        if (it == e.end()) return 0;
        // Read as a double first: any whole number in the file is in a double's range.
        if (!it->is_number_integer() || it->get<double>() < double(std::numeric_limits<int>::min()) ||
            it->get<double>() > double(std::numeric_limits<int>::max()))
            fail("\"id\" must be a whole number");
        return it->get<int>();
    }
};

}  // namespace

// Inserts behind the entries already at this frame, since upper_bound finds the first later one:
// with frames 1, 3, 3, 5, a new 3 lands just before the 5. Adding in frame order appends without
// shifting anything, while an early frame moves all entries after it.
void InputScript::add(uint64_t frame, const InputEvent& e) {
    // Stable: keeps file order inside a frame while shorthands interleave across frames.
    auto at = std::upper_bound(events.begin(), events.end(), frame,
                               [](uint64_t f, const Entry& x) { return f < x.frame; });
    events.insert(at, Entry{frame, e});
}

// A binary search finds the frame's first entry, then the loop walks to the end of its run. A
// frame without events adds nothing, and what `out` already held stays in front.
void InputScript::appendEventsAt(uint64_t frame, std::vector<InputEvent>& out) const {
    auto lo = std::lower_bound(events.begin(), events.end(), frame,
                               [](const Entry& x, uint64_t f) { return x.frame < f; });
    for (; lo != events.end() && lo->frame == frame; ++lo) out.push_back(lo->event);
}

// Frame 1 is index 0 of frameTimes, so the list's size is the number of its last frame. Ten frame
// times and a last event at frame 14 give 14; a script with neither gives 0. Screens do not count.
uint64_t InputScript::lastFrame() const {
    uint64_t last = frameTimes.size();
    if (!events.empty()) last = std::max(last, events.back().frame);
    return last;
}

// Keeps the last match of the walk, which is the latest size because screens are in frame order.
// With sizes from frames 1 and 300, frame 299 gets the first and frame 300 the second. The result
// is null before the first entry, and it points into screens, so a change to that vector can
// invalidate it.
const InputScript::Screen* InputScript::screenAt(uint64_t frame) const {
    const Screen* found = nullptr;
    for (auto& sc : screens)
        if (sc.frame <= frame) found = &sc;
    return found;
}

// Each top-level field is optional, so {} gives an empty script and a file may hold settings
// alone. The script is built in a local and returned only once the whole text has passed.
InputScript InputScript::parse(const std::string& text, const std::string& name) {
    json j;
    try {
        // No callback, exceptions on, comments skipped: a script written by hand may carry //
        // notes.
        j = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {  // a syntax error, or a number too large ("1e999")
        throw ContentError(name + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw ContentError(name + ": expected an object with \"events\"");
    InputScript s;
    if (auto it = j.find("seed"); it != j.end()) {
        // Only a whole number written without a minus passes this test, so the conversion below
        // cannot wrap. Both -1 and 1.5 are refused.
        if (!it->is_number_unsigned()) throw ContentError(name + ": \"seed\" must be a whole number >= 0");
        s.seed = it->get<uint64_t>();
    }
    if (auto it = j.find("frameTimes"); it != j.end()) {
        if (!it->is_array()) throw ContentError(name + ": \"frameTimes\" must be a list of seconds");
        // Tested before the loop, so an oversized list is turned away before any of it is copied.
        if (it->size() > kMaxFrame)
            throw ContentError(name + ": \"frameTimes\" holds more frames than a recording can, " +
                               kMaxFrameText);
        for (auto& t : *it) {
            if (!isFloat(t) || t.get<double>() < 0)
                throw ContentError(name + ": \"frameTimes\" must hold seconds >= 0");
            s.frameTimes.push_back(t.get<float>());
        }
    }
    if (auto it = j.find("screens"); it != j.end()) {
        if (!it->is_array())
            throw ContentError(name + ": \"screens\" must be a list of [frame, width, height]");
        for (auto& e : *it) {
            // Types and length are settled first, because the range tests below index the list and
            // convert its elements.
            bool ok = e.is_array() && e.size() == 3 && e[0].is_number_unsigned() &&
                      e[1].is_number_integer() && e[2].is_number_integer();
            // Sizes are compared as doubles, before any narrowing: 4294967297 turned into an int
            // would be 1 and pass. Frames must strictly rise, so a second size for the same frame
            // is refused too.
            if (ok)
                ok = e[0].get<uint64_t>() >= 1 && e[0].get<uint64_t>() <= kMaxFrame &&
                     e[1].get<double>() >= 1 && e[1].get<double>() <= 16384 && e[2].get<double>() >= 1 &&
                     e[2].get<double>() <= 16384 &&
                     (s.screens.empty() || s.screens.back().frame < e[0].get<uint64_t>());
            if (!ok)
                throw ContentError(
                    name + ": \"screens\" must hold [frame, width, height] in frame order, frames 1 to " +
                    kMaxFrameText + ", sizes 1 to 16384");
            s.screens.push_back({e[0].get<uint64_t>(), e[1].get<int>(), e[2].get<int>()});
        }
    }
    auto evs = j.find("events");
    if (evs == j.end()) return s;
    if (!evs->is_array()) throw ContentError(name + ": \"events\" must be a list");
    Reader r{name};
    // Gathered, then sorted once: inserting each of a long drag's moves in frame order would take
    // time quadratic in the script's length. A stable sort keeps file order inside a frame.
    std::vector<Entry> gathered;
    // The one way into `gathered`, so both bounds hold for raw events and shorthands alike. A tap
    // at frame 5184000 fails on its release, which would fall on 5184001.
    auto put = [&](uint64_t frame, const InputEvent& ev) {
        // A shorthand's later frames (a tap's release, a drag's moves) are bound as its first is.
        if (frame > kMaxFrame)
            r.fail("it reaches frame " + std::to_string(frame) + ", past the last, " + kMaxFrameText);
        if (gathered.size() >= kMaxEvents)
            r.fail("the script expands to more than " + std::to_string(kMaxEvents) + " events");
        gathered.push_back(Entry{frame, ev});
    };
    for (; r.index < evs->size(); ++r.index) {
        const json& e = (*evs)[r.index];
        if (!e.is_object()) r.fail("expected an object");
        auto f = e.find("frame");
        if (f == e.end() || !f->is_number_unsigned() || f->get<uint64_t>() < 1 ||
            f->get<uint64_t>() > kMaxFrame)
            r.fail("\"frame\" must be a frame number from 1 to " + kMaxFrameText);
        uint64_t frame = f->get<uint64_t>();
        using K = InputEvent::Kind;
        // The first field found decides, in the order of these branches: an entry with both
        // "touch" and "tap" is read as a touch, and its tap is ignored.
        if (auto t = e.find("touch"); t != e.end()) {
            std::string what = t->is_string() ? t->get<std::string>() : "";
            InputEvent ev;
            ev.id = r.id(e);
            if (what == "down")
                ev.kind = K::TouchDown, ev.position = r.point(e, "at");
            else if (what == "move")
                ev.kind = K::TouchMove, ev.position = r.point(e, "at");
            else if (what == "up") {
                ev.kind = K::TouchUp;
                // A release may leave out its position and then keeps the event's default. toJson
                // writes one for every touch, so such an entry gains an "at" when saved.
                if (e.contains("at")) ev.position = r.point(e, "at");
            } else
                r.fail("\"touch\" must be \"down\", \"move\" or \"up\"");
            put(frame, ev);
        } else if (auto k = e.find("key"); k != e.end()) {
            std::string what = k->is_string() ? k->get<std::string>() : "";
            if (what != "down" && what != "up") r.fail("\"key\" must be \"down\" or \"up\"");
            // The presence test is needed because indexing a const JSON object requires the field
            // to exist. The same goes for "button" below.
            if (!e.contains("name")) r.fail("a key event needs \"name\"");
            put(frame, InputEvent{what == "down" ? K::KeyDown : K::KeyUp, 0, {}, r.key(e["name"])});
        } else if (e.contains("tap")) {
            Vec2 p = r.point(e, "tap");
            int id = r.id(e);
            // Key::M repeats the default of InputEvent. Events compare by all their fields and
            // toJson leaves the key out of a touch, so another filler would make a script differ
            // from its own read-back.
            put(frame, InputEvent{K::TouchDown, id, p, Key::M});
            put(frame + 1, InputEvent{K::TouchUp, id, p, Key::M});
        } else if (auto p = e.find("press"); p != e.end()) {
            Key key = r.key(*p);
            put(frame, InputEvent{K::KeyDown, 0, {}, key});
            put(frame + 1, InputEvent{K::KeyUp, 0, {}, key});
        } else if (auto d = e.find("drag"); d != e.end()) {
            if (!d->is_object()) r.fail("\"drag\" must be {\"from\", \"to\", \"frames\"}");
            Vec2 from = r.point(*d, "from"), to = r.point(*d, "to");
            auto n = d->find("frames");
            // At least one frame, because the step below divides by this count.
            if (n == d->end() || !n->is_number_unsigned() || n->get<uint64_t>() < 1 ||
                n->get<uint64_t>() > 100000)
                r.fail("\"drag\" needs \"frames\" from 1");
            uint64_t frames = n->get<uint64_t>();
            int id = r.id(e);
            put(frame, InputEvent{K::TouchDown, id, from, Key::M});
            // Counting from 1 makes the last t exactly 1. A drag from x 900 to 500 over 10 frames
            // at frame 40 goes down at 40, moves to 860 at 41 and to 500 at 50, and lifts at 51.
            for (uint64_t i = 1; i <= frames; ++i) {
                float t = float(i) / float(frames);
                put(frame + i, InputEvent{K::TouchMove, id, from + (to - from) * t, Key::M});
            }
            put(frame + frames + 1, InputEvent{K::TouchUp, id, to, Key::M});
        } else if (auto fo = e.find("focus"); fo != e.end()) {
            std::string what = fo->is_string() ? fo->get<std::string>() : "";
            if (what != "lost" && what != "gained") r.fail("\"focus\" must be \"lost\" or \"gained\"");
            put(frame, InputEvent{what == "lost" ? K::FocusLost : K::FocusGained, 0, {}, Key::M});
        } else if (auto pd = e.find("pad"); pd != e.end()) {
            std::string what = pd->is_string() ? pd->get<std::string>() : "";
            InputEvent ev;
            ev.id = r.id(e);
            if (what == "down" || what == "up") {
                if (!e.contains("button")) r.fail("a pad button event needs \"button\"");
                ev.kind = what == "down" ? K::PadDown : K::PadUp;
                ev.button = r.button(e["button"]);
            } else if (what == "added" || what == "removed") {
                ev.kind = what == "added" ? K::PadAdded : K::PadRemoved;
            } else {
                r.fail("\"pad\" must be \"down\", \"up\", \"added\" or \"removed\"");
            }
            put(frame, ev);
        } else if (auto pp = e.find("padPress"); pp != e.end()) {
            PadButton b = r.button(*pp);
            int id = r.id(e);
            InputEvent down{K::PadDown, id, {}, Key::M, b};
            InputEvent up{K::PadUp, id, {}, Key::M, b};
            put(frame, down);
            put(frame + 1, up);
        } else {
            r.fail(
                "expected one of \"touch\", \"key\", \"tap\", \"press\", \"drag\", \"focus\", \"pad\", "
                "\"padPress\"");
        }
    }
    // Shorthands overlap: a drag over frames 40 to 51 followed in the file by a tap at 45 leaves
    // the list out of order until here, and the binary search in appendEventsAt needs it sorted.
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    s.events.insert(s.events.end(), gathered.begin(), gathered.end());
    return s;
}

// The path serves as the name in parse's messages, so reading and parsing errors both start with
// it.
InputScript InputScript::load(const std::filesystem::path& file) {
    std::string error;
    auto text = fs::readFile(file.string(), kMaxFileBytes, error);
    if (!text) throw ContentError(file.string() + ": " + error);
    return parse(*text, file.string());
}

std::string InputScript::toJson() const {
    // One line per event, so recordings read and diff well.
    std::string out = "{\n";
    // An unset seed is left out because parse would refuse a null. Empty lists are dropped too, as
    // a missing list reads back as an empty one.
    if (seed) out += " \"seed\": " + std::to_string(*seed) + ",\n";
    // A float widens to a double without loss, and the library writes enough digits to read that
    // double back, so a replay gets the same times.
    if (!frameTimes.empty()) out += " \"frameTimes\": " + json(frameTimes).dump() + ",\n";
    if (!screens.empty()) {
        json list = json::array();
        for (auto& sc : screens) list.push_back({sc.frame, sc.width, sc.height});
        out += " \"screens\": " + list.dump() + ",\n";
    }
    out += " \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        auto& [frame, e] = events[i];
        json x = {{"frame", frame}};
        using K = InputEvent::Kind;
        // A new kind needs a word here, its fields below and a branch in parse, or it will not
        // survive a save and a load.
        switch (e.kind) {
            case K::TouchDown:
                x["touch"] = "down";
                break;
            case K::TouchMove:
                x["touch"] = "move";
                break;
            case K::TouchUp:
                x["touch"] = "up";
                break;
            case K::KeyDown:
                x["key"] = "down";
                break;
            case K::KeyUp:
                x["key"] = "up";
                break;
            case K::FocusLost:
                x["focus"] = "lost";
                break;
            case K::FocusGained:
                x["focus"] = "gained";
                break;
            case K::PadDown:
                x["pad"] = "down";
                break;
            case K::PadUp:
                x["pad"] = "up";
                break;
            case K::PadAdded:
                x["pad"] = "added";
                break;
            case K::PadRemoved:
                x["pad"] = "removed";
                break;
        }
        // Focus events carry nothing but their word. This empty branch keeps them out of the last
        // else, which would give them an id and a position.
        if (e.kind == K::FocusLost || e.kind == K::FocusGained) {
        } else if (e.kind == K::PadAdded || e.kind == K::PadRemoved) {
            x["id"] = e.id;
        } else if (e.kind == K::PadDown || e.kind == K::PadUp) {
            x["id"] = e.id;
            x["button"] = padButtonName(e.button);
        } else if (e.kind == K::KeyDown || e.kind == K::KeyUp) {
            x["name"] = keyName(e.key);
        } else {
            x["id"] = e.id;
            x["at"] = {e.position.x, e.position.y};
        }
        // The comma goes in front of each event but the first, since JSON allows none after the
        // last.
        out += (i ? ",\n  " : "\n  ") + x.dump();
    }
    out += events.empty() ? "]\n}" : "\n ]\n}";
    return out;
}

void InputScript::save(const std::filesystem::path& file) const {
    std::string error;
    if (!fs::writeFile(file.string(), toJson() + '\n', error))
        throw ContentError(file.string() + ": cannot be written: " + error);
}

}  // namespace eng

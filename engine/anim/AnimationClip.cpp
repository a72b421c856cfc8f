// Clip files (content/anim/*.clip.json, or the same object inline as a controller state's "clip"):
//
//   {
//     "length": 0.6,        // seconds; at least the last key or event (the default)
//     "loop": true,         // default loop flag for the states that play it (false)
//     "curves": [
//       { "path": "Body/Wheel",        // a descendant of the animator's object; "" or absent: itself
//         "property": "rotation",      // position.x|y|z, rotation, scale.x|y (local transform),
//                                      // color.r|g|b|a, active, enabled, sprite
//         "component": "SpriteRenderer", // color/sprite: the component whose `color` or `sprite`
//                                      // field is animated (absent: the first that declares it);
//                                      // enabled: the component switched (absent: SpriteRenderer)
//         "interpolation": "linear",   // or "step": the default of the keys
//         "keys": [[0, 0], [0.6, 360], {"time": 0.3, "value": 90, "step": true}] }
//                                      // active/enabled keys hold true/false; sprite keys a sprite path
//     ],
//     "events": [ {"time": 0.25, "function": "shoot"}, {"time": 0.5, "function": "shootIs", "bool": true} ]
//   }
//
// "function" names an operation a behaviour on the animator's object declares with Fields::op.
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

#include "engine/anim/AnimJson.hpp"
#include "engine/content/JsonContext.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

using Property = AnimationCurve::Property;

struct PropertyName {
    const char* name;
    Property property;
};
// readCurve both matches against this table and builds its error text from it, so a new entry is
// accepted and listed at once. AnimationCurve::propertyName repeats the same spellings in a switch
// of its own and has to be kept in step.
constexpr PropertyName kProperties[] = {
    {"position.x", Property::PositionX}, {"position.y", Property::PositionY},
    {"position.z", Property::PositionZ}, {"rotation", Property::Rotation},
    {"scale.x", Property::ScaleX},       {"scale.y", Property::ScaleY},
    {"color.r", Property::ColorR},       {"color.g", Property::ColorG},
    {"color.b", Property::ColorB},       {"color.a", Property::ColorA},
    {"active", Property::Active},        {"enabled", Property::Enabled},
    {"sprite", Property::Sprite},
};

// Turns one entry of "curves" into a curve whose keys sit in either keys or spriteKeys, depending
// on the property, sorted by time as sampling requires. The first problem found ends the load
// through in.fail, which does not return, so the code after a check can count on it.
AnimationCurve readCurve(const nlohmann::json& j, const std::string& where, const AnimJson& in,
                         AssetCache& cache) {
    in.requireObject(j, where);
    in.allowKeys(j, where, {"path", "property", "component", "interpolation", "keys"});
    AnimationCurve c;
    c.path = in.string(j, "path", where, "");
    std::string prop = in.string(j, "property", where, "");
    bool found = false;
    for (auto& p : kProperties)
        if (prop == p.name) c.property = p.property, found = true;
    if (!found) {
        std::string list;
        for (auto& p : kProperties) list += (list.empty() ? "" : ", ") + std::string(p.name);
        in.fail(AnimJson::at(where, "property"), "expected one of: " + list + " (got \"" + prop + "\")");
    }
    // An enabled curve names no field to search by, so it needs a component type; colour and
    // sprite curves may leave it empty and are then matched by the field alone.
    c.component = in.string(j, "component", where, c.property == Property::Enabled ? "SpriteRenderer" : "");
    std::string interp = in.string(j, "interpolation", where, "linear");
    if (interp != "linear" && interp != "step")
        in.fail(AnimJson::at(where, "interpolation"), "expected \"linear\" or \"step\"");
    // The active flag, enabled flags and sprites cannot blend.
    bool step = interp == "step" || c.property == Property::Active || c.property == Property::Enabled;
    // contains has to come first, because looking up a missing key in a const json object is
    // undefined. Refusing an empty list gives the curve at least one key.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        in.fail(AnimJson::at(where, "keys"), "expected a non-empty list of keys [time, value]");
    const auto& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string kw = AnimJson::at(AnimJson::at(where, "keys"), i);
        const auto& k = keys[i];
        nlohmann::json time, value;
        bool keyStep = step;
        if (k.is_array() && k.size() == 2) {
            time = k[0];
            value = k[1];
        } else if (k.is_object()) {
            in.allowKeys(k, kw, {"time", "value", "step"});
            if (!k.contains("time") || !k.contains("value"))
                in.fail(kw, "expected {\"time\": t, \"value\": v}");
            time = k["time"];
            value = k["value"];
            // A key's own flag wins over the curve's default. In a linear curve with keys 0 at 0
            // s, 90 at 0.3 s marked step and 360 at 0.6 s, the value climbs to 90, stays there,
            // and jumps to 360 at 0.6 s.
            keyStep = in.boolean(k, "step", kw, step);
        } else {
            in.fail(kw, "expected [time, value] or {\"time\": t, \"value\": v}");
        }
        float t = in.number(time, kw + ".time");
        if (t < 0) in.fail(kw, "expected a time of 0 or more");
        if (c.property == Property::Sprite) {
            if (!value.is_string()) in.fail(kw, "expected a sprite path as the value");
            std::string path = value.get<std::string>();
            std::shared_ptr<const Sprite> sprite;
            try {
                sprite = std::static_pointer_cast<const Sprite>(cache.load(typeid(Sprite), path));
            } catch (const std::exception& e) {
                // Raised again through fail so that the message also names the clip file and the
                // key that asked for the sprite.
                in.fail(kw, e.what());
            }
            // No step flag is kept, since a sprite holds until the next key in any case.
            c.spriteKeys.push_back({t, Asset<Sprite>(std::move(sprite), path)});
        } else {
            float v;
            // true and false are stored as 1 and 0, which lets active and enabled curves share the
            // numeric keys; the animator reads them back with a threshold of 0.5.
            if (value.is_boolean())
                v = value.get<bool>() ? 1.f : 0.f;
            else
                v = in.number(value, kw + ".value");
            c.keys.push_back({t, v, keyStep});
        }
    }
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys with equal times keep their file order. Two keys at 0.5 s with values 1 and
    // 5, between others, make a jump: sampling at exactly 0.5 s gives 5.
    std::stable_sort(c.keys.begin(), c.keys.end(), byTime);
    std::stable_sort(c.spriteKeys.begin(), c.spriteKeys.end(), byTime);
    return c;
}

}  // namespace

// Reads curves and events first, raising last to the greatest time seen, because the length can be
// defaulted and checked only once both lists are known. An empty object is accepted and gives a
// clip of length 0.
std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, AssetCache& cache,
                                                       const std::string& file) {
    AnimJson in(file);
    in.requireObject(j, "");
    in.allowKeys(j, "", {"name", "length", "loop", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = in.string(j, "name", "", file);
    clip->loop = in.boolean(j, "loop", "", false);
    float last = 0;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) in.fail("curves", "expected a list of curves");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            clip->curves.push_back(readCurve(j["curves"][i], AnimJson::at("curves", i), in, cache));
            const auto& c = clip->curves.back();
            if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
            if (!c.spriteKeys.empty()) last = std::max(last, c.spriteKeys.back().time);
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) in.fail("events", "expected a list of events");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            std::string where = AnimJson::at("events", i);
            const auto& e = j["events"][i];
            in.requireObject(e, where);
            in.allowKeys(e, where, {"time", "function", "bool"});
            AnimationEvent ev;
            if (!e.contains("time")) in.fail(where, "expected a \"time\"");
            ev.time = in.number(e["time"], AnimJson::at(where, "time"));
            if (ev.time < 0) in.fail(AnimJson::at(where, "time"), "expected a time of 0 or more");
            ev.function = in.string(e, "function", where, "");
            if (ev.function.empty()) in.fail(where, "expected the \"function\" the event calls");
            ev.hasArgument = e.contains("bool");
            ev.argument = in.boolean(e, "bool", where, false);
            last = std::max(last, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // The animator compares with the first and last event to skip whole frames, which works
        // only in time order; events at the same time fire in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // With a last key at 0.6 s and an event at 0.5 s the default is 0.6. A given 1.0 is accepted
    // and the curves hold their last values for the remaining 0.4 s; a given 0.5 is refused, and
    // so is a negative length, as last is at least 0.
    clip->length = in.number(j, "length", "", last);
    if (clip->length < last)
        in.fail("length", "the clip is shorter (" + std::to_string(clip->length) +
                              " s) than its last key or event (" + std::to_string(last) + " s)");
    return clip;
}

// The path does double duty: it is named in errors and becomes the clip's name when the file gives
// none.
std::shared_ptr<const AnimationClip> AnimationClip::load(AssetCache& cache, const std::string& path) {
    return fromJson(parseContentJson(cache.readText(path), path), cache, path);
}

ENG_REGISTER_ASSET_LOADER(AnimationClip, AnimationClip::load);

}  // namespace eng

// Controller files (content/anim/*.controller.json):
//
//   {
//     "parameters": [ {"name": "Brake", "type": "bool", "default": false},
//                     {"name": "gun_id", "type": "int"}, {"name": "speed", "type": "float"},
//                     {"name": "Shot", "type": "trigger"} ],
//     "defaultState": "Idle",                // absent: the first state
//     "states": [ {"name": "Idle", "clip": "anim/car_idle.clip.json", "speed": 1, "loop": true},
//                 {"name": "Shot", "clip": { ...an inline clip, see AnimationClip.cpp... }},
//                 {"name": "Empty"} ],      // no clip: an empty state one second long
//     "transitions": [
//       {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "Shot"}]},
//       {"from": "any",  "to": "Hit",  "conditions": [{"parameter": "Pain", "is": true}],
//        "canTransitionToSelf": false},
//       {"from": "Shot", "to": "Idle", "exitTime": 1},
//       {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "gun_id", "equals": 2}]} ]
//   }
//
// Conditions: a trigger by itself; a bool with "is" (default true); an int or float with one of
// "equals", "notEqual", "greater", "less". "exitTime" is normalized time of the source state: below
// 1 the transition may happen at that point of every loop, from 1 on once that time has passed.
// Transitions are instant. A state's "loop" defaults to its clip's.
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimJson.hpp"
#include "engine/content/JsonContext.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

// The same words that fromJson accepts for "type". Only "int" and "float" end up in a message,
// since triggers and bools are dealt with before the one call to this.
const char* typeName(Type t) {
    switch (t) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Exact, case-sensitive match by linear scan. The index it returns is what conditions store, so
// the list's order must not change once transitions have been read. fromJson also calls it on the
// half-built list to refuse a duplicate name.
int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Estimates how much the clips of this controller can enlarge the object at path, counting scale
// curves on the object and on its parents. Each state's clip is sampled at a set of times and the
// largest combined scale found is kept. It covers animated scales only; a controller without scale
// curves gives 1.
float AnimatorController::largestScale(std::string_view path) const {
    // An empty p counts as a parent of everything. The '/' test keeps partial names out: for path
    // "body/arm", p "body" passes because path[4] is '/', while p "bod" fails on 'y'. The size
    // test comes first so that path[p.size()] is in range.
    auto above = [&](const std::string& p) {  // p is path or one of its parents
        return p.empty() || path == p ||
               (path.size() > p.size() && path.starts_with(p) && path[p.size()] == '/');
    };
    // Starting at 1 means that clips which only shrink the object never bring the result below 1.
    float largest = 1;
    for (auto& state : states) {
        if (!state.clip) continue;
        std::vector<const AnimationCurve*> scales;
        // One list of times shared by all the scale curves, so their product is taken at a common
        // moment. If a parent peaks at 2 while its child is at 1, and the child peaks at 2 while
        // the parent is at 1, the answer is 2 and not 4.
        std::vector<float> times;
        for (auto& curve : state.clip->curves)
            if ((curve.property == AnimationCurve::Property::ScaleX ||
                 curve.property == AnimationCurve::Property::ScaleY) &&
                above(curve.path)) {
                scales.push_back(&curve);
                for (auto& k : curve.keys) times.push_back(k.time);
            }
        if (scales.empty()) continue;
        // Key times alone could miss a larger value between two keys, so 17 evenly spaced times
        // are added, both ends included: every 0.125 s for a clip 2 s long.
        for (int i = 0; i <= 16; ++i) times.push_back(state.clip->length * float(i) / 16);
        for (float t : times) {
            // Per animated object, the larger of its x and y scales; the objects' product.
            std::vector<std::pair<std::string_view, float>> byPath;
            for (const AnimationCurve* c : scales) {
                // A negative scale mirrors the object but enlarges it just as much, so -2 counts
                // as 2.
                float v = std::fabs(c->sample(t));
                auto it =
                    std::find_if(byPath.begin(), byPath.end(), [&](auto& e) { return e.first == c->path; });
                // The x and y curves of one object share a path and merge into one entry: x 2 and
                // y -3 leave 3. The string_view key points into the curve's own path, which the
                // clip keeps alive through the loop.
                if (it == byPath.end())
                    byPath.push_back({c->path, v});
                else
                    it->second = std::max(it->second, v);
            }
            float product = 1;
            // Scales multiply down the hierarchy: a parent at 2 and a child at 1.5 give 3.
            for (auto& e : byPath) product *= e.second;
            largest = std::max(largest, product);
        }
    }
    return largest;
}

// Returns -1 for an unknown name. Transition::from uses -1 for "any" as well, so a caller that
// stores the result there has to tell the two apart itself.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// Builds the controller in dependency order: parameters, states, default state, then transitions,
// which turn names into indices of the lists already read. The code relies on in.fail not
// returning; otherwise a failed lookup would go on to index a vector with -1.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, AssetCache& cache,
                                                                 const std::string& file) {
    AnimJson in(file);
    in.requireObject(j, "");
    in.allowKeys(j, "", {"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->path = file;

    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) in.fail("parameters", "expected a list of parameters");
        for (size_t i = 0; i < j["parameters"].size(); ++i) {
            std::string where = AnimJson::at("parameters", i);
            const auto& p = j["parameters"][i];
            in.requireObject(p, where);
            in.allowKeys(p, where, {"name", "type", "default"});
            Parameter param;
            param.name = in.string(p, "name", where, "");
            if (param.name.empty()) in.fail(where, "expected a \"name\"");
            // Checked before param is added, so it is compared only with the parameters ahead of
            // it.
            if (c->findParameter(param.name) >= 0)
                in.fail(where, "a second parameter named \"" + param.name + "\"");
            std::string type = in.string(p, "type", where, "");
            if (type == "bool")
                param.type = Type::Bool;
            else if (type == "int")
                param.type = Type::Int;
            else if (type == "float")
                param.type = Type::Float;
            else if (type == "trigger")
                param.type = Type::Trigger;
            else
                in.fail(AnimJson::at(where, "type"), "expected \"bool\", \"int\", \"float\" or \"trigger\"");
            if (p.contains("default")) {
                const auto& d = p["default"];
                std::string dw = AnimJson::at(where, "default");
                // All types share one float field, with bools and triggers stored as 0 or 1. A
                // trigger may therefore have a default of true.
                if (param.type == Type::Bool || param.type == Type::Trigger) {
                    if (!d.is_boolean()) in.fail(dw, "expected true or false");
                    param.defaultValue = d.get<bool>() ? 1.f : 0.f;
                } else if (param.type == Type::Int) {
                    // A number written as 2.0 is refused too, since the JSON library parses it as
                    // floating point.
                    if (!d.is_number_integer()) in.fail(dw, "expected an integer");
                    param.defaultValue = float(d.get<int>());
                } else {
                    param.defaultValue = in.number(d, dw);
                }
            }
            c->parameters.push_back(std::move(param));
        }
    }

    // contains must come first: operator[] on a const object requires the key to exist. Refusing
    // an empty list also makes states.front() valid for the default state below.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        in.fail("states", "expected a non-empty list of states");
    for (size_t i = 0; i < j["states"].size(); ++i) {
        std::string where = AnimJson::at("states", i);
        const auto& s = j["states"][i];
        in.requireObject(s, where);
        in.allowKeys(s, where, {"name", "clip", "speed", "loop"});
        State st;
        st.name = in.string(s, "name", where, "");
        if (st.name.empty()) in.fail(where, "expected a \"name\"");
        if (st.name == "any") in.fail(where, "\"any\" names every state in transitions; choose another name");
        if (c->findState(st.name) >= 0) in.fail(where, "a second state named \"" + st.name + "\"");
        // An explicit null means the same as leaving the clip out.
        if (s.contains("clip") && !s["clip"].is_null()) {
            const auto& cj = s["clip"];
            if (cj.is_string()) {
                std::string path = cj.get<std::string>();
                // A failure inside the clip is reported again at this state's place in the
                // controller, so the message shows which state asked for it.
                try {
                    // The cache returns a pointer without the clip's type; the cast fits because
                    // the load asked for typeid(AnimationClip).
                    st.clip = std::static_pointer_cast<const AnimationClip>(
                        cache.load(typeid(AnimationClip), path));
                } catch (const std::exception& e) {
                    in.fail(AnimJson::at(where, "clip"), e.what());
                }
            } else if (cj.is_object()) {
                auto inline_ = AnimationClip::fromJson(cj, cache, file + ": " + AnimJson::at(where, "clip"));
                // Done while the clip is still held by a non-const pointer, before the state takes
                // it over.
                if (!cj.contains("name")) inline_->name = st.name;
                st.clip = std::move(inline_);
            } else {
                in.fail(AnimJson::at(where, "clip"), "expected a clip path, an inline clip object or null");
            }
        }
        st.speed = in.number(s, "speed", where, 1);
        // Zero is allowed; only negative speeds are refused.
        if (st.speed < 0) in.fail(AnimJson::at(where, "speed"), "expected a speed of 0 or more");
        // Read after the clip, whose own loop flag is the default. Without a clip the default is
        // false.
        st.loop = in.boolean(s, "loop", where, st.clip ? st.clip->loop : false);
        c->states.push_back(std::move(st));
    }

    std::string def = in.string(j, "defaultState", "", c->states.front().name);
    c->defaultState = c->findState(def);
    if (c->defaultState < 0) in.fail("defaultState", "no state named \"" + def + "\"");

    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) in.fail("transitions", "expected a list of transitions");
        for (size_t i = 0; i < j["transitions"].size(); ++i) {
            std::string where = AnimJson::at("transitions", i);
            const auto& t = j["transitions"][i];
            in.requireObject(t, where);
            in.allowKeys(t, where, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
            Transition tr;
            std::string from = in.string(t, "from", where, "");
            std::string to = in.string(t, "to", where, "");
            tr.from = from == "any" ? -1 : c->findState(from);
            // findState also gives -1 for an unknown name, so the text is compared again: a
            // misspelt state must not turn into a transition from every state.
            if (from != "any" && tr.from < 0)
                in.fail(AnimJson::at(where, "from"), "no state named \"" + from + "\" (or \"any\")");
            tr.to = c->findState(to);
            if (tr.to < 0) in.fail(AnimJson::at(where, "to"), "no state named \"" + to + "\"");
            tr.hasExitTime = t.contains("exitTime") && !t["exitTime"].is_null();
            tr.exitTime = in.number(t, "exitTime", where, 1);
            if (tr.hasExitTime && tr.exitTime < 0)
                in.fail(AnimJson::at(where, "exitTime"), "expected 0 or more");
            tr.canTransitionToSelf = in.boolean(t, "canTransitionToSelf", where, true);
            if (t.contains("conditions")) {
                const auto& cs = t["conditions"];
                if (!cs.is_array())
                    in.fail(AnimJson::at(where, "conditions"), "expected a list of conditions");
                for (size_t k = 0; k < cs.size(); ++k) {
                    std::string cw = AnimJson::at(AnimJson::at(where, "conditions"), k);
                    const auto& cj = cs[k];
                    in.requireObject(cj, cw);
                    in.allowKeys(cj, cw, {"parameter", "is", "equals", "notEqual", "greater", "less"});
                    std::string name = in.string(cj, "parameter", cw, "");
                    Condition cond;
                    cond.parameter = c->findParameter(name);
                    if (cond.parameter < 0) in.fail(cw, "unknown parameter \"" + name + "\"");
                    Type type = c->parameters[size_t(cond.parameter)].type;
                    // Counts which test keys are present, whatever their values, so that each
                    // parameter type can refuse a wrong combination.
                    int tests = int(cj.contains("is")) + int(cj.contains("equals")) +
                                int(cj.contains("notEqual")) + int(cj.contains("greater")) +
                                int(cj.contains("less"));
                    if (type == Type::Trigger) {
                        if (tests != 0)
                            in.fail(cw, "a trigger condition has no test: {\"parameter\": \"" + name + "\"}");
                        cond.mode = Mode::If;
                    } else if (type == Type::Bool) {
                        // Holds for no test at all (0 and 0) or "is" alone (1 and 1). "is"
                        // together with "equals" gives 2 against 1 and fails.
                        if (tests != int(cj.contains("is")))
                            in.fail(cw, "a bool condition tests \"is\": true or false");
                        cond.mode = in.boolean(cj, "is", cw, true) ? Mode::If : Mode::IfNot;
                    } else {
                        if (tests != 1 || cj.contains("is"))
                            in.fail(cw, std::string("an ") + typeName(type) +
                                            " condition needs one of \"equals\", \"notEqual\", \"greater\", "
                                            "\"less\"");
                        // Exactly one test is present by now, so just one of these four branches
                        // sets the mode and threshold.
                        if (cj.contains("equals"))
                            cond.mode = Mode::Equals, cond.threshold = in.number(cj["equals"], cw);
                        if (cj.contains("notEqual"))
                            cond.mode = Mode::NotEqual, cond.threshold = in.number(cj["notEqual"], cw);
                        if (cj.contains("greater"))
                            cond.mode = Mode::Greater, cond.threshold = in.number(cj["greater"], cw);
                        if (cj.contains("less"))
                            cond.mode = Mode::Less, cond.threshold = in.number(cj["less"], cw);
                        // An int can never equal 2.5, so that is refused: float(int(2.5)) is 2.
                        // "greater" and "less" may keep a fraction, as greater than 2.5 simply
                        // means 3 or more.
                        if (type == Type::Int && (cond.mode == Mode::Equals || cond.mode == Mode::NotEqual) &&
                            cond.threshold != float(int(cond.threshold)))
                            in.fail(cw, "an int parameter compares with a whole number");
                    }
                    tr.conditions.push_back(cond);
                }
            }
            // Without conditions or an exit time it would be taken every frame.
            if (tr.conditions.empty() && !tr.hasExitTime)
                in.fail(where, "a transition needs conditions, an exit time, or both");
            // The position tr is about to take, read before it is appended. The per-state and
            // any-state lists hold indices because pointers would dangle when the vector grows,
            // and each list keeps the file's order.
            int index = int(c->transitions.size());
            if (tr.from < 0)
                c->anyStateTransitions.push_back(index);
            else
                c->states[size_t(tr.from)].transitions.push_back(index);
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(AssetCache& cache,
                                                                   const std::string& path) {
    // The path serves three times: to read the text, to label parse errors, and as the
    // controller's own path. Clips named by path load through the same cache.
    return fromJson(parseContentJson(cache.readText(path), path), cache, path);
}

ENG_REGISTER_ASSET_LOADER(AnimatorController, AnimatorController::load);

}  // namespace eng

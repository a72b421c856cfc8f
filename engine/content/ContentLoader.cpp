/*
 * Turns content JSON into prototype trees of objects and components, and reads the list of scene
 * names. A Builder walks one file's JSON depth first: it makes an object, or copies in a nested
 * template fetched from the cache, then sets its transform, adds its components and descends into
 * its children. JsonContext keeps the current object and field for error messages and queues
 * references between objects. These are resolved once the tree is complete, and only then do the
 * components validate themselves.
 */
#include "engine/content/ContentLoader.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/JsonContext.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

// The keys object() accepts. A new key has to be added here as well as where it is read, or files
// that use it are refused.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name",     "tag",     "active",     "position",
                                                          "rotation", "scale",   "components", "children",
                                                          "template", "override"};
constexpr std::array<std::string_view, 2> kComponentKeys = {"type", "enabled"};

// Objects being read on this thread, in every file whose reading is under way.
thread_local int tReading = 0;

// Levels below o, o included.
int height(const GameObject& o) {
    int below = 0;
    for (auto* child : o.children()) below = std::max(below, height(*child));
    return below + 1;
}

// Works on a single file: templateFromJson() makes a new one per call, so depth and components
// start at 0 for a nested template too. What that template holds is counted again when it is
// copied into the file that names it.
struct Builder {
    AssetCache& cache;
    Template& out;
    JsonContext& ctx;
    int depth = 0;  // of the object being read: a template's root is 1, so are a scene's roots
    size_t components = 0;

    // Refuses a file past what content may expand to, before the objects are made.
    void expandBy(size_t objects, const std::string& path, const std::string& field) {
        // A scene's holder object counts in objectCount() but isn't content, so scenes get one
        // more. With the holder and 10 objects made, a request for 5 compares 16 with the limit
        // plus one.
        if (out.objectCount() + objects > limits::kObjects + (out.isScene() ? 1 : 0))
            ctx.failAt(path, field,
                       std::string("the ") + (out.isScene() ? "scene" : "template") +
                           " expands to more than " + std::to_string(limits::kObjects) +
                           " objects (nested templates included)");
    }
    void addComponents(size_t n, const std::string& field) {
        components += n;
        if (components > limits::kComponents)
            ctx.failAt(ctx.objectPath, field,
                       std::string("the ") + (out.isScene() ? "scene" : "template") +
                           " expands to more than " + std::to_string(limits::kComponents) +
                           " components (nested templates included)");
    }

    // Copies a prototype tree (a nested template) into the file being built.
    GameObject* copyTree(const GameObject& src, GameObject* parent, CloneMap& map,
                         std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs) {
        // Fields are left alone in this pass. The copies go into the map and the component pairs
        // into the list, so that object() can copy the fields once the last object exists; a field
        // may refer to an object further on in the tree.
        GameObject* o = out.createObject(src.name(), parent);
        o->setTag(src.tag());
        o->setActive(src.activeSelf());
        o->setLocalPosition(src.localPosition());
        o->setLocalRotation(src.localRotation());
        o->setLocalScale(src.localScale());
        map.add(&src, o);
        addComponents(src.components().size(), "template");
        for (auto& c : src.components()) {
            Behaviour* copy = o->addComponent(c->type());
            copy->setEnabled(c->enabled());
            map.add(c.get(), copy);
            pairs.emplace_back(c.get(), copy);
        }
        for (auto* child : src.children()) copyTree(*child, o, map, pairs);
        return o;
    }

    // Keys that are absent change nothing, so a nested template keeps the tag, position or scale
    // copied from its own root unless this object gives another.
    void transform(GameObject* o, const nlohmann::json& j) {
        ctx.fieldPath = {};
        auto read = [&](const char* key, auto& value) {
            if (!j.contains(key)) return false;
            ctx.fieldPath = {key};
            fieldTypeOf<std::decay_t<decltype(value)>>().load(&value, j[key], ctx);
            ctx.fieldPath.clear();
            return true;
        };
        std::string tag;
        bool active = true;
        Vec3 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        if (read("tag", tag)) o->setTag(tag);
        if (read("active", active)) o->setActive(active);
        if (read("position", position)) o->setLocalPosition(position);
        if (read("rotation", rotation)) o->setLocalRotation(rotation);
        if (read("scale", scale)) o->setLocalScale(scale);
    }

    // Reads one object and everything below it. ctx.objectPath is extended for the duration and
    // put back at the end, so siblings start from the same parent path; errors raised before the
    // name is known are reported against the parent.
    GameObject* object(const nlohmann::json& j, GameObject* parent, int index) {
        std::string parentPath = ctx.objectPath;
        if (!j.is_object()) {
            ctx.fieldPath.clear();
            ctx.failAt(parentPath, "children", "expected an object at index " + std::to_string(index));
        }
        // Checked on the way in: reading recurses, so the limit also bounds the stack, which holds the
        // objects of every file being read at once (a field that names a template reads it there).
        struct Level {
            // The destructor takes both counts back when an error unwinds too. That matters for
            // tReading, which outlives the file: a count left raised would shrink the nesting
            // allowed to later loads on this thread.
            int& depth;
            ~Level() { --depth, --tReading; }
        } level{++depth};
        ++tReading;
        if (depth > limits::kNesting)
            ctx.failAt(parentPath, "children",
                       "objects nested more than " + std::to_string(limits::kNesting) + " deep");
        // An object at level 3 with a field that loads another template brings that template's
        // root in at a tReading of 4, although its own Builder has depth 1.
        if (tReading > limits::kNesting)
            ctx.failAt(parentPath, "children",
                       "objects nested more than " + std::to_string(limits::kNesting) +
                           " deep, counting those of the files being read that name this one");
        // An unnamed object is called after its place in the list, so the third child is
        // "Object2".
        std::string name = "Object" + std::to_string(index);
        if (j.contains("name")) {
            if (!j["name"].is_string()) ctx.failAt(parentPath, "name", "expected a string");
            name = j["name"].get<std::string>();
            if (name.size() > limits::kNameLength)
                ctx.failAt(parentPath, "name",
                           "expected a name of at most " + std::to_string(limits::kNameLength) +
                               " characters, not " + std::to_string(name.size()));
        }
        ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
                ctx.failAt(ctx.objectPath, it.key(),
                           "unknown object key (expected one of name, tag, active, "
                           "position, rotation, scale, components, children, template, "
                           "override)");

        GameObject* o = nullptr;
        if (j.contains("template")) {
            if (!j["template"].is_string())
                ctx.failAt(ctx.objectPath, "template", "expected a template path");
            std::string path = j["template"].get<std::string>();
            std::shared_ptr<const void> asset;
            try {
                // For a file not loaded yet this comes back into loadTemplate() on the same
                // thread, with a Builder of its own. The result is shared through the cache, hence
                // the copy below.
                asset = cache.load(typeid(Template), path);
            } catch (const ContentError& e) {
                ctx.failAt(ctx.objectPath, "template", std::string("could not be loaded: ") + e.what());
            }
            auto nested = std::static_pointer_cast<const Template>(asset);
            // copyTree() recurses without object()'s level checks, so the whole height is tested
            // beforehand. The template's root takes the place of this object, which is why one is
            // taken off: 4 levels placed at level 3 reach level 6.
            if (depth + height(*nested->root()) - 1 > limits::kNesting)
                ctx.failAt(ctx.objectPath, "template",
                           "objects nested more than " + std::to_string(limits::kNesting) + " deep (" + path +
                               " is " + std::to_string(height(*nested->root())) + " levels deep at level " +
                               std::to_string(depth) + ")");
            expandBy(nested->objectCount(), ctx.objectPath, "template");
            CloneMap map;
            std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
            o = copyTree(*nested->root(), parent, map, pairs);
            // Waits for the complete map, so that references within the template can be translated
            // to their copies. fields() hands out pointers to the members and isn't const; the
            // cast serves only to read from the prototype.
            for (auto& [from, to] : pairs) {
                Fields a, b;
                const_cast<Behaviour*>(from)->fields(a);
                to->fields(b);
                copyFields(a, b, map);
            }
            // Replaces the name copyTree() took from the template's root. Without a "name" key
            // this is the numbered default, not the template's name.
            o->setName(name);
            // A variant: the template's own components with some of their fields set anew.
            if (j.contains("override")) overrides(o, j["override"]);
        } else {
            if (j.contains("override"))
                ctx.failAt(ctx.objectPath, "override", "needs a \"template\" to override");
            expandBy(1, parentPath, "children");
            o = out.createObject(name, parent);
        }
        // Comes after the copy, so values given here win over the template's. The "components"
        // list is added later still, out of reach of "override".
        transform(o, j);

        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array()) ctx.failAt(ctx.objectPath, "components", "expected a list of components");
            for (size_t i = 0; i < list.size(); ++i) component(o, list[i], i);
        }
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array()) ctx.failAt(ctx.objectPath, "children", "expected a list of objects");
            for (size_t i = 0; i < list.size(); ++i) object(list[i], o, int(i));
        }
        ctx.objectPath = parentPath;
        return o;
    }

    void component(GameObject* o, const nlohmann::json& j, size_t index) {
        std::string where = "components[" + std::to_string(index) + "]";
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            ctx.failAt(ctx.objectPath, where, "expected an object with a \"type\"");
        std::string type = j["type"].get<std::string>();
        const BehaviourType* t = TypeRegistry::findBehaviour(type);
        if (!t) ctx.failAt(ctx.objectPath, where, "unknown component type \"" + type + "\"");
        addComponents(1, where);
        Behaviour* c = o->addComponent(*t);
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean())
                ctx.failAt(ctx.objectPath, type + ".enabled", "expected true or false");
            c->setEnabled(j["enabled"].get<bool>());
        }
        loadFields(c, type, j);
    }

    // {"EnCar": {"maxhealth": 120}}: fields of the components the object already has, by type.
    void overrides(GameObject* o, const nlohmann::json& j) {
        if (!j.is_object())
            ctx.failAt(ctx.objectPath, "override", "expected {\"Component\": {\"field\": value}}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            Behaviour* c = nullptr;
            // There is no early exit, so if the object has two components of one type, the later
            // one gets the fields. Components on the template's children aren't searched.
            for (auto& candidate : o->components())
                if (candidate->typeName() == it.key()) c = candidate.get();
            if (!c) ctx.failAt(ctx.objectPath, "override." + it.key(), "the template has no such component");
            if (!it.value().is_object())
                ctx.failAt(ctx.objectPath, "override." + it.key(), "expected an object of fields");
            loadFields(c, it.key(), it.value());
        }
    }

    // fields() fills f with the names and addresses of c's members, and each JSON value is loaded
    // straight through the matching address. Members the JSON doesn't mention keep their value:
    // the default in a new component, the template's in an override.
    void loadFields(Behaviour* c, const std::string& type, const nlohmann::json& j) {
        Fields f;
        c->fields(f);
        ctx.fieldPath = {type};
        // Field errors read "field \"Player.maxhealth\"".
        struct Prefix {
            JsonContext& ctx;
            ~Prefix() { ctx.fieldPath.clear(); }
        } prefix{ctx};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(kComponentKeys.begin(), kComponentKeys.end(), key) != kComponentKeys.end())
                continue;
            const Fields::Entry* e = f.find(key);
            ctx.fieldPath = {type, key};
            if (!e) ctx.fail("a field of " + type + " (it has no field \"" + key + "\")");
            e->type->load(e->ptr, it.value(), ctx);
        }
    }
};

// Checks o's components, then its descendants, and stops at the first problem. Copied components
// are checked again here, since overrides may have changed them.
void validateTree(const GameObject& o, JsonContext& ctx) {
    for (auto& c : o.components()) {
        Validation v;
        c->validate(v);
        if (!v.problems().empty()) {
            auto& p = v.problems().front();
            ctx.failAt(o.path(), c->typeName() + (p.field.empty() ? "" : "." + p.field), p.what);
        }
    }
    for (auto* child : o.children()) validateTree(*child, ctx);
}

}  // namespace

std::shared_ptr<const Template> ContentLoader::templateFromJson(AssetCache& cache, const nlohmann::json& j,
                                                                const std::string& path, bool isScene) {
    auto t = std::make_shared<Template>(path, isScene);
    JsonContext ctx(cache, path);
    Builder b{cache, *t, ctx};
    // A scene's root is the holder the Template already has, and the listed objects go under it; a
    // template's single object is created without a parent and becomes the root.
    if (isScene) {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            ctx.failAt("", "objects", "expected a scene: {\"objects\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects") ctx.failAt("", it.key(), "unknown scene key (expected \"objects\")");
        const auto& list = j["objects"];
        for (size_t i = 0; i < list.size(); ++i) b.object(list[i], t->root(), int(i));
    } else {
        if (!j.is_object()) ctx.failAt("", "", "expected a template object");
        b.object(j, nullptr, 0);
    }
    // Needs the finished tree, because a reference may name an object that comes later in the
    // file. Validation follows, so components see their references already set.
    ctx.resolveAll(t->root(), isScene);
    validateTree(*t->root(), ctx);
    return t;
}

std::shared_ptr<const Template> ContentLoader::loadTemplate(AssetCache& cache, const std::string& path) {
    nlohmann::json j = parseContentJson(cache.readText(path, limits::kJsonBytes), path);
    // A match counts only at position 0: "scenes/Menu.json" is a scene,
    // "templates/scenes/Menu.json" is not.
    bool isScene = path.rfind("scenes/", 0) == 0;
    return templateFromJson(cache, j, path, isScene);
}

std::shared_ptr<const BuildList> ContentLoader::loadBuildList(AssetCache& cache, const std::string& path) {
    nlohmann::json j = parseContentJson(cache.readText(path, limits::kJsonBytes), path);
    auto list = std::make_shared<BuildList>();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError(path + ": expected {\"scenes\": [names in build order]}");
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) throw ContentError(path + ": field \"scenes\": expected scene names");
        list->scenes.push_back(s.get<std::string>());
    }
    return list;
}

void ContentLoader::preloadAll(AssetCache& cache) {
    auto build = cache.load<BuildList>("build.json");
    // A scene listed as "Menu" is read from "scenes/Menu.json"; the first failure ends the loop.
    for (auto& scene : build->scenes) cache.load<Template>("scenes/" + scene + ".json");
}

ENG_REGISTER_ASSET_LOADER(Template, ContentLoader::loadTemplate);
ENG_REGISTER_ASSET_LOADER(BuildList, ContentLoader::loadBuildList);

}  // namespace eng

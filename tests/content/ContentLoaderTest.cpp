/*
 * Writes small JSON files into a temporary folder, loads them through an asset cache and checks
 * the resulting templates, scenes and records, or the message of the error. The types declared
 * first give the loader one field of each kind to fill: each type lists its members in fields(),
 * and those names are the keys expected in the JSON. References are bound during loading, so what
 * a file points to has to exist by then. Successful loads are also carried into a world, to see
 * that its objects refer to each other and not to the template.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

namespace {

enum class Kind { Car, Bike };
// The argument just selects the overload for this enum. Names stand in the order of the
// enumerators, so that an index equals a value, and the array is static because the returned span
// does not own it.
std::span<const char* const> enumNames(Kind) {
    static const char* const names[] = {"Car", "Bike"};
    return names;
}

// Used as a list element. A key may be left out, as in {"hp": 10}, which gives no speed.
struct Step {
    int hp = 0;
    float speed = 0;
    void fields(eng::Fields& f) { f.field("hp", hp).field("speed", speed); }
};

// A content-facing behaviour with one field of each kind.
class Loadable : public eng::Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    eng::Vec2 size;
    eng::Vec3 point;
    eng::Color tint;
    Kind kind = Kind::Car;
    // Written in files as an object path. Body/Gun leads down from the object that carries the
    // component, while in a scene Hud/Bar can begin at another root.
    eng::Ref<eng::GameObject> target;
    // The path still names an object; the loader then looks for a component of this type on it and
    // reports an error if there is none.
    eng::Ref<Loadable> peer;
    eng::Asset<eng::Template> spawn;
    std::vector<Step> steps;
    std::vector<int> numbers;
    // A key that is not listed here is an error, not ignored, which is how a misspelt "speeed"
    // gets caught. The names also form the field paths in messages, such as Loadable.steps[0].hp.
    void fields(eng::Fields& f) override {
        f.field("count", count)
            .field("speed", speed)
            .field("flag", flag)
            .field("label", label)
            .field("size", size)
            .field("point", point)
            .field("tint", tint)
            .field("kind", kind)
            .field("target", target)
            .field("peer", peer)
            .field("spawn", spawn)
            .field("steps", steps)
            .field("numbers", numbers);
    }
};
// Lets "type": "Loadable" in a file find this class; a name that was not registered is refused as
// an unknown component type.
ENG_REGISTER_BEHAVIOUR(Loadable);

// Loaded on its own, without an object or component around it, so its errors give the bare field
// name.
struct Record {
    int id = 0;
    std::vector<Step> steps;
    void fields(eng::Fields& f) { f.field("id", id).field("steps", steps); }
};

class ContentFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::shared_ptr<eng::AssetCache> cache;

    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. A folder left behind under the same name is cleared first, and the cache is new, so
    // nothing loaded by another test can be served here.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("rg-content-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        cache = std::make_shared<eng::AssetCache>(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // An ofstream does not create folders, so they are made first. The unnamed stream closes at
    // the end of its statement, which puts the whole text on disk before a load follows.
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    // An empty result means the file loaded. Exceptions of other types are not caught and fail the
    // test.
    std::string errorOf(const std::string& path) {
        try {
            cache->load<eng::Template>(path);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

const char* kBullet = R"({ "name": "Bullet", "tag": "Shot", "scale": [0.3, 0.08] })";

}  // namespace

TEST_F(ContentFixture, TemplateLoadsObjectsFieldsReferencesAndAssets) {
    // Both files are written before the load, because the spawn path is resolved during it and a
    // missing file would be an error.
    write("templates/bullet.json", kBullet);
    // The first line of this text belongs to the file: comments are accepted in content JSON.
    write("templates/car.json", R"(// a car
    {
      "name": "Car", "tag": "Player", "position": [5.5, -1.76], "rotation": 10, "scale": [1, 1],
      "components": [ {
        "type": "Loadable", "count": 3, "speed": 2.5, "flag": true, "label": "red", "size": [3.2, 1.3],
        "point": [1, 2, 3], "tint": "#ff000080", "kind": "Bike", "target": "Body/Gun", "peer": "Body",
        "spawn": "templates/bullet.json", "steps": [ {"hp": 10}, {"hp": 20, "speed": 1.5} ],
        "numbers": [1, 2, 3]
      } ],
      "children": [
        { "name": "Body", "components": [ { "type": "Loadable", "enabled": false, "target": "." } ],
          "children": [ { "name": "Gun", "active": false } ] }
      ]
    })");
    auto t = cache->load<eng::Template>("templates/car.json");
    const eng::GameObject* root = t->root();
    EXPECT_EQ(root->name(), "Car");
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_FLOAT_EQ(root->localPosition().y, -1.76f);
    auto* l = root->getComponent<Loadable>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count, 3);
    EXPECT_TRUE(l->flag);
    EXPECT_EQ(l->label, "red");
    EXPECT_EQ(l->kind, Kind::Bike);
    // The last two digits are the alpha: 0x80 is 128, and 128 / 255 = 0.502, hence the tolerance.
    EXPECT_NEAR(l->tint.a, 0.5, 0.01);
    // Compared as pointers: the reference is bound to the template's own object, although Gun is
    // inactive.
    EXPECT_EQ(l->target.get(), root->findChild("Body/Gun"));
    EXPECT_EQ(l->peer.get(), root->findChild("Body")->getComponent<Loadable>());
    ASSERT_TRUE(l->spawn);
    EXPECT_EQ(l->spawn->root()->name(), "Bullet");
    ASSERT_EQ(l->steps.size(), 2u);
    EXPECT_FLOAT_EQ(l->steps[1].speed, 1.5f);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(root->findChild("Body")->getComponent<Loadable>()->enabled());
    EXPECT_FALSE(root->findChild("Body/Gun")->activeSelf());

    // The same file twice is the same shared asset; a clone in a world gets its own references.
    EXPECT_EQ(cache->load<eng::Template>("templates/car.json").get(), t.get());
    eng::GameOptions options;
    options.assets = cache;
    eng::Game g(options);
    auto* car = g.instantiate(*t, {1, 1, 0});
    // The target must be the clone's Gun; one that still pointed into the template would have the
    // same name but fail this comparison.
    EXPECT_EQ(car->getComponent<Loadable>()->target.get(), car->findChild("Body/Gun"));
}

TEST_F(ContentFixture, ScenesReferenceAcrossRootsAndNestTemplates) {
    write("templates/bullet.json", kBullet);
    write("build.json", R"({ "scenes": ["Level"] })");
    // Controller refers to Hud, which comes later in the list, so references can be bound only
    // after the objects of the scene exist.
    write("scenes/Level.json", R"({ "objects": [
        { "name": "Controller", "tag": "GameController",
          "components": [ { "type": "Loadable", "target": "Hud/Bar", "spawn": "templates/bullet.json" } ] },
        { "name": "Hud", "children": [ { "name": "Bar" } ] },
        { "name": "Shot", "template": "templates/bullet.json", "position": [1, 1] }
    ] })");
    eng::ContentLoader::preloadAll(*cache);
    eng::GameOptions options;
    // The world gets the cache that was just filled, which reads from this test's folder.
    options.assets = cache;
    eng::Game g(options);
    g.loadSceneNow("Level");
    auto* controller = g.findWithTag("GameController");
    ASSERT_NE(controller, nullptr);
    // Roots keep the order of the file: Controller is 0, Hud is 1.
    auto* hud = g.rootObjects()[1];
    EXPECT_EQ(controller->getComponent<Loadable>()->target.get(), hud->child(0));
    auto* shot = g.findWithTag("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "Shot");
    // The entry gives a position but no scale, so the 0.3 comes from the template, as does the tag
    // used to find the object.
    EXPECT_FLOAT_EQ(shot->localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(shot->position().x, 1.f);
}

TEST_F(ContentFixture, RecordsLoadFromTheirOwnFiles) {
    write("catalogue/car0.json", R"({ "id": 4, "steps": [ {"hp": 1}, {"hp": 2} ] })");
    auto r = eng::loadRecordFile<Record>(*cache, "catalogue/car0.json");
    EXPECT_EQ(r->id, 4);
    EXPECT_EQ(r->steps.size(), 2u);
    write("catalogue/bad.json", R"({ "id": "four" })");
    try {
        eng::loadRecordFile<Record>(*cache, "catalogue/bad.json");
        FAIL() << "expected a content error";
    } catch (const eng::ContentError& e) {
        // The whole message is compared: file, field and reason, with no object path since a
        // record has none.
        EXPECT_STREQ(e.what(), "catalogue/bad.json: field \"id\": expected an integer");
    }
}

// Each malformed file must be refused with a message naming the file, object path and field.
TEST_F(ContentFixture, ContentErrorsNameFileObjectAndField) {
    write("templates/bullet.json", kBullet);
    // This file names itself as its template. A case below uses it, and the loader has to notice
    // the circle instead of following it without end.
    write("templates/loop.json", R"({ "name": "Loop", "template": "templates/loop.json" })");
    struct Case {
        const char* json;
        std::vector<std::string> fragments;
    };
    // The numeric cases fail at different stages. 3000000000 is above the int maximum of
    // 2147483647, and 1e39 fits a double but not a float, so both are refused by the field. 1e999
    // does not even fit a double, so the parser refuses it and can tell the line.
    std::vector<Case> cases = {
        {R"({ "name": "A", )", {"t.json", "line 1", "malformed JSON"}},
        {R"({ "name": "A", "components": [ { "type": "Nope" } ] })", {"object \"A\"", "unknown component type \"Nope\""}},
        {R"({ "name": "A", "children": [ { "name": "B", "components": [ { "type": "Loadable", "speeed": 1 } ] } ] })",
         {"object \"A/B\"", "field \"Loadable.speeed\"", "no field"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "count": 1.5 } ] })",
         {"field \"Loadable.count\"", "expected an integer"}},
        // Numbers their fields cannot hold: they would wrap or turn infinite.
        {R"({ "name": "A", "components": [ { "type": "Loadable", "count": 3000000000 } ] })",
         {"field \"Loadable.count\"", "expected an integer"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "count": 1e300 } ] })",
         {"field \"Loadable.count\"", "expected an integer"}},
        {R"({ "name": "A", "position": [1e39, 0, 0] })", {"field \"position\"", "[x, y, z]"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "steps": [ {"hp": true} ] } ] })",
         {"field \"Loadable.steps[0].hp\"", "expected an integer"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "target": "Missing/Child" } ] })",
         {"field \"Loadable.target\"", "dangling reference"}},
        {R"({ "name": "A", "children": [ {"name": "B"} ], "components": [ { "type": "Loadable", "peer": "B" } ] })",
         {"field \"Loadable.peer\"", "no component of the referenced type"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "spawn": "templates/none.json" } ] })",
         {"field \"Loadable.spawn\"", "templates/none.json", "not found"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "kind": "Boat" } ] })",
         {"field \"Loadable.kind\"", "one of \"Car\" \"Bike\""}},
        {R"({ "name": "A", "colour": 1 })", {"object \"A\"", "unknown object key"}},
        {R"({ "name": "A", "position": [1] })", {"field \"position\"", "[x, y, z]"}},
        {"{ \"name\": \"A\",\n \"position\": [1e999, 0, 0] }", {"line 2", "malformed JSON", "number overflow"}},
        {R"({ "name": "A", "template": "templates/loop.json" })", {"refers to itself"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "spawn": "../outside.json" } ] })",
         {"may not leave content/"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A path of its own for each case keeps the cache from answering with an earlier one. It
        // ends in "t.json", the fragment the first case looks for.
        std::string path = "templates/case" + std::to_string(i) + "t.json";
        write(path, cases[i].json);
        std::string error = errorOf(path);
        SCOPED_TRACE(cases[i].json);
        ASSERT_FALSE(error.empty());
        // Searching backwards from position 0 can match only at the start. The case's own path
        // must lead even when the trouble lies in a file it refers to, such as loop.json.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;  // starts with the file
        for (auto& f : cases[i].fragments) EXPECT_NE(error.find(f), std::string::npos) << error;
    }
}

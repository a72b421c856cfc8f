/*
 * Writes small JSON, PNG and SVG files into a temporary content directory, loads them through an
 * asset cache, and checks either the objects that result or the text of the error. Loadable, Step,
 * Record and Roster are the types being filled; their fields methods tell the loader which keys
 * exist and where the values go. ContentFixture gives each test its own directory and cache, and
 * files are written before the load that needs them. The last test feeds in files that demand far
 * too much, on a thread with a small stack, and bounds the memory spent before they are refused.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/content/ContentLoader.hpp"
#include "engine/content/LazyAsset.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

namespace {

enum class Kind { Car, Bike };
// The argument only selects the overload; its value is not used. A name's index is the
// enumerator's value, so the array must keep the enum's order. It is static because the returned
// span only points at it.
std::span<const char* const> enumNames(Kind) {
    static const char* const names[] = {"Car", "Bike"};
    return names;
}

// Keys may be left out: {"hp": 10} loads without a speed.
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
    // Both references are written in JSON as object paths. A target is the object itself, while a
    // peer is the Loadable on that object, so naming an object that has none is an error.
    eng::Ref<eng::GameObject> target;
    eng::Ref<Loadable> peer;
    // Written as the path of another template file, which is read as part of loading this one.
    eng::Asset<eng::Template> spawn;
    std::vector<Step> steps;
    std::vector<int> numbers;
    // The names given here are the JSON keys, and they come back in error messages as
    // "Loadable.count" or "Loadable.steps[0].hp". A key in the file with no entry here is refused,
    // so a new member needs a line here before content can set it.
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
// Makes the class known to the loader by name; a "type" that is not registered is refused as an
// unknown component type.
ENG_REGISTER_BEHAVIOUR(Loadable);

// A plain struct, not a behaviour: a record file needs nothing from its type beyond a fields
// method.
struct Record {
    int id = 0;
    std::vector<Step> steps;
    void fields(eng::Fields& f) { f.field("id", id).field("steps", steps); }
};

class ContentFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::shared_ptr<eng::AssetCache> cache;

    void SetUp() override {
        // The process id and the test's name keep test runs that go on at the same time out of
        // each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("rg-content-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears whatever an interrupted run may have left under the same name, so the test sees
        // only files it wrote.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        cache = std::make_shared<eng::AssetCache>(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Creates the parent directories as needed. The temporary stream closes at the end of its
    // statement, so the text is in the file before a load can follow.
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    // Returns the message of the content error, or an empty string if the file loaded. Only
    // ContentError is caught; another exception type goes on to the caller. Scene files are also
    // read as templates through here.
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
    // The car's spawn field names this file and is followed while the car loads, so it has to
    // exist first.
    write("templates/bullet.json", kBullet);
    // The file opens with a // line, which strict JSON forbids and the loader accepts. Positions
    // and scales may have two numbers, and "target": "." on Body refers to the object that holds
    // the component.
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
    // The alpha byte 80 in hex is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(l->tint.a, 0.5, 0.01);
    EXPECT_EQ(l->target.get(), root->findChild("Body/Gun"));
    EXPECT_EQ(l->peer.get(), root->findChild("Body")->getComponent<Loadable>());
    ASSERT_TRUE(l->spawn);
    EXPECT_EQ(l->spawn->root()->name(), "Bullet");
    ASSERT_EQ(l->steps.size(), 2u);
    EXPECT_FLOAT_EQ(l->steps[1].speed, 1.5f);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    // "enabled" belongs to the component and "active" to the object; the loader handles both
    // itself, as Loadable declares no such fields.
    EXPECT_FALSE(root->findChild("Body")->getComponent<Loadable>()->enabled());
    EXPECT_FALSE(root->findChild("Body/Gun")->activeSelf());

    // The same file twice is the same shared asset; a clone in a world gets its own references.
    EXPECT_EQ(cache->load<eng::Template>("templates/car.json").get(), t.get());
    eng::GameOptions options;
    options.assets = cache;
    eng::Game g(options);
    // A clone's references must point into the clone. If they kept the template's pointers, a
    // spawned car would act on the shared asset.
    auto* car = g.instantiate(*t, {1, 1, 0});
    EXPECT_EQ(car->getComponent<Loadable>()->target.get(), car->findChild("Body/Gun"));
}

TEST_F(ContentFixture, ScenesReferenceAcrossRootsAndNestTemplates) {
    write("templates/bullet.json", kBullet);
    write("build.json", R"({ "scenes": ["Level"] })");
    // Controller has no child named Hud, so "Hud/Bar" starts at another root, and one that comes
    // later in the file. The reference can therefore be resolved only once the scene's objects
    // exist.
    write("scenes/Level.json", R"({ "objects": [
        { "name": "Controller", "tag": "GameController",
          "components": [ { "type": "Loadable", "target": "Hud/Bar", "spawn": "templates/bullet.json" } ] },
        { "name": "Hud", "children": [ { "name": "Bar" } ] },
        { "name": "Shot", "template": "templates/bullet.json", "position": [1, 1] }
    ] })");
    eng::ContentLoader::preloadAll(*cache);
    eng::GameOptions options;
    options.assets = cache;
    eng::Game g(options);
    g.loadSceneNow("Level");
    auto* controller = g.findWithTag("GameController");
    ASSERT_NE(controller, nullptr);
    // Root objects keep the order of the file, so Hud is the second.
    auto* hud = g.rootObjects()[1];
    EXPECT_EQ(controller->getComponent<Loadable>()->target.get(), hud->child(0));
    auto* shot = g.findWithTag("Shot");
    ASSERT_NE(shot, nullptr);
    // The scene entry's own name replaces the template's "Bullet" and its position is used, while
    // the tag that found the object and the scale of 0.3 come from the template.
    EXPECT_EQ(shot->name(), "Shot");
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
        // The whole text is pinned. A record holds no objects, so the message goes straight from
        // the file to the field.
        EXPECT_STREQ(e.what(), "catalogue/bad.json: field \"id\": expected an integer");
    }
}

namespace {
// Unlike Loadable's spawn, a template named here is not read along with the file that names it.
struct Roster {
    eng::LazyAsset<eng::Template> lead;
    void fields(eng::Fields& f) { f.field("lead", lead); }
};
}  // namespace

// A record's lazy template is only looked for as the record loads and read at its first use, once
// for every copy; a damaged one fails that use with its own error, and the next use tries again.
TEST_F(ContentFixture, ALazyTemplateLoadsAtItsFirstUseOnceForEveryCopy) {
    write("records/r.json", R"({"lead": "templates/lead.json"})");
    // Well-formed JSON with a component type that does not exist: the file is there, so the record
    // loads, and the fault shows only when the template is built.
    write("templates/lead.json", R"({"name": "Lead", "components": [{"type": "Unknown"}]})");
    auto r = eng::loadRecordFile<Roster>(*cache, "records/r.json");
    EXPECT_EQ(r->lead.path(), "templates/lead.json");
    // Copied before the first use, so the later comparisons show that a copy and its original
    // share one load.
    const eng::LazyAsset<eng::Template> copy = r->lead;
    // The second round shows that the failure is not remembered as a null asset: the same error is
    // thrown again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)copy.get();
            FAIL() << "expected a content error";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("templates/lead.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Unknown"), std::string::npos) << e.what();
        }
    }
    // The file is mended on disk while the cache and the copy stay the same, so this load succeeds
    // only if the failed ones left nothing behind.
    write("templates/lead.json", R"({"name": "Lead"})");
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->root()->name(), "Lead");
    EXPECT_EQ(r->lead.get(), copy.get());
    // A direct load through the cache gives the same pointer too, so the lazy asset does not keep
    // a private copy.
    EXPECT_EQ(r->lead.get(), cache->load<eng::Template>("templates/lead.json").get());

    // A file that is absent altogether is noticed while the record loads, and the error names the
    // record and its field as well as the missing path.
    write("records/missing.json", R"({"lead": "templates/none.json"})");
    try {
        eng::loadRecordFile<Roster>(*cache, "records/missing.json");
        FAIL() << "expected a content error";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("records/missing.json: field \"lead\""), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("templates/none.json"), std::string::npos) << e.what();
    }
    // Null is a valid value for a lazy asset: the record loads, and get returns a null pointer
    // without throwing.
    write("records/none.json", R"({"lead": null})");
    EXPECT_EQ(eng::loadRecordFile<Roster>(*cache, "records/none.json")->lead.get(), nullptr);
}

// Each malformed file must be refused with a message naming the file, object path and field.
TEST_F(ContentFixture, ContentErrorsNameFileObjectAndField) {
    write("templates/bullet.json", kBullet);
    // Names itself as its own template, so following it without a check would never end. A case
    // below reaches it through a second file.
    write("templates/loop.json", R"({ "name": "Loop", "template": "templates/loop.json" })");
    struct Case {
        const char* json;
        std::vector<std::string> fragments;
    };
    // Every fragment has to occur in the message. The large numbers hit different ranges:
    // 3000000000 is above the int maximum of 2147483647, 1e39 is above the float maximum of about
    // 3.4e38, and 1e999 exceeds even a double, so the parser itself refuses it and gives a line
    // number instead of a field.
    std::vector<Case> cases = {
        {R"({ "name": "A", )", {"t.json", "line 1", "malformed JSON"}},
        {R"({ "name": "A", "components": [ { "type": "Nope" } ] })",
         {"object \"A\"", "unknown component type \"Nope\""}},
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
        {"{ \"name\": \"A\",\n \"position\": [1e999, 0, 0] }",
         {"line 2", "malformed JSON", "number overflow"}},
        {R"({ "name": "A", "template": "templates/loop.json" })", {"refers to itself"}},
        {R"({ "name": "A", "components": [ { "type": "Loadable", "spawn": "../outside.json" } ] })",
         {"may not leave content/"}},
        // Names from the file are quoted as they are, but the message stays one line.
        {R"({ "name": "A\nB\u0001", "colour": 1 })", {R"(object "A\nB\x01")", "unknown object key"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A separate file for each case keeps the shared cache from answering with an earlier one.
        // The ending also supplies the "t.json" that the first case looks for.
        std::string path = "templates/case" + std::to_string(i) + "t.json";
        write(path, cases[i].json);
        std::string error = errorOf(path);
        SCOPED_TRACE(cases[i].json);
        ASSERT_FALSE(error.empty());
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;  // starts with the file
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        for (auto& f : cases[i].fragments) EXPECT_NE(error.find(f), std::string::npos) << error;
    }
}

namespace {

// The process's resident memory now ("VmRSS:") or at its peak ("VmHWM:"), in KiB.
long residentKiB(const std::string& which) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line reads like "VmRSS:   1234 kB"; stol skips the blanks and stops before the unit.
    // Without such a line, or without /proc, the result is -1.
    while (std::getline(status, line))
        if (line.rfind(which, 0) == 0) return std::stol(line.substr(which.size()));
    return -1;
}

// Starts a new peak at the present resident size.
void resetPeak() {
    // Linux takes the value 5 as the order to reset VmHWM. The stream is a temporary, so the write
    // has gone out by the time this returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Puts commas between the items and none at the end: joined("0", 3) gives "0,0,0". The first item
// is there even for n = 0, so n should be at least 1.
std::string joined(const std::string& item, size_t n) {
    std::string out = item;
    for (size_t i = 1; i < n; ++i) out += "," + item;
    return out;
}

// PNG stores its numbers with the most significant byte first, so 13 becomes the bytes 0, 0, 0,
// 13.
std::string bigEndian(uint32_t v) {
    std::string b;
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    return b;
}

// A PNG that declares w x h: a valid IHDR and a tiny IDAT, as small as a file gets.
std::string pngOf(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The 13 is the length of the chunk's data: two sizes of 4 bytes and 5 bytes of settings. The
    // explicit length of 5 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    b += bigEndian(13) + "IHDR" + bigEndian(w) + bigEndian(h) + std::string("\x08\x06\0\0\0", 5) +
         bigEndian(0);
    const std::string idat("x\x9c\x03\0\0\0\0\x01", 8);
    b += bigEndian(uint32_t(idat.size())) + "IDAT" + idat + bigEndian(0);
    return b + bigEndian(0) + "IEND" + bigEndian(0);
}

// A phone's loading thread has about a megabyte; the sanitizers' frames are several times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kPhoneStack = size_t(8) << 20;
#else
constexpr size_t kPhoneStack = size_t(1) << 20;
#endif

// Wraps a picture's path in a one-object template, so a picture's error arrives through the field
// that names it. The path is pasted in unescaped and must not contain quotes or backslashes.
std::string usingSprite(const std::string& path) {
    return R"({ "name": "Pic", "components": [ { "type": "SpriteRenderer", "sprite": ")" + path +
           R"(" } ] })";
}

}  // namespace

// Files that ask for more than content may: each refused in one line naming the file, before the
// stack, memory or time it asks for is spent (without the limits these overflow the stack, allocate
// gigabytes or take minutes).
TEST_F(ContentFixture, ContentBombsAreRefusedInOneLine) {
    struct Case {
        const char* what;
        std::function<void()> make;  // writes templates/bomb.json and whatever it names
        std::vector<std::string> fragments;
    };
    auto bomb = [&](const std::string& text) { write("templates/bomb.json", text); };
    // The cases are sized so that the intended limit is the one that refuses them. For example,
    // 100 nested children are 200 levels of JSON, since each adds an object and an array; that is
    // under the 256 allowed for JSON but over the 64 allowed for objects.
    const std::vector<Case> cases = {
        {"children nested 6,000 deep",
         [&] { bomb(repeat(R"({"children": [)", 6000) + "{}" + repeat("]}", 6000)); },
         {"arrays and objects nested more than 256 deep"}},
        {"children nested 100 deep (200 in JSON)",
         [&] { bomb(repeat(R"({"children": [)", 100) + "{}" + repeat("]}", 100)); },
         {"object \"Object0/Object0", "field \"children\"", "objects nested more than 64 deep"}},
        {"a template 40 deep under objects 40 deep",
         [&] {
             // 39 wrappers and the innermost {} make 40 levels, allowed on their own. Placed at
             // level 40 of the outer file they would reach well past 64, so the depth of a
             // template that is already loaded must still be counted.
             write("templates/deep.json", repeat(R"({"children": [)", 39) + "{}" + repeat("]}", 39));
             cache->load<eng::Template>("templates/deep.json");  // loaded already, as by another scene
             bomb(repeat(R"({"children": [)", 39) + R"({"template": "templates/deep.json"})" +
                  repeat("]}", 39));
         },
         {"field \"template\"",
          "objects nested more than 64 deep (templates/deep.json is 40 levels deep at level 40)"}},
        {"a field's value nested 100,000 deep",
         [&] {
             // The field expects integers, but the nesting has to be refused before the type of
             // the value comes into question.
             bomb(R"({ "components": [ { "type": "Loadable", "numbers": )" + repeat("[", 100000) +
                  repeat("]", 100000) + "} ] }");
         },
         {"nested more than 256 deep"}},
        {"a tree of templates, each naming the one below twice, 25 levels",
         [&] {
             write("templates/t0.json", "{}");
             // With one object in t0, each level holds twice the one below plus one: 1, 3, 7 and
             // so on. t12 has 8191 objects and t13 would have 16383, so the limit of 10000 is met
             // at t13, long before the 67 million or so of t25.
             for (int i = 1; i <= 25; ++i) {
                 const std::string below =
                     R"({ "template": "templates/t)" + std::to_string(i - 1) + R"(.json" })";
                 write("templates/t" + std::to_string(i) + ".json",
                       R"({ "children": [ )" + below + "," + below + " ] }");
             }
             bomb(R"({ "template": "templates/t25.json" })");
         },
         {"templates/t13.json", "expands to more than 10000 objects"}},
        {"a scene of 20,000 objects",
         [&] { write("scenes/bomb.json", R"({ "objects": [ )" + joined("{}", 20000) + " ] }"); },
         {"scenes/bomb.json", "the scene expands to more than 10000 objects"}},
        {"30,000 components on one object",
         [&] { bomb(R"({ "components": [ )" + joined(R"({"type": "Loadable"})", 30000) + " ] }"); },
         {"field \"components[25000]\"", "more than 25000 components"}},
        {"300,000 numbers",
         [&] {
             // At two bytes a number the text is about 600 KB, well under the 4 MiB for a file, so
             // the count of values is what refuses it.
             bomb(R"({ "components": [ { "type": "Loadable", "numbers": [ )" + joined("0", 300000) +
                  " ] } ] }");
         },
         {"more than 250000 values"}},
        {"a file of 100 MiB",
         [&] {
             bomb("{}");
             // Grows the file without writing its contents. The memory check further down would
             // notice if the 100 MiB were read in before being refused.
             std::filesystem::resize_file(dir / "templates/bomb.json", uintmax_t(100) << 20);
         },
         {"the file is 100 MiB, more than the 4 MiB"}},
        {"a chain of 60 templates, each naming the next",
         [&] {
             // Each file holds a single object, so object depth stays small and only the run of
             // references, each opened while the last is still being read, can pass its limit of
             // 32.
             for (int i = 0; i < 60; ++i)
                 write("templates/c" + std::to_string(i) + ".json",
                       R"({ "components": [ { "type": "Loadable", "spawn": "templates/c)" +
                           std::to_string(i + 1) + R"(.json" } ] })");
             // Ends the chain with a valid file, so its length is the only thing wrong with it.
             write("templates/c60.json", "{}");
             bomb(R"({ "components": [ { "type": "Loadable", "spawn": "templates/c0.json" } ] })");
         },
         {"field \"Loadable.spawn\"", "references nested more than 32 deep"}},
        {"20 templates 40 deep, each naming the next at its deepest object",
         [&] {
             // Each file is 40 levels deep and fine alone, and few references are open. But c1 is
             // read from the deepest object of c0, so their levels add up and 64 is passed inside
             // c1.
             for (int i = 0; i < 20; ++i)
                 write("templates/c" + std::to_string(i) + ".json",
                       repeat(R"({"children": [)", 39) +
                           R"({ "components": [ { "type": "Loadable", "spawn": "templates/c)" +
                           std::to_string(i + 1) + R"(.json" } ] })" + repeat("]}", 39));
             write("templates/c20.json", "{}");
             bomb(R"({ "components": [ { "type": "Loadable", "spawn": "templates/c0.json" } ] })");
         },
         {"templates/c1.json", "objects nested more than 64 deep, counting those of the files being read"}},
        {"a name of a megabyte",
         [&] { bomb(R"({ "name": ")" + std::string(1 << 20, 'n') + R"(" })"); },
         {"field \"name\"", "at most 256 characters, not 1048576"}},
        {"a PNG of 23,200 x 23,200",
         [&] {
             // The file is 65 bytes long, yet its pixels would take 23200 x 23200 x 4 = 2152960000
             // bytes, slightly more than a signed 32-bit size can hold.
             write("sprites/bomb.png", pngOf(23200, 23200));
             bomb(usingSprite("sprites/bomb.png"));
         },
         {"object \"Pic\"", "SpriteRenderer.sprite",
          "sprites/bomb.png: picture size 23200 x 23200 is out of range"}},
        {"a PNG of 8,192 x 8,192 (256 MiB)",
         [&] {
             // 8192 x 8192 x 4 is 268435456 bytes, four times the 64 MiB allowed.
             write("sprites/bomb.png", pngOf(8192, 8192));
             bomb(usingSprite("sprites/bomb.png"));
         },
         {"sprites/bomb.png: picture size 8192 x 8192", "64 MiB at 4 bytes a pixel"}},
        {"an SVG of 2 MiB",
         [&] {
             // The bulk is blanks inside a comment, so there is nothing to draw and only the size
             // of the file can refuse it.
             write("sprites/bomb.svg",
                   R"(<svg width="10" height="10"><!--)" + std::string(2 << 20, ' ') + "--></svg>");
             bomb(usingSprite("sprites/bomb.svg"));
         },
         {"sprites/bomb.svg: the file is", "more than the 1 MiB"}},
        {"an SVG of 100,000 shapes",
         [&] {
             // The svg element counts too, which makes 100001. The text is about 400 KB, below the
             // 1 MiB for an SVG, so the element limit is the one reached.
             write("sprites/bomb.svg", R"(<svg width="10" height="10">)" + repeat("<g/>", 100000) + "</svg>");
             bomb(usingSprite("sprites/bomb.svg"));
         },
         {"sprites/bomb.svg: 100001 elements, more than the 4000"}},
        {"an SVG of a million pixels a side",
         [&] {
             // At 4 bytes a pixel this picture needs only 40 million bytes, less than 64 MiB, so
             // it is the length of the side that must be refused.
             write("sprites/bomb.svg", R"(<svg width="1000000" height="10"></svg>)");
             bomb(usingSprite("sprites/bomb.svg"));
         },
         {"sprites/bomb.svg: picture size 1000000 x 10 is out of range"}},
    };
    // Read where a phone reads, on a thread whose stack is a fraction of a desktop's main thread.
    auto onPhoneStack = [](const std::function<void()>& f) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, kPhoneStack);
        pthread_t thread;
        // The lambda captures nothing, so it converts to the plain function pointer that
        // pthread_create takes; the function to run travels as the void pointer and is cast back.
        auto run = [](void* p) -> void* {
            (*static_cast<const std::function<void()>*>(p))();
            return nullptr;
        };
        ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
        // The join keeps f and everything it refers to alive for as long as the thread runs, and
        // makes the error it wrote ready to read without a lock.
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attr);
    };
    long peakKiB = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse the same file names, so each starts with an empty directory and a new cache.
        // A scenes/bomb.json left behind would also mislead the choice of path below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        cache = std::make_shared<eng::AssetCache>(dir);
        c.make();
        // Reset after make has run, so that building the large strings and files does not count
        // towards the peak.
        resetPeak();
        const long before = residentKiB("VmRSS:");
        const std::string path =
            std::filesystem::exists(dir / "scenes/bomb.json") ? "scenes/bomb.json" : "templates/bomb.json";
        std::string error;
        onPhoneStack([&] { error = errorOf(path); });
        EXPECT_FALSE(error.empty()) << "loaded";
        // With no message there is nothing further to check, and the next case can still run.
        if (error.empty()) continue;
        EXPECT_EQ(error.rfind(path, 0), 0u) << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // The message may quote names and paths from the file, so its length is bounded too: the
        // megabyte name must not come back in full.
        EXPECT_LT(error.size(), 16384u) << error.substr(0, 300);
        for (auto& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error.substr(0, 600);
        // What a bomb costs is the part of it read before the refusal, never what it asks for.
        const long grewKiB = residentKiB("VmHWM:") - before;
        // The limit of 48 MiB lies below the 100 MiB file and the 256 MiB picture, so reading or
        // allocating either in full would fail here.
        EXPECT_LT(grewKiB, 48 * 1024) << "peak resident memory grew by " << grewKiB << " KiB";
        peakKiB = std::max(peakKiB, grewKiB);
    }
    // Puts the largest growth into the test report, where a slow rise can be seen before it
    // reaches the limit; it does not affect the result.
    RecordProperty("largest_peak_growth_kib", std::to_string(peakKiB));
}

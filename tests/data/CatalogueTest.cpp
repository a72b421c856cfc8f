/*
 * Tests the game's balance data from two sides. One group loads the committed catalogue from the
 * source tree and measures it: list sizes, rising prices, what an upgrade step is worth, how the
 * roof weapons differ. The other writes small JSON files into a scratch directory, loads them
 * through a new cache and compares the text of the error with the fault put in. Between them, a
 * test on structs filled by hand pins the arithmetic the measurements rest on: a value at level n
 * is the base plus steps 1 to n.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "game/bot/Shopping.hpp"
#include "game/data/Catalogue.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/weapons/Basic_Bullet_Turret.hpp"
#include "game/weapons/MustangMissileLauncher.hpp"
#include "game/weapons/Shotgun_Bullet.hpp"
#include "game/weapons/Turret.hpp"

using namespace rg;

// The counts are exact, so adding a car, weapon or level to the content means changing them here
// as well. The price and strength loops compare neighbours in list order, so the order of the
// entries matters as much as their numbers.
TEST(Catalogue, TheCommittedCatalogueLoads) {
    eng::AssetCache cache(std::filesystem::path(RG_SOURCE_DIR) / "content");
    auto c = cache.load<Catalogue>(Catalogue::kPath);
    // Fatal on failure, because the lines below dereference the catalogue.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->cars.size(), 7u);
    EXPECT_EQ(c->weapons.size(), 6u);
    EXPECT_EQ(c->levels.size(), 90u);
    // The shotgun's shell is a blast, every other weapon fires flying bullets, the turret its own.
    for (size_t i = 0; i < c->weapons.size(); ++i) {
        // The component on the bullet template's root decides how a shot behaves, so the test
        // looks there and not at the gun record. Index 1 is the shotgun, the same weapon
        // sustainedDamage() picks out by gun_id 1.
        const eng::GameObject* bullet = c->weapons[i]->bullet->root();
        if (i == 1)
            EXPECT_NE(bullet->getComponent<Shotgun_Bullet>(), nullptr);
        else
            EXPECT_NE(bullet->getComponent<Basic_Bullet>(), nullptr) << i;
    }
    EXPECT_NE(c->turretGun->bullet->root()->getComponent<Basic_Bullet_Turret>(), nullptr);
    // Starts at 1 because each entry is compared with the one before it. Prices must rise
    // strictly: two cars at the same price fail.
    for (size_t i = 1; i < c->cars.size(); ++i) EXPECT_GT(c->cars[i]->cost, c->cars[i - 1]->cost) << i;
    for (size_t i = 1; i < c->weapons.size(); ++i)
        EXPECT_GT(c->weapons[i]->cost, c->weapons[i - 1]->cost) << i;
    // A ladder the garage climbs rung by rung: every shop car (the seventh is a gift) and weapon,
    // fully upgraded, is still weaker than the next one as bought.
    for (size_t i = 1; i + 1 < c->cars.size(); ++i)
        EXPECT_LT(Shopping::carStrength(*c->cars[i - 1], 5), Shopping::carStrength(*c->cars[i], 0)) << i;
    // Unlike the car loop, this one runs to the last weapon, since none of them is left out of the
    // ladder.
    for (size_t i = 1; i < c->weapons.size(); ++i)
        EXPECT_LT(Shopping::weaponStrength(*c->weapons[i - 1], 5),
                  Shopping::weaponStrength(*c->weapons[i], 0))
            << i;
}

namespace {

// Seconds from a magazine's last shot to the gunner's next: the shot's animation, then the reload's,
// as the gunner's controller plays them.
float reloadSeconds(eng::AssetCache& cache) {
    // Read from the committed controller, so a change to either animation's length or speed moves
    // the results of the upgrade test.
    auto anim = cache.load<eng::AnimatorController>("anim/player/gunner.controller.json");
    float seconds = 0;
    for (const char* state : {"Shot", "Reload"}) {
        // at() checks the index, so a state number outside the list throws here instead of reading
        // past its end.
        const auto& s = anim->states.at(size_t(anim->findState(state)));
        // A state's speed divides its clip's length: a clip of 1 second played at speed 2 takes
        // 0.5 seconds.
        seconds += s.clip->length / s.speed;
    }
    return seconds;
}

// The damage a weapon at upgrade level L deals in a second of held fire where fights happen (4 to
// 12 units off, the screen being about 14 wide), by the gunner's rules: a hit's damage after the
// range's fall-off, the hit chance (a shotgun shell always hits), a shot every 1 / rof seconds and
// the reload after the magazine's last.
double sustainedDamage(const Gun_Data& gun, int level, float reload) {
    // Each of the five distances adds a fifth of its damage, so the sum is the mean over the
    // fighting range. A range upgrade therefore counts only as far as it softens the fall-off at
    // these distances.
    double damage = 0;
    for (float d : {4.f, 6.f, 8.f, 10.f, 12.f})
        damage += Basic_Bullet::falloff(gun.damageAt(level), gun.rangeAt(level), d) / 5;
    // Accuracy 50 gives a chance of 0.51. From 99 upwards the chance is capped at 1, so further
    // accuracy adds nothing to the result.
    const double hit = gun.gun_id == 1 ? 1 : std::min(1.0, (gun.accAt(level) + 1) / 100.0);
    const double rof = gun.rofAt(level), mag = gun.magAt(level);
    // A magazine of mag shots has mag - 1 gaps of 1 / rof and then one pause, the longer of a
    // normal gap and the reload. With 5 shots, 2 a second and a 1.5 second reload, a cycle lasts 4
    // / 2 + 1.5 = 3.5 seconds.
    return damage * hit * mag / ((mag - 1) / rof + std::max(1 / rof, double(reload)));
}

}  // namespace

// Every step the shops sell is felt: a weapon step adds a tenth or more to the damage a second, a
// car step a tenth of the car's hit points or a unit of speed, and each is paid for.
TEST(Catalogue, EveryUpgradeStepIsFelt) {
    eng::AssetCache cache(std::filesystem::path(RG_SOURCE_DIR) / "content");
    auto c = cache.load<Catalogue>(Catalogue::kPath);
    const float reload = reloadSeconds(cache);
    // The reload has to be a real pause for the comparison to mean anything. If it were shorter
    // than the gap between shots, the cycle would be mag / rof, the magazine size would cancel
    // out, and a step that only enlarges the magazine would seem worth nothing.
    ASSERT_GT(reload, 0.5f);
    for (size_t w = 0; w < c->weapons.size(); ++w) {
        const Gun_Data& gun = *c->weapons[w];
        // Steps run from 1 to 5, while level 0 is the weapon as bought. It has no step record, but
        // the value getters accept it as the base.
        for (int k = 1; k <= 5; ++k) {
            EXPECT_GT(gun.getlevel(k)->cost, 0) << "weapon " << w << " step " << k;
            // Step 1 has no earlier price to compare with: getlevel(0) is null and must not be
            // dereferenced.
            if (k > 1) {
                EXPECT_GT(gun.getlevel(k)->cost, gun.getlevel(k - 1)->cost)
                    << "weapon " << w << " step " << k;
            }
            // The ratio compares neighbouring levels, so the tenth compounds: five steps at the
            // minimum make about 1.61 times the base damage.
            EXPECT_GE(sustainedDamage(gun, k, reload) / sustainedDamage(gun, k - 1, reload),
                      1.0999)  // a tenth, to the float damage's rounding
                << "weapon " << w << " step " << k;
        }
    }
    for (size_t i = 0; i < c->cars.size(); ++i) {
        const Car_Data& car = *c->cars[i];
        for (int k = 1; k <= 5; ++k) {
            const CarLevel& step = *car.getlevel(k);
            EXPECT_GT(step.cost, 0) << "car " << i << " step " << k;
            // The hit points are multiplied by 10 to stay exact where a division could round: a
            // car with 100 hit points needs a step of at least 10, unless the step adds speed.
            EXPECT_TRUE(step.speed >= 1 || step.hp * 10 >= car.maxHp) << "car " << i << " step " << k;
        }
    }
}

// Each car's roof weapon is its own: a turret firing a gun record of its own whose burst grows with
// the car, and on the seventh car the missile launcher, whose salvo is worth a few missiles.
TEST(Catalogue, EachCarCarriesItsOwnRoofWeapon) {
    eng::AssetCache cache(std::filesystem::path(RG_SOURCE_DIR) / "content");
    auto c = cache.load<Catalogue>(Catalogue::kPath);
    std::vector<std::string> records;
    // Starting at 0 lets the first car pass with any positive burst.
    double lastBurst = 0;
    for (size_t i = 0; i < c->cars.size(); ++i) {
        // The roof weapon is looked up by its path in the car's template, so renaming either
        // object in that path breaks this test.
        const eng::GameObject* roof = c->cars[i]->GamePrefab->root()->findChild("Body/Turret");
        ASSERT_NE(roof, nullptr) << i;
        // The seventh car has no gun record to compare, so it leaves the loop before the burst
        // check and adds nothing to records.
        if (i == 6) {
            const auto* launcher = roof->getComponent<MustangMissileLauncher>();
            ASSERT_NE(launcher, nullptr);
            EXPECT_GE(launcher->spawnpoints.size(), 4u);
            continue;
        }
        const auto* turret = roof->getComponent<Turret>();
        ASSERT_NE(turret, nullptr) << i;
        ASSERT_TRUE(turret->turretRecord) << i;
        const Gun_Data& gun = *turret->turretRecord;
        EXPECT_NE(gun.bullet->root()->getComponent<Basic_Bullet_Turret>(), nullptr) << i;
        // The record's path is its identity here: two cars sharing one file fail even if their
        // other settings differ.
        EXPECT_EQ(std::count(records.begin(), records.end(), turret->turretRecord.path()), 0) << i;
        records.push_back(turret->turretRecord.path());
        // The damage expected from one full magazine at base values, using the same hit chance as
        // sustainedDamage(). Damage 10, 6 shots and accuracy 50 give 10 * 6 * 0.51 = 30.6, so the
        // next car's burst would have to exceed 39.78.
        const double burst = gun.baseDamage * gun.baseMag * std::min(1.0, (gun.baseAcc + 1) / 100.0);
        EXPECT_GT(burst, 1.3 * lastBurst) << i;
        lastBurst = burst;
    }
    // The catalogue's shared turret gun must be the very file the first car's turret uses, not a
    // copy with equal numbers.
    EXPECT_EQ(c->turretGun.path(), records.at(0));
}

// Pins the lookup and the sums on numbers easy to add by hand. Steps count from 1 to 5 and other
// numbers give null, whereas the effective values also accept 0, which means no upgrade bought.
TEST(Catalogue, StepsAndEffectiveValues) {
    Car_Data car;
    car.maxHp = 100;
    car.maxSpeed = 10;
    // The values are cost, hit points and speed, in that order. The costs are larger than the
    // gains, so a sum that took in the wrong field would show.
    car.level1 = {50, 10, 2};
    car.level2 = {60, 20, 3};
    car.level3 = {70, 30, 4};
    car.level4 = {80, 40, 5};
    car.level5 = {90, 50, 6};
    for (int bad : {-1, 0, 6, 100}) EXPECT_EQ(car.getlevel(bad), nullptr) << bad;
    EXPECT_EQ(car.getlevel(1), &car.level1);
    EXPECT_EQ(car.getlevel(5), &car.level5);
    struct Row {
        int level, hp, speed;
    };
    // At level 2 the hit points are 100 + 10 + 20 = 130 and the speed is 10 + 2 + 3 = 15. A getter
    // that added only the step reached would give 120 and 13.
    for (auto r : {Row{0, 100, 10}, Row{2, 130, 15}, Row{3, 160, 19}, Row{5, 250, 30}}) {
        EXPECT_EQ(car.hpAt(r.level), r.hp) << r.level;
        EXPECT_EQ(car.speedAt(r.level), r.speed) << r.level;
    }

    Gun_Data gun;
    gun.baseDamage = 10, gun.baseRof = 2, gun.baseAcc = 50, gun.baseRange = 100, gun.baseMag = 6;
    // The order is damage, rate of fire, accuracy, range, magazine and cost.
    gun.level1 = {1, 1, 5, 10, 2, 100};
    gun.level2 = {2, 0, 5, 20, 3, 200};
    gun.level3 = {3, 1, 5, 30, 4, 300};
    EXPECT_EQ(gun.getlevel(0), nullptr);
    EXPECT_EQ(gun.getlevel(6), nullptr);
    EXPECT_EQ(gun.getlevel(3), &gun.level3);
    EXPECT_EQ(gun.damageAt(0), 10);
    // 10 + 1 + 2 + 3 = 16. The rate of fire below also shows that a step may add nothing: 2 + 1 +
    // 0 + 1 = 4.
    EXPECT_EQ(gun.damageAt(3), 16);
    EXPECT_EQ(gun.rofAt(3), 4);
    EXPECT_EQ(gun.accAt(2), 60);
    EXPECT_EQ(gun.rangeAt(3), 160);
    EXPECT_EQ(gun.magAt(1), 8);
}

namespace {

// A scratch content directory with small catalogue files.
class CatalogueFiles : public ::testing::Test {
  protected:
    CatalogueFiles() {
        // The process id keeps test processes running at the same time out of each other's files.
        // Clearing the directory first removes what an earlier process with the same id may have
        // left.
        dir = std::filesystem::temp_directory_path() / ("rg-catalogue-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The car and gun texts below name this template, so it has to exist before any of them is
        // loaded.
        put("templates/p.json", R"({"name": "P"})");
    }
    ~CatalogueFiles() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is on file
    // before a load reads it. Writing to the same path again replaces the old text.
    void put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    // Writes the same step five times as level1 to level5. The text begins with a comma, so it can
    // only follow another field.
    static std::string steps(const std::string& step) {
        std::string s;
        for (int k = 1; k <= 5; ++k) s += ",\"level" + std::to_string(k) + "\":" + step;
        return s;
    }
    // Builds a valid car by default. What is passed as extra lands after the last step and must
    // bring its own leading comma; step replaces the text of all five steps at once.
    static std::string carJson(int id, const std::string& extra = "",
                               const std::string& step = R"({"cost":1,"hp":1,"speed":1})") {
        return "{\"Id\":" + std::to_string(id) +
               R"(,"name":"C","GamePrefab":"templates/p.json","maxHp":10,"maxSpeed":10,"cost":5,"turretCost":5)" +
               steps(step) + extra + "}";
    }
    // The rate of fire and the magazine come in through base, so a case can make either of them
    // zero while the rest of the gun stays valid.
    static std::string gunJson(int id, const std::string& base = R"("baseRof":2,"baseMag":5)") {
        return "{\"gun_id\":" + std::to_string(id) + R"(,"baseDamage":1,"baseAcc":50,"baseRange":100,)" +
               base +
               R"(,"bullet":"templates/p.json","shootSound":{"name":"Shoot"},"reloadSound":{"name":"Reload"},)"
               R"("isContinuos":false,"cost":3)" +
               steps(R"({"dmg":1,"rof":0,"acc":1,"rng":1,"clip":0,"cost":2})") + "}";
    }
    // Returns the message of a content error, or an empty string when the load succeeds. The cache
    // is new on each call, so a rewritten file cannot be answered from an earlier load. Other
    // exceptions pass through and fail the test.
    std::string error(const std::function<void(eng::AssetCache&)>& load) {
        eng::AssetCache cache(dir);
        try {
            load(cache);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(CatalogueFiles, EntryFaultsAreContentErrorsNamingFileAndField) {
    // The file name also chooses which type is loaded, and says is a part of the expected message,
    // not the whole of it.
    struct Case {
        const char* name;
        std::string file, text, says;
    };
    // Most entries spoil one spot of a valid text. The replaced lengths must match exactly: the
    // quoted template path is 18 characters and the cost field with its value is 8. The search for
    // the cost begins at its opening quote, so it does not hit turretCost, and the steps' own
    // costs are 1, not 5.
    const std::vector<Case> cases = {
        {"missing step", "c.json", carJson(0).substr(0, carJson(0).rfind(",\"level5\"")) + "}",
         "field \"level5\": expected a value"},
        {"step without its cost", "c.json", carJson(0, "", R"({"hp":1,"speed":1})"), "field \"level1.cost\""},
        {"no template", "c.json", carJson(0, "").replace(carJson(0).find("\"templates/p.json\""), 18, "null"),
         "field \"GamePrefab\""},
        {"negative price", "c.json", carJson(0, "").replace(carJson(0).find("\"cost\":5"), 8, "\"cost\":-5"),
         "field \"cost\""},
        {"unknown field", "c.json", carJson(0, ",\"colour\":1"), "no field \"colour\""},
        {"no rate of fire", "g.json", gunJson(0, R"("baseRof":0,"baseMag":5)"), "field \"baseRof\""},
        {"no magazine", "g.json", gunJson(0, R"("baseRof":1,"baseMag":0)"), "field \"baseMag\""},
        {"empty reward list", "l.json",
         R"({"id":1,"coin":5,"Enemies":[{"prefab":"templates/p.json","reward":[]}]})",
         "field \"Enemies[0].reward\""},
        {"enemy without template", "l.json",
         R"({"id":1,"coin":5,"Enemies":[{"prefab":null,"reward":["None"]}]})", "field \"Enemies[0].prefab\""},
        {"unknown reward", "l.json",
         R"({"id":1,"coin":5,"Enemies":[{"prefab":"templates/p.json","reward":["Gold"]}]})", "Enemies"},
        {"missing enemies", "l.json", R"({"id":1,"coin":5})", "field \"Enemies\""},
    };
    for (const auto& c : cases) {
        put(c.file, c.text);
        std::string e = error([&](eng::AssetCache& cache) {
            if (c.file == "c.json")
                cache.load<Car_Data>(c.file);
            else if (c.file == "g.json")
                cache.load<Gun_Data>(c.file);
            else
                cache.load<Level_Data>(c.file);
        });
        // Both parts are needed: the file tells an editor where to look, and the field tells what
        // to change there.
        EXPECT_NE(e.find(c.file), std::string::npos) << c.name << ": " << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << c.name << ": " << e;
    }
    // An empty enemy list is a valid level (won at once).
    put("l.json", R"({"id":1,"coin":5,"Enemies":[]})");
    EXPECT_EQ(error([](eng::AssetCache& cache) { cache.load<Level_Data>("l.json"); }), "");
}

TEST_F(CatalogueFiles, ListsMustHoldEveryIdAtItsPosition) {
    std::vector<std::string> cars, weapons, levels;
    // emplace_back returns the new element, so one statement both records the path and writes the
    // file under it.
    for (int i = 0; i < 7; ++i) put(cars.emplace_back("cars/c" + std::to_string(i) + ".json"), carJson(i));
    for (int i = 0; i < 6; ++i) put(weapons.emplace_back("guns/g" + std::to_string(i) + ".json"), gunJson(i));
    // Level ids start at 1 while cars and weapons start at 0, so the level at position i must have
    // id i + 1.
    for (int i = 1; i <= 90; ++i)
        put(levels.emplace_back("levels/l" + std::to_string(i) + ".json"),
            "{\"id\":" + std::to_string(i) + R"(,"coin":5,"Enemies":[]})");
    // The size test puts a comma before each path but the first: at that point the text is still
    // only the opening bracket.
    auto list = [](std::vector<std::string> v) {
        std::string s = "[";
        for (auto& p : v) s += (s.size() > 1 ? ",\"" : "\"") + p + "\"";
        return s + "]";
    };
    // Rewrites the catalogue from the three lists and returns the load's error, so each case below
    // changes one list and leaves the others valid.
    auto catalogue = [&](std::vector<std::string> c, std::vector<std::string> w, std::vector<std::string> l) {
        put("catalogue.json", "{\"cars\":" + list(c) + ",\"weapons\":" + list(w) +
                                  ",\"turretGun\":\"guns/g0.json\",\"levels\":" + list(l) + "}");
        return error([](eng::AssetCache& cache) { cache.load<Catalogue>("catalogue.json"); });
    };
    // The unchanged lists must load first; otherwise the faults below could come from the files
    // themselves.
    EXPECT_EQ(catalogue(cars, weapons, levels), "");

    auto swapped = cars;
    // After the swap, positions 2 and 3 are both wrong, and the message expected is the one for
    // the first of them.
    std::swap(swapped[2], swapped[3]);
    EXPECT_NE(catalogue(swapped, weapons, levels).find("\"cars\"[2] (cars/c3.json): Id is 3, expected 2"),
              std::string::npos);
    auto six = cars;
    six.pop_back();
    EXPECT_NE(catalogue(six, weapons, levels).find("expected 7 entries, found 6"), std::string::npos);
    auto sevenGuns = weapons;
    sevenGuns.push_back(weapons[0]);
    EXPECT_NE(catalogue(cars, sevenGuns, levels).find("\"weapons\": expected 6 entries"), std::string::npos);
    auto levelsOff = levels;
    // The count stays at 90 and the file is valid, so only the comparison of id and position can
    // catch this: position 89 expects id 90 and finds 89.
    levelsOff[89] = levels[88];
    EXPECT_NE(
        catalogue(cars, weapons, levelsOff).find("\"levels\"[89] (levels/l89.json): id is 89, expected 90"),
        std::string::npos);
}

/*
 * Builds a small level in code for the tests: a camera, the controller with its HUD, and templates
 * for a car and an enemy. SetUp leaves the controller inactive so a test can still change saves
 * and fields; begin() then hands the level, car and weapon to Level_Holder and wakes it. From
 * there run and frames step the game by fixed sixtieths of a second, while the touch and key
 * helpers queue input that the next frames act on. Saves live in a directory of the test's own,
 * which TearDown deletes.
 */
#include <unistd.h>
#include "LevelFixture.hpp"

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/CarDamageSystem.hpp"

namespace leveltest {

namespace {

// The text sits two levels down, object to Counter to Label, and text() walks that same path by
// first children. Change one and the other must follow.
eng::GameObject* labelled(eng::Game& g, const std::string& name) {
    auto* o = g.createObject(name);
    auto* holder = g.createObject("Counter", o);
    g.createObject("Label", holder)->addComponent<eng::Text>();
    return o;
}

eng::GameObject* abilityButton(eng::Game& g, const std::string& name) {
    auto* o = labelled(g, name);
    o->addComponent<eng::Button>();
    o->addComponent<rg::Buttons>();
    return o;
}

}  // namespace

void LevelFixture::SetUp() {
    // Process id and test name keep tests that run side by side apart. The directory is wiped
    // first, in case an earlier run ended without its TearDown.
    dataDir = std::filesystem::temp_directory_path() /
              ("rg-level-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    eng::GameOptions o;
    o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
    o.dataDir = dataDir;
    game = std::make_unique<eng::Game>(o);
    eng::Game& g = *game;

    // The car: a trigger body with the parts the tests look at.
    carTemplate = std::make_shared<eng::Template>("test/car.json");
    auto* root = carTemplate->createObject("Car");
    root->setTag("Player");
    auto* p = root->addComponent<rg::Player>();
    p->initialPoint = {5.5f, -1.76f};
    auto* body = root->addComponent<eng::BoxCollider2D>();
    body->isTrigger = true;
    body->size = {3.2f, 1.3f};
    auto* smoke = carTemplate->createObject("Smoke", root);
    // Off at the start, so that playing smoke can only mean the damage code started it.
    smoke->addComponent<eng::ParticleSystem>()->playOnAwake = false;
    p->smoke = smoke;
    auto* lamp = carTemplate->createObject("Lamp", root);
    lamp->addComponent<eng::SpriteRenderer>()->setEnabled(false);
    p->lamp = lamp;
    p->nitSprite = carTemplate->createObject("Nitro", root);
    p->nitSprite->setActive(false);
    auto* damage = carTemplate->createObject("Damage", root);
    // Four overlays, all hidden; the damage test's expected counts depend on this number.
    for (int i = 0; i < 4; ++i)
        carTemplate->createObject("Overlay", damage)->addComponent<eng::SpriteRenderer>()->setEnabled(false);
    p->dmgSys = damage->addComponent<rg::CarDamageSystem>();

    // The enemy: tagged, with a body the car rams.
    enemyTemplate = std::make_shared<eng::Template>("test/enemy.json");
    auto* en = enemyTemplate->createObject("Enemy");
    en->setTag("Enemy");
    // The collider is on a tagged child and not on the enemy's root, so a contact reports the body
    // while the root keeps the Enemy tag.
    auto* enBody = enemyTemplate->createObject("Body", en);
    enBody->setTag("EnBody");
    auto* enCollider = enBody->addComponent<eng::BoxCollider2D>();
    enCollider->isTrigger = true;
    enCollider->size = {3.2f, 1.3f};

    car = std::make_shared<rg::Car_Data>();
    car->Id = 0;
    car->GamePrefab = eng::Asset<eng::Template>(carTemplate, "test/car.json");
    car->maxHp = 100;
    car->maxSpeed = 14;
    // The second number is the health gain and the third the speed gain. Upgrade 2 sums both rows:
    // 100 + 20 + 30 = 150 health and 14 + 2 + 3 = 19 speed.
    car->level1 = {10, 20, 2};
    car->level2 = {10, 30, 3};

    // Camera and controller with its HUD.
    auto* cam = g.createObject("Main Camera");
    // touchDown converts positions through the main camera, so it relies on this object.
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<eng::Camera>();

    auto* controller = g.createObject("Controller");
    controller->setTag("GameController");
    controller->setActive(false);  // wakes in begin(), once the test has set the level up
    gm = controller->addComponent<rg::GameplayManager>();
    gm->idealSpeed = 10;
    gm->tbutton = abilityButton(g, "Turret");
    gm->sbutton = abilityButton(g, "Shield");
    gm->dbutton = abilityButton(g, "Dynamite");
    gm->flbutton = abilityButton(g, "FlashBang");
    gm->nbutton = abilityButton(g, "Nitro");
    gm->mbutton = abilityButton(g, "Medkit");
    fireButton = g.createObject("Fire");
    fireButton->setLocalPosition({7.8f, -4.3f, 0});
    // Centred on (7.8, -4.3), the box covers x 6.8 to 8.8 and y -5 to -3.6, which keeps it below
    // the brake pad's lower edge of -3.2.
    fireButton->addComponent<eng::BoxCollider2D>()->size = {2, 1.4f};
    gm->fbutton = fireButton;
    for (auto* panel : {"perVic", "enVic", "perDef", "enDef", "Reload", "Tutorial"})
        g.createObject(panel)->setActive(false);
    // Taken after the panels are created, so that find can see them.
    auto roots = g.rootObjects();
    auto find = [&](const char* n) {
        for (auto* r : roots)
            if (r->name() == n) return r;
        // The cast gives both returns the same pointer type, which a lambda without a declared
        // return type needs.
        return static_cast<eng::GameObject*>(nullptr);
    };
    gm->perVic = find("perVic");
    gm->enVic = find("enVic");
    gm->perDef = find("perDef");
    gm->enDef = find("enDef");
    gm->reloadIndicator = find("Reload");
    gm->tutPanels = find("Tutorial");
    indicator = labelled(g, "EnemyIndicator");
    // Tick is the parameter the gap test reads back. One state without transitions is enough, as
    // no animation is looked at.
    auto controllerJson = nlohmann::json::parse(R"({
        "parameters": [ {"name": "Tick", "type": "bool"}, {"name": "Animate", "type": "bool"} ],
        "states": [ {"name": "Idle"} ] })");
    auto tick =
        eng::AnimatorController::fromJson(controllerJson, g.assets(), "test/indicator.controller.json");
    indicator->addComponent<eng::Animator>()->controller = eng::Asset<eng::AnimatorController>(tick, "test");
    gm->enemyIndicator = indicator;
    auto* bar = g.createObject("HealthBar");
    // The first child of the bar, which is how the health bar test reaches it.
    g.createObject("Fill", bar)->addComponent<eng::Image>();
    hud = bar->addComponent<rg::HealthBar>();
    hud->isPlayerHB = true;
    gm->healthBar = hud;

    rg::SaveSystem::Dir dir = rg::SaveSystem::in(g);
    rg::Level_Holder::checkFirstPlay(dir);
}

void LevelFixture::TearDown() {
    // The game goes before its directory, so nothing is still using the files when they are
    // removed.
    game.reset();
    std::filesystem::remove_all(dataDir);
}

// Writes through the running game's save system, so it belongs after SetUp and before begin().
void LevelFixture::saveStart(rg::PlayerAbilityData s, rg::PlayerCashData c) {
    rg::SaveSystem::saveAbilitys(*game, s);
    rg::SaveSystem::saveCash(*game, c);
}

// Reads enemies, coin, enemyPrefab, weapon and weaponLevel at this moment; setting them later has
// no effect on the level being started.
void LevelFixture::begin() {
    level = std::make_shared<rg::Level_Data>();
    level->id = 1;
    level->coin = coin;
    for (int i = 0; i < enemies; ++i) {
        rg::EnemyInLevel e;
        // A test may supply its own enemy; without one the plain template from SetUp is used.
        e.prefab = enemyPrefab ? enemyPrefab : eng::Asset<eng::Template>(enemyTemplate, "test/enemy.json");
        e.reward = {rg::Rewards::None};
        level->Enemies.push_back(e);
    }
    auto& holder = rg::Level_Holder::of(*game);
    holder.currentLevel = eng::Asset<rg::Level_Data>(level, "test/level.json");
    holder.currentCar = eng::Asset<rg::Car_Data>(car, "test/car0.json");
    holder.setCurrentWeapon(weapon);
    holder.weaponLevel = weaponLevel;
    // Comes after the holder is filled, because the controller finds its level and car there when
    // it wakes. The one frame after it lets the level start before the test goes on.
    gm->gameObject().setActive(true);
    game->tick(1.0f / 60);
}

void LevelFixture::run(float seconds) {
    // Adding a half rounds to the nearest frame instead of cutting off: 0.3 seconds gives 18
    // frames.
    int n = int(seconds * 60 + 0.5f);
    frames(n);
}

void LevelFixture::frames(int n) {
    for (int i = 0; i < n; ++i) game->tick(1.0f / 60);
}

bool LevelFixture::interactable(const eng::Ref<eng::GameObject>& button) {
    return button->getComponent<eng::Button>()->interactable;
}

std::string LevelFixture::text(eng::GameObject* o) {
    return o->child(0)->child(0)->getComponent<eng::Text>()->text;
}

void LevelFixture::touchDown(int id, eng::Vec2 world) {
    // Input events carry screen pixels, so the world point is projected with the camera as it
    // stands now.
    eng::Vec3 s = eng::Camera::main(*game)->worldToScreen({world.x, world.y, 0});
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.id = id;
    e.position = s.xy();
    game->system<eng::Input>().push(e);
}

void LevelFixture::touchUp(int id) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchUp;
    // The id must match the one given to touchDown, as it is what ties the two events to one
    // finger.
    e.id = id;
    game->system<eng::Input>().push(e);
}

void LevelFixture::key(eng::Key k) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::KeyDown;
    e.key = k;
    game->system<eng::Input>().push(e);
    // Down and up are queued together, so a whole key press is waiting when the next frame runs.
    e.kind = eng::InputEvent::Kind::KeyUp;
    game->system<eng::Input>().push(e);
}

}  // namespace leveltest

/*
 * Builds a small level in code for each test and drives it frame by frame. SetUp() starts a fresh
 * world and fills it with templates, a camera, HUD objects and an inactive controller; the test
 * then adjusts fields or saves, and begin() turns them into a level and wakes the controller.
 * After that the helpers feed in touches and keys, advance frames and read the HUD back. The
 * templates, car and level are held through shared pointers and handed to the game wrapped as
 * assets.
 */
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

// Nests the text two levels down (name, then "Counter", then "Label") because text() reads child 0
// of child 0. Any child added to the result must come after "Counter".
eng::GameObject* labelled(eng::Game& g, const std::string& name) {
    auto* o = g.createObject(name);
    auto* holder = g.createObject("Counter", o);
    g.createObject("Label", holder)->addComponent<eng::Text>();
    return o;
}

// Carries both components the fixture looks up later: Button for interactable() and Buttons for
// counter().
eng::GameObject* abilityButton(eng::Game& g, const std::string& name) {
    auto* o = labelled(g, name);
    o->addComponent<eng::Button>();
    o->addComponent<rg::Buttons>();
    return o;
}

}  // namespace

// The world is constructed unstarted, so the wipe comes before start() and leftovers from an
// interrupted run can't reach this test. The game is dereferenced only after start().
void LevelFixture::SetUp() {
    testWorld.wipe();
    testWorld.start();
    dataDir = testWorld.dataDir();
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
    // Smoke, lamp, nitro and damage overlays all start switched off, so a test that finds one on
    // knows the level did it.
    auto* smoke = carTemplate->createObject("Smoke", root);
    smoke->addComponent<eng::ParticleSystem>()->playOnAwake = false;
    p->smoke = smoke;
    auto* lamp = carTemplate->createObject("Lamp", root);
    lamp->addComponent<eng::SpriteRenderer>()->setEnabled(false);
    p->lamp = lamp;
    p->nitSprite = carTemplate->createObject("Nitro", root);
    p->nitSprite->setActive(false);
    auto* damage = carTemplate->createObject("Damage", root);
    for (int i = 0; i < 4; ++i)
        carTemplate->createObject("Overlay", damage)->addComponent<eng::SpriteRenderer>()->setEnabled(false);
    p->dmgSys = damage->addComponent<rg::CarDamageSystem>();

    // The enemy: tagged, with a body the car rams.
    enemyTemplate = std::make_shared<eng::Template>("test/enemy.json");
    auto* en = enemyTemplate->createObject("Enemy");
    en->setTag("Enemy");
    auto* enBody = enemyTemplate->createObject("Body", en);
    enBody->setTag("EnBody");
    // Same size as the car's body: at equal height the two overlap once their centres are less
    // than 3.2 apart in x (1.6 + 1.6).
    auto* enCollider = enBody->addComponent<eng::BoxCollider2D>();
    enCollider->isTrigger = true;
    enCollider->size = {3.2f, 1.3f};

    car = std::make_shared<rg::Car_Data>();
    car->Id = 0;
    car->GamePrefab = eng::Asset<eng::Template>(carTemplate, "test/car.json");
    car->maxHp = 100;
    car->maxSpeed = 14;
    car->level1 = {10, 20, 2};
    car->level2 = {10, 30, 3};

    // Camera and controller with its HUD.
    auto* cam = g.createObject("Main Camera");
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
    fireButton->addComponent<eng::BoxCollider2D>()->size = {2, 1.4f};
    gm->fbutton = fireButton;
    for (auto* panel : {"perVic", "enVic", "perDef", "enDef", "Reload", "Tutorial"})
        g.createObject(panel)->setActive(false);
    // Taken after the panels are created, since find() searches only this list. It returns the
    // first root with the name, or null, so a misspelt name leaves a controller field empty.
    auto roots = g.rootObjects();
    auto find = [&](const char* n) {
        for (auto* r : roots)
            if (r->name() == n) return r;
        return static_cast<eng::GameObject*>(nullptr);
    };
    gm->perVic = find("perVic");
    gm->enVic = find("enVic");
    gm->perDef = find("perDef");
    gm->enDef = find("enDef");
    gm->reloadIndicator = find("Reload");
    gm->tutPanels = find("Tutorial");
    indicator = labelled(g, "EnemyIndicator");
    // One state and no transitions: tests can set and read the two flags while the animator stays
    // in "Idle".
    auto controllerJson = nlohmann::json::parse(R"({
        "parameters": [ {"name": "Tick", "type": "bool"}, {"name": "Animate", "type": "bool"} ],
        "states": [ {"name": "Idle"} ] })");
    auto tick =
        eng::AnimatorController::fromJson(controllerJson, g.assets(), "test/indicator.controller.json");
    indicator->addComponent<eng::Animator>()->controller = eng::Asset<eng::AnimatorController>(tick, "test");
    gm->enemyIndicator = indicator;
    auto* bar = g.createObject("HealthBar");
    g.createObject("Fill", bar)->addComponent<eng::Image>();
    hud = bar->addComponent<rg::HealthBar>();
    hud->isPlayerHB = true;
    gm->healthBar = hud;

    rg::SaveSystem::Dir dir = rg::SaveSystem::in(g);
    rg::Level_Holder::checkFirstPlay(dir);
}

// Runs while testWorld is still alive, as members are destroyed only after TearDown().
void LevelFixture::TearDown() {
    testWorld.wipe();
}

// Writes both records, so a test that cares about one must still pass the other.
void LevelFixture::saveStart(rg::PlayerAbilityData s, rg::PlayerCashData c) {
    rg::SaveSystem::saveAbilitys(*game, s);
    rg::SaveSystem::saveCash(*game, c);
}

// Reads enemies, coin, enemyPrefab and the weapon fields now, so set them first. With enemies = 3
// the list gets three entries sharing one prefab; with 0 it stays empty.
void LevelFixture::begin() {
    level = std::make_shared<rg::Level_Data>();
    level->id = 1;
    level->coin = coin;
    for (int i = 0; i < enemies; ++i) {
        rg::EnemyInLevel e;
        e.prefab = enemyPrefab ? enemyPrefab : eng::Asset<eng::Template>(enemyTemplate, "test/enemy.json");
        e.reward = {rg::Rewards::None};
        level->Enemies.push_back(e);
    }
    auto& holder = rg::Level_Holder::of(*game);
    holder.currentLevel = eng::Asset<rg::Level_Data>(level, "test/level.json");
    holder.currentCar = eng::Asset<rg::Car_Data>(car, "test/car0.json");
    holder.setCurrentWeapon(weapon);
    holder.weaponLevel = weaponLevel;
    // Comes after the holder is filled, because the controller starts up from the level, car and
    // weapon found there. player() and enemy() are usable only after the frame that follows.
    gm->gameObject().setActive(true);
    testWorld.run(1);
}

// Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 gives 1 and 0.005 gives none.
void LevelFixture::run(float seconds) {
    testWorld.run(int(seconds * 60 + 0.5f));
}

void LevelFixture::frames(int n) {
    testWorld.run(n);
}

// Works for the ability buttons; the fire button has only a collider and no Button to read.
bool LevelFixture::interactable(const eng::Ref<eng::GameObject>& button) {
    return button->getComponent<eng::Button>()->interactable;
}

std::string LevelFixture::text(eng::GameObject* o) {
    return o->child(0)->child(0)->getComponent<eng::Text>()->text;
}

void LevelFixture::touchDown(int id, eng::Vec2 world) {
    testWorld.touch(eng::InputEvent::Kind::TouchDown, id, testWorld.screenOf({world.x, world.y, 0}));
}

// Needs no position; the id must match the one given to touchDown().
void LevelFixture::touchUp(int id) {
    testWorld.touch(eng::InputEvent::Kind::TouchUp, id);
}

// Down and up reach the same frame: a press the game sees begin and end at once.
void LevelFixture::key(eng::Key k) {
    // No frame runs here, so the caller must run one, such as frames(1), before checking the
    // effect.
    testWorld.keyEvent(eng::InputEvent::Kind::KeyDown, k);
    testWorld.keyEvent(eng::InputEvent::Kind::KeyUp, k);
}

}  // namespace leveltest

/*
 * Runs a whole game inside a test process: it builds one on a private save directory, queues input
 * events for it and steps it frame by frame. The directory outlives each game, so a stop and a
 * start act as a restart on the same saves, while a wipe clears both. Gestures are raw events with
 * ticks between them that let the game see each one. Queries, gestures and captures dereference
 * the game, so they need a started world.
 */
#include "tests/support/TestWorld.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rgtest {

namespace {

// The width and height a PNG's header gives, or zero when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // These 24 bytes end just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height. A missing or shorter file fails the read.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' ||
        head[3] != 'G')
        return {0, 0};
    // PNG numbers are big-endian: bytes 0, 0, 7, 128 give 7 * 256 + 128 = 1920.
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be(16), be(20)};
}

}  // namespace

std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "bench";
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

DataDir::DataDir(const std::string& name) {
    // Two worlds of one test may live at once: each has its own directory.
    static std::atomic<int> made{0};
    // The process id separates parallel test processes, the counter the directories within one.
    std::string leaf = "rg-test-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + "-" + name;
    for (char& c : leaf)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / leaf;
    // A killed run may have left a directory that a reused process id now names again.
    wipe();
}

DataDir::~DataDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of a destructor, which
    // would end the process.
    std::filesystem::remove_all(path_, ec);
}

void DataDir::wipe() {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

// The name is read from the member, declared before the directory, because the parameter has been
// moved from.
TestWorld::TestWorld(WorldSetup setup) : setup_(std::move(setup)), data_(setup_.name) {
    if (setup_.startNow) start();
}

TestWorld::~TestWorld() {
    stop();
}

void TestWorld::start() {
    // The old game goes first, so two games never share the save directory.
    stop();
    eng::GameOptions o;
    o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
    o.dataDir = data_.path();
    o.seed = setup_.seed;
    game_ = std::make_unique<eng::Game>(o);
    game_->system<eng::Display>().setSize(setup_.width, setup_.height);
    if (setup_.appSettings) game_->settings().loadFile(o.contentDir / "settings.json");
    if (setup_.traced) trace_ = std::make_unique<eng::Trace::Capture>(game_->trace());
    if (setup_.prepare) setup_.prepare(*game_);
    if (!setup_.scene.empty()) game_->loadSceneNow(setup_.scene);
    run(setup_.settle);
}

void TestWorld::stop() {
    trace_.reset();  // before the world it listens to goes
    game_.reset();
}

void TestWorld::wipe() {
    // The game goes before its directory is emptied, so nothing it writes while closing can
    // survive.
    stop();
    data_.wipe();
}

eng::Trace::Capture& TestWorld::trace() {
    if (!trace_) {
        ADD_FAILURE() << "the world was set up untraced";
        trace_ = std::make_unique<eng::Trace::Capture>(game_->trace());
    }
    return *trace_;
}

void TestWorld::run(int frames) {
    for (int i = 0; i < frames; ++i) game_->tick(kFrame);
}

bool TestWorld::shown(const std::string& path) const {
    auto* o = find(path);
    return o && o->activeInHierarchy();
}

eng::Vec2 TestWorld::centreOf(const eng::GameObject& widget) const {
    return game_->system<eng::UiSystem>().screenRectOf(widget).center();
}

eng::Vec2 TestWorld::centreOf(const std::string& path) const {
    auto* o = find(path);
    // This failure does not return, so the null case still needs its own answer below.
    EXPECT_TRUE(o) << path << " is not in " << game_->activeSceneName();
    return o ? centreOf(*o) : eng::Vec2{};
}

eng::Vec2 TestWorld::screenOf(eng::Vec3 world) const {
    return eng::Camera::main(*game_)->worldToScreen(world).xy();
}

void TestWorld::touch(eng::InputEvent::Kind kind, int finger, eng::Vec2 at) {
    push({kind, finger, at, eng::Key::M});
}

void TestWorld::keyEvent(eng::InputEvent::Kind kind, eng::Key key) {
    push({kind, 0, {}, key});
}

void TestWorld::padEvent(eng::InputEvent::Kind kind, eng::PadButton button, int pad) {
    // The second field, a finger for touches, carries the pad here; a key is spelled out only to
    // reach the button after it.
    push({kind, pad, {}, eng::Key::M, button});
}

void TestWorld::fingerDown(eng::Vec2 at, int finger) {
    touch(eng::InputEvent::Kind::TouchDown, finger, at);
    run(1);
}

void TestWorld::fingerMove(eng::Vec2 at, int finger) {
    touch(eng::InputEvent::Kind::TouchMove, finger, at);
    run(1);
}

void TestWorld::fingerUp(int finger) {
    touch(eng::InputEvent::Kind::TouchUp, finger);
    run(kFramesAfterLift);
}

void TestWorld::tap(eng::Vec2 at, int finger) {
    fingerDown(at, finger);
    fingerUp(finger);
}

void TestWorld::hold(eng::Vec2 at, int frames, int finger) {
    // Pushed directly, since fingerDown would add a frame of its own to the count.
    touch(eng::InputEvent::Kind::TouchDown, finger, at);
    run(frames);
    fingerUp(finger);
}

void TestWorld::swipe(eng::Vec2 from, float dx, int steps, int finger) {
    fingerDown(from, finger);
    // Each position is worked out from the start, so rounding does not build up: from 100 by 200
    // in 10 steps goes 120, 140, up to 300.
    for (int i = 1; i <= steps; ++i) fingerMove({from.x + dx * float(i) / float(steps), from.y}, finger);
    fingerUp(finger);
}

void TestWorld::press(eng::Key key) {
    keyEvent(eng::InputEvent::Kind::KeyDown, key);
    run(1);
    keyEvent(eng::InputEvent::Kind::KeyUp, key);
    run(1);
}

void TestWorld::press(eng::PadButton button, int pad) {
    padEvent(eng::InputEvent::Kind::PadDown, button, pad);
    run(1);
    padEvent(eng::InputEvent::Kind::PadUp, button, pad);
    run(1);
}

void TestWorld::useOffscreen() {
    auto& renderer = game_->system<eng::Renderer>();
    const eng::Vec2 size = game_->system<eng::Display>().size();
    std::string error;
    if (!renderer.hasTarget()) {
        ASSERT_TRUE(renderer.useOffscreen(int(size.x), int(size.y), &error)) << error;
    }
    renderer.setDrawing(false);
}

void TestWorld::capture(const std::string& name) {
    auto screens = std::filesystem::path(RG_BINARY_DIR) / "screens";
    std::filesystem::create_directories(screens);
    useOffscreen();
    auto& renderer = game_->system<eng::Renderer>();
    const eng::Vec2 size = game_->system<eng::Display>().size();
    std::string error;
    renderer.drawFrame();
    auto file = screens / (name + ".png");
    // A failed save returns here, before the checks below read the file.
    ASSERT_TRUE(renderer.saveScreenshot(file.string(), error)) << error;
    EXPECT_EQ(pngSize(file), std::make_pair(uint32_t(size.x), uint32_t(size.y)))
        << file << " is not the display's size";
    // A flat picture compresses to very little, so the file's size stands in for its content.
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " is nearly empty";
}

}  // namespace rgtest

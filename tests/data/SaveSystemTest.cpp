#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include "game/data/Level_Holder.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/data/SaveDirFixture.hpp"
#include "tests/support/PassThroughSaves.hpp"

using namespace rg;

namespace {

PlayerCarData someCar() {
    return {3,
            {5, 0, 2, 1, 0, 4, 3},
            {false, true, false, false, true, false, true},
            {true, true, false, true, false, false, true}};
}
PlayerWeaponData someWeapon() {
    return {4, {true, false, true, false, true, false}, {1, 0, 5, 0, 2, 0}};
}

}  // namespace

using SaveSystemTest = SaveDirFixture;

TEST_F(SaveSystemTest, EachRecordRoundTripsWithItsArrayLengths) {
    auto d = dir();
    const PlayerCarData cars[] = {
        someCar(), {}, {-1, {1}, {}, {true, false, true, false, true, false, true, true}}};
    for (const auto& c : cars) {
        ASSERT_TRUE(SaveSystem::saveCar(d, c));
        EXPECT_EQ(SaveSystem::loadCar(d), c);
    }
    ASSERT_TRUE(SaveSystem::saveCash(d, {INT32_MAX, -5}));
    EXPECT_EQ(SaveSystem::loadCash(d), (PlayerCashData{INT32_MAX, -5}));
    ASSERT_TRUE(SaveSystem::saveWeapon(d, someWeapon()));
    EXPECT_EQ(SaveSystem::loadWeapon(d), someWeapon());
    ASSERT_TRUE(SaveSystem::saveAbilitys(d, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SaveSystem::loadAbilitys(d), (PlayerAbilityData{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(SaveSystem::saveProgress(d, {91, false, true}));
    EXPECT_EQ(SaveSystem::loadProgress(d), (PlayerProgressData{91, false, true}));
    EXPECT_TRUE(captured.lines().empty());
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(SaveSystemTest, MissingAndDamagedFilesLoadAsNothingWithOneLine) {
    auto d = dir();
    EXPECT_FALSE(SaveSystem::loadCash(d));
    EXPECT_EQ(captured.errors(), std::vector<std::string>{"No File To Load !"});

    // One damaged car file: the bytes to place there and a fragment that the logged error must
    // contain, so that the load is refused for the expected reason and not for some other.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty file", {}, "ends inside"},
        {"another record's file", SaveCodec::encode(PlayerCashData{1, 2}), "class \"PlayerCashData\""},
        {"text", {'h', 'i', '\n'}, "not an MS-NRBF"},
        {"too large", std::vector<uint8_t>(SaveSystem::kMaxFileSize + 1, 0), "over 65536 bytes"},
    };
    for (const auto& c : cases) {
        writeFile(SaveSystem::kCarFile, c.bytes);
        // A fresh capture for each case keeps the count of one error line from including lines of
        // the cases before it.
        eng::Log::Capture cap(log);
        EXPECT_FALSE(SaveSystem::loadCar(d)) << c.name;
        ASSERT_EQ(cap.errors().size(), 1u) << c.name;
        EXPECT_NE(cap.errors()[0].find(SaveSystem::kCarFile), std::string::npos) << cap.errors()[0];
        EXPECT_NE(cap.errors()[0].find(c.says), std::string::npos) << c.name << ": " << cap.errors()[0];
    }
    // A directory where the file should be.
    std::filesystem::create_directory(path / SaveSystem::kAbilityFile);
    // Opening a directory for reading can succeed on POSIX, so this has to be refused by what the
    // path is and not just by whether it opens.
    EXPECT_FALSE(SaveSystem::loadAbilitys(d));
}

TEST_F(SaveSystemTest, SafePathUsesFirstRunValuesAndLeavesTheDamagedFile) {
    auto d = dir();
    const std::vector<uint8_t> damaged = {0, 1, 0, 0};
    writeFile(SaveSystem::kWeaponFile, damaged);
    {
        eng::Log::Capture cap(log);
        EXPECT_EQ(SaveSystem::loadWeaponOrFirstRun(d), SaveSystem::firstRunWeapon());
        ASSERT_EQ(cap.errors().size(), 1u);
        EXPECT_NE(cap.errors()[0].find("using first-run values"), std::string::npos);
    }
    // Falling back must not write: the damaged bytes are still there for inspection until the game
    // saves again.
    EXPECT_EQ(bytesOf(SaveSystem::kWeaponFile), damaged);
    EXPECT_EQ(SaveSystem::loadCashOrFirstRun(d), SaveSystem::firstRunCash());  // missing

    // The next save replaces it whole.
    ASSERT_TRUE(SaveSystem::saveWeapon(d, someWeapon()));
    EXPECT_EQ(SaveSystem::loadWeaponOrFirstRun(d), someWeapon());

    // Records too short for the catalogue, or pointing outside it, are made safe to index.
    ASSERT_TRUE(SaveSystem::saveCar(d, {9, {2}, {}, {true}}));
    // Id 9 lies outside the seven cars and becomes 0. The short arrays are padded to seven: level
    // {2} becomes {2, 0, 0, 0, 0, 0, 0}, the empty hasTurret becomes seven times false, and
    // purchased keeps its one true.
    auto car = SaveSystem::loadCarOrFirstRun(d);
    EXPECT_EQ(car.currentId, 0);
    EXPECT_EQ(car.level, (std::vector<int32_t>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(car.hasTurret, std::vector<bool>(7, false));
    EXPECT_EQ(car.purchased, (std::vector<bool>{true, false, false, false, false, false, false}));
}

// Every truncation of each valid file loads as nothing; every byte overwritten with 00, FF, 7F or
// 80 loads as nothing or as a record that saves and loads back equal.
template <class R>
void sweep(const R& record) {
    const auto valid = SaveCodec::encode(record);
    std::string error;
    // Lengths run from 0 to one byte short of the whole file, so the complete encoding is not
    // among the cuts.
    for (size_t n = 0; n < valid.size(); ++n) {
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + long(n));
        EXPECT_FALSE(SaveCodec::decode<R>(cut, error)) << "truncated at " << n;
        EXPECT_FALSE(error.empty());
    }
    // Counts the overwritten files that still decode. Without it the sweep would pass even if
    // decode() refused everything, because the round-trip check below would then never run.
    int accepted = 0;
    for (size_t i = 0; i < valid.size(); ++i)
        for (uint8_t b : {0x00, 0xff, 0x7f, 0x80}) {
            // Starts from the valid bytes again so that exactly one position is overwritten at a
            // time.
            auto bytes = valid;
            bytes[i] = b;
            auto r = SaveCodec::decode<R>(bytes, error);
            if (!r) continue;
            ++accepted;
            // The decoded record may differ from the original, since a changed byte can be a
            // changed value. What must hold is that whatever decode() accepts, encode() can write
            // and decode() reads back as equal.
            auto again = SaveCodec::decode<R>(SaveCodec::encode(*r), error);
            ASSERT_TRUE(again) << "byte " << i << " = " << int(b) << ": " << error;
            EXPECT_EQ(*again, *r);
        }
    EXPECT_GT(accepted, 0);  // value bytes may change freely
}

TEST(SaveCodecSweep, TruncationsAndOverwrittenBytes) {
    sweep(SaveSystem::firstRunCar());
    sweep(someCar());
    sweep(SaveSystem::firstRunCash());
    sweep(someWeapon());
    sweep(SaveSystem::firstRunAbilitys());
    sweep(SaveSystem::firstRunProgress());
}

namespace {

// Thrown where the process would have died. It does not derive from std::exception, so a handler
// for that type on the way up cannot swallow it.
struct Killed {};

// Real file operations with one fault injected at the first call of one step: a failure before
// or after the call, or the game dying there (after which nothing more reaches the disk). Reads and
// writes are short, to exercise the loops; a read failing after the call is an interrupted read.
class FaultyOps final : public SaveFileOps {
  public:
    // The order matters: the single-fault test loops from Stat to FsyncDir, uses the value as an
    // index into its step names, and takes steps after Rename as coming after the commit. The two
    // read steps stand last to stay out of that loop.
    enum Step { Stat, Remove, Create, SetMode, Write, Fsync, Close, Rename, FsyncDir, OpenRead, Read };
    // Also used as an index into the names in the single-fault test, so keep both in the same
    // order.
    enum Mode { FailBefore, FailAfter, KillBefore, KillAfter };

    FaultyOps(Step step, Mode mode, int err = EIO) : step_(step), mode_(mode), err_(err) {}
    // Closes what the code under test could not: after a simulated death its close() calls no
    // longer reach the system, and the descriptors would pile up over the many rounds. It calls
    // real() directly because at() would refuse.
    ~FaultyOps() override {
        for (int fd : open_) real().close(fd);
    }

    int stat(const std::filesystem::path& p, Info& info) override {
        return at(Stat, [&] { return real().stat(p, info); });
    }
    int createNew(const std::filesystem::path& p, int& fd) override {
        return at(Create, [&] { return opened(real().createNew(p, fd), fd); });
    }
    int setMode(int fd, unsigned mode) override {
        return at(SetMode, [&] { return real().setMode(fd, mode); });
    }
    int write(int fd, const uint8_t* d, size_t n, size_t& w) override {
        w = 0;
        return at(Write, [&] { return real().write(fd, d, std::min<size_t>(n, 7), w); });
    }
    int fsync(int fd) override {
        return at(Fsync, [&] { return real().fsync(fd); });
    }
    int close(int fd) override {
        return at(Close, [&] {
            std::erase(open_, fd);
            return real().close(fd);
        });
    }
    int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return at(Rename, [&] { return real().rename(a, b); });
    }
    int fsyncDirectory(const std::filesystem::path& d) override {
        return at(FsyncDir, [&] { return real().fsyncDirectory(d); });
    }
    int remove(const std::filesystem::path& p) override {
        return at(Remove, [&] { return real().remove(p); });
    }
    int openRead(const std::filesystem::path& p, int& fd, Info& info) override {
        return at(OpenRead, [&] { return opened(real().openRead(p, fd, info), fd); });
    }
    int read(int fd, uint8_t* d, size_t n, size_t& got) override {
        got = 0;
        return at(Read, [&] { return real().read(fd, d, std::min<size_t>(n, 7), got); });
    }
    int list(const std::filesystem::path& d, std::vector<std::string>& names) override {
        return real().list(d, names);
    }

    bool dead() const { return dead_; }

  private:
    static SaveFileOps& real() { return SaveFileOps::standard(); }
    // Every operation passes through here. The real call sits in a lambda so that the fault can
    // fall on either side of it: FailBefore and KillBefore leave the disk untouched, while
    // FailAfter and KillAfter let the effect happen and hide its result.
    template <class F>
    int at(Step s, F call) {
        // Cleanup that runs while Killed unwinds the stack, such as removing the temporary file,
        // must not change the disk, since a dead process would not have done it.
        if (dead_) return EIO;
        // The fault strikes once. With Write, the first 7-byte chunk is hit and later writes go
        // through, as do a second remove or close made during cleanup.
        const bool hit = s == step_ && !fired_;
        if (hit) fired_ = true;
        if (hit && mode_ == FailBefore) return err_;
        if (hit && mode_ == KillBefore) die();
        int r = call();
        if (hit && mode_ == KillAfter) die();
        if (hit && mode_ == FailAfter) return err_;
        return r;
    }
    int opened(int err, int fd) {
        if (!err && fd >= 0) open_.push_back(fd);
        return err;
    }
    // The flag is set before the throw, because destructors and handlers may call file operations
    // while the exception is on its way.
    [[noreturn]] void die() {
        dead_ = true;
        throw Killed{};
    }

    Step step_;
    Mode mode_;
    int err_;
    bool fired_ = false, dead_ = false;
    std::vector<int> open_;
};

}  // namespace

TEST_F(SaveSystemTest, AnySingleFaultLeavesTheOldRecordOrTheNewOne) {
    const PlayerCarData oldCar = SaveSystem::firstRunCar(), newCar = someCar();
    const auto oldBytes = SaveCodec::encode(oldCar), newBytes = SaveCodec::encode(newCar);
    const char* steps[] = {"stat",  "remove", "create", "set mode", "write",
                           "fsync", "close",  "rename", "fsync dir"};
    const char* modes[] = {"fail before", "fail after", "kill before", "kill after"};
    // Every step a save takes (it removes nothing before it is done: no temporary file but its own).
    for (int s = FaultyOps::Stat; s <= FaultyOps::FsyncDir; ++s)
        for (int m = FaultyOps::FailBefore; m <= FaultyOps::KillAfter; ++m) {
            if (s == FaultyOps::Remove) continue;
            SCOPED_TRACE(std::string(modes[m]) + " " + steps[s]);
            ASSERT_TRUE(SaveSystem::saveCar(dir(), oldCar));
            bool reported = false;
            {
                FaultyOps ops{FaultyOps::Step(s), FaultyOps::Mode(m)};
                try {
                    reported = !SaveSystem::saveCar(dir(&ops), newCar);
                } catch (const Killed&) {
                    reported = true;  // the game died: nobody is left to tell
                }
            }
            const auto now = bytesOf(SaveSystem::kCarFile);
            const bool committed =
                s > FaultyOps::Rename ||
                (s == FaultyOps::Rename && (m == FaultyOps::FailAfter || m == FaultyOps::KillAfter));
            EXPECT_EQ(now, committed ? newBytes : oldBytes);
            EXPECT_TRUE(reported);
            // A failed save leaves nothing behind; a killed one may leave its temporary file, which
            // the restart removes. It finds a loadable record and can save again.
            if (m == FaultyOps::FailBefore || m == FaultyOps::FailAfter) {
                EXPECT_TRUE(temporaries().empty());
            }
            SaveSystem::removeLeftovers(dir());
            EXPECT_TRUE(temporaries().empty());
            EXPECT_TRUE(SaveSystem::loadCar(dir()));
            ASSERT_TRUE(SaveSystem::saveCar(dir(), newCar));
            EXPECT_EQ(bytesOf(SaveSystem::kCarFile), newBytes);
            EXPECT_TRUE(temporaries().empty());
        }
}

TEST_F(SaveSystemTest, FullDiskAndReadOnlyDirectoryReachTheCaller) {
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {10, 3}));
    const auto before = bytesOf(SaveSystem::kCashFile);
    struct Case {
        FaultyOps::Step step;
        int err;
        const char* says;
    };
    for (auto c :
         {Case{FaultyOps::Write, ENOSPC, "No space left"}, Case{FaultyOps::Fsync, ENOSPC, "No space left"},
          Case{FaultyOps::Create, EROFS, "Read-only"},
          Case{FaultyOps::Create, EACCES, "Permission denied"}}) {
        FaultyOps ops(c.step, FaultyOps::FailBefore, c.err);
        eng::Log::Capture cap(log);
        EXPECT_FALSE(SaveSystem::saveCash(dir(&ops), {999, 9}));
        ASSERT_EQ(cap.errors().size(), 1u);
        EXPECT_NE(cap.errors()[0].find(c.says), std::string::npos) << cap.errors()[0];
        EXPECT_EQ(bytesOf(SaveSystem::kCashFile), before);
        EXPECT_TRUE(temporaries().empty());
    }
    // A directory that does not exist at all, and none set (never the working directory).
    SaveSystem::Dir gone{path / "missing", nullptr, &log};
    EXPECT_FALSE(SaveSystem::saveCash(gone, {1, 1}));
    SaveSystem::Dir unset{"", nullptr, &log};
    EXPECT_FALSE(SaveSystem::saveCash(unset, {1, 1}));
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::kCashFile));
    EXPECT_FALSE(SaveSystem::loadCash(unset));
}

// The save tool's edits go through these.
TEST(SaveCodecEdit, SetsMembersByNameWithCheckedValues) {
    PlayerCarData car = SaveSystem::firstRunCar();
    std::string error;
    EXPECT_TRUE(SaveCodec::setMember(car, "currentId", -1, 4, error));
    EXPECT_TRUE(SaveCodec::setMember(car, "level", 2, 5, error));
    EXPECT_TRUE(SaveCodec::setMember(car, "hasTurret", 8, true, error));  // lengthens the array
    EXPECT_TRUE(SaveCodec::setMember(car, "purchased", -1, nlohmann::json::parse("[true, false]"), error));
    EXPECT_EQ(car, (PlayerCarData{4,
                                  {0, 0, 5, 0, 0, 0, 0},
                                  {false, false, false, false, false, false, false, false, true},
                                  {true, false}}));
    EXPECT_EQ(
        SaveCodec::toJson(car).dump(),
        R"({"currentId":4,"level":[0,0,5,0,0,0,0],"hasTurret":[false,false,false,false,false,false,false,false,true],"purchased":[true,false]})");

    struct Bad {
        const char* member;
        int index;
        const char* value;
        const char* says;
    };
    PlayerCashData cash;
    for (auto b :
         {Bad{"Coins", -1, "true", "32-bit integer"}, Bad{"Coins", -1, "2147483648", "32-bit integer"},
          Bad{"Coins", -1, "1.5", "32-bit integer"}, Bad{"Coins", 0, "1", "not an array"},
          Bad{"Gold", -1, "1", "no member \"Gold\""}}) {
        error.clear();
        EXPECT_FALSE(SaveCodec::setMember(cash, b.member, b.index, nlohmann::json::parse(b.value), error))
            << b.member;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    for (auto b :
         {Bad{"level", 1, "false", "takes a 32-bit integer"}, Bad{"level", -1, "[1, \"x\"]", "list of"},
          Bad{"purchased", -1, "true", "list of"}, Bad{"level", 5000, "1", "too far"}}) {
        error.clear();
        EXPECT_FALSE(SaveCodec::setMember(car, b.member, b.index, nlohmann::json::parse(b.value), error))
            << b.member;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    EXPECT_EQ(cash, PlayerCashData{});
}

// Each writer's temporary file is its own: a save never touches another's (a second game, a tool)
// and two saves in a row never share a name. What killed writers left is removed at start, and
// nothing else: not another file of the player's, not a directory.
TEST_F(SaveSystemTest, TemporaryFilesAreTheWritersOwnAndLeftoversGoAtStart) {
    ASSERT_TRUE(SaveSystem::saveProgress(dir(), {12, true, false}));
    const std::string another = std::string(SaveSystem::kProgressFile) + ".4242-7.tmp";
    writeFile(another, {0xde, 0xad});
    ASSERT_TRUE(SaveSystem::saveProgress(dir(), {13, true, false}));
    EXPECT_EQ(bytesOf(another), (std::vector<uint8_t>{0xde, 0xad}));
    EXPECT_EQ(SaveSystem::loadProgress(dir()), (PlayerProgressData{13, true, false}));
    // A name taken by a killed writer of this very process id is skipped, not opened.
    for (int n = 0; n < 4; ++n)
        writeFile(std::string(SaveSystem::kCashFile) + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(n) + ".tmp",
                  {1});
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {5, 5}));
    EXPECT_EQ(SaveSystem::loadCash(dir()), (PlayerCashData{5, 5}));

    const std::vector<std::string> leftovers = {another, std::string(SaveSystem::kCarFile) + ".tmp",
                                                "window.json.17-0.tmp"};
    for (const auto& f : leftovers) writeFile(f, {1, 2});
    ASSERT_EQ(::mkfifo((path / (std::string(SaveSystem::kWeaponFile) + ".9-9.tmp")).c_str(), 0644), 0);
    const std::vector<std::string> kept = {"notes.tmp", std::string(SaveSystem::kCarFile) + ".bak",
                                           "window.json", "window.jsonx.1-1.tmp"};
    for (const auto& f : kept) writeFile(f, {3});
    std::filesystem::create_directory(path / (std::string(SaveSystem::kAbilityFile) + ".1-1.tmp"));
    {
        eng::Log::Capture cap(log);
        SaveSystem::removeLeftovers(dir(), {"window.json"});
        ASSERT_EQ(cap.errors().size(), 1u);  // the directory, which is no leftover of a save
        EXPECT_NE(cap.errors()[0].find("playerAbility.gsdata.1-1.tmp: cannot remove"), std::string::npos)
            << cap.errors()[0];
    }
    for (const auto& f : leftovers) EXPECT_FALSE(exists(f)) << f;
    EXPECT_EQ(temporaries(), std::vector<std::string>{std::string(SaveSystem::kAbilityFile) + ".1-1.tmp"});
    for (const auto& f : kept) EXPECT_EQ(bytesOf(f), std::vector<uint8_t>{3}) << f;
    EXPECT_EQ(SaveSystem::loadProgress(dir()), (PlayerProgressData{13, true, false}));
}

namespace {

// One of the five records with what a test needs of it.
template <class R>
struct Rec {
    const char* file;
    R stored;  // what the player has: never the first-run value
    // Differs from stored, so that the bytes on disk tell whether the next save took effect.
    R changed;
    // Pointers to the record's own load, default and save functions let one generic test body
    // serve all five types.
    R (*orFirstRun)(const SaveSystem::Dir&);
    R (*firstRun)();
    bool (*save)(const SaveSystem::Dir&, const R&);
};

auto allRecords() {
    return std::make_tuple(Rec<PlayerCarData>{SaveSystem::kCarFile,
                                              someCar(),
                                              {1, {1}, {true}, {true}},
                                              &SaveSystem::loadCarOrFirstRun,
                                              &SaveSystem::firstRunCar,
                                              &SaveSystem::saveCar},
                           Rec<PlayerCashData>{SaveSystem::kCashFile,
                                               {4200, 3},
                                               {4300, 2},
                                               &SaveSystem::loadCashOrFirstRun,
                                               &SaveSystem::firstRunCash,
                                               &SaveSystem::saveCash},
                           Rec<PlayerWeaponData>{SaveSystem::kWeaponFile,
                                                 someWeapon(),
                                                 {1, {true, true}, {2, 2}},
                                                 &SaveSystem::loadWeaponOrFirstRun,
                                                 &SaveSystem::firstRunWeapon,
                                                 &SaveSystem::saveWeapon},
                           Rec<PlayerAbilityData>{SaveSystem::kAbilityFile,
                                                  {7, 6, 5, 4, 3, 2},
                                                  {8, 6, 5, 4, 3, 2},
                                                  &SaveSystem::loadAbilitysOrFirstRun,
                                                  &SaveSystem::firstRunAbilitys,
                                                  &SaveSystem::saveAbilitys},
                           Rec<PlayerProgressData>{SaveSystem::kProgressFile,
                                                   {40, false, false},
                                                   {41, false, false},
                                                   &SaveSystem::loadProgressOrFirstRun,
                                                   &SaveSystem::firstRunProgress,
                                                   &SaveSystem::saveProgress});
}

// Calls f once per record in tuple order. As the argument type changes from call to call, f has to
// be generic, such as a lambda taking const auto&.
template <class F>
void forEachRecord(F f) {
    std::apply([&](const auto&... r) { (f(r), ...); }, allRecords());
}

// A writer waiting on a FIFO: a load that opens the FIFO (and would hang the game) gets an empty
// file instead of hanging the test, and release() tells whether anyone but itself opened it.
class FifoWriter {
  public:
    explicit FifoWriter(std::filesystem::path p)
        : path_(std::move(p)), thread_([this] {
              int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
              if (!releasing_) openedByAnother_ = true;
              if (fd >= 0) ::close(fd);
          }) {}
    ~FifoWriter() { release(); }

    bool release() {
        if (thread_.joinable()) {
            // Set before the open below, so that a thread woken by that open sees it and does not
            // blame another reader.
            releasing_ = true;
            // O_NONBLOCK makes this open return at once even if the writer has already gone. The
            // descriptor is held until after the join, so a writer that has not yet reached its
            // open still finds a reader.
            int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the reader it waits for
            thread_.join();
            if (fd >= 0) ::close(fd);
        }
        return openedByAnother_;
    }

  private:
    std::filesystem::path path_;
    std::atomic<bool> releasing_{false}, openedByAnother_{false};
    // Declared last, so that the path and both flags are initialised before the thread starts to
    // use them.
    std::thread thread_;
};

// What the next save leaves on disk.
enum class After { NewRecord, OldBytes, Directory, FileInPlaceOfTheDirectory };

struct ReadFault {
    const char* name;
    // Decides what the next save may do. Damaged means that the content is known to be no record,
    // and a save is attempted; Unreadable means that a good record may still be there, and the
    // save is refused.
    SaveSystem::LoadStatus status;
    const char* logs;  // a fragment of the load's one error line
    After after;
    // Injected for the load (none: the real file system); the next save goes through the real one.
    std::function<std::unique_ptr<FaultyOps>()> ops;
    // Spoils the file, whose stored record is already saved; returns the data directory to use.
    std::function<std::filesystem::path(const std::filesystem::path& dir, const char* file)> spoil;
};

const ReadFault kReadFaults[] = {
    {"FIFO",
     SaveSystem::LoadStatus::Damaged,
     "damaged save (not a regular file but a FIFO)",
     After::NewRecord,
     {},
     [](const std::filesystem::path& dir, const char* file) {
         std::filesystem::remove(dir / file);
         EXPECT_EQ(::mkfifo((dir / file).c_str(), 0644), 0);
         return dir;
     }},
    {"directory",
     SaveSystem::LoadStatus::Damaged,
     "damaged save (not a regular file but a directory)",
     After::Directory,
     {},
     [](const std::filesystem::path& dir, const char* file) {
         std::filesystem::remove(dir / file);
         std::filesystem::create_directory(dir / file);
         return dir;
     }},
    {"file in place of the data directory",
     SaveSystem::LoadStatus::Unreadable,
     "cannot read (Not a directory)",
     After::FileInPlaceOfTheDirectory,
     {},
     [](const std::filesystem::path& dir, const char*) {
         std::ofstream(dir / "data") << "not a directory";
         return dir / "data";
     }},
    {"symlink loop",
     SaveSystem::LoadStatus::Unreadable,
     "cannot read (Too many levels of symbolic links)",
     After::OldBytes,
     {},
     [](const std::filesystem::path& dir, const char* file) {
         std::filesystem::rename(dir / file, dir / "kept");
         std::filesystem::create_symlink(file, dir / file);
         return dir;
     }},
    {"unreadable",
     SaveSystem::LoadStatus::Unreadable,
     "cannot read (Permission denied)",
     After::OldBytes,
     [] { return std::make_unique<FaultyOps>(FaultyOps::OpenRead, FaultyOps::FailBefore, EACCES); },
     {}},
    {"too many open files",
     SaveSystem::LoadStatus::Unreadable,
     "cannot read (Too many open files)",
     After::OldBytes,
     [] { return std::make_unique<FaultyOps>(FaultyOps::OpenRead, FaultyOps::FailBefore, EMFILE); },
     {}},
    {"interrupted read",
     SaveSystem::LoadStatus::Unreadable,
     "cannot read (Input/output error)",
     After::OldBytes,
     [] { return std::make_unique<FaultyOps>(FaultyOps::Read, FaultyOps::FailAfter, EIO); },
     {}},
};

}  // namespace

// Each fault on each of the five files: what the game loads, what it logs, and what the next save
// leaves on disk. A file that could not be read keeps the player's record until it reads again.
TEST_F(SaveSystemTest, ReadFaultsOnEachFile) {
    for (const auto& fault : kReadFaults)
        forEachRecord([&](const auto& rec) {
            SCOPED_TRACE(std::string(fault.name) + ", " + rec.file);
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
            guard = {};
            ASSERT_TRUE(rec.save(dir(), rec.stored));
            const auto storedBytes = bytesOf(rec.file);
            SaveSystem::Dir d = dir();
            if (fault.spoil) d.path = fault.spoil(path, rec.file);
            const auto before = bytesOf("data");  // the file in place of the directory, if any
            auto ops = fault.ops ? fault.ops() : nullptr;
            SaveSystem::Dir faulty = d;
            faulty.files = ops.get();

            using R = std::remove_cvref_t<decltype(rec.stored)>;
            {
                std::optional<FifoWriter> writer;
                std::error_code ec;
                if (std::filesystem::is_fifo(path / rec.file, ec)) writer.emplace(path / rec.file);
                eng::Log::Capture cap(log);
                EXPECT_EQ(rec.orFirstRun(faulty), rec.firstRun());
                ASSERT_EQ(cap.errors().size(), 1u);
                const std::string line = cap.errors()[0];
                EXPECT_NE(line.find(rec.file), std::string::npos) << line;
                EXPECT_NE(line.find(fault.logs), std::string::npos) << line;
                EXPECT_NE(line.find("using first-run values"), std::string::npos) << line;
                EXPECT_EQ(line.find("not saved over") != std::string::npos,
                          fault.status == SaveSystem::LoadStatus::Unreadable)
                    << line;
                if (writer) {
                    EXPECT_FALSE(writer->release()) << "the load opened the FIFO: the game would hang";
                }
            }
            {
                eng::Log::Capture cap(log);
                const bool saved = rec.save(d, rec.changed);
                EXPECT_EQ(saved, fault.after == After::NewRecord);
                EXPECT_EQ(cap.errors().size(), saved ? 0u : 1u);
                if (fault.status == SaveSystem::LoadStatus::Unreadable) {
                    ASSERT_FALSE(cap.errors().empty());
                    EXPECT_NE(cap.errors()[0].find("not saved: its last read failed"), std::string::npos)
                        << cap.errors()[0];
                }
            }
            switch (fault.after) {
                case After::NewRecord:
                    EXPECT_TRUE(std::filesystem::is_regular_file(path / rec.file));
                    EXPECT_EQ(SaveSystem::read<R>(d).record, rec.changed);
                    break;
                case After::Directory:
                    EXPECT_TRUE(std::filesystem::is_directory(path / rec.file));
                    break;
                case After::FileInPlaceOfTheDirectory:
                    EXPECT_EQ(bytesOf("data"), before);
                    break;
                case After::OldBytes:
                    if (std::filesystem::is_symlink(path / rec.file)) {
                        // The loop is still there, and the record behind it untouched.
                        EXPECT_EQ(SaveSystem::read<R>(d).status, SaveSystem::LoadStatus::Unreadable);
                        EXPECT_EQ(bytesOf("kept"), storedBytes);
                        break;
                    }
                    EXPECT_EQ(bytesOf(rec.file), storedBytes);
                    // Once it reads again, the game has the player's record and may save it.
                    EXPECT_EQ(SaveSystem::read<R>(d).record, rec.stored);
                    EXPECT_TRUE(rec.save(d, rec.changed));
                    EXPECT_EQ(SaveSystem::read<R>(d).record, rec.changed);
                    break;
            }
        });
}

TEST_F(SaveSystemTest, ASaveKeepsTheFilesPermissionBits) {
    auto modeOf = [&](const char* file) {
        struct stat st {};
        EXPECT_EQ(::stat((path / file).c_str(), &st), 0);
        return st.st_mode & 07777;
    };
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {1, 1}));
    EXPECT_EQ(modeOf(SaveSystem::kCashFile), 0644u & ~mask);  // a new file: the usual mode
    for (mode_t mode : {0600u, 0640u, 0444u, 0604u}) {
        ASSERT_EQ(::chmod((path / SaveSystem::kCashFile).c_str(), mode), 0);
        ASSERT_TRUE(SaveSystem::saveCash(dir(), {int32_t(mode), 1}));
        EXPECT_EQ(modeOf(SaveSystem::kCashFile), mode);
        EXPECT_EQ(SaveSystem::loadCash(dir()), (PlayerCashData{int32_t(mode), 1}));
    }
    // When the old mode cannot be looked at, or set, nothing is saved and the old file stays.
    const auto before = bytesOf(SaveSystem::kCashFile);
    for (auto step : {FaultyOps::Stat, FaultyOps::SetMode}) {
        FaultyOps ops(step, FaultyOps::FailBefore, EIO);
        eng::Log::Capture cap(log);
        EXPECT_FALSE(SaveSystem::saveCash(dir(&ops), {2, 2}));
        ASSERT_EQ(cap.errors().size(), 1u);
        EXPECT_NE(cap.errors()[0].find("the previous save is kept"), std::string::npos) << cap.errors()[0];
        EXPECT_EQ(bytesOf(SaveSystem::kCashFile), before);
        EXPECT_EQ(modeOf(SaveSystem::kCashFile), 0604u);
        EXPECT_TRUE(temporaries().empty());
    }
}

// The first-run check decides by a car file that is there: a damaged one is there, one that cannot
// be read leaves it unknown, and then nothing is written over the other four.
TEST_F(SaveSystemTest, FirstRunCheckWritesNothingWhenTheCarFileCannotBeRead) {
    ASSERT_TRUE(Level_Holder::checkFirstPlay(dir()));
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {777, 1}));
    ASSERT_TRUE(SaveSystem::saveProgress(dir(), {30, true, false}));
    auto snapshot = [&] {
        std::vector<std::vector<uint8_t>> all;
        for (auto* f : {SaveSystem::kCarFile, SaveSystem::kCashFile, SaveSystem::kWeaponFile,
                        SaveSystem::kAbilityFile, SaveSystem::kProgressFile})
            all.push_back(bytesOf(f));
        return all;
    };
    const auto before = snapshot();
    for (int err : {EIO, EACCES, EMFILE, ENOTDIR}) {
        SCOPED_TRACE(std::strerror(err));
        FaultyOps ops(FaultyOps::OpenRead, FaultyOps::FailBefore, err);
        eng::Log::Capture cap(log);
        EXPECT_EQ(Level_Holder::firstPlayCheck(dir(&ops)), SaveSystem::DataState::Unknown);
        ASSERT_EQ(cap.errors().size(), 1u);
        EXPECT_NE(
            cap.errors()[0].find(std::string(SaveSystem::kCarFile) + ": cannot read (" + std::strerror(err)),
            std::string::npos)
            << cap.errors()[0];
        EXPECT_EQ(snapshot(), before);
        // The car record is not saved over until it reads again.
        EXPECT_FALSE(SaveSystem::saveCar(dir(), SaveSystem::firstRunCar()));
        EXPECT_TRUE(SaveSystem::loadCar(dir()));
        guard = {};
    }
    {
        FaultyOps ops(FaultyOps::Read, FaultyOps::FailAfter, EIO);
        EXPECT_FALSE(SaveSystem::isThereAnyData(dir(&ops)));
        guard = {};
    }
    // A damaged car file, a FIFO or a directory in its place: saved data exists, nothing is written.
    writeFile(SaveSystem::kCarFile, {1, 2, 3});
    EXPECT_EQ(Level_Holder::firstPlayCheck(dir()), SaveSystem::DataState::There);
    std::filesystem::remove(path / SaveSystem::kCarFile);
    ASSERT_EQ(::mkfifo((path / SaveSystem::kCarFile).c_str(), 0644), 0);
    EXPECT_TRUE(SaveSystem::isThereAnyData(dir()));
    EXPECT_FALSE(Level_Holder::checkFirstPlay(dir()));
    EXPECT_EQ(bytesOf(SaveSystem::kCashFile), before[1]);
    EXPECT_FALSE(std::filesystem::is_regular_file(path / SaveSystem::kCarFile));
    // A data directory that is a file holds no saved data.
    std::ofstream(path / "data") << "x";
    SaveSystem::Dir file{path / "data", nullptr, &log, &guard};
    EXPECT_EQ(SaveSystem::savedData(file), SaveSystem::DataState::Unknown);
    EXPECT_FALSE(SaveSystem::isThereAnyData(file));
}

namespace {

// Counts the reads and the saves that reach another set of file operations.
class CountedOps final : public testsupport::PassThroughSaves {
  public:
    explicit CountedOps(SaveFileOps& to) : PassThroughSaves(to) {}
    int opens = 0, creates = 0;

    int createNew(const std::filesystem::path& p, int& fd) override {
        return ++creates, to().createNew(p, fd);
    }
    int openRead(const std::filesystem::path& p, int& fd, Info& i) override {
        return ++opens, to().openRead(p, fd, i);
    }
};

}  // namespace

// A world's records: each file is read once, a save that landed is what the next load sees, and
// a save that did not land leaves the stored record as the one the loads see.
TEST_F(SaveSystemTest, AWorldReadsEachRecordOnceAndKeepsWhatLanded) {
    SaveSystem::Records records;
    CountedOps counted(SaveFileOps::standard());
    SaveSystem::Dir d = dir(&counted);
    d.records = &records;
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {100, 5}));
    EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 100);
    EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 100);
    EXPECT_EQ(counted.opens, 1);
    // Saved by this world: landed, so loaded without a read; the same record again writes nothing.
    ASSERT_TRUE(SaveSystem::saveCash(d, {130, 5}));
    EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 130);
    ASSERT_TRUE(SaveSystem::saveCash(d, {130, 5}));
    EXPECT_EQ(counted.opens, 1);
    EXPECT_EQ(counted.creates, 1);
    EXPECT_EQ(SaveSystem::loadCash(dir())->Coins, 130);
    // A save whose rename fails keeps the stored record, for the loads as on disk.
    for (auto step : {FaultyOps::Write, FaultyOps::Rename}) {
        FaultyOps faulty(step, FaultyOps::FailBefore);
        SaveSystem::Dir f = dir(&faulty);
        f.records = &records;
        EXPECT_FALSE(SaveSystem::saveCash(f, {999, 5}));
        EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 130);
        EXPECT_EQ(SaveSystem::loadCash(dir())->Coins, 130);
    }
    // A read that failed is not kept: the next load tries the file again.
    {
        FaultyOps faulty(FaultyOps::OpenRead, FaultyOps::FailBefore);
        SaveSystem::Dir f = dir(&faulty);
        f.records = &records;
        EXPECT_FALSE(SaveSystem::loadCar(f));
        EXPECT_TRUE(guard.blocks(path / SaveSystem::kCarFile));
        writeFile(SaveSystem::kCarFile, SaveCodec::encode(SaveSystem::firstRunCar()));
        EXPECT_TRUE(SaveSystem::loadCar(f));
        EXPECT_FALSE(guard.blocks(path / SaveSystem::kCarFile));
    }
    // A file changed behind the world's back is seen once the world is told.
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {7, 5}));
    EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 130);
    records.forgetAll();
    EXPECT_EQ(SaveSystem::loadCash(d)->Coins, 7);
    EXPECT_EQ(counted.opens, 2);
}

// The save files against .NET's own MS-NRBF reader and writer (BinaryFormatter under Mono), run
// through NrbfCheck.cs, which the build compiles with mcs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/data/SaveCodec.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/data/SaveDirFixture.hpp"

using namespace rg;

namespace {

// Runs the game's save code and an external Mono checker against the same files in the fixture's
// directory, and compares what each makes of them. In one direction SaveSystem saves records and
// read() has the checker print them as text. In the other, check("write ...") must come first: it
// fills subdirectories such as "plain" and "extra", which the tests then load through a
// SaveSystem::Dir. Some tests also save the loaded records back, to show that nothing is lost or
// carried over on the way.
class SaveInterop : public SaveDirFixture {
  protected:
    void SetUp() override {
#if defined(RG_MONO) && defined(RG_NRBF_CHECK)
        // The macros only say where the build expected the tools, so both paths are looked up
        // again at run time. Without the macros, or with either file gone, control falls through
        // to the skip and the test body does not run.
        if (std::filesystem::exists(RG_MONO) && std::filesystem::exists(RG_NRBF_CHECK)) return;
#endif
        GTEST_SKIP()
            << "mcs or mono is not installed (packages mono-mcs, mono-runtime; see scripts/setup.sh): "
               "the BinaryFormatter interoperability suite cannot run";
    }

    // Runs NrbfCheck.exe with the arguments; its stdout, and the exit status in `status`.
    std::string check(const std::string& args, int& status) {
#if defined(RG_MONO) && defined(RG_NRBF_CHECK)
        // The quotes keep a path with spaces as one shell word. Joining stderr to the pipe puts
        // the checker's error text into the failure messages.
        const std::string cmd = std::string("'") + RG_MONO + "' '" + RG_NRBF_CHECK + "' " + args + " 2>&1";
        std::string out;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) {
            status = -1;
            return out;
        }
        // Output is drained to its end before pclose, so the child cannot block on a full pipe.
        // Each chunk is appended by its count and needs no terminator.
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        // This is a wait status, not the bare exit code: on Linux an exit code of 1 arrives as
        // 256. Compare it with 0 only.
        status = ::pclose(p);
        // Just one final newline goes, so expected strings can omit it while earlier line breaks
        // stay visible.
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
#else
        (void)args;
        status = -1;
        return "";
#endif
    }
    std::string read(const std::filesystem::path& file) {
        int status = 0;
        std::string out = check("read '" + file.string() + "'", status);
        // An ASSERT cannot be used in a function that returns a value. On failure the output is
        // still returned, and the caller's own comparison fails too.
        EXPECT_EQ(status, 0) << out;
        return out;
    }
};

}  // namespace

TEST_F(SaveInterop, BinaryFormatterReadsEveryFileTheGameWrites) {
    auto d = dir();
    ASSERT_TRUE(SaveSystem::saveCar(d, {3,
                                        {5, 0, 2, 1, 0, 4, 3},
                                        {false, true, false, false, true, false, true},
                                        {true, true, false, true, false, false, true}}));
    // The two extremes would expose a wrong byte order, width or sign.
    ASSERT_TRUE(SaveSystem::saveCash(d, {INT32_MAX, INT32_MIN}));
    ASSERT_TRUE(SaveSystem::saveWeapon(d, {4, {true, false, true, false, true, false}, {1, 0, 5, 0, 2, 0}}));
    // Six different values, so that two swapped members show up in the text.
    ASSERT_TRUE(SaveSystem::saveAbilitys(d, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(SaveSystem::saveProgress(d, {91, false, true}));
    EXPECT_EQ(read(path / SaveSystem::kCarFile),
              "PlayerCarData {currentId=3; level=[5,0,2,1,0,4,3]; "
              "hasTurret=[false,true,false,false,true,false,true]; "
              "purchased=[true,true,false,true,false,false,true]}");
    EXPECT_EQ(read(path / SaveSystem::kCashFile), "PlayerCashData {Coins=2147483647; Fuel=-2147483648}");
    EXPECT_EQ(read(path / SaveSystem::kWeaponFile),
              "PlayerWeaponData {id=4; purchased=[true,false,true,false,true,false]; level=[1,0,5,0,2,0]}");
    EXPECT_EQ(read(path / SaveSystem::kAbilityFile),
              "PlayerAbilityData {Dynamite=1; Shield=2; FlashBang=3; Turret=4; Med=5; Nitro=6}");
    EXPECT_EQ(read(path / SaveSystem::kProgressFile),
              "PlayerProgressData {level=91; sound=false; isPersian=true}");

    // Empty arrays, and the first-run values.
    ASSERT_TRUE(SaveSystem::saveCar(d, {0, {}, {}, {}}));
    EXPECT_EQ(read(path / SaveSystem::kCarFile),
              "PlayerCarData {currentId=0; level=[]; hasTurret=[]; purchased=[]}");
    ASSERT_TRUE(SaveSystem::saveCar(d, SaveSystem::firstRunCar()));
    EXPECT_EQ(read(path / SaveSystem::kCarFile),
              "PlayerCarData {currentId=0; level=[0,0,0,0,0,0,0]; "
              "hasTurret=[false,false,false,false,false,false,false]; "
              "purchased=[true,false,false,false,false,false,true]}");
}

TEST_F(SaveInterop, TheGameReadsWhatBinaryFormatterWrites) {
    int status = 0;
    const std::string out = check("write '" + path.string() + "'", status);
    ASSERT_EQ(status, 0) << out;
    // The null leaves the loads on the real file system.
    auto in = [&](const char* sub) { return SaveSystem::Dir{path / sub, nullptr, &log}; };

    // The load gives an optional, and an empty one compares unequal to a record, so a failed load
    // is reported here.
    EXPECT_EQ(SaveSystem::loadCar(in("plain")),
              (PlayerCarData{3,
                             {5, 0, 2, 1, 0, 4, 3},
                             {false, true, false, false, true, false, true},
                             {true, true, false, true, false, false, true}}));
    EXPECT_EQ(SaveSystem::loadCash(in("plain")), (PlayerCashData{INT32_MAX, INT32_MIN}));
    EXPECT_EQ(SaveSystem::loadWeapon(in("plain")),
              (PlayerWeaponData{4, {true, false, true, false, true, false}, {1, 0, 5, 0, 2, 0}}));
    EXPECT_EQ(SaveSystem::loadAbilitys(in("plain")), (PlayerAbilityData{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SaveSystem::loadProgress(in("plain")), (PlayerProgressData{91, false, true}));

    // Byte for byte the stream the game writes for the same records, but for the library's name.
    auto afterLibrary = [](const std::vector<uint8_t>& b) {
        const size_t at = 17 + 1 + 4;  // header, then the library record's type and id; short names
        // Byte 22 holds the name's length, and below 0x80 it is the whole length. With a length of
        // 15, the rest starts at 22 + 1 + 15 = 38. A longer name or a short stream gives an empty
        // vector.
        return at < b.size() && b[at] < 0x80 ? std::vector<uint8_t>(b.begin() + long(at + 1 + b[at]), b.end())
                                             : std::vector<uint8_t>{};
    };
    auto sameStream = [&](const std::vector<uint8_t>& ours, const char* file) {
        const auto theirs = bytesOf(std::string("plain/") + file);
        ASSERT_GT(theirs.size(), 17u) << file;
        EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + 22, theirs.begin())) << file;
        EXPECT_EQ(afterLibrary(ours), afterLibrary(theirs)) << file;
        // Two empty remainders would compare equal, so this keeps the check above from passing on
        // nothing.
        EXPECT_FALSE(afterLibrary(ours).empty());
    };
    sameStream(SaveCodec::encode(*SaveSystem::loadCar(in("plain"))), SaveSystem::kCarFile);
    sameStream(SaveCodec::encode(*SaveSystem::loadCash(in("plain"))), SaveSystem::kCashFile);
    sameStream(SaveCodec::encode(*SaveSystem::loadWeapon(in("plain"))), SaveSystem::kWeaponFile);
    sameStream(SaveCodec::encode(*SaveSystem::loadAbilitys(in("plain"))), SaveSystem::kAbilityFile);
    sameStream(SaveCodec::encode(*SaveSystem::loadProgress(in("plain"))), SaveSystem::kProgressFile);

    const std::vector<bool> both = {true, false, true, true, false, false, true};
    EXPECT_EQ(SaveSystem::loadCar(in("shared")), (PlayerCarData{1, {}, both, both}));
    // Null arrays load as empty ones.
    EXPECT_EQ(SaveSystem::loadCar(in("nulls")), (PlayerCarData{-1, {}, {}, {}}));
    // Plain loads keep the stored id and array lengths, here a single level. Padding to the
    // catalogue belongs to the OrFirstRun loads.
    EXPECT_EQ(SaveSystem::loadWeapon(in("nulls")), (PlayerWeaponData{2, {}, {7}}));
    EXPECT_TRUE(captured.lines().empty());

    // What the game saves back from them, BinaryFormatter reads as it wrote them.
    for (const char* sub : {"plain", "shared"}) {
        // Taken before the save, which overwrites this very file. The comparison is of printed
        // text, so it does not depend on both writers laying out the stream alike.
        const std::string theirs = read(path / sub / SaveSystem::kCarFile);
        ASSERT_TRUE(SaveSystem::saveCar(in(sub), *SaveSystem::loadCar(in(sub))));
        EXPECT_EQ(read(path / sub / SaveSystem::kCarFile), theirs) << sub;
    }
}

// What BinaryFormatter reads, the game reads: bytes after the message end are not part of the
// record, and an array nothing refers to is no reason to lose the player's progress.
TEST_F(SaveInterop, TheGameReadsWhatBinaryFormatterReads) {
    int status = 0;
    const std::string out = check("write '" + path.string() + "'", status);
    ASSERT_EQ(status, 0) << out;
    const SaveSystem::Dir extra{path / "extra", nullptr, &log};

    const std::string car = read(path / "extra" / SaveSystem::kCarFile);
    // Proves that the file really carries trailing bytes, without which the load below would show
    // nothing about them.
    EXPECT_NE(car.find("bytes after the message end"), std::string::npos) << car;
    // Cuts the checker's note off after the first closing brace. If there is no brace, npos + 1
    // wraps to 0 and the empty string fails the comparison.
    EXPECT_EQ(car.substr(0, car.find('}') + 1),
              "PlayerCarData {currentId=2; level=[1,2,3,4,5,0,1]; "
              "hasTurret=[true,false,false,false,false,false,true]; "
              "purchased=[true,false,true,false,false,false,true]}");
    const PlayerCarData wantCar{2,
                                {1, 2, 3, 4, 5, 0, 1},
                                {true, false, false, false, false, false, true},
                                {true, false, true, false, false, false, true}};
    EXPECT_EQ(SaveSystem::loadCar(extra), wantCar);

    EXPECT_EQ(read(path / "extra" / SaveSystem::kWeaponFile),
              "PlayerWeaponData {id=3; purchased=[true,true,false,true,false,false]; level=[2,0,0,4,0,0]}");
    const PlayerWeaponData wantWeapon{3, {true, true, false, true, false, false}, {2, 0, 0, 4, 0, 0}};
    EXPECT_EQ(SaveSystem::loadWeapon(extra), wantWeapon);
    // The surplus data is accepted silently, with no line logged.
    EXPECT_TRUE(captured.lines().empty());

    // Saved back, they are the plain stream: nothing after the end, no stray arrays.
    ASSERT_TRUE(SaveSystem::saveCar(extra, wantCar));
    ASSERT_TRUE(SaveSystem::saveWeapon(extra, wantWeapon));
    // Equality over the whole file also shows that no tail of the earlier file survives the save.
    EXPECT_EQ(bytesOf("extra/" + std::string(SaveSystem::kCarFile)), SaveCodec::encode(wantCar));
    // The new output is compared untrimmed, so a remaining note about extra bytes would fail here.
    EXPECT_EQ(read(path / "extra" / SaveSystem::kCarFile), car.substr(0, car.find('}') + 1));
    EXPECT_EQ(bytesOf("extra/" + std::string(SaveSystem::kWeaponFile)), SaveCodec::encode(wantWeapon));
}

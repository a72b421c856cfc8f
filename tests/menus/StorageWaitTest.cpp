// Where saves reach lasting storage only a moment after their rename (a browser's IndexedDB), a
// garage purchase counts once storage confirms it: until then the screen takes no touch and, after
// a moment, says it is saving; when storage fails, the records are as before the purchase, the
// garage shows them, and the player is told once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/ui/Text.hpp"
#include "game/data/SaveNotice.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/menus/MenuScene.hpp"
#include "tests/support/PassThroughSaves.hpp"
#include "tests/ui/TextFit.hpp"

namespace {

using menutest::MenuScene;
using rg::SaveSystem;

// The real file system, with a storage behind it that confirms or fails the renames only when
// told to, as the page's copy to IndexedDB does after the frame.
class SlowStorage final : public testsupport::PassThroughSaves {
  public:
    uint64_t renamed = 0, confirmed = 0, failed = 0;  // renames so far, and up to which one
    int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        int err = to().rename(a, b);
        if (!err) ++renamed;
        return err;
    }
    std::optional<uint64_t> lastingMark(const std::filesystem::path&) override { return renamed; }
    eng::fs::Kept keptUpTo(uint64_t mark) override {
        if (confirmed >= mark) return eng::fs::Kept::Yes;
        return failed >= mark ? eng::fs::Kept::Failed : eng::fs::Kept::Waiting;
    }
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> purchases(MenuScene& s, const char* result) {
    std::vector<std::string> out;
    for (auto& e : s.trace().named("purchase"))
        if (e["result"] == result) out.push_back(e["item"]);
    return out;
}

const std::string kGarage = "Canvas/GarageEnglish/";

TEST(StorageWait, APurchaseCountsOnceStorageHasItAndAFailedCopyPutsTheRecordsBack) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "storage fails" : "storage confirms");
        SlowStorage storage;
        MenuScene s(
            [&](eng::Game& g) {
                menutest::savedPlayer(g, 12, true, false);
                SaveSystem::saveCash(g, {20000, 5});
                SaveSystem::useFiles(g, &storage);
            },
            1920, 1080, "PrepairingPage");
        eng::Game& g = s.game();
        storage.confirmed = storage.renamed;  // what was there before the garage opened is kept
        const auto dir = g.options().dataDir;
        const std::string car = bytesOf(dir / SaveSystem::kCarFile);
        const std::string cash = bytesOf(dir / SaveSystem::kCashFile);
        auto& notice = g.system<rg::SaveNotice>();

        s.tap(kGarage + "NextHolder/Arrow");
        s.tap(kGarage + "CarPanel/MainButton");  // car 1
        ASSERT_EQ(storage.renamed, 2u) << "the car and its price";
        EXPECT_TRUE(purchases(s, "paid").empty()) << "paid before storage has it";
        EXPECT_TRUE(notice.covering());
        EXPECT_FALSE(s.shown("SaveWait/Panel")) << "a short wait says nothing";
        // Nothing else is bought, and no tab opens, while it waits.
        s.tap(kGarage + "TabAbility");
        s.tap(kGarage + "Abilities/Medkit/Buy");
        EXPECT_EQ(storage.renamed, 2u);
        EXPECT_FALSE(s.shown(kGarage + "Abilities/Medkit/Buy"));
        s.run(20);
        EXPECT_TRUE(s.shown("SaveWait/Panel/English")) << "a long wait says it is saving";
        EXPECT_TRUE(s.shown("SaveWait/Dim"));
        EXPECT_EQ(s.trace().named("purchase").size(), 0u);

        (fails ? storage.failed : storage.confirmed) = storage.renamed;
        s.run(2);
        EXPECT_FALSE(notice.covering());
        if (!fails) {
            EXPECT_EQ(purchases(s, "paid"), std::vector<std::string>{"car1"});
            EXPECT_TRUE(SaveSystem::loadCarOrFirstRun(g).purchased[1]);
            EXPECT_EQ(notice.shown(), 0);
            continue;
        }
        EXPECT_EQ(purchases(s, "notStored"), std::vector<std::string>{"car1"});
        EXPECT_TRUE(purchases(s, "paid").empty());
        EXPECT_EQ(bytesOf(dir / SaveSystem::kCarFile), car);
        EXPECT_EQ(bytesOf(dir / SaveSystem::kCashFile), cash);
        SaveSystem::filesChanged(g);  // read the disk, not what the world remembers
        EXPECT_FALSE(SaveSystem::loadCarOrFirstRun(g).purchased[1]);
        EXPECT_EQ(SaveSystem::loadCashOrFirstRun(g).Coins, 20000);
        const std::string shownCoins = s.find(kGarage + "Coins/Count")->getComponent<eng::Text>()->text;
        EXPECT_NE(shownCoins.find("20000"), std::string::npos) << shownCoins;
        EXPECT_EQ(notice.shown(), 1);
        EXPECT_TRUE(s.shown("SaveNotice/Panel/English"));
        // The shop is back on the car the record plays; car 1 can be bought again, and counts
        // once storage keeps it this time.
        storage.confirmed = storage.renamed;
        s.tap(kGarage + "NextHolder/Arrow");
        s.tap(kGarage + "CarPanel/MainButton");
        storage.confirmed = storage.renamed;
        s.run(2);
        EXPECT_EQ(purchases(s, "paid"), std::vector<std::string>{"car1"});
        EXPECT_EQ(notice.shown(), 1);
    }
}

// The saving panel's words fit it at every screen shape, in both languages.
TEST(StorageWait, TheSavingPanelFitsFromFourThirdsToTwentyOneNinths) {
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2520, 1080}})
        for (bool persian : {false, true}) {
            const std::string lang = persian ? "Persian" : "English";
            SCOPED_TRACE(testing::Message() << w << "x" << h << " " << lang);
            SlowStorage storage;
            MenuScene s(
                [&](eng::Game& g) {
                    menutest::savedPlayer(g, 12, true, persian);
                    SaveSystem::saveCash(g, {20000, 5});
                    SaveSystem::useFiles(g, &storage);
                },
                w, h, "PrepairingPage");
            const std::string garage = persian ? "Canvas/GaragePersian/" : kGarage;
            s.tap(garage + "CarPanel/MainButton");  // car 0's next level
            s.run(20);
            ASSERT_TRUE(s.shown("SaveWait/Panel/" + lang));
            EXPECT_FALSE(s.shown(std::string("SaveWait/Panel/") + (persian ? "English" : "Persian")));
            s.useOffscreen();
            EXPECT_EQ(uitest::overflowOf(s.game(), *s.find("SaveWait/Panel/" + lang)), "");
            s.capture("storage_wait_" + std::to_string(w) + "x" + std::to_string(h) + "_" + lang);
        }
}

}  // namespace

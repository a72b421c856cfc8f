/*
 * Checks how the game decides that it is online: it fetches a probe page and looks for a marker
 * text near its start. A local HTTP server plays the good, wrong, redirected and silent answers,
 * and the probe address, marker and time-out reach the code through settings. The tests go from
 * the plain yes or no, through the cut page text behind it, to the panel that opens on the first
 * frame without a connection and closes on a retry that succeeds. The last one feeds made-up
 * responses straight to the decision, with no network at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Game.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/CheckInternet.hpp"
#include "tests/net/TestHttpServer.hpp"

using rgtest::TestHttpServer;

namespace {

const std::string kMarker = "schema.org/WebPage";

// A real probe page: the page-type declaration inside the first 80 characters.
std::string probePage() {
    // The marker starts after 51 characters and is 18 long, so it ends at 69, inside the first 80.
    // The 3000 spaces make the page far longer than the part that is looked at.
    return "<!doctype html><html itemscope=\"\" itemtype=\"http://" + kMarker + "\" lang=\"en\"><head>" +
           std::string(3000, ' ') + "</head></html>";
}

TestHttpServer makeServer() {
    // Here 116 characters come before the marker, 56 of markup and 60 of filler, so a search of
    // the whole body would find it but one of the first 80 does not.
    std::string late = "<!doctype html><html><head><meta name=\"filler\" content=\"" + std::string(60, 'f') +
                       "\"><meta itemtype=\"http://" + kMarker + "\"></head></html>";
    // The error paths carry the real page on purpose: only their status can make them fail. The
    // redirect's target has no host, so it leads back to this server whatever port it got.
    return TestHttpServer({
        {"/probe", TestHttpServer::response(200, probePage())},
        {"/portal",
         TestHttpServer::response(200, "<!DOCTYPE html><html><title>Sign in to the hotel Wi-Fi</title>")},
        {"/late", TestHttpServer::response(200, late)},
        {"/short", TestHttpServer::response(200, kMarker)},
        {"/missing", TestHttpServer::response(404, probePage())},
        {"/broken", TestHttpServer::response(500, probePage())},
        {"/odd", TestHttpServer::response(299, probePage())},
        {"/almost", TestHttpServer::response(298, probePage())},
        {"/moved", TestHttpServer::response(301, "", "Location: /probe\r\n")},
        {"/silent", ""},
    });
}

// A bare game with one panel and one check, no scene or content loaded. The settings go in before
// the check is made, and both pointers are to objects created by the game, so they must not be
// used after it is gone.
struct World {
    eng::Game game;
    eng::GameObject* panel;
    rg::CheckInternet* check;

    explicit World(const std::string& probe) {
        game.settings().set("probe", probe);
        game.settings().set("marker", kMarker);
        // Short, because the silent case has to wait it out.
        game.settings().setJson("probeTimeout", 0.4);
        panel = game.createObject("NoConnection");
        // Closed at the start, so a panel found open later was opened by the check.
        panel->setActive(false);
        check = game.createObject("Check")->addComponent<rg::CheckInternet>();
        check->panel = panel;
    }
};

}  // namespace

TEST(CheckInternet, ConnectedOnlyWhenTheMarkerIsInTheFirst80CharactersOfAGoodAnswer) {
    TestHttpServer server = makeServer();
    struct Case {
        std::string url;
        bool connected;
    } cases[] = {
        {server.url("/probe"), true},
        {server.url("/portal"), false},   // a network answering with its own page
        {server.url("/late"), false},     // the marker lies beyond the first 80 characters
        {server.url("/short"), true},     // shorter than 80 characters, with the marker
        {server.url("/missing"), false},  // 404 with the real page as its body
        {server.url("/broken"), false},
        {server.url("/odd"), false},     // 299 is outside 200..298
        {server.url("/almost"), true},   // 298 is inside
        {server.url("/moved"), true},    // a redirect to the probe
        {server.url("/silent"), false},  // never answers within the time-out
        {"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/", false},  // refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh world for each address, so the panel's state from one case cannot pass for the
        // result of the next.
        World w(c.url);
        EXPECT_EQ(w.check->internetConnected(), c.connected);
        w.game.tick(1.f / 60);  // first frame: the panel shows without a connection
        EXPECT_EQ(w.panel->activeSelf(), !c.connected);
    }
}

TEST(CheckInternet, PageStartIsEightyCharactersPaddedWithZeros) {
    TestHttpServer server = makeServer();
    World w(server.url("/short"));
    std::string html = w.check->GetHtmlFromUri(server.url("/short"));
    ASSERT_EQ(html.size(), 80u);
    EXPECT_EQ(html.substr(0, kMarker.size()), kMarker);
    // The marker fills the first 18 characters and the other 62 must be zeros, so a caller gets
    // the same length however short the page is.
    EXPECT_EQ(html.find_first_not_of('\0', kMarker.size()), std::string::npos);

    std::string full = w.check->GetHtmlFromUri(server.url("/probe"));
    EXPECT_EQ(full, probePage().substr(0, 80));
    // A bad status gives an empty text, not 80 zeros, even though the body holds the real page.
    EXPECT_EQ(w.check->GetHtmlFromUri(server.url("/missing")), "");
}

TEST(CheckInternet, CountsCharactersNotBytes) {
    // 79 two-byte letters then the marker's first letter: the 80th character is 's'.
    std::string persian;
    for (int i = 0; i < 79; ++i) persian += "\xD8\xB3";
    TestHttpServer server({{"/fa", TestHttpServer::response(200, persian + kMarker)}});
    World w(server.url("/fa"));
    std::string html = w.check->GetHtmlFromUri(server.url("/fa"));
    // The result is 80 characters but 159 bytes: 79 letters of two bytes and one of a single byte.
    // A cut at 80 bytes would stop after 40 letters and never reach the marker.
    EXPECT_EQ(html, persian + "s");
}

TEST(CheckInternet, RetryClosesThePanelOnlyOnceTheNetworkIsBack) {
    TestHttpServer server = makeServer();
    World w(server.url("/portal"));
    w.game.tick(1.f / 60);
    ASSERT_TRUE(w.panel->activeSelf());

    w.check->closePanel();  // still no connection: the panel stays
    EXPECT_TRUE(w.panel->activeSelf());

    // Changing the setting is enough because the address is read again at each check, not kept
    // from the first frame.
    w.game.settings().set("probe", server.url("/probe"));  // the network is back
    w.check->closePanel();
    EXPECT_FALSE(w.panel->activeSelf());
}

TEST(CheckInternet, MissingSettingsMeanNotConnectedWithAClearLine) {
    eng::Game game;
    auto* check = game.createObject("Check")->addComponent<rg::CheckInternet>();
    // The capture has to be listening before the call, since it is the call that logs the name of
    // the missing setting.
    eng::Log::Capture cap(game.log());
    EXPECT_FALSE(check->internetConnected());
    EXPECT_TRUE(cap.contains("\"probe\""));
}

TEST(CheckInternet, TheCommandLineTestReadsTheSameSettings) {
    TestHttpServer server = makeServer();
    eng::Settings settings;
    settings.set("marker", kMarker);
    settings.setJson("probeTimeout", 0.4);
    settings.set("probe", server.url("/probe"));
    // This form takes the settings alone, so it works without a game, an object or a frame.
    EXPECT_TRUE(rg::CheckInternet::internetConnected(settings));
    settings.set("probe", server.url("/portal"));
    EXPECT_FALSE(rg::CheckInternet::internetConnected(settings));
}

TEST(CheckInternet, TheNetCheckSceneShowsThePanelAndItsRetryButtonClosesIt) {
    TestHttpServer server = makeServer();
    eng::GameOptions o;
    o.assets = std::make_shared<eng::AssetCache>(std::string(RG_BINARY_DIR) + "/content");
    // The build list is replaced by one naming just this scene, and put in the asset cache before
    // the game is made from those options.
    auto build = std::make_shared<eng::BuildList>();
    build->scenes = {"NetCheck"};
    o.assets->put<eng::BuildList>("build.json", build);
    eng::Game game(o);
    game.settings().set("probe", server.url("/portal"));
    game.settings().set("marker", kMarker);
    game.settings().setJson("probeTimeout", 0.4);
    game.loadSceneNow("NetCheck");
    // Relies on the canvas being the last root object of the scene.
    auto* canvas = game.rootObjects().back();
    eng::GameObject* panel = canvas->findChild("NoConnection");
    ASSERT_NE(panel, nullptr);
    // Loading alone does not open the panel; the frame that follows does.
    EXPECT_FALSE(panel->activeSelf());
    game.tick(1.f / 60);
    EXPECT_TRUE(panel->activeSelf());

    auto* retry = panel->findChild("Panel/Retry")->getComponent<eng::Button>();
    // The click runs its handler at once, so the panel can be checked without another frame.
    retry->click();
    EXPECT_TRUE(panel->activeSelf());  // still no connection
    game.settings().set("probe", server.url("/probe"));
    retry->click();
    EXPECT_FALSE(panel->activeSelf());
}

// A browser shows nothing of another site's answer: that one came is what counts there, and only
// an answer that came at all.
TEST(CheckInternet, AnAnswerThePlatformDoesNotShowCountsAsConnected) {
    auto answer = [](bool ok, bool opaque, int status, std::string body) {
        eng::HttpClient::Response r;
        r.ok = ok, r.opaque = opaque, r.status = status, r.body = std::move(body);
        return r;
    };
    // An opaque answer counts with status 0 and no body, but only if the request itself succeeded.
    // The same status and body without the opaque flag fail, and a readable answer still needs the
    // marker.
    EXPECT_TRUE(rg::CheckInternet::connectedBy(answer(true, true, 0, ""), kMarker));
    EXPECT_FALSE(rg::CheckInternet::connectedBy(answer(false, true, 0, ""), kMarker));
    EXPECT_FALSE(rg::CheckInternet::connectedBy(answer(true, false, 0, ""), kMarker));
    EXPECT_TRUE(rg::CheckInternet::connectedBy(answer(true, false, 200, kMarker), kMarker));
    EXPECT_FALSE(rg::CheckInternet::connectedBy(answer(true, false, 200, "<html>"), kMarker));
}

/*
 * Checks the HTTP client against a local server with canned answers: what it reports, how far it
 * follows redirects, how much of a body it keeps and how it fails. Each test starts its own
 * TestHttpServer, makes blocking GET calls through fast() and looks at the returned response.
 * Failures are expected as values in that response, never as exceptions.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpClient.hpp"
#include "tests/net/TestHttpServer.hpp"

using eng::HttpClient;
using rgtest::TestHttpServer;

namespace {

// Half a second keeps the case that never answers short; the loopback server normally replies far
// sooner.
HttpClient::Options fast() {
    HttpClient::Options o;
    o.timeoutSeconds = 0.5;
    return o;
}

}  // namespace

TEST(HttpClient, ReportsStatusAndBodyOfEveryAnswerAndFollowsRedirects) {
    TestHttpServer server({
        {"/page", TestHttpServer::response(200, "hello")},
        {"/missing", TestHttpServer::response(404, "not here")},
        {"/broken", TestHttpServer::response(500, "oops")},
        {"/odd", TestHttpServer::response(299, "odd")},
        {"/moved", TestHttpServer::response(302, "", "Location: /page\r\n")},
        {"/moved-twice", TestHttpServer::response(301, "", "Location: /moved\r\n")},
    });
    // The status and body are those of the last answer: /moved-twice leads to /moved, then to
    // /page, and so gives 200 and "hello".
    struct Case {
        const char* path;
        int status;
        const char* body;
    } cases[] = {{"/page", 200, "hello"}, {"/missing", 404, "not here"}, {"/broken", 500, "oops"},
                 {"/odd", 299, "odd"},    {"/moved", 200, "hello"},      {"/moved-twice", 200, "hello"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = HttpClient::get(server.url(c.path), fast());
        // ok means that an answer arrived, not that it was a good one: 404 and 500 count as ok
        // too.
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(HttpClient, EndlessRedirectsFailAtTheLimit) {
    TestHttpServer server({{"/loop", TestHttpServer::response(302, "", "Location: /loop\r\n")}});
    auto o = fast();
    o.maxRedirects = 3;
    auto r = HttpClient::get(server.url("/loop"), o);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The server counts a request before it replies, so the count is complete once get() returns.
    EXPECT_EQ(server.requests(), 4);  // the first request and three redirects
}

TEST(HttpClient, KeepsOnlyTheStartOfALongBody) {
    std::string big(200000, 'x');
    // The marked beginning tells the first 100 bytes from any later ones, which are all x.
    big.replace(0, 5, "start");
    TestHttpServer server({{"/big", TestHttpServer::response(200, big)}});
    auto o = fast();
    o.maxBodyBytes = 100;
    auto r = HttpClient::get(server.url("/big"), o);
    // Reaching the cap is not a failure: the answer stays ok with its status, only shorter.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, big.substr(0, 100));
}

TEST(HttpClient, FailuresComeBackAsFailuresNotExceptions) {
    TestHttpServer server({{"/silent", ""}, {"/garbage", "this is not HTTP at all\r\n\r\n"}});
    const std::string urls[] = {
        server.url("/silent"),                                                     // never answers
        "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/",  // refused
        server.url("/garbage"),                                                    // not HTTP
        "file:///etc/passwd",                                                      // not the web
        "",
        "http://",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        HttpClient::Response r;
        ASSERT_NO_THROW(r = HttpClient::get(url, fast()));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

TEST(HttpClient, ARedirectMayNotLeaveTheWeb) {
    TestHttpServer server({{"/evil", TestHttpServer::response(302, "", "Location: file:///etc/passwd\r\n")}});
    auto r = HttpClient::get(server.url("/evil"), fast());
    // Both a failure and the 302 itself handed back will pass; a 200 would mean the file was
    // fetched.
    EXPECT_FALSE(r.ok && r.status == 200);
    EXPECT_EQ(r.body.find("root:"), std::string::npos);
}

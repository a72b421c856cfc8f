/*
 * Decides whether the internet is reachable by fetching a page and searching its first characters
 * for a marker text. The scene's test runs as a small state machine: start or closePanel calls
 * check, which starts one request, and settle polls it, at once and then from update, until an
 * answer comes and the panel is switched. request_ keeps a second request from starting while one
 * is pending, and retry_ remembers which kind of test the answer belongs to. The internetConnected
 * overloads bypass that state: they fetch in a single call and return the result directly.
 */
#include "game/services/CheckInternet.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpClient.hpp"

namespace rg {

namespace {

// Appends the first `count` UTF-8 characters of `bytes` to `out`, a malformed byte becoming
// U+FFFD as a text reader would make it; returns how many characters were taken.
int takeUtf8Chars(const std::string& bytes, int count, std::string& out) {
    int taken = 0;
    size_t i = 0;
    while (taken < count && i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte's top bits give the sequence length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte such as 0x80 matches no pattern and gets 0, which makes
        // it malformed.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = len > 0 && i + len <= bytes.size();
        for (size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (valid) {
            out.append(bytes, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after a broken one is still
            // read.
            ++i;
        }
        ++taken;
    }
    return taken;
}

// The first 80 characters of a good answer, padded with zero characters; "" otherwise.
std::string pageStart(const eng::HttpClient::Response& response) {
    // The upper bound is inclusive: 298 passes and 299 fails.
    if (!response.ok || response.status < 200 || response.status > 298) return "";
    std::string html;
    // The count is in characters, so html may hold more than 80 bytes when some take several. An
    // empty body still becomes 80 zero characters, which is why callers can read an empty result
    // as failure.
    int taken = takeUtf8Chars(response.body, CheckInternet::kPrefixChars, html);
    // The read buffer is 80 characters whatever arrived; what the read did not fill stays zero.
    html.append(size_t(CheckInternet::kPrefixChars - taken), '\0');
    return html;
}

}  // namespace

ENG_REGISTER_BEHAVIOUR(CheckInternet);

void CheckInternet::fields(eng::Fields& f) {
    f.field("panel", panel);
    f.op("closePanel", &CheckInternet::closePanel);
}

void CheckInternet::start() {
    check(false);
}

void CheckInternet::update() {
    if (request_) settle();
}

void CheckInternet::check(bool retry) {
    if (request_) return;  // the one on its way answers this press too
    const eng::Settings& s = game().settings();
    // Kept in a member because the answer may be settled in a later frame.
    retry_ = retry;
    if (s.getString("probe").empty() || s.getString("marker").empty()) {
        game().log().error("CheckInternet: the settings \"probe\" and \"marker\" must both be set");
        // Missing settings count as no connection for the first test; a retry leaves the panel as
        // it is.
        if (!retry && panel) panel->setActive(true);
        return;
    }
    eng::HttpClient::Options options;
    options.timeoutSeconds = s.get<double>("probeTimeout", kDefaultTimeout);
    request_ = eng::HttpClient::start(s.getString("probe"), options);
    // An answer that is already there is handled in this same frame.
    settle();
}

void CheckInternet::settle() {
    std::optional<eng::HttpClient::Response> response = eng::HttpClient::poll(request_);
    if (!response) return;  // on its way (a browser)
    // Cleared so that update stops polling and the next check can start a request.
    request_ = 0;
    const bool connected = connectedBy(*response, game().settings().getString("marker"));
    if (game().trace().enabled())
        game().traceEvent("netCheck", {{"connected", connected}, {"retry", retry_}});
    if (!panel) return;
    // A first test can only show the panel and a retry can only hide it, so a failed retry leaves
    // it open.
    if (!retry_ && !connected) panel->setActive(true);
    if (retry_ && connected) panel->setActive(false);
}

std::string CheckInternet::GetHtmlFromUri(const std::string& resource, double timeoutSeconds) {
    eng::HttpClient::Options options;
    options.timeoutSeconds = timeoutSeconds;
    return pageStart(eng::HttpClient::get(resource, options));
}

bool CheckInternet::connectedBy(const eng::HttpClient::Response& response, const std::string& marker) {
    // Tested before the text, since an opaque answer has no readable page to search.
    if (response.ok && response.opaque) return true;
    std::string html = pageStart(response);
    // The marker is checked for emptiness because find reports an empty string as present in any
    // text.
    return !html.empty() && !marker.empty() && html.find(marker) != std::string::npos;
}

bool CheckInternet::internetConnected(const eng::Settings& settings) {
    std::string probe = settings.getString("probe");
    std::string marker = settings.getString("marker");
    if (probe.empty() || marker.empty()) return false;
    std::string html = GetHtmlFromUri(probe, settings.get<double>("probeTimeout", kDefaultTimeout));
    if (html.empty()) return false;
    return html.find(marker) != std::string::npos;
}

std::string CheckInternet::GetHtmlFromUri(std::string resource) {
    return GetHtmlFromUri(resource, game().settings().get<double>("probeTimeout", kDefaultTimeout));
}

bool CheckInternet::internetConnected() {
    const eng::Settings& s = game().settings();
    if (s.getString("probe").empty() || s.getString("marker").empty()) {
        game().log().error("CheckInternet: the settings \"probe\" and \"marker\" must both be set");
        return false;
    }
    std::string html = GetHtmlFromUri(s.getString("probe"));
    if (html.empty()) return false;
    return html.find(s.getString("marker")) != std::string::npos;
}

// Despite its name it only starts a retry; settle hides the panel if that retry connects.
void CheckInternet::closePanel() {
    check(true);
}

}  // namespace rg

// The browser build's GET: the page's own XMLHttpRequest, synchronous as the game's caller expects.
// The browser decides what it may read: another site answers only if it allows cross-origin reads
// (CORS), a plain-http address from an https page is blocked, and a synchronous request cannot
// carry its own time-out (the browser's applies). Each of those is a failed request here.
// start()/poll() use fetch() instead, beside the frames, in the mode every site allows ("no-cors"):
// another site's answer then arrives opaque (that it answered, nothing of what it said), which is
// what a connectivity check can know here; the page's own site is read in full.
#include "engine/net/HttpClient.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {

namespace {

// Returns status (0: no answer) and writes the body's start (or why there is none) into a buffer
// the caller frees, plus the final address.
// clang-format off
EM_JS(int, rgHttpGet, (const char* url, int maxBody, char** body, char** finalUrl), {
    function out(s, at) {
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        HEAPU32[at >> 2] = p;
    }
    if (typeof XMLHttpRequest === "undefined") {
        out("no HTTP client here (XMLHttpRequest is a browser's)", body);
        out("", finalUrl);
        return 0;
    }
    try {
        var xhr = new XMLHttpRequest();
        xhr.open("GET", UTF8ToString(url), false);
        xhr.send(null);
        out((xhr.responseText || "").substring(0, maxBody), body);
        out(xhr.responseURL || "", finalUrl);
        return xhr.status;
    } catch (e) {
        out("the browser refused the request or found no answer (offline, or the site allows no " +
            "cross-origin reads): " + e.message, body);
        out("", finalUrl);
        return 0;
    }
});
// clang-format on

// clang-format off
// Starts a fetch; its outcome is kept in Module.roadgunRequests[id] until polled.
EM_JS(int, rgHttpStart, (const char* url, double timeoutSeconds, int maxBody), {
    var requests = Module.roadgunRequests = Module.roadgunRequests || {next: 1};
    var id = requests.next++;
    var address = UTF8ToString(url);
    var request = requests[id] = {state: 0, status: 0, body: "", url: "", opaque: false, error: ""};
    var fail = function(why) { request.state = -1; request.error = why; };
    if (typeof fetch !== "function" || typeof window === "undefined") {
        fail("no fetch here (a browser's)");
        return id;
    }
    // A plain-http address from an https page would be blocked as mixed content: ask the same
    // address over https, where no network in between can answer in the site's name either.
    if (window.location.protocol === "https:" && address.indexOf("http://") === 0)
        address = "https://" + address.substring(7);
    var sameSite = false;
    try { sameSite = new URL(address, window.location.href).origin === window.location.origin; } catch (e) {}
    var abort = typeof AbortController === "function" ? new AbortController() : null;
    var timer = setTimeout(function() {
        if (abort) abort.abort();
        if (request.state === 0) fail("no answer within " + timeoutSeconds + " s");
    }, timeoutSeconds * 1000);
    fetch(address, {mode: sameSite ? "same-origin" : "no-cors", cache: "no-store", redirect: "follow",
                    credentials: "omit", signal: abort ? abort.signal : undefined})
        .then(function(response) {
            request.url = response.url || "";
            if (response.type === "opaque") {
                request.opaque = true;
                return "";
            }
            request.status = response.status;
            return response.text();
        })
        .then(function(text) {
            clearTimeout(timer);
            if (request.state !== 0) return;
            request.body = text.substring(0, maxBody);
            request.state = 1;
        })
        .catch(function(e) {
            clearTimeout(timer);
            if (request.state === 0) fail("no answer (offline, or the browser refused the request): " + e.message);
        });
    return id;
});

// 0: on its way; otherwise the outcome (1 answered, -1 failed) with its parts written into
// buffers the caller frees, and the request forgotten.
EM_JS(int, rgHttpPoll, (int id, int* status, int* opaque, char** body, char** finalUrl), {
    var requests = Module.roadgunRequests || {};
    var request = requests[id];
    if (!request) return -1;
    if (request.state === 0) return 0;
    delete requests[id];
    function out(s, at) {
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        HEAPU32[at >> 2] = p;
    }
    HEAP32[status >> 2] = request.status;
    HEAP32[opaque >> 2] = request.opaque ? 1 : 0;
    out(request.state === 1 ? request.body : request.error, body);
    out(request.url, finalUrl);
    return request.state;
});
// clang-format on

}  // namespace

int HttpClient::start(const std::string& url, const Options& options) {
    return rgHttpStart(url.c_str(), options.timeoutSeconds, int(options.maxBodyBytes));
}

std::optional<HttpClient::Response> HttpClient::poll(int request) {
    int status = 0, opaque = 0;
    char* body = nullptr;
    char* finalUrl = nullptr;
    const int state = rgHttpPoll(request, &status, &opaque, &body, &finalUrl);
    if (state == 0) return std::nullopt;
    Response r;
    std::string text = body ? body : "";
    r.finalUrl = finalUrl ? finalUrl : "";
    std::free(body);
    std::free(finalUrl);
    if (state < 0) {
        r.error = text.empty() ? "no such request" : text;
        return r;
    }
    r.ok = true;
    r.status = status;
    r.opaque = opaque != 0;
    r.body = std::move(text);  // cut to the options' size as it was read
    return r;
}

HttpClient::Response HttpClient::get(const std::string& url, const Options& options) {
    Response r;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        r.error = "not an http:// or https:// address: " + url;
        return r;
    }
    char* body = nullptr;
    char* finalUrl = nullptr;
    const int status = rgHttpGet(url.c_str(), int(options.maxBodyBytes), &body, &finalUrl);
    std::string text = body ? body : "";
    r.finalUrl = finalUrl ? finalUrl : "";
    std::free(body);
    std::free(finalUrl);
    if (status == 0) {
        r.error = text;
        return r;
    }
    r.ok = true;
    r.status = status;
    // The page reads text as characters; the body is cut at the same number of bytes as elsewhere.
    r.body = text.substr(0, options.maxBodyBytes);
    return r;
}

}  // namespace eng

// The browser build's GET: the page's own XMLHttpRequest, synchronous as the game's caller expects.
// The browser decides what it may read: another site answers only if it allows cross-origin reads
// (CORS), a plain-http address from an https page is blocked, and a synchronous request cannot
// carry its own time-out (the browser's applies). Each of those is a failed request here.
#include "engine/net/HttpClient.hpp"

#include <emscripten.h>

#include <cstdlib>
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

}  // namespace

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

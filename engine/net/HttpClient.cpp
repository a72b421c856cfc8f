/*
 * Makes blocking HTTP GETs through a libcurl that is opened at run time. get() checks the address,
 * has the library loaded, sets up an easy handle for this one request, lets onData collect the
 * body and turns curl's result code into ok or an error text. start() runs the same request to its
 * end and files the answer under a number, and poll() hands that answer out once. The table of
 * answers and its counter are shared state guarded by one mutex.
 */
#include "engine/net/HttpClient.hpp"

// The calls go through pointers, which curl's checking macros cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <type_traits>

namespace eng {

namespace {

// What onData needs to know about one transfer. body points into get()'s Response, so both must
// live until the transfer ends.
struct Sink {
    std::string* body;
    size_t limit;
    bool cut = false;
};

// curl's write callback, which may run several times per transfer. With a limit of 4096 and 4000
// bytes held, a chunk of 200 finds room for 96: those are appended, cut is set and the transfer
// ends.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // The inner min keeps this unsigned subtraction from wrapping below zero.
    size_t room = sink->limit - std::min(sink->limit, sink->body->size());
    sink->body->append(data, std::min(n, room));
    if (n > room) {
        // Enough of the body: stop the transfer here rather than download the rest.
        sink->cut = true;
        // A return value other than n makes curl stop with CURLE_WRITE_ERROR; get() uses cut to
        // tell this deliberate stop from a real failure.
        return 0;
    }
    return n;
}

// libcurl is opened the first time a request is made, not linked: it and its two dozen TLS,
// Kerberos and LDAP dependencies would otherwise be loaded and bound at every start of the game.
struct Curl {
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
};
// Stays null until every function is resolved and curl's global init has succeeded, so non-null
// means ready to use.
const Curl* curlApi = nullptr;

// Opens libcurl and starts it once per process; false when it is not there.
bool initCurlOnce() {
    static std::once_flag once;
    // call_once also counts an early return as done, so a failed load is not tried again in this
    // process. Threads arriving meanwhile wait for the first one to finish.
    std::call_once(once, [] {
        // RTLD_NOW makes unresolved symbols show up here as a failed open rather than in the
        // middle of a request.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) lib = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        // Static because curlApi keeps pointing at it after the lambda returns.
        static Curl api;
        bool complete = true;
        // Casts each symbol to the type of its slot; one missing symbol leaves complete false for
        // good.
        auto resolve = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
            complete = complete && slot;
        };
        resolve(api.curl_global_init, "curl_global_init");
        resolve(api.curl_easy_init, "curl_easy_init");
        resolve(api.curl_easy_setopt, "curl_easy_setopt");
        resolve(api.curl_easy_perform, "curl_easy_perform");
        resolve(api.curl_easy_getinfo, "curl_easy_getinfo");
        resolve(api.curl_easy_strerror, "curl_easy_strerror");
        resolve(api.curl_easy_cleanup, "curl_easy_cleanup");
        if (!complete || api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
        curlApi = &api;
    });
    return curlApi != nullptr;
}

}  // namespace

HttpClient::Response HttpClient::get(const std::string& url, const Options& options) {
    Response r;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        r.error = "not an http:// or https:// address: " + url;
        return r;
    }
    if (!initCurlOnce()) {
        r.error = "the HTTP client is unavailable (libcurl cannot be loaded)";
        return r;
    }
    CURL* curl = curlApi->curl_easy_init();
    if (!curl) {
        r.error = "the HTTP client could not start";
        return r;
    }
    Sink sink{&r.body, options.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    // The lower bound gives 1 ms, since curl takes 0 as no time-out at all; the default of 5
    // seconds becomes 5000.
    long timeoutMs = long(std::clamp(options.timeoutSeconds, 0.001, 600.0) * 1000);
    curlApi->curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curlApi->curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Only the web: a redirect can never send us to file://, ftp:// or anything else.
    curlApi->curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curlApi->curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With no redirects allowed, a 3xx answer is itself the final one and comes back with ok true.
    curlApi->curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    // A negative count would mean unlimited redirects to curl, hence the floor of 0.
    curlApi->curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(std::max(options.maxRedirects, 0)));
    curlApi->curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curlApi->curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curlApi->curl_easy_setopt(curl, CURLOPT_NOSIGNAL,
                              1L);  // time-outs without SIGALRM: safe beside other threads
    curlApi->curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curlApi->curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curlApi->curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curlApi->curl_easy_setopt(curl, CURLOPT_USERAGENT, "Roadgun/0.1");
    // onData receives the decoded bytes, so maxBodyBytes limits the unpacked body, not what
    // travels over the network.
    curlApi->curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode

    CURLcode code = curlApi->curl_easy_perform(curl);
    long status = 0;
    curlApi->curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* finalUrl = nullptr;
    curlApi->curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalUrl);
    // Copied now because curl owns this string and frees it with the handle.
    if (finalUrl) r.finalUrl = finalUrl;
    r.status = int(status);
    // A body cut at the limit counts as a success, although curl reports it as a write error.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.cut)) {
        r.ok = true;
    } else {
        r.ok = false;
        // The error buffer has the more specific text but can stay empty; the general text for the
        // code then stands in.
        r.error = errorText[0] ? errorText : curlApi->curl_easy_strerror(code);
        r.body.clear();
    }
    curlApi->curl_easy_cleanup(curl);
    return r;
}

namespace {
std::mutex answersMutex;
// Call this and use the returned map only with answersMutex held.
std::map<int, HttpClient::Response>& answers() {
    static std::map<int, HttpClient::Response> a;
    return a;
}
int lastRequest = 0;
}  // namespace

int HttpClient::start(const std::string& url, const Options& options) {
    // The request runs before the lock is taken, so a slow server does not hold up other threads
    // in poll().
    Response r = get(url, options);
    std::lock_guard<std::mutex> lock(answersMutex);
    // The increment comes first, so numbers start at 1.
    answers()[++lastRequest] = std::move(r);
    return lastRequest;
}

std::optional<HttpClient::Response> HttpClient::poll(int request) {
    std::lock_guard<std::mutex> lock(answersMutex);
    auto it = answers().find(request);
    // An unknown number and one already collected both give the same empty result.
    if (it == answers().end()) return std::nullopt;
    Response r = std::move(it->second);
    answers().erase(it);
    return r;
}

}  // namespace eng

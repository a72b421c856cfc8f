#include "engine/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace eng {

namespace {

struct Sink {
    std::string* body;
    size_t limit;
    bool cut = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    size_t room = sink->limit - std::min(sink->limit, sink->body->size());
    sink->body->append(data, std::min(n, room));
    if (n > room) {
        // Enough of the body: stop the transfer here rather than download the rest.
        sink->cut = true;
        return 0;
    }
    return n;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::Response HttpClient::get(const std::string& url, const Options& options) {
    Response r;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        r.error = "not an http:// or https:// address: " + url;
        return r;
    }
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the HTTP client could not start";
        return r;
    }
    Sink sink{&r.body, options.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    long timeoutMs = long(std::clamp(options.timeoutSeconds, 0.001, 600.0) * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Only the web: a redirect can never send us to file://, ftp:// or anything else.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(std::max(options.maxRedirects, 0)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM: safe beside other threads
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Roadgun/0.1");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* finalUrl = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalUrl);
    if (finalUrl) r.finalUrl = finalUrl;
    r.status = int(status);
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.cut)) {
        r.ok = true;
    } else {
        r.ok = false;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
        r.body.clear();
    }
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace eng

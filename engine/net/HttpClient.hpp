#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// One blocking HTTP GET: status code and the start of the body. Never throws; every failure
// (bad address, no route, name resolution, time-out, refused connection, protocol error) comes
// back as ok == false with a reason.
class HttpClient {
  public:
    struct Options {
        double timeoutSeconds = 5;  // whole request, connection included
        int maxRedirects = 5;
        size_t maxBodyBytes = 4096;  // the body is cut here; the rest is not downloaded
    };
    struct Response {
        bool ok = false;    // a complete HTTP answer arrived (any status)
        int status = 0;     // of the final answer after redirects
        std::string body;   // its first maxBodyBytes bytes
        std::string error;  // why ok is false
        std::string finalUrl;
        // An answer came, but the platform shows nothing of it: a browser's answer from another
        // site that allows no cross-origin reads (status 0 and no body; ok is true).
        bool opaque = false;
    };

    static Response get(const std::string& url, const Options& options);
    static Response get(const std::string& url) { return get(url, Options{}); }

    // A GET that need not hold the frame: started, then asked once a frame until it answers. In a
    // browser a page may not wait on another site, and may not read another site's answer either
    // unless it says so (CORS); there the request runs beside the frames and an answer it may not
    // read comes back opaque. Elsewhere start() makes the whole blocking request (get()), so the
    // answer is there at the first poll, in the same frame.
    static int start(const std::string& url, const Options& options);
    // Nothing while the request is on its way; then its answer, once (the number is forgotten).
    static std::optional<Response> poll(int request);
};

}  // namespace eng

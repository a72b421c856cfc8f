#pragma once
#include <cstddef>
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
    };

    static Response get(const std::string& url, const Options& options);
    static Response get(const std::string& url) { return get(url, Options{}); }
};

}  // namespace eng

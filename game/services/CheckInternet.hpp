#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/net/HttpClient.hpp"

namespace eng {
class Settings;
}

namespace rg {

// Tests on its first frame whether the internet is reachable: fetches the probe page (setting
// "probe") and looks for the marker (setting "marker") in the first 80 characters, so a network
// that answers with its own login or error page does not count. Without a connection it shows
// `panel`, whose retry button calls closePanel. The scene's test and its retries go through
// HttpClient::start: on a desktop or a phone the request blocks the frame as before; in a browser
// it runs beside the frames (a page may not wait on another site) and the panel follows its answer.
// A browser shows nothing of another site's answer (CORS): there an answer counts as connected, and
// the probe is asked over https from an https page, where a login page cannot answer in its name.
class CheckInternet : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> panel;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    bool internetConnected();
    // The first 80 characters of the page, padded with zero characters; "" on any failure or a
    // status outside 200..298.
    std::string GetHtmlFromUri(std::string resource);
    void closePanel();

    // The same test outside a world (the net-check command): probe, marker and time-out from the
    // settings.
    static bool internetConnected(const eng::Settings& settings);
    static std::string GetHtmlFromUri(const std::string& resource, double timeoutSeconds);

    // Whether an answer is the probe page's: the marker in its first 80 characters, or an answer
    // the platform does not show (opaque).
    static bool connectedBy(const eng::HttpClient::Response& response, const std::string& marker);

    static constexpr int kPrefixChars = 80;
    static constexpr double kDefaultTimeout = 5;

  private:
    // The scene's test: started, then settled when its answer comes.
    void check(bool retry);
    void settle();
    int request_ = 0;  // 0: none on its way
    bool retry_ = false;
};

}  // namespace rg

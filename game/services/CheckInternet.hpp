#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Settings;
}

namespace rg {

// Tests on its first frame whether the internet is reachable: fetches the probe page (setting
// "probe") and looks for the marker (setting "marker") in the first 80 characters, so a network
// that answers with its own login or error page does not count. Without a connection it shows
// `panel`, whose retry button calls closePanel.
class CheckInternet : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> panel;

    void fields(eng::Fields& f) override;
    void start() override;

    bool internetConnected();
    // The first 80 characters of the page, padded with zero characters; "" on any failure or a
    // status outside 200..298.
    std::string GetHtmlFromUri(std::string resource);
    void closePanel();

    // The same test outside a world (the net-check command): probe, marker and time-out from the
    // settings.
    static bool internetConnected(const eng::Settings& settings);
    static std::string GetHtmlFromUri(const std::string& resource, double timeoutSeconds);

    static constexpr int kPrefixChars = 80;
    static constexpr double kDefaultTimeout = 5;
};

}  // namespace rg

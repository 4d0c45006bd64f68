// The values of the game that we choose rather than the game itself: where the advert and push
// servers live and how the ad network's addresses are told apart. The build passes them in
// (CMake cache variables); tools and tests pass their own.
#pragma once

#include <string>

#ifndef VAKO_AD_DOMAIN
#define VAKO_AD_DOMAIN "http://127.0.0.1:8731"
#endif
#ifndef VAKO_PUSH_DOMAIN
#define VAKO_PUSH_DOMAIN "http://127.0.0.1:8731"
#endif
#ifndef VAKO_AD_NETWORK_MARKER
#define VAKO_AD_NETWORK_MARKER "adnet.127.0.0.1"
#endif
#ifndef VAKO_AD_NETWORK_SITE
#define VAKO_AD_NETWORK_SITE "127.0.0.1:8731/adnet/"
#endif
#ifndef VAKO_AD_NETWORK_CLICK_MARKER
#define VAKO_AD_NETWORK_CLICK_MARKER "click.adnet.127.0.0.1"
#endif

namespace vako {

struct Settings {
    /// The advert server: scheme, host and port, no trailing slash (also takes the install
    /// registration).
    std::string domain = VAKO_AD_DOMAIN;
    /// The push server, in the same form.
    std::string push_domain = VAKO_PUSH_DOMAIN;
    /// Text that every address of the advertising network contains.
    std::string adNetworkMarker = VAKO_AD_NETWORK_MARKER;
    /// The network's public web site (without scheme).
    std::string adNetworkSite = VAKO_AD_NETWORK_SITE;
    /// Text that the network's click-through addresses contain.
    std::string adNetworkClickMarker = VAKO_AD_NETWORK_CLICK_MARKER;

    /// The values this build was configured with.
    static Settings fromBuild() { return {}; }
};

} // namespace vako

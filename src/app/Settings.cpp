#include "app/Settings.hpp"

// The build passes its choices as VAKO_AD_DOMAIN and the like; without them the game talks to
// the reference server on this machine.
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

Settings::Settings()
    : domain(VAKO_AD_DOMAIN), push_domain(VAKO_PUSH_DOMAIN), adNetworkMarker(VAKO_AD_NETWORK_MARKER),
      adNetworkSite(VAKO_AD_NETWORK_SITE), adNetworkClickMarker(VAKO_AD_NETWORK_CLICK_MARKER) {}

Settings Settings::fromBuild() {
    return Settings();
}

} // namespace vako

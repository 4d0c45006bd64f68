// The values of the game that we choose rather than the game itself: where the advert and push
// servers live and how the ad network's addresses are told apart. The build passes them in
// (CMake cache variables); tools and tests pass their own.
#pragma once

#include <string>

namespace vako {

struct Settings {
    /// The advert server: scheme, host and port, no trailing slash (also takes the install
    /// registration).
    std::string domain;
    /// The push server, in the same form.
    std::string push_domain;
    /// Text that every address of the advertising network contains.
    std::string adNetworkMarker;
    /// The network's public web site (without scheme).
    std::string adNetworkSite;
    /// Text that the network's click-through addresses contain.
    std::string adNetworkClickMarker;

    /// The values this build was configured with (the reference server on 127.0.0.1 unless
    /// the build says otherwise); a default-constructed Settings is the same.
    static Settings fromBuild();
    Settings();
};

} // namespace vako

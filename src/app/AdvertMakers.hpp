// How the controller builds its advert and registration objects. The standard set builds the
// game's own classes; tests hand in fakes to watch what the controller asks of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vako::platform {
class Stage;
}

namespace vako {

class Ad;
class Appjisha;
class GtPushIOS;
class InterAdMC;
class AdHost;
class MyFileObject;
class Zengamen;

struct AdvertMakers {
    std::function<std::shared_ptr<Ad>(AdHost&, platform::Stage*, const std::string& url, int AdNo)> ad;
    std::function<std::shared_ptr<Zengamen>(AdHost&, platform::Stage*, const std::string& domain, int appID,
                                            const std::string& vNo)>
        zengamen;
    std::function<std::shared_ptr<Appjisha>(AdHost&, platform::Stage*, const std::string& domain, int appID,
                                            const std::string& vNo, int kind, const std::string& haikei,
                                            const std::string& closePic, const std::string& moji)>
        appjisha;
    std::function<std::shared_ptr<InterAdMC>(AdHost&, const std::string& url)> interAd;
    std::function<std::unique_ptr<GtPushIOS>(const std::string& app_id, const std::string& client_id,
                                             const std::string& domain, std::shared_ptr<MyFileObject> so)>
        push;
    /// The install registration (MyDB::_install).
    std::function<void(const std::string& domain, const std::string& appName,
                       const std::shared_ptr<MyFileObject>& so, int os)>
        install;

    /// The game's own classes.
    static AdvertMakers standard();
};

} // namespace vako

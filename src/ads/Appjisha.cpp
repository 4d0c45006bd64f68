#include "ads/Appjisha.hpp"

#include "ads/AdHost.hpp"

namespace vako {

Appjisha::Appjisha(AdHost& oyaMain, platform::Stage* /*stage*/, std::string domain, int appID,
                   std::string vNo, int kindNo, std::string /*haikei*/, std::string /*closePic*/,
                   std::string /*moji*/)
    : oya(oyaMain), kind(kindNo) {
    name = kind == 1 ? "ad_appJisha" : "ad_appPro";
    const int h = oya.displayArea().displaynHeight - 120;
    adUrl = domain + "/prof/index_ver3.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo +
            "&width=620&height=" + std::to_string(h);
    adZengamen = std::make_unique<AdAppJisha>(*this, adUrl);
    x = -3000;
    y = -3000;
}

void Appjisha::call_stop(int flg) {
    x = -3000;
    y = -3000;
    adZengamen->_stop();
    oya.call_appJisha_stop(flg);
}

} // namespace vako

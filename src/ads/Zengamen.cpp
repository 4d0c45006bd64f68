#include "ads/Zengamen.hpp"

#include "ads/AdHost.hpp"

namespace vako {

Zengamen::Zengamen(AdHost& oyaMain, platform::Stage* /*stage*/, std::string domain, int appID,
                   std::string vNo, int kindNo)
    : oya(oyaMain), adZengamen(std::make_unique<AdZengamen>(*this, std::move(domain), appID, std::move(vNo))),
      kind(kindNo) {
    name = "ad_zengamen";
    x = -3000;
    y = -3000;
    adZengamen->_set(80, 283);
}

void Zengamen::call_zengamen_stop(int flg) {
    x = -3000;
    y = -3000;
    adZengamen->_stop();
    oya.call_zengamen_stop(flg);
}

} // namespace vako

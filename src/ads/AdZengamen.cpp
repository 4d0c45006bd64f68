#include "ads/AdZengamen.hpp"

namespace vako {

AdZengamen::AdZengamen(Zengamen& overlay, std::string domain, int appID, std::string vNo)
    : oya2(overlay),
      adUrl(domain + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo) {}

void AdZengamen::_set(int x, int y) {
    adX = x;
    adY = y;
}

} // namespace vako

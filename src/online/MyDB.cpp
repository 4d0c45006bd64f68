#include "online/MyDB.hpp"

#include "common/MyUtil.hpp"
#include "platform/web.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

namespace vako {

namespace {
platform::HttpClient* g_client = nullptr;
}

void MyDB::_setClient(platform::HttpClient* client) {
    g_client = client;
}

void MyDB::_install(const std::string& domain, const std::string& appName,
                    const std::shared_ptr<MyFileObject>& so, int os) {
    if (!g_client || !so) return;
    platform::HttpRequest req;
    // A fresh number per request, so that no cache on the way answers it.
    req.url = domain + "/install/" + appName +
              "_install.php?ram=" + std::to_string(MyUtil::xGetRandomNet(1, 99999)) +
              "&os=" + std::to_string(os);
    g_client->get(req, [so](const platform::HttpResponse& r) {
        // Any completed answer registers; its body is not read. Errors change nothing: the
        // next interactive title sends it again.
        if (!r.completed) return;
        so->data[keys::install] = 1;
        so->flush();
    });
}

} // namespace vako

#include "online/GtPushIOS.hpp"

namespace vako {

GtPushIOS::GtPushIOS(std::string appId, std::string clientId, std::string host,
                     std::shared_ptr<MyFileObject> store)
    : app_id(std::move(appId)), client_id(std::move(clientId)), domain(std::move(host)),
      so(std::move(store)) {}

} // namespace vako

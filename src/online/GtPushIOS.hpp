// The iOS push registration. Its shape only: the subscription and the request to the push
// server arrive with the online work; until then _regist does nothing.
#pragma once

#include <memory>
#include <string>

namespace vako {

class MyFileObject;

class GtPushIOS {
  public:
    GtPushIOS(std::string app_id, std::string client_id, std::string domain,
              std::shared_ptr<MyFileObject> so);
    virtual ~GtPushIOS() = default;
    GtPushIOS(const GtPushIOS&) = delete;
    GtPushIOS& operator=(const GtPushIOS&) = delete;

    virtual void _regist() {}

    std::string app_id;
    std::string client_id;
    std::string domain;
    std::shared_ptr<MyFileObject> so;
};

} // namespace vako

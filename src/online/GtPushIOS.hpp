// The iOS push registration: asks the phone's push-notification service for a device token
// and hands it to the push server. `pushYes` records that a token arrived, `pushComp` that
// the server accepted it (status 200). Created by the controller on iOS only.
#pragma once

#include "platform/push.hpp"
#include "platform/services.hpp"
#include "platform/web.hpp"

#include <memory>
#include <string>

namespace vako {

class MyFileObject;

class GtPushIOS {
  public:
    /// The platform services a registration uses. Absent ones make it do nothing.
    struct Env {
        platform::PushService* push = nullptr;
        platform::HttpClient* http = nullptr;
        const platform::Clock* clock = nullptr;
        /// Diagnostics go here when set.
        platform::LogSink* log = nullptr;
        /// The app's packaging descriptor, which grants the push environment.
        std::string descriptor;
    };
    /// The services used by objects built without an Env (the controller sets the platform's).
    static void _setEnv(Env env);

    GtPushIOS(std::string app_id, std::string client_id, std::string domain,
              std::shared_ptr<MyFileObject> so);
    GtPushIOS(std::string app_id, std::string client_id, std::string domain, std::shared_ptr<MyFileObject> so,
              Env env);
    virtual ~GtPushIOS();
    GtPushIOS(const GtPushIOS&) = delete;
    GtPushIOS& operator=(const GtPushIOS&) = delete;

    /// Starts a registration attempt; ignored within 60 s of the last one.
    virtual void _regist();

    /// "production" or "development" as the descriptor grants; empty when it grants none.
    [[nodiscard]] static std::string pushEnvironment(const std::string& descriptor);

    static constexpr long long REGIST_INTERVAL_S = 60;

    std::string app_id;
    std::string client_id;
    std::string domain;
    /// "production", "development", or empty when it cannot be determined.
    std::string apn_div;
    long long regDate = 0;
    std::shared_ptr<MyFileObject> so;

  protected:
    void onToken(const std::string& token);
    void log(const std::string& text) const;

  private:
    Env m_env;
    std::shared_ptr<platform::PushSubscription> m_subscription;
    platform::HttpClient::Id m_request = 0;
    bool m_requesting = false;
};

} // namespace vako

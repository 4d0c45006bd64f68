// The phone's push-notification service. The desktop has none (Platform::push stays null);
// phones give one, tests a fake (platform/testing/push_fakes.hpp). Events arrive on the main
// loop's thread, never from inside the call that caused them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vako::platform {

class PushSubscription {
  public:
    virtual ~PushSubscription() = default;
    /// Asks the service for a device token (its default options); the answer is an event.
    virtual void subscribe() = 0;

    /// The device token, as the service delivers it.
    std::function<void(const std::string& token)> onToken;
    /// A notification arrived while the game runs.
    std::function<void(const std::string& payload)> onNotification;
    /// The service's status reports (a failed subscription among them).
    std::function<void(const std::string& code, const std::string& level)> onStatus;
};

class PushService {
  public:
    virtual ~PushService() = default;
    /// How many notification styles (alert, badge, sound) the phone supports; 0 for none.
    [[nodiscard]] virtual int supportedStyles() const = 0;
    virtual std::shared_ptr<PushSubscription> createSubscription() = 0;
};

} // namespace vako::platform

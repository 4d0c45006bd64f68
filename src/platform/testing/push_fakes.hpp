// A push-notification service whose token and status events the test sends.
#pragma once

#include "platform/push.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vako::platform::fakes {

class FakePushSubscription : public PushSubscription {
  public:
    void subscribe() override { ++subscribes; }
    /// The service delivers a token / a notification.
    void token(const std::string& t) const {
        if (onToken) onToken(t);
    }
    void notify(const std::string& payload) const {
        if (onNotification) onNotification(payload);
    }
    int subscribes = 0;
};

class FakePushService : public PushService {
  public:
    [[nodiscard]] int supportedStyles() const override { return styles; }
    std::shared_ptr<PushSubscription> createSubscription() override {
        auto s = std::make_shared<FakePushSubscription>();
        subscriptions.push_back(s);
        return s;
    }
    int styles = 3;
    std::vector<std::shared_ptr<FakePushSubscription>> subscriptions;
};

} // namespace vako::platform::fakes

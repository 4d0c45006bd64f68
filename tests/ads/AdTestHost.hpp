// A controller stand-in for advert slot tests: the platform's fakes (clock, timers, device,
// web views, browser), the suspension flag and a record of the callbacks.
#pragma once

#include "ads/AdHost.hpp"
#include "platform/testing.hpp"

#include <string>
#include <vector>

namespace vako::testing {

class AdTestHost : public AdHost {
  public:
    AdTestHost() : m_platform(tp.platform()) {}

    [[nodiscard]] AdNetwork adNetwork() const override {
        return {"adnet.example.test", "adnet.example.test/site/"};
    }
    [[nodiscard]] DisplayArea displayArea() const override { return {}; }
    [[nodiscard]] int getChudanFlg() const override { return chudanFlg; }
    [[nodiscard]] const platform::Platform& platform() const override { return m_platform; }
    [[nodiscard]] platform::ClipLibrary& clips() const override { return *m_platform.clips; }
    void callBackAdOK(int AdNo) override { calls.push_back("OK" + std::to_string(AdNo)); }
    void callBackAdNG(int AdNo) override { calls.push_back("NG" + std::to_string(AdNo)); }
    void call_zengamen_ok() override {}
    void call_zengamen_ng() override {}
    void call_zengamen_stop(int) override {}
    void call_appJisha_start() override {}
    void call_appJisha_stop(int) override {}

    /// Seconds of the fake clock, firing the slot's timer as they pass.
    void seconds(int n) {
        for (int i = 0; i < n; ++i)
            tp.advanceClock(1000);
    }
    /// The callbacks since the last look, as one string ("OK8 NG8").
    std::string takeCalls() {
        std::string s;
        for (const auto& c : calls)
            s += (s.empty() ? "" : " ") + c;
        calls.clear();
        return s;
    }
    platform::fakes::FakeWebView& view(std::size_t i = 0) { return *tp.webViews.views.at(i); }

    platform::fakes::TestPlatform tp;
    int chudanFlg = 0;
    std::vector<std::string> calls;

  private:
    platform::Platform m_platform;
};

} // namespace vako::testing

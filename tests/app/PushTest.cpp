// The push registration over a fake push service and a fake HTTP client, and the
// controller's title visits that ask for it on a device whose maker text says iOS.
#include "FakeAdverts.hpp"
#include "Harness.hpp"
#include "online/GtPushIOS.hpp"
#include "platform/testing/push_fakes.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::Harness;

// Drives push registration with a fake push service, HTTP client, clock and log, so a test decides
// when time passes, when a token arrives and what the server answers. Control runs from _regist()
// to a subscription, from its token to an HTTP request, and from the answer to the pushComp value
// in the store. Attempts less than 60 seconds apart are ignored, so the clock must move on between
// attempts that should count. The last test takes the same path through Main, where title visits
// start the registration.
constexpr const char* DEV = "<application><iPhone><Entitlements><key>aps-environment</key>"
                            "<string>development</string></Entitlements></iPhone></application>";

// A commented-out value ahead of a live one must not win: with production inside the comment and
// development after it, the result is development. White space around the value is trimmed,
// including the ideographic space U+3000, given here as its UTF-8 bytes. A descriptor without the
// entitlement gives an empty string.
TEST(PushEnvironment, FromTheDescriptorsEntitlements) {
    const struct {
        const char* descriptor;
        const char* env;
    } cases[] = {
        {DEV, "development"},
        {"<key>aps-environment</key>\n  <string>production</string>", "production"},
        {"<!--<string>production</string>-->\n<string>development</string>", "development"},
        {"<!-- <string> production </string> -->\n\t<string>development</string>", "development"},
        {"<!--<string>development</string>--><string>production</string>", "production"},
        {"<string>\xE3\x80\x80production\r\n</string>", "production"},
        {"<!--<string>production</string>-->", ""},
        {"<!--<string>production</string>--><!--<string>production</string>-->", "production"},
        {"<application><id>vako</id></application>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GtPushIOS::pushEnvironment(c.descriptor), c.env) << c.descriptor;
}

// Declaration order matters: env holds plain pointers into service and h, and push is built from
// so and env, so push comes last and is destroyed first.
struct PushTest : ::testing::Test {
    Harness h;
    platform::fakes::FakePushService service;
    std::shared_ptr<MyFileObject> so = h.store();
    GtPushIOS::Env env{&service, &h.tp.http, &h.tp.clock, &h.tp.log, DEV};
    std::unique_ptr<GtPushIOS> push =
        std::make_unique<GtPushIOS>("qx-vako", "1", "http://push.test", so, env);
    // at(0) throws when no subscription has been created, instead of reading past the end.
    platform::fakes::FakePushSubscription& sub() { return *service.subscriptions.at(0); }
};

TEST_F(PushTest, NoEnvironmentLogsAndNeverRegisters) {
    Harness hh;
    platform::fakes::FakePushService s;
    GtPushIOS p("qx-vako", "1", "http://push.test", so,
                {&s, &hh.tp.http, &hh.tp.clock, &hh.tp.log, "<application/>"});
    EXPECT_EQ(p.apn_div, "");
    EXPECT_EQ(hh.tp.log.lines, std::vector<std::string>{"ERROR:app.xml"});
    EXPECT_TRUE(s.subscriptions.empty());
    p._regist();
    EXPECT_TRUE(s.subscriptions.empty());
}

TEST_F(PushTest, AttemptsWithinSixtySecondsAreIgnored) {
    // The limit is inclusive: 59 s after the first attempt the second is dropped, at exactly 60 s
    // it subscribes again.
    const struct {
        int apartS;
        int subscribes;
    } cases[] = {{30, 1}, {59, 1}, {60, 2}, {600, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apartS);
        Harness hh;
        platform::fakes::FakePushService s;
        GtPushIOS p("qx-vako", "1", "http://push.test", so, {&s, &hh.tp.http, &hh.tp.clock, nullptr, DEV});
        p._regist();
        hh.tp.clock.advance(c.apartS * 1000LL);
        p._regist();
        EXPECT_EQ(s.subscriptions.at(0)->subscribes, c.subscribes);
    }
    service.styles = 0;
    push->_regist();
    EXPECT_EQ(sub().subscribes, 0) << "no notification style: nothing asked";
    EXPECT_NE(push->regDate, 0) << "yet the attempt counts";
}

TEST_F(PushTest, TheTokenGoesToThePushServerAndOnly200Completes) {
    const struct {
        int status;
        bool completed;
        int pushComp;
    } cases[] = {{200, true, 1}, {500, true, 0}, {404, true, 0}, {0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The store is emptied per row, since the same push object serves them all and the 1 saved
        // by the 200 row could otherwise show up in the rows expecting 0.
        so->data = nlohmann::json::object();
        push->_regist();
        // Moves past the 60 s limit, so that the next row's _regist() is not ignored.
        h.tp.clock.advance(61000);
        sub().token("a1b2 c3");
        EXPECT_EQ(readInt(so->data, keys::pushYes), 1);
        ASSERT_EQ(h.tp.http.open.size(), 1U);
        EXPECT_EQ(h.tp.http.open[0].request.url, "http://push.test/APN/regist.php?registration_id=a1b2%20c3"
                                                 "&app_id=qx-vako&client_id=1&apn_div=development");
        platform::HttpResponse r;
        r.completed = c.completed;
        r.status = c.status;
        h.tp.http.answer(r);
        EXPECT_EQ(readInt(so->data, keys::pushComp), c.pushComp);
    }
}

// The controller on an iPhone: a 500 leaves the token owed and the next title visit registers
// again (instead of the full-screen advert); a 200 ends registration for good.
TEST(PushAtTheTitle, OwedUntilThePushServerAccepts) {
    Harness h;
    h.device.makerText = "iOS iPhone";
    platform::fakes::FakePushService service;
    h.platform.push = &service;
    Settings s;
    s.domain = "http://ads.test";
    s.push_domain = "http://push.test";
    Main main(h.platform, s);
    h.frames(12);
    ASSERT_EQ(service.subscriptions.size(), 1U);
    auto& sub = *service.subscriptions[0];
    EXPECT_EQ(sub.subscribes, 1) << "the first title visit registers";
    sub.token("tok1");
    // Answers the registration request alone, as other requests may be open too. The entry is
    // copied before erase(), which would invalidate a reference to it, and done() runs on the
    // copy.
    auto answer = [&](int status) {
        for (std::size_t i = 0; i < h.tp.http.open.size(); ++i) {
            if (h.tp.http.open[i].request.url.find("/APN/regist.php") == std::string::npos) continue;
            auto p = h.tp.http.open[i];
            h.tp.http.open.erase(h.tp.http.open.begin() + static_cast<long>(i));
            platform::HttpResponse r;
            r.completed = true;
            r.status = status;
            p.done(r);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(answer(500));
    EXPECT_EQ(readInt(main.so->data, keys::pushComp), 0);
    h.clock.advance(61000);
    main.toTitle();
    h.frames(12);
    EXPECT_EQ(sub.subscribes, 2) << "owed: registers again";
    EXPECT_EQ(main.ad_zengamen->adZengamen->StartFlg, 0) << "and no full-screen advert at that visit";
    sub.token("tok1");
    ASSERT_TRUE(answer(200));
    EXPECT_EQ(readInt(main.so->data, keys::pushComp), 1);
    // With the limit passed again, a missing third subscribe comes from the stored pushComp of 1
    // and not from the 60 s rule.
    h.clock.advance(61000);
    main.toTitle();
    h.frames(12);
    EXPECT_EQ(sub.subscribes, 2) << "accepted: never again";
}

} // namespace
} // namespace vako

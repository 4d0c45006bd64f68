// The install registration as the controller sends it at each interactive title: the request
// it sends, the flag a completed answer sets, and the retry after a failed one.
#include "FakeAdverts.hpp"
#include "Harness.hpp"
#include "common/MyUtil.hpp"
#include "online/MyDB.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::AdLog;
using testing::Harness;

// The game on the test platform, its install registration answered through the fake client.
struct InstallGame {
    Harness h;
    AdLog ads;
    std::unique_ptr<Main> main;
    platform::fakes::FakeHttp& http = h.tp.http;

    void launch(const std::string& maker = "Linux desktop") {
        h.device.makerText = maker;
        AdvertMakers makers = testing::fakeMakers(ads);
        makers.install = &MyDB::_install; // the real registration, on the fake HTTP client
        main = std::make_unique<Main>(h.platform, testing::testSettings(), makers);
        h.frames(10); // the title becomes interactive
    }
    void titleAgain() {
        main->toTitle();
        h.frames(10);
    }
    std::vector<std::string> installRequests() const {
        std::vector<std::string> out;
        for (const auto& u : http.sent)
            if (u.find("/install/") != std::string::npos) out.push_back(u);
        return out;
    }
    int installFlag() { return readInt(main->so->data, keys::install); }
};

struct InstallTest : ::testing::Test, InstallGame {};

TEST_F(InstallTest, ThePathAndQuerySentPerSystem) {
    for (const auto& [maker, os] : {std::pair{"Linux desktop", 2}, std::pair{"iOS 17", 1}}) {
        SCOPED_TRACE(maker);
        InstallGame t;
        t.launch(maker);
        const auto sent = t.installRequests();
        ASSERT_EQ(sent.size(), 1u);
        const std::string prefix = "http://ads.test/install/vako_install.php?ram=";
        ASSERT_EQ(sent[0].substr(0, prefix.size()), prefix) << sent[0];
        const std::string rest = sent[0].substr(prefix.size());
        const auto amp = rest.find('&');
        ASSERT_NE(amp, std::string::npos);
        const int ram = std::stoi(rest.substr(0, amp));
        EXPECT_GE(ram, 1);
        EXPECT_LE(ram, 99999);
        EXPECT_EQ(rest.substr(amp), "&os=" + std::to_string(os));
        EXPECT_EQ(rest.substr(0, amp).find_first_not_of("0123456789"), std::string::npos);
    }
}

TEST_F(InstallTest, RegisteredAfterACompletedAnswerAndNeverSentAgain) {
    launch();
    ASSERT_EQ(installRequests().size(), 1u);
    EXPECT_EQ(installFlag(), 0);
    platform::HttpResponse r;
    r.completed = true;
    r.status = 500; // any completed answer counts; its body is not read
    ASSERT_TRUE(http.answer(r));
    EXPECT_EQ(installFlag(), 1);
    // Committed: a restart reads it back.
    main.reset();
    h.closeStore();
    EXPECT_EQ(readInt(h.store()->data, keys::install), 1);
    h.closeStore();
    http.sent.clear();
    launch();
    titleAgain();
    EXPECT_TRUE(installRequests().empty());
}

TEST_F(InstallTest, SentAgainAtTheNextTitleAfterAFailure) {
    launch();
    ASSERT_TRUE(http.fail("could not connect"));
    EXPECT_EQ(installFlag(), 0);
    h.frames(100);
    EXPECT_EQ(installRequests().size(), 1u) << "no retry within one title visit";
    titleAgain();
    EXPECT_EQ(installRequests().size(), 2u);
    // Not deduplicated: a title shown again before the answer sends another.
    titleAgain();
    EXPECT_EQ(installRequests().size(), 3u);
    ASSERT_TRUE(http.answerOk());
    EXPECT_EQ(installFlag(), 1);
    ASSERT_TRUE(http.answerOk()) << "each completion sets the flag";
    EXPECT_EQ(installFlag(), 1);
}

TEST_F(InstallTest, AStoredValueOtherThanOneStillOwesTheRegistration) {
    {
        auto so = h.store();
        so->data[keys::install] = 2;
        so->flush();
    }
    launch();
    EXPECT_EQ(installRequests().size(), 1u);
}

} // namespace
} // namespace vako

// Advert and registration objects that record what the controller asks of them, and let a
// test decide what they answer (interCnt, sinsaCheck, StartFlg, visibility).
#pragma once

#include "ads/Appjisha.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/AdvertMakers.hpp"
#include "app/Settings.hpp"
#include "ads/Ad.hpp"
#include "online/GtPushIOS.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vako::testing {

// Replaces the controller's advert factories so that one ordered list of strings shows what was
// built, placed, started and stopped. fakeMakers fills an AdvertMakers whose functions build a
// fake subclass of the game's own class; the subclass lets the base constructor run, then appends
// its line to the AdLog they share. The install function builds nothing and only logs. Tests
// compare the list whole, count a line or compare positions, so the exact text of a line is part
// of what they check.
struct AdLog {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
    [[nodiscard]] int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events)
            n += x == e ? 1 : 0;
        return n;
    }
    [[nodiscard]] std::size_t indexOf(const std::string& e) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return i;
        // An event that was never logged yields the size, one past the last position, so in an
        // order check it ranks behind the events that did occur.
        return events.size();
    }
};

class FakeAd : public Ad {
  public:
    FakeAd(AdHost& oya, platform::Stage* stage, std::string url, int adNo, AdLog& log)
        : Ad(oya, stage, std::move(url), adNo), m_log(log) {
        // adUrl is read from the base because url has already been moved from, and because the
        // base extends the address: the start-up test expects "&airVer=1" at the end of this line.
        m_log.add("Ad" + std::to_string(adNo) + " " + adUrl);
    }
    void _set(int x, int y, int w, int h, int reload) override {
        Ad::_setOnly(x, y, w, h, reload); // placed, without logging a second, inner _setOnly
        m_log.add(tag() + "._set(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                  "," + std::to_string(h) + "," + std::to_string(reload) + ")");
    }
    void _setOnly(int x, int y, int w, int h, int reload) override {
        Ad::_setOnly(x, y, w, h, reload);
        m_log.add(tag() + "._setOnly(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                  "," + std::to_string(h) + "," + std::to_string(reload) + ")");
    }
    void _setDisplayFotter(int reload) override {
        // The base is not called, so a test sees the request and its reload value, but the slot is
        // not placed by it.
        m_log.add(tag() + "._setDisplayFotter(" + std::to_string(reload) + ")");
    }
    void _start() override {
        // The base start still runs here, unlike in _chudan and _onActive below, which leave the
        // slot untouched and only log.
        Ad::_start();
        m_log.add(tag() + "._start");
    }
    void _stop() override {
        Ad::_stop();
        m_log.add(tag() + "._stop");
    }
    void _chudan() override { m_log.add(tag() + "._chudan"); }
    void _onActive() override { m_log.add(tag() + "._onActive"); }

  private:
    std::string tag() const { return "Ad" + std::to_string(AdNo); }
    AdLog& m_log;
};

class FakeZengamen : public Zengamen {
  public:
    FakeZengamen(AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                 const std::string& vNo, AdLog& log)
        : Zengamen(oya, stage, domain, appID, vNo, 1), m_log(log) {
        m_log.add("Zengamen " + domain + " " + std::to_string(appID) + " " + vNo);
    }
    void _start() override {
        // Starts only the inner slot and skips the overlay's own start. Nothing here moves the
        // overlay, so a test that needs it on screen sets x itself.
        adZengamen->_start();
        m_log.add("Zengamen._start");
    }

  private:
    AdLog& m_log;
};

class FakeAppjisha : public Appjisha {
  public:
    FakeAppjisha(AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                 const std::string& vNo, int kindNo, const std::string& haikei, const std::string& closePic,
                 const std::string& moji, AdLog& log)
        : Appjisha(oya, stage, domain, appID, vNo, kindNo, haikei, closePic, moji), m_log(log) {
        m_log.add("Appjisha" + std::to_string(kindNo) + " " + haikei + " " + closePic + " " + moji);
    }
    void _start() override {
        adZengamen->_start();
        // Two objects of this class exist in a running controller; the kind in the text tells
        // their lines apart.
        m_log.add("Appjisha" + std::to_string(kind) + "._start");
    }

  private:
    AdLog& m_log;
};

class FakeInterAd : public InterAdMC {
  public:
    FakeInterAd(AdHost& oya, const std::string& pageUrl, AdLog& log) : InterAdMC(oya, pageUrl), m_log(log) {
        m_log.add("InterAdMC " + url);
    }
    bool _start() override {
        // Logged before ready is tested, so an attempt that finds nothing to show is counted too.
        m_log.add("InterAdMC._start");
        if (!ready) return false;
        // The controller holds the scene back while this is true, and a test closes the advert by
        // clearing it.
        visible = true;
        return true;
    }
    void _stop() override {
        m_log.add("InterAdMC._stop");
        visible = false;
    }
    bool sinsaCheck() override { return gate; }

    /// Whether _start finds a slot to show.
    bool ready = true;
    bool gate = true;

  private:
    AdLog& m_log;
};

class FakePush : public GtPushIOS {
  public:
    FakePush(std::string appId, std::string clientId, std::string host, std::shared_ptr<MyFileObject> store,
             AdLog& log)
        : GtPushIOS(std::move(appId), std::move(clientId), std::move(host), std::move(store)), m_log(log) {
        m_log.add("GtPushIOS " + app_id + " " + client_id + " " + domain);
    }
    void _regist() override { m_log.add("GtPushIOS._regist"); }

  private:
    AdLog& m_log;
};

/// Makers that build the fakes above, all logging into `log`.
inline AdvertMakers fakeMakers(AdLog& log) {
    AdvertMakers m;
    // The log is captured by reference and kept by the objects built here, so it has to be
    // declared before the controller and outlive it.
    m.ad = [&log](AdHost& oya, platform::Stage* stage, const std::string& url, int adNo) {
        return std::make_shared<FakeAd>(oya, stage, url, adNo, log);
    };
    m.zengamen = [&log](AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                        const std::string& vNo) {
        return std::make_shared<FakeZengamen>(oya, stage, domain, appID, vNo, log);
    };
    m.appjisha = [&log](AdHost& oya, platform::Stage* stage, const std::string& domain, int appID,
                        const std::string& vNo, int kind, const std::string& h, const std::string& c,
                        const std::string& mo) {
        return std::make_shared<FakeAppjisha>(oya, stage, domain, appID, vNo, kind, h, c, mo, log);
    };
    m.interAd = [&log](AdHost& oya, const std::string& url) {
        return std::make_shared<FakeInterAd>(oya, url, log);
    };
    m.push = [&log](const std::string& a, const std::string& c, const std::string& d,
                    std::shared_ptr<MyFileObject> so) {
        return std::make_unique<FakePush>(a, c, d, so, log);
    };
    // The store argument is unnamed and unused, so no install flag is ever set by this maker.
    m.install = [&log](const std::string& domain, const std::string& appName,
                       const std::shared_ptr<MyFileObject>&,
                       int os) { log.add("install " + domain + " " + appName + " " + std::to_string(os)); };
    return m;
}

/// The game's settings with the advert and push hosts that the fakes stand in for.
inline Settings testSettings() {
    Settings s;
    // Only the two hosts are set; the other fields keep their defaults. Both addresses appear
    // literally in expected log lines, so a change here has to be made there too.
    s.domain = "http://ads.test";
    s.push_domain = "http://push.test";
    return s;
}

} // namespace vako::testing

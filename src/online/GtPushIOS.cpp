/*
 * Carries a push registration from the phone to the push server and records its outcome in the
 * save data. Construction reads the environment from the descriptor and, if it finds one, opens a
 * subscription and hooks its handlers to this object. After that _regist subscribes, the token
 * handler runs onToken, and onToken sends an HTTP request whose 200 answer marks the registration
 * complete. The handlers and the request's callback capture this, so the destructor detaches the
 * former and cancels a request still running.
 */
#include "online/GtPushIOS.hpp"

#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <cctype>

namespace vako {

namespace {

GtPushIOS::Env& defaultEnv() {
    static GtPushIOS::Env env;
    return env;
}

void eraseOnce(std::string& text, const std::string& what) {
    if (const auto at = text.find(what); at != std::string::npos) text.erase(at, what.size());
}

// Tokens and ids go into a query: anything but unreserved characters is escaped.
std::string queryValue(const std::string& raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char ch : raw) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            // The high four bits give the first digit and the low four the second: '/' is 0x2F and
            // becomes %2F. The loop variable is unsigned so that bytes above 127 index the table
            // correctly.
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

} // namespace

// Objects copy these services when they are constructed, so a later call does not reach those
// already built.
void GtPushIOS::_setEnv(Env env) {
    defaultEnv() = std::move(env);
}

// Whitespace goes first, so that indentation or spaces inside a tag cannot hide a match. The
// commented-out entries go next, since the plain search would find the text inside them too. If
// both values remain, production wins.
std::string GtPushIOS::pushEnvironment(const std::string& descriptor) {
    std::string text;
    text.reserve(descriptor.size());
    for (std::size_t i = 0; i < descriptor.size(); ++i) {
        const char ch = descriptor[i];
        if (ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ') continue;
        if (descriptor.compare(i, 3, "\xE3\x80\x80") == 0) { // the ideographic space
            // The character takes three bytes; the loop's own increment skips the third.
            i += 2;
            continue;
        }
        text += ch;
    }
    eraseOnce(text, "<!--<string>development</string>-->");
    eraseOnce(text, "<!--<string>production</string>-->");
    if (text.find("<string>production</string>") != std::string::npos) return "production";
    if (text.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

GtPushIOS::GtPushIOS(std::string appId, std::string clientId, std::string host,
                     std::shared_ptr<MyFileObject> store)
    : GtPushIOS(std::move(appId), std::move(clientId), std::move(host), std::move(store), defaultEnv()) {}

GtPushIOS::GtPushIOS(std::string appId, std::string clientId, std::string host,
                     std::shared_ptr<MyFileObject> store, Env env)
    : app_id(std::move(appId)), client_id(std::move(clientId)), domain(std::move(host)), so(std::move(store)),
      m_env(std::move(env)) {
    apn_div = pushEnvironment(m_env.descriptor);
    if (apn_div.empty()) {
        log("ERROR:app.xml");
        return;
    }
    if (!m_env.push) return;
    m_subscription = m_env.push->createSubscription();
    if (!m_subscription) return;
    m_subscription->onToken = [this](const std::string& token) { onToken(token); };
    m_subscription->onNotification = [this](const std::string& payload) {
        log("push: notification " + payload);
    };
    m_subscription->onStatus = [this](const std::string& code, const std::string& level) {
        log("push: status " + code + " " + level);
    };
}

GtPushIOS::~GtPushIOS() {
    if (m_subscription) {
        m_subscription->onToken = nullptr;
        m_subscription->onNotification = nullptr;
        m_subscription->onStatus = nullptr;
    }
    if (m_requesting && m_env.http) m_env.http->cancel(m_request);
}

void GtPushIOS::log(const std::string& text) const {
    if (m_env.log) m_env.log->line(text);
}

void GtPushIOS::_regist() {
    if (!m_subscription || !m_env.clock) return;
    const long long now = m_env.clock->unixSeconds();
    if (now - regDate < REGIST_INTERVAL_S) return;
    // The attempt counts even when no style is supported. With regDate at 1000, a call at 1059 is
    // ignored and one at 1060 goes on.
    regDate = now;
    if (m_env.push && m_env.push->supportedStyles() > 0) m_subscription->subscribe();
}

void GtPushIOS::onToken(const std::string& token) {
    log("push: token received");
    if (so) {
        so->data[keys::pushYes] = 1;
        so->flush();
    }
    if (!m_env.http) return;
    platform::HttpRequest req;
    req.url = domain + "/APN/regist.php?registration_id=" + queryValue(token) +
              "&app_id=" + queryValue(app_id) + "&client_id=" + queryValue(client_id) + "&apn_div=" + apn_div;
    if (m_requesting) m_env.http->cancel(m_request);
    // Set before get, so that a callback run during that call still leaves the flag false.
    m_requesting = true;
    m_request = m_env.http->get(req, [this](const platform::HttpResponse& r) {
        m_requesting = false;
        // Only an accepted token counts; any other answer leaves it owed for the next title.
        if (!r.completed || r.status != 200) {
            log("push: server answered " + std::to_string(r.status));
            return;
        }
        if (!so) return;
        so->data[keys::pushComp] = 1;
        so->flush();
    });
}

} // namespace vako

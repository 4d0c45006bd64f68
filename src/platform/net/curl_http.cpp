/*
 * Carries out HTTP GET requests on one libcurl multi handle without blocking the caller. get()
 * either hands a configured easy handle to libcurl or sets the request aside as refused, and
 * returns an id in both cases. poll() does the rest: it lets libcurl move data, which calls back
 * into write() to fill the response, collects what has ended, frees the handles and then runs the
 * completions. These methods share their containers without a lock, so they belong on one thread.
 */
#include "platform/net/curl_http.hpp"

#include <curl/curl.h>

namespace vako::platform::net {

namespace {
// curl_global_init is not thread-safe; the first client does it, once.
void globalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
} // namespace

// Curl holds this object's bare address from get() until the handle is removed, so it lives behind
// a unique_ptr and must not move.
struct CurlHttp::Transfer {
    Id id = 0;
    CURL* easy = nullptr;
    Done done;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    HttpResponse response;

    // Returning n tells curl that the whole chunk was taken. With a limit of 1000 and 900 bytes
    // held, a chunk of 100 is kept and one of 200 is refused.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Counted here, after decoding: a compressed bomb is stopped as surely as a big body.
        if (t->response.body.size() + n > t->maxBody) {
            // Lets finish() tell this stop from other write errors, which carry the same curl
            // code.
            t->tooLarge = true;
            return 0; // curl ends the transfer with a write error
        }
        t->response.body.append(data, n);
        return n;
    }
};

CurlHttp::CurlHttp(LogSink* log) : m_log(log) {
    globalInit();
    m_multi = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
// Completions still waiting are dropped without being run.
CurlHttp::~CurlHttp() {
    for (auto& [id, t] : m_transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

HttpClient::Id CurlHttp::get(const HttpRequest& request, Done done) {
    const Id id = m_next++;
    // A refused address takes no curl handle at all; a handle that cannot be made goes the same
    // way.
    CURL* easy = isWebAddress(request.url) ? curl_easy_init() : nullptr;
    if (!easy) {
        m_refused.emplace_back(id, std::move(done));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = easy;
    t->done = std::move(done);
    t->maxBody = request.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With no redirects allowed, a 3xx answer is completed as it stands and finish() reports where
    // it points.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Names are looked up on the library's own thread; a cancel or the client's end during a
    // lookup leaves that thread to finish alone instead of waiting for it on the frame.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "vako/2.0.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    // The way back from a finished easy handle to its transfer, used in poll().
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        // The transfer never reached the map, so only its completion is saved and the rest is
        // freed on return.
        m_refused.emplace_back(id, std::move(t->done));
        return id;
    }
    m_transfers.emplace(id, std::move(t));
    return id;
}

// A request sits in one of the two containers, never in both, hence the early return. An id found
// in neither is ignored.
void CurlHttp::cancel(Id id) {
    if (auto it = m_transfers.find(id); it != m_transfers.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        m_transfers.erase(it);
        return;
    }
    std::erase_if(m_refused, [id](const auto& r) { return r.first == id; });
}

void CurlHttp::finish(Transfer& t, int code) {
    HttpResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    // An HTTP error such as 404 still counts as completed; only a transfer that failed takes the
    // other branch.
    if (code == CURLE_OK) {
        r.completed = true;
        // The strings asked for from here on belong to the easy handle, so they are copied into
        // the response before poll() frees it.
        char* type = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
        char* location = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            r.location = location;
        char* final = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final)
            r.finalUrl = final;
    } else {
        // A body cut short must not be handed on as if it were whole.
        r.body.clear();
        r.error = t.tooLarge ? "body too large" : curl_easy_strerror(static_cast<CURLcode>(code));
    }
}

void CurlHttp::poll() {
    std::vector<std::pair<Done, HttpResponse>> ready;
    for (auto& [id, done] : m_refused) {
        HttpResponse r;
        r.error = "not a web address";
        ready.emplace_back(std::move(done), std::move(r));
    }
    m_refused.clear();
    if (!m_transfers.empty()) {
        auto* multi = static_cast<CURLM*>(m_multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            // Comes before the removal: finish() still needs the handle, and msg is no longer
            // valid once the handle is removed.
            finish(*t, msg->data.result);
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            auto it = m_transfers.find(t->id);
            // Both are moved out before the erase, which destroys the transfer that t points to.
            ready.emplace_back(std::move(t->done), std::move(t->response));
            m_transfers.erase(it);
        }
    }
    // Run only after the bookkeeping: a completion may start or cancel other requests.
    for (auto& [done, response] : ready) {
        if (done) done(response);
    }
}

} // namespace vako::platform::net

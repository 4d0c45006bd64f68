/*
 * Plays the network side of a test without any traffic. get() only queues a request with its
 * callback; answer(), answerOk() and fail() take the oldest one off the queue and run that
 * callback at once, inside the test's own call. A web view keeps a loading flag that loadURL() and
 * navigate() set, and complete() and fail() report only while it is set.
 */
#include "platform/testing/web_fakes.hpp"

#include <algorithm>

namespace vako::platform::fakes {

HttpClient::Id FakeHttp::get(const HttpRequest& request, Done done) {
    const Id id = m_next++;
    sent.push_back(request.url);
    open.push_back({id, request, std::move(done)});
    return id;
}

void FakeHttp::cancel(Id id) {
    const auto it = std::find_if(open.begin(), open.end(), [id](const Pending& p) { return p.id == id; });
    if (it == open.end()) return;
    open.erase(it);
    ++cancelled;
}

bool FakeHttp::answer(const HttpResponse& response) {
    if (open.empty()) return false;
    Pending p = std::move(open.front());
    // The request leaves `open` before its callback runs, because the callback may call get() or
    // cancel() and so change the vector.
    open.erase(open.begin());
    if (p.done) p.done(response);
    return true;
}

bool FakeHttp::answerOk(const std::string& body) {
    HttpResponse r;
    r.completed = true;
    r.status = 200;
    r.body = body;
    r.finalUrl = open.empty() ? std::string() : open.front().request.url;
    return answer(r);
}

bool FakeHttp::fail(const std::string& error) {
    HttpResponse r;
    r.error = error;
    return answer(r);
}

bool FakeWebView::loadURL(const std::string& url) {
    if (!isWebAddress(url)) return false;
    loads.push_back(url);
    m_location = url;
    loading = true;
    return true;
}

void FakeWebView::stop() {
    loading = false;
    ++stops;
}

void FakeWebView::complete(const std::string& title) {
    if (!loading) return;
    // Cleared before the handler runs, so a handler that calls loadURL() leaves its new load in
    // progress.
    loading = false;
    m_title = title;
    if (onComplete) onComplete(title);
}

void FakeWebView::fail(const std::string& error) {
    if (!loading) return;
    loading = false;
    if (onError) onError(error);
}

bool FakeWebView::navigate(const std::string& url) {
    LocationChange change{url};
    if (onLocationChanging) onLocationChanging(change);
    if (change.cancelled) return false;
    loads.push_back(url);
    m_location = url;
    loading = true;
    return true;
}

std::shared_ptr<WebView> FakeWebViews::create() {
    auto v = std::make_shared<FakeWebView>();
    views.push_back(v);
    return v;
}

} // namespace vako::platform::fakes

/*
 * Fetches addresses over HTTP and hands the results to their requests at one fixed point, Poll.
 * Fetch either parks a refused address in refused_ or passes the request to Start of the current
 * implementation; Poll then gathers both kinds and fills in the request fields. In the libcurl
 * version, queue_, finished_, running_ and stopping_ are shared with the worker thread and guarded
 * by mutex_, while the transfer itself runs unlocked. The fake answers from a list of prepared
 * responses.
 */
#include "platform/services/Http.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/FetchHttp.h"
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>

namespace town {

namespace {

std::unique_ptr<Http>& Slot() {
    static std::unique_ptr<Http> http;
    return http;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

#ifndef __EMSCRIPTEN__
struct Body {
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    // The check comes before the append, so the buffer never grows past the limit. It also covers
    // responses that do not announce their length, which CURLOPT_MAXFILESIZE_LARGE cannot stop up
    // front.
    if (body->bytes.size() + n > CurlHttp::kMaxBodyBytes) {
        body->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    body->bytes.insert(body->bytes.end(), data, data + n);
    return n;
}

// A non-zero return makes libcurl abort the transfer, which is how the destructor's abort_ flag
// reaches a running one.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}
#endif

}  // namespace

Http& Http::Get() {
    auto& slot = Slot();
#ifdef __EMSCRIPTEN__
    if (!slot) slot = std::make_unique<FetchHttp>();
#else
    if (!slot) slot = std::make_unique<CurlHttp>();
#endif
    return *slot;
}

void Http::Set(std::unique_ptr<Http> http) {
    Slot() = std::move(http);
}

bool Http::IsAllowedURL(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Control characters and spaces have no place in an address.
    return std::none_of(rest.begin(), rest.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::shared_ptr<HttpRequest> Http::Fetch(std::string_view url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(std::string(url), timeoutSeconds);
    if (!IsAllowedURL(url)) {
        std::string why = url.empty() ? "empty address" : "not an http: or https: address";
        // A refusal is not reported at once: the request comes back not yet done, and callers see
        // it finish in Poll like any other.
        refused_.push_back({request, HttpResult{0, {}, why}});
        return request;
    }
    Start(request);
    return request;
}

void Http::Poll() {
    if (awaitTransfers_) AwaitTransfers();
    std::vector<Finished> finished;
    // The swap empties refused_ and puts the refusals ahead of the finished transfers, which
    // TakeFinished appends.
    finished.swap(refused_);
    TakeFinished(finished);
    for (auto& f : finished) {
        f.request->status = f.result.status;
        f.request->bytes = std::move(f.result.bytes);
        f.request->error = std::move(f.result.error);
        // done_ is set last, with release order matching the acquire in IsDone, so whoever sees
        // true also sees the fields written above.
        f.request->done_.store(true, std::memory_order_release);
    }
}

// libcurl ---------------------------------------------------------------------------------
#ifndef __EMSCRIPTEN__

CurlHttp::CurlHttp() {
    static std::once_flag once;
    // The global set-up belongs to the process, so it runs once however many CurlHttp objects are
    // made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttp::~CurlHttp() {
    {
        // Changing the flag under the mutex keeps the worker from missing it between testing its
        // wait condition and falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker may be inside a transfer without the lock, so this flag is atomic; without it,
    // the join below could last until the time-out.
    abort_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

size_t CurlHttp::FinishedWaiting() const {
    std::lock_guard lock(mutex_);
    return finished_.size();
}

void CurlHttp::Start(std::shared_ptr<HttpRequest> request) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
    // The thread starts with the first request. It needs the mutex held here, so it first looks at
    // the queue after this function has let go.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void CurlHttp::TakeFinished(std::vector<Finished>& out) {
    std::lock_guard lock(mutex_);
    for (auto& f : finished_) out.push_back(std::move(f));
    finished_.clear();
}

void CurlHttp::AwaitTransfers() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the worker takes a request off it before performing it;
    // running_ covers that time.
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !running_); });
}

void CurlHttp::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping wins over queued work: requests still in the queue are dropped and never become
        // done.
        if (stopping_) return;
        std::shared_ptr<HttpRequest> request = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so AwaitTransfers cannot find an empty queue and an
        // idle worker while this request is in hand.
        running_ = true;
        lock.unlock();
        // The worker reads only the request's constant fields; its results wait in
        // finished_ until Poll.
        HttpResult result = Perform(request->url, request->timeoutSeconds);
        lock.lock();
        // Storing the result and clearing running_ happen under one lock, so a Poll that waited
        // for the worker finds the result ready.
        finished_.push_back({std::move(request), std::move(result)});
        running_ = false;
        idle_.notify_all();
    }
}

HttpResult CurlHttp::Perform(const std::string& url, double timeoutSeconds) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start an HTTP transfer";
        return result;
    }
    Body body;
    char errorText[CURL_ERROR_SIZE] = {};
    // libcurl reads a time-out of 0 as no limit, so the value is kept at 1 or more: 0.0004 seconds
    // rounds to 0 and becomes 1 ms.
    long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000)));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect keeps the scheme: what was asked for over https never comes over plain
    // http, and a redirect elsewhere ends the request with an error.
    const bool secure = StartsWithNoCase(url, "https://");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Transfers run on a worker thread, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "town/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress calls are off by default; without this line Progress would not run and abort_ would
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    result.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        // Stopping in WriteBody surfaces as a plain write error, so tooLarge is consulted first to
        // give the real reason.
        if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.error = "response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        else
            result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        // A partial body is discarded here, but the status may be non-zero, for instance when a
        // response broke off after its headers.
        return result;
    }
    result.bytes = std::move(body.bytes);
    // An HTTP error is still a completed transfer, so the body is delivered along with the error.
    if (status >= 400) result.error = "HTTP error " + std::to_string(status);
    return result;
}

#endif  // libcurl

// Fake ------------------------------------------------------------------------------------

void FakeHttp::Respond(std::string url, int status, std::string body) {
    HttpResult r{status, std::vector<uint8_t>(body.begin(), body.end()), {}};
    if (status >= 400) r.error = "HTTP error " + std::to_string(status);
    responses_.emplace_back(std::move(url), std::move(r));
}

void FakeHttp::Fail(std::string url, std::string error) {
    responses_.emplace_back(std::move(url), HttpResult{0, {}, std::move(error)});
}

void FakeHttp::Start(std::shared_ptr<HttpRequest> request) {
    requested.push_back(request->url);
    // The latest response set for an address wins.
    auto it = std::find_if(responses_.rbegin(), responses_.rend(),
                           [&](const auto& r) { return r.first == request->url; });
    // The stored response is copied, not moved, so the same address can be requested again.
    HttpResult result =
        it != responses_.rend() ? it->second : HttpResult{0, {}, "Couldn't connect to server"};
    finished_.push_back({std::move(request), std::move(result)});
}

void FakeHttp::TakeFinished(std::vector<Finished>& out) {
    for (auto& f : finished_) out.push_back(std::move(f));
    finished_.clear();
}

}  // namespace town

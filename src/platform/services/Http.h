// HTTP GET of bytes and text, off the main thread.
//
//     auto request = Http::Get().Fetch(url);
//     ... later frames: if (request->IsDone()) use request->status, ->bytes, ->text(), ->error
//
// Requests run one after another on a worker thread. Their results reach the request
// objects only in Http::Poll(), which the frame loop calls once a frame at a fixed point,
// so game code sees a request finish at the same place in the frame on every run, and the
// request's fields are only ever touched on the main thread.
//
// Failures (a refused connection, a time-out, an HTTP error status, an address that is not
// http: or https:) are reported in `error`, never thrown.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Limits.h"

namespace town {

class HttpRequest {
  public:
    explicit HttpRequest(std::string url, double timeoutSeconds)
        : url(std::move(url)), timeoutSeconds(timeoutSeconds) {}

    // True from the Poll that delivered the result on.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The body as text (the bytes as they came; the game's texts are UTF-8).
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }

    const std::string url;
    const double timeoutSeconds;
    int status = 0;  // HTTP status code; 0 when no response arrived
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success

  private:
    friend class Http;
    std::atomic<bool> done_{false};
};

// What a transfer produced, before Poll hands it to its request.
struct HttpResult {
    int status = 0;
    std::vector<uint8_t> bytes;
    std::string error;
};

class Http {
  public:
    virtual ~Http() = default;

    static Http& Get();
    // Replaces the HTTP service; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Http> http);

    static constexpr double kDefaultTimeoutSeconds = 15;

    // Starts a GET. Only http: and https: addresses are fetched; any other address (an
    // empty one too) finishes with an error at the next Poll.
    std::shared_ptr<HttpRequest> Fetch(std::string_view url,
                                       double timeoutSeconds = kDefaultTimeoutSeconds);
    // Delivers the results that arrived since the last call; main thread, once a frame.
    void Poll();
    // With true, Poll first waits for every transfer started so far to end (or time out).
    // Headless runs use it: a request then finishes in the frame it was made, whatever the
    // server's speed, so their traces repeat.
    void SetAwaitTransfers(bool await) { awaitTransfers_ = await; }

    static bool IsAllowedURL(std::string_view url);

  protected:
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        HttpResult result;
    };
    // Begins a transfer for an allowed address (main thread).
    virtual void Start(std::shared_ptr<HttpRequest> request) = 0;
    // Moves the finished transfers, oldest first, into `out` (main thread, from Poll).
    virtual void TakeFinished(std::vector<Finished>& out) = 0;
    // Blocks until no transfer is queued or running (SetAwaitTransfers).
    virtual void AwaitTransfers() {}

  private:
    std::vector<Finished> refused_;
    bool awaitTransfers_ = false;
};

// HTTP through libcurl on one worker thread, started on the first request. Redirects are
// followed up to kMaxRedirects and only within the request's own scheme (an https: address
// never ends on http:, nor anywhere outside http: and https:); bodies above kMaxBodyBytes
// fail.
class CurlHttp : public Http {
  public:
    static constexpr long kMaxRedirects = 5;
    static constexpr size_t kMaxBodyBytes = limits::kMaxDownloadBytes;

    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Transfers finished on the worker that the next Poll will deliver; tests use it.
    size_t FinishedWaiting() const;

  protected:
    void Start(std::shared_ptr<HttpRequest> request) override;
    void TakeFinished(std::vector<Finished>& out) override;
    void AwaitTransfers() override;

  private:
    void Run();
    HttpResult Perform(const std::string& url, double timeoutSeconds);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // signalled when a transfer ends
    bool running_ = false;          // the worker is inside a transfer
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // cuts a running transfer short when shutting down
    std::thread worker_;
};

// Canned responses for tests; a request is answered at the first Poll after it started.
// An address without a response fails as a refused connection would.
class FakeHttp : public Http {
  public:
    void Respond(std::string url, int status, std::string body);
    void Fail(std::string url, std::string error);
    std::vector<std::string> requested;

  protected:
    void Start(std::shared_ptr<HttpRequest> request) override;
    void TakeFinished(std::vector<Finished>& out) override;

  private:
    std::vector<std::pair<std::string, HttpResult>> responses_;
    std::vector<Finished> finished_;
};

}  // namespace town

// HTTP GET against a tiny server on 127.0.0.1 that this test runs itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Http.h"

namespace town {
namespace {

// Answers by path:
//   /ok        200 "hello town"
//   /missing   404 "nope"
//   /redirect  302 to /ok
//   /loop      302 to itself
//   /to-file   302 to a file: address
//   /to-https  302 to /ok on this server over https: (another scheme)
//   /hang      reads the request and never answers
class TestServer {
  public:
    // Binds to port 0 and asks the system which port it got, so that parallel test runs do not
    // collide. The thread starts last, when the listening socket and the port are already set.
    TestServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // any free port
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listen_, 16) != 0)
            ADD_FAILURE() << "test server cannot listen";
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        // The thread must be joined before the sockets are closed: until then it may still be
        // polling `listen_` or adding to `parked_`, which has no lock of its own.
        stop_ = true;
        thread_.join();
        for (int fd : parked_) close(fd);
        close(listen_);
    }
    std::string URL(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The short wait lets the loop look at `stop_` about every 20 ms, so the destructor's
            // join is not held up by an accept that nobody answers.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request = ReadRequest(fd);
            // For "GET /ok HTTP/1.1" the next space after index 4 is at 7, so three characters are
            // taken: "/ok". ReadRequest returns more than four characters in every case, which
            // keeps the substr in range.
            std::string path = request.substr(4, request.find(' ', 4) - 4);  // "GET /x HTTP/1.1"
            if (path == "/hang") {
                // The connection is kept open, since closing it would end the transfer at once and
                // the client would report something other than a time-out. The destructor closes
                // it.
                parked_.push_back(fd);
                continue;
            }
            std::string reply;
            if (path == "/ok")
                reply = Reply("200 OK", "hello town");
            else if (path == "/redirect")
                reply = Reply("302 Found", "", "Location: /ok\r\n");
            else if (path == "/loop")
                reply = Reply("302 Found", "", "Location: /loop\r\n");
            else if (path == "/to-file")
                reply = Reply("302 Found", "", "Location: file:///etc/passwd\r\n");
            else if (path == "/to-https")
                reply = Reply("302 Found", "",
                              "Location: https://127.0.0.1:" + std::to_string(port_) + "/ok\r\n");
            else
                reply = Reply("404 Not Found", "nope");
            // The client may have gone away already; MSG_NOSIGNAL turns that into an error return
            // where a SIGPIPE would end the test process.
            send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(fd);
        }
    }
    // Reads up to the blank line that ends the headers, as the request may come in several pieces.
    // A client that stays silent for 2 s or hangs up ends the wait.
    static std::string ReadRequest(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        return request.size() > 4 ? request : "GET / HTTP/1.1";
    }
    // Each line in `headers` must bring its own "\r\n", because the blank line that ends the
    // header block is added right after it. Content-Length is taken from the body, and
    // "Connection: close" matches Serve, which closes after one answer.
    static std::string Reply(const std::string& status, const std::string& body,
                             const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Sockets of /hang requests, touched by the server thread while it runs and by the destructor
    // after the join.
    std::vector<int> parked_;
    std::thread thread_;
};

// A port on which nothing listens: bound once, then released.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Polls like the frame loop until every request is done, for at most 20 s.
void PollUntilDone(Http& http, const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Poll comes before the check because requests turn done inside it. At the deadline the
        // function simply returns, and the callers' own IsDone checks report what is missing.
        http.Poll();
        bool all = true;
        for (auto& r : requests) all = all && r->IsDone();
        if (all || std::chrono::steady_clock::now() > until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// All the requests are started together and polled as a group, so the waits overlap. The expected
// values show the rules: a 404 keeps its status and is still an error, a redirect that is not
// followed leaves the 302 as status, and a request that got no HTTP answer has status 0.
TEST(HttpTest, ReportsEachOutcomeInTheRequest) {
    TestServer server;
    CurlHttp http;
    struct Case {
        std::string url;
        double timeout;
        int status;
        std::string body;
        std::string error;  // part of the error text; empty for success
    };
    std::vector<Case> cases = {
        {server.URL("/ok"), 5, 200, "hello town", ""},
        {server.URL("/missing"), 5, 404, "nope", "404"},
        {server.URL("/redirect"), 5, 200, "hello town", ""},
        {server.URL("/loop"), 5, 302, "", "redirect"},
        {server.URL("/to-file"), 5, 302, "", "file"},
        {server.URL("/to-https"), 5, 302, "", "https"},
        {server.URL("/hang"), 0.3, 0, "", "timed out"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", 5, 0, "", "connect"},
        {"file:///etc/passwd", 5, 0, "", "not an http"},
        {"ftp://127.0.0.1/x", 5, 0, "", "not an http"},
        {"", 5, 0, "", "empty address"},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& c : cases) requests.push_back(http.Fetch(c.url, c.timeout));
    PollUntilDone(http, requests);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const HttpRequest& r = *requests[i];
        ASSERT_TRUE(r.IsDone()) << c.url;
        EXPECT_EQ(r.status, c.status) << c.url;
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "") << c.url;
            EXPECT_EQ(r.text(), c.body) << c.url;
        } else {
            // When an error is expected, only a part of its text is compared and the body is left
            // unchecked, so `body` in those rows, such as "nope", is for the reader.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.url << ": " << r.error;
        }
    }
}

TEST(HttpTest, ResultsReachTheRequestOnlyAtPoll) {
    TestServer server;
    CurlHttp http;
    auto ok = http.Fetch(server.URL("/ok"));
    auto refused = http.Fetch("javascript:alert(1)");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits without calling Poll, which is the point: the transfer ends in the background while
    // the request still looks untouched.
    while (http.FinishedWaiting() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // One and not two: the refused address is not counted here, although it too waits for Poll
    // before it is done.
    ASSERT_EQ(http.FinishedWaiting(), 1u);
    EXPECT_FALSE(ok->IsDone());
    EXPECT_FALSE(refused->IsDone());
    EXPECT_EQ(ok->status, 0);

    http.Poll();
    EXPECT_TRUE(ok->IsDone());
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(ok->text(), "hello town");
    EXPECT_EQ(http.FinishedWaiting(), 0u);
}

TEST(HttpTest, AwaitingTransfersDeliversEachAnswerAtTheFirstPoll) {
    TestServer server;
    CurlHttp http;
    // In this mode a single Poll waits for the running transfers, so the test needs neither a loop
    // nor a sleep.
    http.SetAwaitTransfers(true);
    auto first = http.Fetch(server.URL("/ok"));
    auto second = http.Fetch(server.URL("/missing"));
    http.Poll();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(first->text(), "hello town");
    EXPECT_EQ(second->status, 404);
}

// The server outlives the inner block, so it is the client's destructor, and not a closed
// connection, that ends the transfer. The request is shared and can still be looked at afterwards;
// it was not marked done.
TEST(HttpTest, ShutdownCutsARunningTransferShort) {
    TestServer server;
    std::shared_ptr<HttpRequest> hanging;
    {
        CurlHttp http;
        hanging = http.Fetch(server.URL("/hang"), 60);
        // Gives the transfer time to get under way, so that the shutdown meets one that is
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }  // must return without waiting out the 60 s time-out
    EXPECT_FALSE(hanging->IsDone());
}

// The fake answers from what was set up for an address. An address without an answer gets an
// error, so a forgotten one shows up in a test, and `requested` records the fetches, answered or
// not.
TEST(HttpTest, FakeAnswersAtTheNextPoll) {
    FakeHttp http;
    http.Respond("https://example.com/feed.json", 200, R"({"Version": 2})");
    http.Fail("https://example.com/icon.png", "timed out");
    auto feed = http.Fetch("https://example.com/feed.json");
    auto icon = http.Fetch("https://example.com/icon.png");
    auto other = http.Fetch("https://example.com/other");
    EXPECT_FALSE(feed->IsDone());
    http.Poll();
    EXPECT_EQ(feed->text(), R"({"Version": 2})");
    EXPECT_EQ(icon->error, "timed out");
    EXPECT_FALSE(other->error.empty());
    EXPECT_EQ(http.requested.size(), 3u);
}

}  // namespace
}  // namespace town

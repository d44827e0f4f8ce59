// The cross-promotion tests' HTTP server (feed_server.py beside this file), started on a
// free loopback port for the life of one object and stopped by its process id.
//
//   testkit::FeedServer server(TOWN_TEST_DATA "/crosspromo", dir / "requests.log");
//   server.URL("/files/five.json")    // http://127.0.0.1:PORT/files/five.json
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace town::testkit {

class FeedServer {
  public:
    FeedServer(const std::filesystem::path& root, const std::filesystem::path& log) {
        int out[2];
        if (pipe(out) != 0) {
            ADD_FAILURE() << "no pipe for the feed server";
            return;
        }
        std::string script = std::string(TOWN_SOURCE_DIR) + "/tests/app/feed_server.py";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("python3", "python3", script.c_str(), root.c_str(), log.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        if (fscanf(in, "%d", &port_) != 1) ADD_FAILURE() << "the feed server did not start";
        fclose(in);
    }
    ~FeedServer() { Stop(); }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // Stops it now: later requests find nobody listening, as when the device is offline.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string URL(const std::string& path) const { return Host() + path; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace town::testkit

// Helpers for tests that run the built program `town` as a child process: a fresh
// temporary folder per test, one run of the program in it, and queries over the trace.
//
//   testkit::TempFolder dir("town-kitchen");
//   testkit::TownRun r = testkit::PlayScript(dir.path(), "--place 4.Kitchen", "tap Oven\n");
//   EXPECT_EQ(r.Count("Door"), 1);
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace town::testkit {

// One word for /bin/sh, whatever it holds.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A whole file as text; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own for the running test, "PREFIX-PID-TEST" under the system's temporary
// folder: emptied when made, removed when it goes.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (making its folders); returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

  private:
    std::filesystem::path path_;
};

// What one run of the program left: its exit status, its output and its trace.
struct TownRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out, err;
    std::vector<std::string> lines;  // the trace as written, one event a line
    std::vector<Json> trace;

    std::vector<Json> Of(const std::string& ev) const {
        std::vector<Json> v;
        for (const Json& e : trace)
            if (e["ev"] == ev) v.push_back(e);
        return v;
    }
    // The sound service's plays, by clip name, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> v;
        for (const Json& e : Of("audio"))
            if (e["op"] == "play" && e["object"] == "SoundManager")
                v.push_back(e["clip"].get<std::string>());
        return v;
    }
    // How often the sound service played `clip`.
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& s : Sounds()) n += s == clip;
        return n;
    }
    // How often the sound service played one of its random clicks.
    int Clicks() const {
        int n = 0;
        for (const std::string& s : Sounds()) n += s.starts_with("clickSound");
        return n;
    }
    // How many log lines, of any level, read exactly `text`.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const Json& e : Of("log")) n += e["text"] == text;
        return n;
    }
    // Audio events of one object and operation ("play", "stop").
    std::vector<Json> Audio(const std::string& object, const std::string& op) const {
        std::vector<Json> v;
        for (const Json& e : Of("audio"))
            if (e["object"] == object && e["op"] == op) v.push_back(e);
        return v;
    }
    // The paths of the copies made, in order.
    std::vector<std::string> Spawns() const {
        std::vector<std::string> v;
        for (const Json& e : Of("spawn")) v.push_back(e["object"].get<std::string>());
        return v;
    }
    // The object dumps of one path, in order.
    std::vector<Json> Dumps(const std::string& path) const {
        std::vector<Json> v;
        for (const Json& e : Of("object"))
            if (e["path"] == path) v.push_back(e);
        return v;
    }
    // The last dump of a path; null when there is none.
    Json LastDump(const std::string& path) const {
        std::vector<Json> v = Dumps(path);
        return v.empty() ? Json() : v.back();
    }
    // Every write of one preference, in order.
    std::vector<Json> Prefs(const std::string& key) const {
        std::vector<Json> v;
        for (const Json& e : Of("prefs"))
            if (e["key"] == key) v.push_back(e);
        return v;
    }
    // The addresses opened, in order.
    std::vector<std::string> Urls() const {
        std::vector<std::string> v;
        for (const Json& e : Of("url")) v.push_back(e["url"].get<std::string>());
        return v;
    }
    // The game time at which a place became active, or -1.
    double PlaceTime(const std::string& name) const {
        for (const Json& e : Of("place"))
            if (e["name"] == name) return e["t"].get<double>();
        return -1;
    }
    int ErrLines() const {
        int n = 0;
        for (char c : err) n += c == '\n';
        return n;
    }
};

// Runs `town ARGS` with `dir` as its working folder. Unless ARGS name their own, the
// preferences live in DIR/data and the trace goes to DIR/traceTAG.jsonl; stdout and stderr
// go to DIR/outTAG.txt and DIR/errTAG.txt. `env` goes before the command
// (TOWN_DATA=...). The status is returned, not checked.
inline TownRun RunTown(const std::filesystem::path& dir, const std::string& args,
                       const std::string& env = "", const std::string& tag = "") {
    std::filesystem::path trace = dir / ("trace" + tag + ".jsonl");
    std::filesystem::path out = dir / ("out" + tag + ".txt"), err = dir / ("err" + tag + ".txt");
    std::string cmd = "cd " + Quote(dir.string()) + " && " + env + " " + Quote(TOWN_BINARY);
    if (args.find("--data-dir") == std::string::npos)
        cmd += " --data-dir " + Quote((dir / "data").string());
    if (args.find("--trace") == std::string::npos) cmd += " --trace " + Quote(trace.string());
    cmd += " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    std::filesystem::remove(trace);
    TownRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    std::istringstream lines(ReadAll(trace));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        r.lines.push_back(line);
        r.trace.push_back(Json::parse(line));
    }
    return r;
}

// Runs `town --headless OPTIONS` on `script` (written to DIR/scriptTAG.txt), as RunTown.
inline TownRun PlayScript(const std::filesystem::path& dir, const std::string& options,
                          const std::string& script, const std::string& env = "",
                          const std::string& tag = "") {
    std::filesystem::path file = dir / ("script" + tag + ".txt");
    std::ofstream(file) << script;
    return RunTown(dir, "--headless " + options + " --script " + Quote(file.string()), env, tag);
}

// The same run that must end cleanly; the trace comes back one event a line.
inline std::vector<Json> RunTownScript(const std::filesystem::path& dir, const std::string& options,
                                       const std::string& script, const std::string& env = "") {
    TownRun r = PlayScript(dir, options, script, env);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.trace;
}

}  // namespace town::testkit

/*
 * Runs the preferences store on real files in a temporary folder: round trips, deletes, trace
 * events, unreadable files, child processes that are killed or refused disk space, and the growth
 * of the log. Prefs is one store for the whole process, so the tests open it themselves and the
 * fixture closes it afterwards. Checks made right after a write show what the run sees; checks
 * after a close and a new open show what reached the disk. The file helpers forge or read the
 * database around those opens, and the child processes report back through a pipe or an exit code.
 */
#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/Trace.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte, which the byte-for-byte comparisons need. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream closes at the semicolon, so a following
// Prefs::Open sees all the bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files that the store moved aside in `dir`.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // SQLite's companion files may carry the same prefix; leaving them out makes one moved
        // database count as one entry. Directory order is unspecified, so the index does not tell
        // older from newer.
        if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            out.push_back(entry.path());
    }
    return out;
}

// The fixture makes the folder but does not open the store, because several tests must first put a
// bad file in its place or open another folder.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "town-prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Also runs after a failed assertion or a failed open, so Close has to accept a store that
        // is not open. It comes before the removal so that the files are no longer in use.
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Reopen() {
        Prefs::Close();
        Status status = Prefs::Open(dir_);
        ASSERT_TRUE(status) << status.error().message;
    }
    fs::path file() const { return dir_ / "prefs.sqlite3"; }

    fs::path dir_;
};

using Stored = std::variant<int32_t, float, std::string>;

// The alternative held by `value` decides which setter and getter Store and ExpectStored use for
// the key.
struct Entry {
    std::string key;
    Stored value;
};

// Keys and values that tend to break stores: SQL in keys, case, empty texts, NUL bytes,
// extreme numbers, NaN, a long text.
std::vector<Entry> Awkward() {
    using std::string_literals::operator""s;
    // The s suffix keeps the bytes after a NUL: the key "nul\0key"s has 7 characters, while a
    // plain literal would end at "nul". "king" and "King" must stay two separate keys.
    return {
        {"king", int32_t{50}},
        {"King", int32_t{-7}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"", int32_t{1}},
        {"it's", 0.1f},
        {"'); DROP TABLE prefs; --", -3.4e38f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", ""s},
        {"unicode", "h\xC3\xA9llo \xE2\x9C\x93"s},
        {"nul\0key"s, "a\0b"s},
        {"long", std::string(100000, 'x')},
    };
}

// The defaults passed here (12345, 12345.0f, "default") do not occur in the Awkward list, so a
// lost value or one of the wrong type cannot pass as a match.
void ExpectStored(const std::vector<Entry>& entries) {
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE("key \"" + key + "\"");
        EXPECT_TRUE(Prefs::HasKey(key));
        if (auto* i = std::get_if<int32_t>(&value)) {
            EXPECT_EQ(Prefs::GetInt(key, 12345), *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            float got = Prefs::GetFloat(key, 12345.0f);
            // NaN is not equal to itself, so an equality check would fail even for a value that
            // was kept correctly.
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(got));
            else
                EXPECT_EQ(got, *f);
        } else {
            EXPECT_EQ(Prefs::GetString(key, "default"), std::get<std::string>(value));
        }
    }
}

void Store(const std::vector<Entry>& entries) {
    for (const auto& [key, value] : entries) {
        if (auto* i = std::get_if<int32_t>(&value))
            Prefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            Prefs::SetFloat(key, *f);
        else
            Prefs::SetString(key, std::get<std::string>(value));
    }
}

TEST_F(PrefsTest, KeepsEveryTypeAcrossReopen) {
    // A folder that does not exist yet is created.
    fs::path nested = dir_ / "nested" / "data";
    ASSERT_TRUE(Prefs::Open(nested));
    // Written twice, with a change of type: the last write wins.
    Prefs::SetString("king", "first");
    Store(Awkward());
    // Checked before closing as well, so a failure shows whether the running store or the trip
    // through the file lost a value.
    ExpectStored(Awkward());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(nested));
    ExpectStored(Awkward());
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite3"));
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_FALSE(Prefs::HasKey("never"));
    EXPECT_EQ(Prefs::GetInt("never"), 0);
    EXPECT_EQ(Prefs::GetInt("never", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("never"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("never", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("never"), "");
    EXPECT_EQ(Prefs::GetString("never", "d"), "d");

    Prefs::SetFloat("f", 2.0f);
    Prefs::SetInt("i", 2);
    Prefs::SetString("s", "2");
    // The first pass reads the values just written, and its Reopen makes the second read them from
    // the file. Nothing is converted between types: the integer 2 read as a float gives the
    // default -1.0f, not 2.0f.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(Prefs::GetInt("f", -1), -1);
        EXPECT_EQ(Prefs::GetString("f", "x"), "x");
        EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("i", "x"), "x");
        EXPECT_EQ(Prefs::GetInt("s", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_TRUE(Prefs::HasKey("f") && Prefs::HasKey("i") && Prefs::HasKey("s"));
        Reopen();
    }
}

TEST_F(PrefsTest, DeletesAreKept) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("b");
    // Deleting a key that was never set must leave the others alone.
    Prefs::DeleteKey("not there");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "3");

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    // The store still takes writes after a full wipe.
    Prefs::SetInt("a", 4);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_F(PrefsTest, EveryWriteIsTraced) {
    ASSERT_TRUE(Prefs::Open(dir_));
    TraceRecorder trace;
    Prefs::SetInt("king", 50);
    Prefs::SetFloat("frame", 0.5f);
    Prefs::SetString("name", "Bo");
    Prefs::DeleteKey("king");
    auto events = trace.Of("prefs");
    // Four calls but three events: the deletion adds none under "prefs".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["key"], "king");
    EXPECT_EQ(events[0]["type"], "int");
    EXPECT_EQ(events[0]["value"], 50);
    EXPECT_EQ(events[1]["key"], "frame");
    EXPECT_EQ(events[1]["type"], "float");
    // 0.5 is exact in both float and double, so the comparison needs no tolerance.
    EXPECT_EQ(events[1]["value"], 0.5);
    EXPECT_EQ(events[2]["key"], "name");
    EXPECT_EQ(events[2]["type"], "string");
    EXPECT_EQ(events[2]["value"], "Bo");
}

// Writes a database with its own table named prefs, of another layout.
void WriteForeignDatabase(const fs::path& path) {
    // The file is a valid SQLite database with a table of the expected name, so only its columns
    // can give it away as foreign.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Writes a store of ours, then overwrites a run of its pages with junk, past the header.
void WriteDamagedStore(const fs::path& dir) {
    ASSERT_TRUE(Prefs::Open(dir));
    for (int i = 0; i < 300; ++i) Prefs::SetString("key" + std::to_string(i), "value");
    Prefs::Close();
    std::string bytes = ReadFile(dir / "prefs.sqlite3");
    // The junk covers bytes 1024 to 5119. A file above 8192 bytes therefore keeps its length and
    // its 100-byte SQLite header, and the damage lies in the pages behind it.
    ASSERT_GT(bytes.size(), 8192u);
    std::memset(bytes.data() + 1024, 0xA5, 4096);
    WriteFile(dir / "prefs.sqlite3", bytes);
}

TEST_F(PrefsTest, UnreadableStoreIsMovedAsideAndReplaced) {
    enum class Kind { Text, Truncated, Damaged, Foreign };
    for (Kind kind : {Kind::Text, Kind::Truncated, Kind::Damaged, Kind::Foreign}) {
        SCOPED_TRACE("case " + std::to_string(static_cast<int>(kind)));
        // Each case starts from an empty folder, or the file moved aside by the previous case
        // would be counted too. The store is closed at this point.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        switch (kind) {
            case Kind::Text:
                WriteFile(file(), "this is not a database\n");
                break;
            // A valid header that promises pages the file does not have.
            case Kind::Truncated: {
                ASSERT_TRUE(Prefs::Open(dir_));
                for (int i = 0; i < 300; ++i) Prefs::SetInt("k" + std::to_string(i), i);
                Prefs::Close();
                std::string bytes = ReadFile(file());
                WriteFile(file(), bytes.substr(0, bytes.size() / 2));
                break;
            }
            case Kind::Damaged:
                WriteDamagedStore(dir_);
                break;
            case Kind::Foreign:
                WriteForeignDatabase(file());
                break;
        }
        // Taken before Prefs::Open, which moves this file away and puts a new one under its name.
        std::string original = ReadFile(file());

        // Starts after the case is set up, since two cases open the store themselves; only the log
        // of the open under test is counted.
        TraceRecorder trace;
        Status status = Prefs::Open(dir_);
        ASSERT_TRUE(status) << status.error().message;

        // The old file is kept, byte for byte, under a new name.
        auto moved = MovedAside(dir_);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), original);
        EXPECT_TRUE(moved[0].filename().string().starts_with("prefs.sqlite3.corrupt-20"));

        // One error names the file and where it went.
        int errors = 0;
        for (const auto& e : trace.Of("log")) {
            if (e["level"] != "error") continue;
            ++errors;
            std::string text = e["text"];
            EXPECT_NE(text.find(file().string()), std::string::npos) << text;
            EXPECT_NE(text.find(moved[0].string()), std::string::npos) << text;
        }
        EXPECT_EQ(errors, 1);

        // The fresh store is empty and works.
        EXPECT_FALSE(Prefs::HasKey("k1"));
        // "k1" comes from the truncated case and "key1" from the damaged one: rows that might
        // still be readable are not carried over.
        EXPECT_FALSE(Prefs::HasKey("key1"));
        Prefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, RepeatedCorruptionKeepsEveryOldFile) {
    WriteFile(file(), "junk one");
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::Close();
    // Replaces the fresh store with junk soon after the first move, so the second copy needs a
    // name of its own. The differing contents below show that neither copy overwrote the other.
    WriteFile(file(), "junk two");
    ASSERT_TRUE(Prefs::Open(dir_));
    auto moved = MovedAside(dir_);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(ReadFile(moved[0]), ReadFile(moved[1]));
}

TEST_F(PrefsTest, OpenFailsClearlyWhenTheFolderCannotBeMade) {
    // A path below a regular file cannot be created whatever the user's permissions are, so this
    // fails for root as well.
    WriteFile(dir_ / "blocker", "a file, not a folder");
    Status status = Prefs::Open(dir_ / "blocker" / "data");
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("blocker"), std::string::npos) << status.error().message;
    EXPECT_FALSE(Prefs::IsOpen());
}

// A child process writes increasing values and reports each write once it has returned;
// it is killed mid-burst. Whatever it managed, the store must open cleanly and hold at least
// the last reported write, and the two keys it writes in turn must be one step apart at most.
TEST_F(PrefsTest, SurvivesBeingKilledMidWrite) {
    // The folder is not wiped between rounds, so later children start on a store that has already
    // survived a kill, and count from 1 again.
    for (int32_t killAfter : {1, 2000, 20000}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The store is closed here in every round: an SQLite connection must not be carried across
        // a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // _exit ends the child without running the test program's exit handlers or flushing
            // output buffers copied from the parent. The codes tell which step failed.
            if (!Prefs::Open(dir_)) _exit(2);
            for (int32_t i = 1; i <= 100000; ++i) {
                Prefs::SetInt("n", i);
                Prefs::SetString("s", std::to_string(i));
                // Sent after both setters have returned, so a report of i promises that "n" and
                // "s" had both reached i.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // The parent must drop its own writing end, or the draining loop below would never see the
        // end of the pipe.
        close(fds[1]);

        std::string reports;
        char buffer[4096];
        // Gives the last complete report, or 0 when there is none yet. The division drops a
        // partial one: 10 bytes hold two whole values, 10 / 4 - 1 = 1, so the copy starts at byte
        // 4.
        auto lastReported = [&] {
            int32_t v = 0;
            if (reports.size() >= sizeof v)
                std::memcpy(&v, reports.data() + (reports.size() / sizeof v - 1) * sizeof v,
                            sizeof v);
            return v;
        };
        ssize_t got;
        while (lastReported() < killAfter && (got = read(fds[0], buffer, sizeof buffer)) > 0)
            reports.append(buffer, static_cast<size_t>(got));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports already in the pipe were writes that returned, too.
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            reports.append(buffer, static_cast<size_t>(got));
        close(fds[0]);
        // A child that finished all its writes or left with an error code was not killed
        // mid-burst, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill, status " << status;
        int32_t last = lastReported();
        ASSERT_GE(last, killAfter);

        int errorsBefore = Log::Count(LogLevel::Error);
        Status opened = Prefs::Open(dir_);
        ASSERT_TRUE(opened) << opened.error().message;
        EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore);
        EXPECT_TRUE(MovedAside(dir_).empty());
        int32_t n = Prefs::GetInt("n");
        EXPECT_GE(n, last);
        std::string s = Prefs::GetString("s", "0");
        // "n" is written first, so "s" may lag but not lead: a kill between the two setters can
        // leave 2001 and "2000".
        EXPECT_TRUE(s == std::to_string(n) || s == std::to_string(n - 1)) << n << " / " << s;
        Prefs::Close();
    }
}

// A write that the disk refuses is logged and still seen by the rest of the run; what was
// saved before stays saved. The child limits its file size, so the log cannot grow.
TEST_F(PrefsTest, RefusedWriteIsLoggedAndKeptInMemory) {
    // The size limit is set in a child because a lowered hard limit would stay for the rest of the
    // process and hinder later tests.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!Prefs::Open(dir_)) _exit(2);
        Prefs::SetInt("before", 1);
        // The default action of SIGXFSZ ends the process; ignored, the oversized write fails with
        // an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        std::error_code ec;
        auto size =
            std::max(fs::file_size(file(), ec), fs::file_size(file().string() + "-wal", ec));
        // The limit applies to each file separately, so the larger of the database and its log is
        // taken: neither can grow past that size.
        rlimit limit{static_cast<rlim_t>(size), static_cast<rlim_t>(size)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        int errorsBefore = Log::Count(LogLevel::Error);
        std::string big(100000, 'x');
        Prefs::SetString("big", big);
        // Code 4 means the refusal was not logged, 5 that the value was lost in memory. The final
        // _exit skips Prefs::Close, so closing gives the refused value no further chance to be
        // saved.
        if (Log::Count(LogLevel::Error) == errorsBefore) _exit(4);
        if (Prefs::GetString("big") != big) _exit(5);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Status opened = Prefs::Open(dir_);
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(Prefs::GetInt("before"), 1);
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_TRUE(MovedAside(dir_).empty());
}

// Background checkpoints let the log start over when writes pause, so bursts with pauses
// between them leave a log of about one batch of writes (10,000 writes without checkpoints
// would make about 10 MB).
TEST_F(PrefsTest, LogStartsOverWhenWritesPause) {
    ASSERT_TRUE(Prefs::Open(dir_));
    for (int burst = 0; burst < 50; ++burst) {
        for (int i = 0; i < 200; ++i) Prefs::SetInt("n", burst * 200 + i);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // Measured while the store is open, because SQLite normally deletes the log when the last
    // connection closes. The limit is 6,291,456 bytes.
    auto wal = fs::file_size(file().string() + "-wal");
    EXPECT_LT(wal, 6u << 20);
}

TEST(PrefsDeathTest, UseBeforeOpenIsAProgrammerMistake) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off";
#else
    // This style runs the test program afresh for each death check instead of continuing in a bare
    // fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An earlier test in the same process may have left the store open, and then the calls below
    // would not die.
    Prefs::Close();
    EXPECT_DEATH(Prefs::GetInt("king"), "before Prefs::Open");
    EXPECT_DEATH(Prefs::SetInt("king", 1), "before Prefs::Open");
#endif
}

}  // namespace
}  // namespace town

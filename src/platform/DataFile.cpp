#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace town {
namespace fs = std::filesystem;

namespace {

std::string KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "is a folder, not a file";
        case fs::file_type::fifo:
            return "is a named pipe, not a file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "is a device, not a file";
        case fs::file_type::socket:
            return "is a socket, not a file";
        default:
            return "is not a regular file";
    }
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
std::string WithoutPrefix(const std::string& what) {
    size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

// Builds the parsed value from the parser's events, refusing containers nested deeper than
// the limit before they are made. It also keeps track of where it is, for the message: the
// path of keys and indices, and the "name" of each enclosing object (design data names its
// objects, so that path is the object path a designer knows).
template <class J>
class LimitedBuilder {
  public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit LimitedBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
    bool string(string_t& v) {
        if (!stack_.empty() && stack_.back().node->is_object() && stack_.back().key == "name")
            stack_.back().name = v;
        return Put(std::move(v)) != nullptr;
    }
    bool binary(binary_t& v) { return Put(J::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(J::object()); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool key(string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = "not valid JSON: " + WithoutPrefix(e.what());
        return false;
    }

    J& root() { return root_; }
    const std::string& error() const { return error_; }

  private:
    struct Frame {
        J* node;
        std::string key;   // the member being read, in an object
        std::string name;  // the object's "name", once read
    };

    J* Put(J value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = stack_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        J& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(J container) {
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            error_ = Where() + "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        stack_.push_back({Put(std::move(container)), {}, {}});
        return true;
    }

    // "in the object A/B/C: " when enclosing objects have names, else "at a.b[2]: ".
    std::string Where() const {
        std::vector<std::string> names, steps;
        for (const Frame& f : stack_) {
            if (!f.name.empty()) names.push_back(f.name);
            if (f.node->is_object())
                steps.push_back((steps.empty() ? "" : ".") + f.key);
            else
                steps.push_back("[" + std::to_string(f.node->size() - 1) + "]");
        }
        if (!steps.empty() && stack_.back().node->is_array())  // the container being opened
            steps.back() = "[" + std::to_string(stack_.back().node->size()) + "]";
        auto join = [](const std::vector<std::string>& parts, const char* sep) {
            // Long paths keep their first and last steps.
            std::string out;
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts.size() > 12 && i == 6) {
                    out +=
                        std::string(sep) + "..." + std::to_string(parts.size() - 10) + " more...";
                    i = parts.size() - 4;
                }
                out += (i > 0 ? sep : "") + parts[i];
            }
            return out;
        };
        if (!names.empty()) return "in the object " + join(names, "/") + ": ";
        if (!steps.empty()) return "at " + join(steps, "") + ": ";
        return "";
    }

    int maxDepth_;
    J root_;
    std::vector<Frame> stack_;
    std::string error_;
};

}  // namespace

Result<std::string> ReadRegularFile(const fs::path& file, size_t maxBytes) {
    const std::string name = file.string();
    // The error-code form: a link loop or a missing folder is an answer, not an exception.
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory)
            return Error{name + ": cannot be opened: no such file"};
        return Error{name + ": cannot be opened: " + ec.message()};
    }
    if (status.type() != fs::file_type::regular)
        return Error{name + ": cannot be opened: " + KindOf(status.type())};

    // Non-blocking, so that a pipe put in the file's place after the check above cannot
    // block the open; the type is checked again on what was opened.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        return Error{name + ": cannot be opened: " + std::strerror(err)};
    }
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Error{name + ": cannot be read: " + std::strerror(errno)};
    if (!S_ISREG(st.st_mode)) return Error{name + ": cannot be opened: is not a regular file"};
    auto tooLarge = [&] {
        return Error{name + ": cannot be read: larger than the limit of " +
                     std::to_string(maxBytes) + " bytes"};
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();

    // Read to the end rather than trusting the size: files such as /proc/meminfo report 0.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{name + ": cannot be read: " + std::strerror(errno)};
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}

template <class J>
Result<J> ParseJsonText(std::string_view text, const std::string& source, int maxDepth) {
    LimitedBuilder<J> builder(maxDepth);
    bool ok = false;
    try {
        ok = J::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // e.g. an allocation that failed
        return Error{source + ": cannot be parsed: " + e.what()};
    }
    if (!ok) return Error{source + ": " + builder.error()};
    return std::move(builder.root());
}

template Result<Json> ParseJsonText<Json>(std::string_view, const std::string&, int);
template Result<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, const std::string&,
                                                              int);

Result<Json> ReadJsonFile(const fs::path& file, int maxDepth) {
    auto text = ReadRegularFile(file, limits::kMaxDataFileBytes);
    if (!text) return text.error();
    return ParseJsonText<Json>(*text, file.string(), maxDepth);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.front() == ' ')
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

}  // namespace town

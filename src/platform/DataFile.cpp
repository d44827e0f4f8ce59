#include "platform/DataFile.h"

#include <fstream>

namespace town {

Result<Json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{file.string() + ": cannot be opened"};
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        return Error{file.string() + ": not valid JSON: " + e.what()};
    }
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

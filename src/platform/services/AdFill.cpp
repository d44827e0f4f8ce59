#include "platform/services/AdFill.h"

#include <cctype>
#include <map>
#include <string>
#include <utility>

namespace town {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only the exceptions are kept: a missing entry means the format fills.
std::map<std::pair<std::string, std::string>, bool>& Table() {
    static std::map<std::pair<std::string, std::string>, bool> table;
    return table;
}

}  // namespace

void AdFill::Set(std::string_view network, std::string_view format, bool fills) {
    Table()[{Lower(network), Lower(format)}] = fills;
}

bool AdFill::Fills(std::string_view network, std::string_view format) {
    auto it = Table().find({Lower(network), Lower(format)});
    return it == Table().end() || it->second;
}

void AdFill::Reset() {
    Table().clear();
}

}  // namespace town

/*
 * Keeps one process-wide table of how the simulated networks answer, plus one auto-close time. Set
 * stores under lower-cased keys; Mode looks for the exact format, then the network's "*" entry,
 * then falls back to the defaults. Nothing here locks, so calls belong on one thread.
 */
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

// Only the exceptions are kept: a missing entry means the default mode.
std::map<std::pair<std::string, std::string>, AdFillMode>& Table() {
    static std::map<std::pair<std::string, std::string>, AdFillMode> table;
    return table;
}

double& AutoClose() {
    static double seconds = 0;
    return seconds;
}

}  // namespace

void AdFill::Set(std::string_view network, std::string_view format, const AdFillMode& mode) {
    std::string net = Lower(network);
    if (format == "*") {
        // A rule for every format replaces the formats' own rules.
        for (auto it = Table().begin(); it != Table().end();)
            it = it->first.first == net ? Table().erase(it) : std::next(it);
    }
    Table()[{net, Lower(format)}] = mode;
}

void AdFill::Set(std::string_view network, std::string_view format, bool fills) {
    // Starts from the mode in effect, which may come from "*": with "*" at 2 seconds, turning
    // "banner" off stores a banner entry that fails after 2 seconds.
    AdFillMode mode = Mode(network, format);
    mode.fills = fills;
    Set(network, format, mode);
}

AdFillMode AdFill::Mode(std::string_view network, std::string_view format) {
    std::string net = Lower(network);
    if (auto it = Table().find({net, Lower(format)}); it != Table().end()) return it->second;
    if (auto it = Table().find({net, "*"}); it != Table().end()) return it->second;
    return AdFillMode{};
}

void AdFill::SetAutoCloseSeconds(double seconds) {
    // Negative values and NaN both fail the comparison and become 0.
    AutoClose() = seconds > 0 ? seconds : 0;
}

double AdFill::AutoCloseSeconds() {
    return AutoClose();
}

void AdFill::Reset() {
    Table().clear();
    AutoClose() = 0;
}

}  // namespace town

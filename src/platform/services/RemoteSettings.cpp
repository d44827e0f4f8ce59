/*
 * Keeps settings as parsed JSON values in a map and checks their type only when they are read.
 * LoadText replaces the whole map, while SetValue and SetJson replace one entry. The getters share
 * Find for the lookup and WarnType for a mismatch, which falls back to the caller's default.
 * warned_ remembers the keys already reported, so whatever changes a value must also clear its
 * mark there.
 */
#include "platform/services/RemoteSettings.h"

#include <limits>

#include "platform/DataFile.h"
#include "platform/Limits.h"
#include "platform/Log.h"
#include "platform/services/Files.h"

namespace town {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<RemoteSettings>& Slot() {
    static std::unique_ptr<RemoteSettings> settings;
    return settings;
}

// Messages use this type name in place of the value, which keeps the value itself out of the log.
const char* TypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a decimal number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

}  // namespace

RemoteSettings& RemoteSettings::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RemoteSettings>();
    return *slot;
}

void RemoteSettings::Set(std::unique_ptr<RemoteSettings> settings) {
    Slot() = std::move(settings);
}

Status RemoteSettings::LoadFile(const fs::path& path, bool mustExist) {
    // An optional file that is missing leaves the current settings in place; it does not empty
    // them.
    if (!mustExist && !Files::Exists(path)) return {};
    auto text = Files::ReadText(path);
    if (!text) return Error{"settings file " + path.string() + ": " + text.error().message};
    return LoadText(*text, "settings file " + path.string());
}

Status RemoteSettings::LoadText(std::string_view json, std::string_view source) {
    auto read = ParseJsonText<nlohmann::json>(json, std::string(source), limits::kMaxNesting);
    if (!read) return read.error();
    nlohmann::json& parsed = *read;
    if (!parsed.is_object())
        return Error{std::string(source) + ": expected a JSON object of settings, found " +
                     TypeName(parsed)};
    // Cleared only once the text has parsed as an object, so a failed load leaves the old settings
    // whole.
    values_.clear();
    warned_.clear();
    for (auto& [key, value] : parsed.items()) values_[key] = Entry{value, {}};
    return {};
}

void RemoteSettings::SetValue(std::string_view key, std::string_view value) {
    auto read = ParseJsonText<nlohmann::json>(value, "setting", limits::kMaxNesting);
    // Text that is not JSON becomes a string: hello is stored as "hello", while 12 is stored as an
    // integer.
    nlohmann::json parsed = read ? std::move(*read) : nlohmann::json(std::string(value));
    values_[std::string(key)] = Entry{std::move(parsed), std::string(value)};
    // A new value may have the right type or a new wrong one, so the key may warn again.
    if (auto it = warned_.find(key); it != warned_.end()) warned_.erase(it);
}

void RemoteSettings::SetJson(std::string_view key, nlohmann::json value) {
    // The empty text matters: it drops what an earlier SetValue wrote, which GetString would
    // otherwise return for a number.
    values_[std::string(key)] = Entry{std::move(value), {}};
    if (auto it = warned_.find(key); it != warned_.end()) warned_.erase(it);
}

void RemoteSettings::Clear() {
    values_.clear();
    warned_.clear();
}

const RemoteSettings::Entry* RemoteSettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Looks at presence only: a key holding null or a value of the wrong type counts too.
bool RemoteSettings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

void RemoteSettings::WarnType(std::string_view key, const Entry& entry, const char* wanted) const {
    // The mark is per key, not per wanted type: GetInt and then GetBool on the same array give one
    // warning.
    if (!warned_.insert(std::string(key)).second) return;
    Log::Warning("remote setting \"" + std::string(key) + "\" is " + TypeName(entry.value) +
                 ", not " + wanted + "; using the default");
}

int RemoteSettings::GetInt(std::string_view key, int def) const {
    const Entry* e = Find(key);
    if (!e) return def;
    const auto& v = e->value;
    if (v.is_number_integer()) {
        // Unsigned values are compared as uint64_t, since one above the int64_t range would turn
        // negative if read as signed. 2147483647 is returned; 2147483648 falls through to the
        // warning and the default.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return static_cast<int>(u);
        } else {
            auto i = v.get<int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return static_cast<int>(i);
        }
    }
    WarnType(key, *e, "a 32-bit integer");
    return def;
}

float RemoteSettings::GetFloat(std::string_view key, float def) const {
    const Entry* e = Find(key);
    if (!e) return def;
    // Integers are accepted too, so 3 reads as 3.0f.
    if (e->value.is_number()) return e->value.get<float>();
    WarnType(key, *e, "a number");
    return def;
}

bool RemoteSettings::GetBool(std::string_view key, bool def) const {
    const Entry* e = Find(key);
    if (!e) return def;
    if (e->value.is_boolean()) return e->value.get<bool>();
    WarnType(key, *e, "a boolean");
    return def;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view def) const {
    const Entry* e = Find(key);
    if (!e) return std::string(def);
    const auto& v = e->value;
    if (v.is_string()) return v.get<std::string>();
    // A script's 1.50 reads back as "1.50" from the kept text; the same number loaded from a file
    // has no text and dumps as "1.5".
    if (v.is_number() || v.is_boolean()) return e->text.empty() ? v.dump() : e->text;
    WarnType(key, *e, "a string");
    return std::string(def);
}

std::vector<std::string> RemoteSettings::GetStringList(std::string_view key,
                                                       const std::vector<std::string>& def) const {
    const Entry* e = Find(key);
    if (!e) return def;
    const auto& v = e->value;
    // An empty array passes and gives an empty list, not `def`. The items are checked first
    // because the conversion below throws on one that is not a string.
    bool allStrings = v.is_array();
    if (allStrings)
        for (const auto& item : v) allStrings = allStrings && item.is_string();
    if (!allStrings) {
        WarnType(key, *e, "a list of strings");
        return def;
    }
    return v.get<std::vector<std::string>>();
}

}  // namespace town

// Remote settings: values the studio can change without a new build (ad switches, unit
// identifiers, counters). On the desktop they come from a JSON object in a file (the
// program's --settings, else data/settings.json); scripts change single values with
// `setting KEY VALUE`.
//
// Reads are typed and never fail: a missing key gives the caller's default, and so does a
// key of the wrong type, with one warning per key. Values are never logged, since some of
// them are keys of the ad networks.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace town {

class RemoteSettings {
  public:
    static RemoteSettings& Get();
    // Replaces the settings; nullptr goes back to an empty set on next use.
    static void Set(std::unique_ptr<RemoteSettings> settings);

    // Replaces every setting with the members of the JSON object in the file. On any error
    // (missing file, bad JSON, not an object) the settings stay as they were and the error
    // names the file and the problem. A missing file is fine when !mustExist.
    Status LoadFile(const std::filesystem::path& path, bool mustExist = true);
    // The same for JSON text; `source` names it in errors.
    Status LoadText(std::string_view json, std::string_view source);

    // Sets one value from a script's text: JSON when it parses as JSON (12, 1.5, true,
    // "text"), else the text itself. The text as written is kept for GetString.
    void SetValue(std::string_view key, std::string_view value);
    void SetJson(std::string_view key, nlohmann::json value);
    void Clear();

    bool Has(std::string_view key) const;
    // A whole number that fits 32 bits.
    int GetInt(std::string_view key, int def) const;
    // Any number.
    float GetFloat(std::string_view key, float def) const;
    // true or false.
    bool GetBool(std::string_view key, bool def) const;
    // A string; numbers and true/false read as their text ("12", "true"), as remote
    // settings are often written either way.
    std::string GetString(std::string_view key, std::string_view def) const;
    // An array of strings; anything else (an entry that is not a string too) gives `def`.
    std::vector<std::string> GetStringList(std::string_view key,
                                           const std::vector<std::string>& def) const;

  private:
    struct Entry {
        nlohmann::json value;
        std::string text;  // what a script wrote, when set from text
    };
    const Entry* Find(std::string_view key) const;
    void WarnType(std::string_view key, const Entry& entry, const char* wanted) const;

    std::map<std::string, Entry, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace town

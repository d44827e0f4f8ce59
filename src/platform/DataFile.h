// Reading files that come from outside the program: design data, settings, scripts,
// pictures and sounds. Every reader goes through ReadRegularFile, so a link loop, a named
// pipe, a folder or a device is refused by name instead of hanging or throwing, and no file
// larger than its limit (platform/Limits.h) is read into memory. JSON is parsed with a
// nesting limit, so nothing that walks the parsed value can run out of stack.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/Limits.h"
#include "platform/Result.h"

namespace town {

// The whole content of a regular file (a link to one is fine) of at most `maxBytes` bytes.
// The error names the file and what is wrong: missing, a folder, a pipe, a device, a link
// loop, unreadable, too large. Never blocks on a pipe or a device.
Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

// JSON text parsed with arrays and objects nested at most `maxDepth` deep. The error starts
// with `source` and says where the text is wrong or too deep. Both JSON flavours are served:
// `Json` (keys in file order) and nlohmann::json.
template <class J>
Result<J> ParseJsonText(std::string_view text, const std::string& source, int maxDepth);

// A design-data file parsed as JSON; an error names the file and says what is wrong.
Result<Json> ReadJsonFile(const std::filesystem::path& file,
                          int maxDepth = limits::kMaxDesignJsonDepth);

// Letters, digits, '_', '-', '.' and ' ', not starting with '.' or ' ', no "..", at most
// 128 characters: a name that stays inside the folder it is looked up in.
bool IsPlainFileName(std::string_view name);

}  // namespace town

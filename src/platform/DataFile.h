// Reading design-data files: whole JSON files, and the plain names that design data uses to
// point at other files (templates, animations) without reaching outside their folder.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Json.h"
#include "platform/Result.h"

namespace town {

// The file parsed as JSON; an error names the file and says what is wrong.
Result<Json> ReadJsonFile(const std::filesystem::path& file);

// Letters, digits, '_', '-', '.' and ' ', not starting with '.' or ' ', no "..", at most
// 128 characters: a name that stays inside the folder it is looked up in.
bool IsPlainFileName(std::string_view name);

}  // namespace town

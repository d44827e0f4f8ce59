// The JSON type used for design data, settings and the trace. Keys keep their file order,
// so the order of components and fields in design data is the order they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace town {
using Json = nlohmann::ordered_json;
}

// The design-data reader: the input is read as a place file and, through a template
// instance, as a template file beside the real templates.
#include <filesystem>

#include "FuzzKit.h"
#include "platform/DataFile.h"
#include "platform/World.h"

using namespace town;
namespace fs = std::filesystem;

namespace {

// A data folder whose templates are the real ones (by link) plus the fuzzed one.
fs::path FuzzData() {
    static const fs::path root = [] {
        fs::path real = fuzz::RealData();
        fs::path r = fuzz::Scratch() / "data";
        fs::create_directories(r / "templates");
        for (const char* sub : {"sprites", "sounds", "animations"})
            fs::create_directory_symlink(real / sub, r / sub);
        for (const auto& e : fs::directory_iterator(real / "templates"))
            fs::create_symlink(e.path(), r / "templates" / e.path().filename());
        DesignData::SetDataRoot(r);
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fs::path root = FuzzData();
    fuzz::WriteFile(root / "templates" / "Fuzzed.json", data, size);
    World world;
    auto doc = ReadJsonFile(root / "templates" / "Fuzzed.json");
    if (doc) (void)DesignData::BuildPlaceObjectsFrom(world, *doc, "fuzzed.json");
    Json instance = {{"objects", Json::array({{{"template", "Fuzzed"}, {"name", "Copy"}}})}};
    (void)DesignData::BuildPlaceObjectsFrom(world, instance, "instance.json");
    return 0;
}

// The preferences store opened on a mutated database file: it must open (moving a damaged
// file aside), read and write without a fault.
#include <filesystem>

#include "FuzzKit.h"
#include "platform/Prefs.h"

using namespace town;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RealData();
    fs::path dir = fuzz::Scratch() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fuzz::WriteFile(dir / "prefs.sqlite3", data, size);
    if (Prefs::Open(dir)) {
        (void)Prefs::GetInt("king");
        (void)Prefs::GetFloat("king");
        (void)Prefs::GetString("name");
        Prefs::SetFloat("king", 1.5f);
        Prefs::DeleteKey("name");
        Prefs::Close();
    }
    return 0;
}

// The script reader of the headless program.
#include "FuzzKit.h"
#include "app/Script.h"

using namespace town;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)ParseScript(fuzz::Text(data, size));
    return 0;
}

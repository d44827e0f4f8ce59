#include "platform/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace town {

void SyncSaves() {
#ifdef __EMSCRIPTEN__
    // The page's copy runs one at a time and folds the writes that come meanwhile into one.
    EM_ASM({
        if (Module.townSyncSaves) Module.townSyncSaves();
    });
#endif
}

}  // namespace town

// Saved files in the browser live in memory until they are copied to the browser's own
// storage (IndexedDB); the preferences store calls SyncSaves() after every write, so a reload
// or a closed tab keeps the progress. On the desktop files are on disk already: nothing to do.
#pragma once

namespace town {

void SyncSaves();

}  // namespace town

#include "engine/prefs/StorageSync.h"

#include <emscripten.h>

namespace eng::storage {

// The page mounted the store's folder on IndexedDB before the game started (web/js/storage.js);
// it copies the folder back there, one copy at a time.
void committed() {
    EM_ASM(if (Module.tankSyncStorage) Module.tankSyncStorage(););
}

} // namespace eng::storage

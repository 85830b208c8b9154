/*
 * Makes committed() a no-op, so nothing more follows a commit.
 */
#include "engine/prefs/StorageSync.h"

namespace eng::storage {

void committed() {}

} // namespace eng::storage

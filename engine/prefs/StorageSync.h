#pragma once
// The one step a platform may need after the store's transaction commits to make it last. On the
// desktop the file system already holds it. In the browser the files live in memory, and reach the
// browser's own storage (IndexedDB) only when the page copies them there.
namespace eng::storage {

void committed();

} // namespace eng::storage

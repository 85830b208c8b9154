// The game's records in the browser: the folder SDL gives the game for its preference store lives
// in IndexedDB. It is read back before the game starts, and copied out again each time the store
// commits a transaction (Module.tankSyncStorage, called by the game), one copy at a time.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('tank-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('storage: the saved records cannot be read (' + error + '); starting afresh');
    removeRunDependency('tank-storage');
  });
});

var tankStorage = { copying: false, again: false };
Module.tankSyncStorage = function () {
  if (tankStorage.copying) {
    tankStorage.again = true;
    return;
  }
  tankStorage.copying = true;
  FS.syncfs(false, function (error) {
    tankStorage.copying = false;
    if (error) console.error('storage: the records could not be kept (' + error + ')');
    if (tankStorage.again) {
      tankStorage.again = false;
      Module.tankSyncStorage();
    }
  });
};

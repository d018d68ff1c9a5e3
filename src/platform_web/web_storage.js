// The player's files in the browser's storage (put ahead of the program by --pre-js). The folder
// /tavrin lives in IndexedDB (Emscripten's IDBFS): settings in config/, records in data/. It is
// read back before the program starts, and written back after every file put in place there:
// the game writes its files atomically (a temporary file renamed over the old one), so each rename
// is a complete save, and IDBFS stores all of a sync's changes in one IndexedDB transaction.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const root = "/tavrin";
  let ready = false, busy = false, again = false;
  Module.tavrinStoragePersisted = 0;

  function persist() {
    if (!ready) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.warn("tavrin: the browser's storage could not be written: " + error);
      else Module.tavrinStoragePersisted++;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.tavrinPersist = persist;

  FS.mkdir(root);
  try {
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    Module.tavrinStorage = "unavailable: " + e;
    return;
  }
  const rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    rename.call(FS, oldPath, newPath);
    if (String(newPath).startsWith(root + "/")) persist();
  };
  addRunDependency("tavrin-storage");
  FS.syncfs(true, function (error) {
    ready = !error;
    Module.tavrinStorage = error ? "unavailable: " + error : "ready";
    removeRunDependency("tavrin-storage");
  });
});

// The player's files in the browser's storage (put ahead of the program by --pre-js). The folder
// /tavrin lives in IndexedDB (Emscripten's IDBFS store): settings in config/, records in data/. It
// is read back before the program starts. The game writes its files atomically (a temporary file
// renamed over the old one), so each rename is a complete save: the files this page put in place
// or took away since its last save are then written to the storage, in one transaction, and no
// other. Other pages of the game (other tabs) may have written files meanwhile; a save of this
// page never touches theirs. Each save is told to the other pages, which read those files back at
// once: a game that ends in one tab merges its records with those another tab has just set.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const root = "/tavrin";
  let ready = false, busy = false, again = false;
  const changed = new Set();  // paths this page changed since its last save
  Module.tavrinStoragePersisted = 0;
  Module.tavrinStorageReloaded = 0;
  const under = (path) => String(path).startsWith(root + "/");
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("tavrin-storage") : null;

  // Writes `paths` (and their folders, which a later load makes first) as this page has them: a
  // path gone from here is taken out of the storage.
  function save(paths, done) {
    IDBFS.getDB(root, function (error, db) {
      if (error) return done(error);
      let finished = false;
      const finish = (e) => { if (!finished) { finished = true; done(e); } };
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (e) {
        return finish(e);
      }
      transaction.oncomplete = () => finish(null);
      transaction.onerror = (e) => { e.preventDefault(); finish(transaction.error || "the transaction failed"); };
      transaction.onabort = () => finish(transaction.error || "the transaction was aborted");
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const entries = new Set();
      for (const path of paths) {
        for (let dir = PATH.dirname(path); dir !== root && under(dir); dir = PATH.dirname(dir)) entries.add(dir);
        entries.add(path);
      }
      for (const path of entries) {
        IDBFS.loadLocalEntry(path, function (missing, entry) {
          if (missing) store.delete(path);
          else store.put(entry, path);
        });
      }
    });
  }

  function persist() {
    if (!ready || !changed.size) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    const paths = Array.from(changed);
    changed.clear();
    save(paths, function (error) {
      busy = false;
      if (error) {
        console.warn("tavrin: the browser's storage could not be written: " + error);
        paths.forEach((p) => changed.add(p));  // tried again with the next save
      } else {
        Module.tavrinStoragePersisted++;
        if (channel) channel.postMessage({ paths: paths });
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.tavrinPersist = persist;

  // Another page saved `paths`: this page takes their stored state, unless it changed one itself
  // since its own last save (that change goes to the storage next, as the latest).
  function reload(paths) {
    IDBFS.getDB(root, function (error, db) {
      if (error) return;
      const store = db.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME);
      for (const path of paths.filter(under).sort()) {
        const request = store.get(path);
        request.onsuccess = () => take(path, request.result);
      }
    });
  }
  function take(path, entry) {
    if (changed.has(path)) return;
    let local = null;
    try {
      local = FS.stat(path);
    } catch (e) {
      local = null;
    }
    try {
      if (!entry) {
        if (local && FS.isFile(local.mode)) unlink.call(FS, path);  // not a change of this page's
      } else if (FS.isDir(entry.mode)) {
        if (!local) FS.mkdirTree(path, entry.mode);
      } else if (!local || local.mtime.getTime() < entry.timestamp.getTime()) {
        FS.mkdirTree(PATH.dirname(path));
        IDBFS.storeLocalEntry(path, entry, () => {});
      }
      Module.tavrinStorageReloaded++;
    } catch (e) {
      console.warn("tavrin: " + path + " could not be read back from the browser's storage: " + e);
    }
  }

  FS.mkdir(root);
  try {
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    Module.tavrinStorage = "unavailable: " + e;
    return;
  }
  const rename = FS.rename, unlink = FS.unlink;
  FS.rename = function (oldPath, newPath) {
    rename.call(FS, oldPath, newPath);
    if (under(oldPath)) changed.add(PATH.normalize(String(oldPath)));
    if (under(newPath)) {
      changed.add(PATH.normalize(String(newPath)));
      persist();
    }
  };
  FS.unlink = function (path) {
    unlink.call(FS, path);
    if (under(path)) changed.add(PATH.normalize(String(path)));
  };
  addRunDependency("tavrin-storage");
  FS.syncfs(true, function (error) {
    ready = !error;
    Module.tavrinStorage = error ? "unavailable: " + error : "ready";
    if (ready && channel) channel.onmessage = (event) => reload(event.data.paths || []);
    removeRunDependency("tavrin-storage");
  });
});

// The game's saved files (its SQLite store, settings and events log) live in
// /data, a folder kept in the browser's IndexedDB. It is read back before the
// game starts, and written back after every frame that changed a file in it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  // Names, sizes and change times of everything in the folder: two equal
  // signatures mean nothing was written in between.
  function signature() {
    var parts = [];
    (function walk(path) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var child = path + '/' + name;
        var stat = FS.stat(child);
        parts.push(child + ':' + stat.size + ':' + stat.mtime.getTime());
        if (FS.isDir(stat.mode)) walk(child);
      });
    })(folder);
    return parts.join('|');
  }

  var storage = {
    flushes: 0,        // finished writes to the browser's storage
    failures: 0,
    busy: false,       // a write is under way
    again: false,      // something changed while it was
    synced: '',        // the signature last written
    flushIfChanged: function () {
      if (storage.busy) {
        storage.again = storage.again || signature() !== storage.synced;
        return;
      }
      var now = signature();
      if (now === storage.synced) return;
      storage.busy = true;
      FS.syncfs(false, function (error) {
        storage.busy = false;
        if (error) {
          // One line, not one a frame, while the storage refuses.
          if (storage.failures++ === 0) console.error('tarnwick: saving to the browser storage failed: ' + error);
        } else {
          storage.flushes++;
          storage.synced = now;
        }
        if (storage.again) {
          storage.again = false;
          storage.flushIfChanged();
        }
      });
    },
    // True when everything written so far is in the browser's storage.
    idle: function () {
      return !storage.busy && signature() === storage.synced;
    },
  };
  Module.tarnwickStorage = storage;

  addRunDependency('tarnwick-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('tarnwick: reading the saved game from the browser storage failed: ' + error);
    storage.synced = signature();
    removeRunDependency('tarnwick-data');
  });
});

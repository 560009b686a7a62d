// Saved progress in the page. The data directory is kept in the browser's IndexedDB
// (IDBFS): it is read before the game starts, and written through whenever the game makes a
// file durable (every save flushes its temporary file and then the directory after the
// rename). Each such flush puts the file, or the directory's files, into IndexedDB at once,
// in the same turn of the page's script, so a save is stored however the page ends a moment
// later (a reload, a closed window, a killed renderer); a full sync after it tidies what the
// fast path does not cover. A sync asked for while one runs follows it. Only the tab that
// holds the save folder (web/tab-lock.js) writes.
var RR_DATA_DIR = '/save';

var rrStorage = {
  busy: false,
  again: false,
  timer: null,
  syncs: 0,          // syncs finished
  refused: 0,        // syncs not made because another tab writes the progress
  lastError: null,
  lastStored: 0,     // performance.now() at the end of the last sync
  waiters: [],
  writes: 0,         // write-through transactions finished
  written: {},       // path -> true for files this page put into IndexedDB
  // Puts what one fsync made durable into IndexedDB in one transaction, at once.
  writeThrough: function (stream) {
    var db = IDBFS.dbs[RR_DATA_DIR];
    if (!db || !Module.rrTabs.mayWrite()) return;
    var node = stream.node;
    var path = stream.path;
    var puts = [], removes = [];
    if (FS.isDir(node.mode)) {
      puts.push(path);
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var child = path + '/' + name;
        try { if (FS.isFile(FS.stat(child).mode)) puts.push(child); } catch (e) {}
      });
      Object.keys(rrStorage.written).forEach(function (p) {
        if (p.lastIndexOf('/') === path.length && p.indexOf(path + '/') === 0 && puts.indexOf(p) < 0) removes.push(p);
      });
    } else {
      puts.push(path);
    }
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      puts.forEach(function (p) {
        IDBFS.loadLocalEntry(p, function (err, entry) {
          if (err) return;
          store.put(entry, p);
          if (!FS.isDir(entry.mode)) rrStorage.written[p] = true;
        });
      });
      removes.forEach(function (p) { store.delete(p); delete rrStorage.written[p]; });
      tx.oncomplete = function () { rrStorage.writes++; rrStorage.lastStored = performance.now(); };
      tx.onerror = function () { rrStorage.lastError = String(tx.error); };
    } catch (e) {
      rrStorage.lastError = String(e);
    }
  },
  // Several flushes of one save come in one frame: one sync after it covers them all.
  schedule: function () {
    if (rrStorage.timer === null) rrStorage.timer = setTimeout(function () { rrStorage.timer = null; rrStorage.flush(); }, 0);
  },
  flush: function () {
    if (rrStorage.busy) { rrStorage.again = true; return; }
    if (!Module.rrTabs.mayWrite()) {
      rrStorage.refused++;
      rrStorage.settled();
      return;
    }
    rrStorage.busy = true;
    FS.syncfs(false, function (err) {
      rrStorage.busy = false;
      rrStorage.syncs++;
      rrStorage.lastStored = performance.now();
      if (err) {
        rrStorage.lastError = String(err);
        console.warn('Progress could not be stored in the browser: ' + err);
      }
      if (rrStorage.again) { rrStorage.again = false; rrStorage.flush(); return; }
      rrStorage.settled();
    });
  },
  idle: function () { return !rrStorage.busy && !rrStorage.again && rrStorage.timer === null; },
  // Calls done() once everything saved so far is in IndexedDB (or may not be written here).
  whenStored: function (done) {
    rrStorage.waiters.push(done);
    if (rrStorage.timer !== null) {
      clearTimeout(rrStorage.timer);
      rrStorage.timer = null;
    }
    rrStorage.flush();
  },
  settled: function () {
    if (!rrStorage.idle()) return;
    var waiters = rrStorage.waiters;
    rrStorage.waiters = [];
    waiters.forEach(function (done) { done(); });
  }
};
Module['rrStorage'] = rrStorage;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(RR_DATA_DIR);
  FS.mount(IDBFS, {}, RR_DATA_DIR);
  // fsync on a file of the data directory persists it, as on a disk.
  var persist = function (stream) {
    var path = stream.path || '';
    if (path === RR_DATA_DIR || path.indexOf(RR_DATA_DIR + '/') === 0) {
      rrStorage.writeThrough(stream);
      rrStorage.schedule();
    }
    return 0;
  };
  MEMFS.ops_table.file.stream.fsync = persist;
  MEMFS.ops_table.dir.stream.fsync = persist;
  addRunDependency('rr-saved-progress');
  // The progress is read once this tab is the one that writes it: then it is the newest.
  Module.rrTabs.whenWriter(function () {
    FS.syncfs(true, function (err) {
      if (err) console.warn('Saved progress could not be read from the browser: ' + err);
      removeRunDependency('rr-saved-progress');
    });
  });
});

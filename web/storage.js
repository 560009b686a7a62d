// Saved progress in the page. The data directory is kept in the browser's IndexedDB
// (IDBFS): it is read before the game starts, and written through whenever the game makes a
// file durable (every save flushes its temporary file and then the directory after the
// rename). Each such flush puts the file, or the directory's files, into IndexedDB at once,
// in one transaction, so a save is stored within moments however the page ends afterwards
// (a killed renderer, a closed window); a full sync after it tidies what the fast path does
// not cover. A sync asked for while one runs follows it.
// The save made as the page is hidden or left cannot count on IndexedDB: a page that unloads
// abandons its transactions. Its files also go to localStorage, which writes at once; that
// journal is replayed into the data directory when the page next starts, and each entry is
// dropped as soon as IndexedDB holds the same save. Only the tab that holds the save folder
// (web/tab-lock.js) writes.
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
  written: {},       // path -> modification time of each file this page put into IndexedDB
  leavingNow: false, // the save being made is the one of hiding or leaving the page
  JOURNAL: 'roe-roller-journal:',
  journalSeq: 0,
  // Runs save() (the game's pause) with its files also journalled, and starts storing them.
  leaving: function (save) {
    rrStorage.leavingNow = true;
    rrStorage.journalFailed = false;
    var first = rrStorage.journalSeq + 1;
    try { save(); } finally { rrStorage.leavingNow = false; }
    // A journal that could not take every file would restore a mix of two saves: drop it.
    if (rrStorage.journalFailed) rrStorage.dropJournal(first);
    rrStorage.flush();
  },
  dropJournal: function (fromSeq) {
    try {
      Object.keys(window.localStorage).forEach(function (key) {
        if (key.indexOf(rrStorage.JOURNAL) !== 0) return;
        var entry = JSON.parse(window.localStorage.getItem(key) || 'null');
        if (entry && entry.seq >= fromSeq) window.localStorage.removeItem(key);
      });
    } catch (e) {}
  },
  // Keeps a file's bytes in localStorage; returns the entry's number, or 0 if it did not fit.
  journal: function (path) {
    try {
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      var seq = ++rrStorage.journalSeq;
      window.localStorage.setItem(rrStorage.JOURNAL + path, JSON.stringify({ seq: seq, bytes: text }));
      return seq;
    } catch (e) {
      rrStorage.lastError = String(e);
      rrStorage.journalFailed = true;
      return 0;
    }
  },
  // Drops a journal entry once IndexedDB holds what it held (a later entry stays).
  unjournal: function (path, seq) {
    try {
      var key = rrStorage.JOURNAL + path;
      var entry = JSON.parse(window.localStorage.getItem(key) || 'null');
      if (entry && entry.seq === seq) window.localStorage.removeItem(key);
    } catch (e) {}
  },
  // Writes the journal of the last page's leaving save into the data directory; returns the
  // keys replayed, to drop once the directory is stored.
  replayJournal: function () {
    var keys = [];
    try {
      for (var i = 0; i < window.localStorage.length; i++) {
        var key = window.localStorage.key(i);
        if (key && key.indexOf(rrStorage.JOURNAL + RR_DATA_DIR + '/') === 0) keys.push(key);
      }
      keys.forEach(function (key) {
        var path = key.slice(rrStorage.JOURNAL.length);
        var text = JSON.parse(window.localStorage.getItem(key)).bytes;
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
      });
    } catch (e) {
      console.warn('The progress kept when the page was last left could not be restored: ' + e);
    }
    return keys;
  },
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
        try {
          // Only the files changed since this page last stored them (the renamed one).
          var st = FS.stat(child);
          if (FS.isFile(st.mode) && rrStorage.written[child] !== st.mtime.getTime()) puts.push(child);
        } catch (e) {}
      });
      Object.keys(rrStorage.written).forEach(function (p) {
        if (p.lastIndexOf('/') !== path.length || p.indexOf(path + '/') !== 0) return;
        try { FS.stat(p); } catch (e) { removes.push(p); }
      });
    } else {
      puts.push(path);
    }
    var journalled = [];
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      puts.forEach(function (p) {
        IDBFS.loadLocalEntry(p, function (err, entry) {
          if (err) return;
          store.put(entry, p);
          if (FS.isDir(entry.mode)) return;
          rrStorage.written[p] = entry.timestamp.getTime();
          // Temporary files are renamed before the directory's flush: the journal skips them.
          if (rrStorage.leavingNow && FS.isDir(node.mode)) {
            var seq = rrStorage.journal(p);
            if (seq) journalled.push([p, seq]);
          }
        });
      });
      removes.forEach(function (p) { store.delete(p); delete rrStorage.written[p]; });
      tx.oncomplete = function () {
        rrStorage.writes++;
        rrStorage.lastStored = performance.now();
        journalled.forEach(function (j) { rrStorage.unjournal(j[0], j[1]); });
      };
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
      var replayed = rrStorage.replayJournal();
      if (!replayed.length) { removeRunDependency('rr-saved-progress'); return; }
      FS.syncfs(false, function (err) {
        if (err) console.warn('Progress could not be stored in the browser: ' + err);
        else replayed.forEach(function (key) { window.localStorage.removeItem(key); });
        removeRunDependency('rr-saved-progress');
      });
    });
  });
});

// Saved progress in the page. The data directory is kept in the browser's IndexedDB
// (IDBFS): it is read before the game starts, and written through whenever the game makes a
// file durable (every save flushes its temporary file and then the directory after the
// rename), so a save reaches IndexedDB within moments of being made, however the page ends
// afterwards. A sync asked for while one runs follows it. Only the tab that holds the save
// folder (web/tab-lock.js) writes.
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
    if (path === RR_DATA_DIR || path.indexOf(RR_DATA_DIR + '/') === 0) rrStorage.schedule();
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

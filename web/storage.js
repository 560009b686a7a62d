// Saved progress in the page. The data directory is kept in the browser's IndexedDB
// (IDBFS): it is read before the game starts, and written back whenever the game makes a
// file durable (every save flushes its temporary file and then the directory after the
// rename), and when the page is hidden or left. A sync asked for while one runs follows it.
var RR_DATA_DIR = '/save';

var rrStorage = {
  busy: false,
  again: false,
  timer: null,
  syncs: 0,
  lastError: null,
  // Several flushes of one save come in one frame: one sync after it covers them all.
  schedule: function () {
    if (rrStorage.timer === null) rrStorage.timer = setTimeout(function () { rrStorage.timer = null; rrStorage.flush(); }, 0);
  },
  flush: function () {
    if (rrStorage.busy) { rrStorage.again = true; return; }
    rrStorage.busy = true;
    FS.syncfs(false, function (err) {
      rrStorage.busy = false;
      rrStorage.syncs++;
      if (err) {
        rrStorage.lastError = String(err);
        console.warn('Progress could not be stored in the browser: ' + err);
      }
      if (rrStorage.again) { rrStorage.again = false; rrStorage.flush(); }
    });
  },
  idle: function () { return !rrStorage.busy && !rrStorage.again && rrStorage.timer === null; }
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
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved progress could not be read from the browser: ' + err);
    removeRunDependency('rr-saved-progress');
  });
});

// A replay in the page: the address names one (?replay=PATH, read from this site only), or
// ?replay alone shows a picker on the loading screen. The file is put into the module's
// memory as /replay.rrr before the game starts; the game plays it with its own progress in
// memory, so the player's saved progress is never touched.
var rrReplay = {
  path: '/replay.rrr',
  // The replay named in the address: null for none, '' to pick one.
  wanted: function () {
    if (typeof location === 'undefined') return null;
    return new URLSearchParams(location.search).get('replay');
  },
  fetchFrom: function (where) {
    var url;
    try { url = new URL(where, location.href); } catch (e) { return Promise.reject(new Error('the address ' + where + ' is not valid')); }
    if (url.origin !== location.origin) return Promise.reject(new Error('a replay is read from this site only'));
    return fetch(url.href).then(function (response) {
      if (!response.ok) throw new Error(where + ' answered ' + response.status);
      return response.arrayBuffer();
    });
  },
  pick: function () {
    return new Promise(function (resolve) {
      var status = document.getElementById('status');
      var label = document.createElement('label');
      label.id = 'rr-replay-pick';
      label.textContent = 'Choose a replay file (.rrr) to play: ';
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.rrr';
      input.addEventListener('change', function () {
        if (!input.files.length) return;
        label.remove();
        resolve(input.files[0].arrayBuffer());
      });
      label.appendChild(input);
      status.appendChild(label);
    });
  }
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var where = rrReplay.wanted();
  if (where === null) return;
  addRunDependency('rr-replay');
  (where === '' ? rrReplay.pick() : rrReplay.fetchFrom(where)).then(function (buffer) {
    FS.writeFile(rrReplay.path, new Uint8Array(buffer));
    removeRunDependency('rr-replay');
  }, function (e) {
    if (Module.onAbort) Module.onAbort('the replay could not be read: ' + e.message);
  });
});

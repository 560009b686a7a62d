// One writer of saved progress across the browser's tabs. All tabs of the page share one
// IndexedDB, so two running games would overwrite each other's progress. A Web Lock held for
// as long as the tab runs the game makes one tab the writer; a tab that finds it taken shows
// "Roe Roller is open in another tab" with a button to play here. That button asks the
// writer (over a BroadcastChannel) to save and let go, and waits for the lock, which the
// browser hands over only once the writer has released it.
// A generation number in localStorage, raised by each new writer, is checked before every
// write: a tab that is no longer the newest writer never stores its older progress. Where Web
// Locks are missing (pages served over plain http to another device), the generation alone
// decides: the tab started last writes, the others stop.
var rrTabs = {
  LOCK: 'roe-roller-save-folder',
  GENERATION: 'roe-roller-save-generation',
  TAKE_OVER: 'roe-roller-take-over',
  state: 'starting',   // 'starting', 'writer', 'saving' (letting go), 'elsewhere', 'waiting'
  generation: 0,
  started: false,      // this tab's game has been started: its progress in memory may be old
  releaseLock: null,
  channel: null,
  screen: null,

  storedGeneration: function () {
    try { return Number(window.localStorage.getItem(rrTabs.GENERATION)) || 0; } catch (e) { return 0; }
  },
  // True while this tab may write saved progress.
  mayWrite: function () {
    if (rrTabs.state !== 'writer' && rrTabs.state !== 'saving') return false;
    var stored = rrTabs.storedGeneration();
    if (stored > rrTabs.generation) {
      rrTabs.lose();
      return false;
    }
    return true;
  },

  // Calls start() once this tab is the writer, at once or after the player chose to play here.
  whenWriter: function (start) {
    rrTabs.start = start;
    if (typeof BroadcastChannel !== 'undefined') {
      rrTabs.channel = new BroadcastChannel('roe-roller-tabs');
      rrTabs.channel.onmessage = function (e) { if (e.data === 'let-go') rrTabs.letGo(); };
    }
    window.addEventListener('storage', function (e) {
      if (e.key === rrTabs.GENERATION && rrTabs.state === 'writer' && rrTabs.storedGeneration() > rrTabs.generation) {
        rrTabs.lose();
      }
    });
    var takeOver = false;
    try {
      takeOver = window.sessionStorage.getItem(rrTabs.TAKE_OVER) === '1';
      window.sessionStorage.removeItem(rrTabs.TAKE_OVER);
    } catch (e) {}
    if (!navigator.locks) { rrTabs.granted(); return; }
    if (takeOver) { rrTabs.takeOver(); return; }
    rrTabs.tryLock(3);
  },

  // A reloaded page may start before the page it replaces has let go: a few tries first.
  tryLock: function (triesLeft) {
    navigator.locks.request(rrTabs.LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return rrTabs.hold();
      if (triesLeft > 1) setTimeout(function () { rrTabs.tryLock(triesLeft - 1); }, 300);
      else rrTabs.show('elsewhere');
      return undefined;
    });
  },

  hold: function () {
    rrTabs.granted();
    return new Promise(function (resolve) { rrTabs.releaseLock = resolve; });
  },

  granted: function () {
    rrTabs.generation = rrTabs.storedGeneration() + 1;
    try { window.localStorage.setItem(rrTabs.GENERATION, String(rrTabs.generation)); } catch (e) {}
    rrTabs.state = 'writer';
    rrTabs.hide();
    if (!rrTabs.started) {
      rrTabs.started = true;
      rrTabs.start();
    }
  },

  // The player chose to play in this tab.
  playHere: function () {
    if (rrTabs.started) {
      // This tab's game holds progress older than the other tab's: start afresh from storage.
      try { window.sessionStorage.setItem(rrTabs.TAKE_OVER, '1'); } catch (e) {}
      window.location.reload();
      return;
    }
    if (!navigator.locks) { rrTabs.granted(); return; }
    rrTabs.takeOver();
  },

  takeOver: function () {
    rrTabs.show('waiting');
    navigator.locks.request(rrTabs.LOCK, function () { return rrTabs.hold(); });
    if (rrTabs.channel) rrTabs.channel.postMessage('let-go');
  },

  // Another tab asked to play: pause (the game saves), store everything, then let go.
  letGo: function () {
    if (rrTabs.state !== 'writer') return;
    rrTabs.state = 'saving';
    if (Module.calledRun && Module.setPaused) Module.setPaused(true);
    Module.rrStorage.whenStored(function () { rrTabs.lose(); });
  },

  lose: function () {
    rrTabs.state = 'elsewhere';
    if (Module.calledRun && Module._rr_web_set_paused) Module._rr_web_set_paused(1);
    // The game stops here: only a reload (Play here) brings it back, with the newest progress.
    if (typeof Browser !== 'undefined' && Browser.mainLoop) Browser.mainLoop.pause();
    if (rrTabs.releaseLock) { rrTabs.releaseLock(); rrTabs.releaseLock = null; }
    rrTabs.show('elsewhere');
  },

  show: function (state) {
    rrTabs.state = state;
    if (!rrTabs.screen) {
      var s = document.createElement('div');
      s.id = 'other-tab';
      s.setAttribute('role', 'dialog');
      s.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;align-items:center;' +
        'justify-content:center;gap:18px;padding:24px;text-align:center;background:#0b1a2e;color:#f3f6fb;' +
        'font-family:"DejaVu Sans",system-ui,sans-serif;';
      s.innerHTML = '<h1 style="margin:0;font-size:34px;color:#ffd54a">Roe Roller</h1>' +
        '<p id="other-tab-message" style="margin:0;font-size:18px"></p>' +
        '<button id="play-here" type="button" style="font:inherit;font-size:20px;padding:14px 28px;border:0;' +
        'border-radius:12px;background:#ffb300;color:#0b1a2e;cursor:pointer">Play here</button>';
      document.body.appendChild(s);
      s.querySelector('#play-here').addEventListener('click', rrTabs.playHere);
      rrTabs.screen = s;
    }
    var waiting = state === 'waiting';
    rrTabs.screen.querySelector('#other-tab-message').textContent =
      waiting ? 'Waiting for the other tab to save…' : 'Roe Roller is open in another tab.';
    rrTabs.screen.querySelector('#play-here').style.display = waiting ? 'none' : '';
    rrTabs.screen.style.display = 'flex';
  },

  hide: function () { if (rrTabs.screen) rrTabs.screen.style.display = 'none'; }
};
Module['rrTabs'] = rrTabs;

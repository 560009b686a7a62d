// Sound in the page. Browsers keep an audio context suspended until the player does
// something that counts as user activation: on phones that is lifting a finger (pointerup,
// touchend), a click or a key, not touchstart, and the game's touch handling stops the mouse
// events a browser would otherwise make up. Every audio context the game creates is
// recorded, and each such event resumes those still suspended, for as long as the page
// runs (a phone may suspend audio again when the page is hidden).
var rrAudio = {
  contexts: [],
  // 'none' before the game has opened its sound, else the first context's state.
  state: function () { return rrAudio.contexts.length ? rrAudio.contexts[0].state : 'none'; },
  resume: function () {
    rrAudio.contexts.forEach(function (ac) {
      if (ac.state === 'suspended' && ac.resume) ac.resume().catch(function () {});
    });
  }
};
Module['rrAudio'] = rrAudio;

(function () {
  if (typeof window === 'undefined') return;
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var Recorded = function (options) {
    var ac = options === undefined ? new Base() : new Base(options);
    rrAudio.contexts.push(ac);
    return ac;  // a constructor returning an object makes `new` give that object
  };
  Recorded.prototype = Base.prototype;
  window.AudioContext = Recorded;
  if (window.webkitAudioContext) window.webkitAudioContext = Recorded;
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    // Capturing on the window: the canvas's handlers cannot stop it from being seen.
    window.addEventListener(type, rrAudio.resume, { capture: true, passive: true });
  });
})();

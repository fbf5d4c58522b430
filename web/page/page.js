// The phone page around the game: the canvas as the whole screen, touch as the pointer, no page
// gestures over the game, sound on the first touch, Back from the browser's back gesture.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // What the page knows of the game, for the player's browser and for the tests.
  var game = (window.murkdelve = { scene: '', scenes: [], log: [], errors: [], ended: false });

  function line(text) {
    game.log.push(text);
    var scene = /^scene: (.*)$/.exec(text);
    if (scene) {
      game.scene = scene[1];
      game.scenes.push({ scene: scene[1], at: performance.now() });
      if (status) {
        status.remove();
        status = null;
      }
    }
  }

  window.Module = {
    canvas: canvas,
    print: function (text) {
      console.log(text);
      line(text);
    },
    printErr: function (text) {
      console.warn(text);
      line(text);
    },
    setStatus: function (text) {
      if (status && text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    onGameFailed: function (message) {
      game.errors.push(message);
      if (!status) {
        status = document.createElement('div');
        status.id = 'status';
        document.body.appendChild(status);
      }
      status.textContent = 'The game could not start: ' + message;
    },
    // Another tab has the game open and keeps its save: this one says so and does not write.
    onOpenElsewhere: function () {
      game.openElsewhere = true;
      var note = document.createElement('div');
      note.id = 'elsewhere';
      note.textContent = 'Murkdelve is open in another tab: this one plays, but does not save.';
      document.body.appendChild(note);
    },
    // The player left from the game's own question: the page goes back where it came from.
    onGameEnded: function () {
      game.ended = true;
      if (history.state && history.state.murkdelve === 'game') history.go(-2);
    },
  };
  window.addEventListener('error', function (e) {
    game.errors.push(String(e.message || e));
  });

  // No scrolling, zooming, pull to refresh, selection or long-press menu over the game.
  function stop(e) {
    e.preventDefault();
  }
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);

  // Browsers start sound only from a player's touch: the first one wakes it and still goes on to
  // the game as the touch it is.
  function audioContext() {
    return window.Module.SDL2 && window.Module.SDL2.audioContext;
  }
  var touched = false;
  function wake() {
    touched = true;
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  // A hidden tab is silent (the game itself stops with its frames).
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (touched) ctx.resume();
  });

  // Kept for playing offline once it has been here (a plain local file has no service worker).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(
        function () {
          return navigator.serviceWorker.ready.then(function () {
            game.offlineReady = true;
          });
        },
        function (error) {
          console.warn('murkdelve: the game cannot be kept for offline play: ' + error);
        },
      );
    });
  }

  // The browser's back gesture is the game's Back, as Escape is: the page keeps one entry of its
  // own in the history and puts it back each time; the game's own "leave" question lets go of it.
  function keyToGame(type) {
    var e = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true });
    window.dispatchEvent(e);
  }
  history.replaceState({ murkdelve: 'base' }, '');
  history.pushState({ murkdelve: 'game' }, '');
  window.addEventListener('popstate', function (e) {
    if (game.ended) return;
    if (e.state && e.state.murkdelve === 'base') {
      keyToGame('keydown');
      keyToGame('keyup');
      history.pushState({ murkdelve: 'game' }, '');
    }
  });
})();

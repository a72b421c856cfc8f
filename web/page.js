// The page around the game: the canvas, the loading bar, the phone's orientation, the page's
// lifecycle and what the browser cannot do. The game itself is roadgun.js (web/platform.js is its
// JavaScript side).
(function() {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');
  var notice = document.getElementById('notice');
  var refused = document.getElementById('refused');
  var query = new URLSearchParams(window.location.search);
  var started = performance.now();

  // No scrolling, zooming or long-press menus under touches.
  var stop = function(e) { e.preventDefault(); };
  ['gesturestart', 'gesturechange', 'dblclick', 'contextmenu'].forEach(function(type) {
    document.addEventListener(type, stop, {passive: false});
  });
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('wheel', function(e) { if (e.ctrlKey) e.preventDefault(); }, {passive: false});

  var noticeTimer = 0;
  var showNotice = function(text) {
    notice.textContent = text;
    notice.classList.remove('hidden');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function() { notice.classList.add('hidden'); }, 8000);
  };

  var firstFrame = false;
  window.Module = {
    canvas: canvas,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    // ?loop=timer: frames on a 60-a-second timer (what a browser's virtual time drives, in tests)
    // rather than on the display's refresh.
    roadgunTimerLoop: query.get('loop') === 'timer',
    roadgunNotice: showNotice,
    roadgunRefused: function(text) {
      loading.classList.add('hidden');
      refused.textContent = text;
      refused.classList.remove('hidden');
    },
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        var part = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
        fill.style.width = (part * 100).toFixed(1) + '%';
        loadingText.textContent = 'Loading… ' + Math.round(part * 100) + '%';
      } else if (text) {
        loadingText.textContent = text === 'Running...' ? 'Starting…' : text;
      }
    },
    monitorRunDependencies: function(left) {
      if (left === 0) fill.style.width = '100%';
    },
    postMainLoop: function() {
      if (firstFrame) return;
      firstFrame = true;
      loading.classList.add('hidden');
      var ms = Math.round(performance.now() - started);
      window.roadgunFirstFrameMs = ms;
      console.log('roadgun: first frame ' + ms + ' ms after the page began');
    },
    onExit: function(code) {
      window.roadgunExitCode = code;
      console.log('roadgun: the game ended (exit code ' + code + ')');
      // A run from the address (a bot level) ends; so does a game whose content is damaged.
      refused.textContent = code === 0 ? 'The game has ended. Reload the page to play again.'
                                       : 'The game stopped (the browser\'s console says why). Reload the page to try again.';
      refused.classList.remove('hidden');
    },
    onAbort: function(what) {
      loading.classList.add('hidden');
      refused.textContent = 'The game stopped: ' + what;
      refused.classList.remove('hidden');
    }
  };

  // A page held upright, or one in the background, is a game that lost its focus: it pauses as
  // it does on a desktop (SDL turns the window's blur into the focus event the game reads).
  var upright = window.matchMedia('(orientation: portrait) and (max-width: 900px)');
  var hidden = false;
  var tellFocus = function() {
    var lost = upright.matches || document.hidden;
    if (lost === hidden) return;
    hidden = lost;
    window.dispatchEvent(new FocusEvent(lost ? 'blur' : 'focus'));
  };
  if (upright.addEventListener) upright.addEventListener('change', tellFocus);
  document.addEventListener('visibilitychange', tellFocus);

  if (typeof WebAssembly !== 'object') {
    Module.roadgunRefused('This browser cannot run the game: it has no WebAssembly.');
    return;
  }
  // Both download at once and run in order: the content's loader first (it holds the game until
  // the content is in), then the game.
  ['roadgun.data.js', 'roadgun.js'].forEach(function(src) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    s.onerror = function() { Module.onAbort('cannot load ' + src); };
    document.body.appendChild(s);
  });
})();

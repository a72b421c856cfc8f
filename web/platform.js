// Roadgun's platform layer on the web, the JavaScript half (linked in with --pre-js): the command
// line, the saves' storage and the one-game-at-a-time lock. Under Node.js (headless runs) the
// host's files are reached instead; in a page the address gives the options and IndexedDB keeps the
// saves.
var Module = typeof Module != 'undefined' ? Module : {};
Module.preRun = [].concat(Module.preRun || []);

// Said once, and the game goes on.
Module.roadgunSaid = Module.roadgunSaid || {};
Module.roadgunSay = function(key, text) {
  if (Module.roadgunSaid[key]) return;
  Module.roadgunSaid[key] = true;
  console.warn('roadgun: ' + text);
  if (Module.roadgunNotice) Module.roadgunNotice(text);
};

if (typeof window === 'undefined' && typeof process === 'object' && typeof require === 'function') {
  // Node.js: the paths on the command line (and the current folder) are the host's. Each one's top
  // folder is mounted over the in-memory file system, where the game's content is at /content.
  Module.preRun.push(function() {
    // The content the page gets packed is the build's content folder, beside app/.
    var content = require('path').join(__dirname, '..', 'content');
    FS.mkdir('/content');
    FS.mount(NODEFS, {root: content}, '/content');
    var tops = {};
    var skip = {'': 1, content: 1, dev: 1, proc: 1};
    var note = function(p) {
      var top = p.split('/')[1];
      if (top !== undefined && !skip[top]) tops['/' + top] = true;
    };
    note(process.cwd());
    (arguments_ || []).forEach(function(a) {
      var re = /(^|[:=])(\/[^:=]*)/g, m;
      while ((m = re.exec(a))) note(m[2]);
    });
    Object.keys(tops).forEach(function(top) {
      try {
        if (!require('fs').statSync(top).isDirectory()) return;
        try { FS.mkdir(top); } catch (e) {}
        FS.mount(NODEFS, {root: top}, top);
      } catch (e) {
        console.error('roadgun: cannot reach ' + top + ': ' + e.message);
      }
    });
    try { FS.chdir(process.cwd()); } catch (e) {}
  });
} else if (typeof window === 'object') {
  // The address's options are the command line's: ?scene=GamePlay&level=4&autoplay&seed=3 is
  // --scene GamePlay --level 4 --autoplay --seed 3 (the game checks them as it checks its own).
  if (!Module.arguments) {
    Module.arguments = [];
    new URLSearchParams(window.location.search).forEach(function(value, key) {
      if (!/^[a-z][a-z-]*$/.test(key)) return;
      if (key === 'loop') return;  // the page's own (index.html)
      Module.arguments.push('--' + key);
      if (value !== '') Module.arguments.push(value);
    });
  }

  // SDL's pref path is /libsdl/<org>/<app>/: its root lives in IndexedDB. Loaded before the game
  // starts; every save's last step is a rename over the old file, and the renames of one frame go
  // to IndexedDB together, in one transaction, once the frame is over. The renames are counted:
  // a copy notes the count when it starts (everything renamed by then is in it), and when it
  // ends, up to which rename IndexedDB has the saves (keptUpTo) or failed to take them
  // (failedUpTo). The game asks these before it counts a purchase as paid (engine/core/web/Lasting.cpp).
  var prefRoot = '/libsdl';
  var storage = {ok: false, pending: false, running: false, stored: 0, renamed: 0, keptUpTo: 0, failedUpTo: 0, root: prefRoot};
  Module.roadgunStorage = storage;
  var persist = function() {
    if (storage.running) { storage.pending = true; return; }
    storage.pending = false;
    storage.running = true;
    var upTo = storage.renamed;
    FS.syncfs(false, function(err) {
      storage.running = false;
      if (err) {
        storage.failedUpTo = Math.max(storage.failedUpTo, upTo);
        // The game says so on screen when it waited for these; the console gets it once.
        Module.roadgunSay('store', 'the browser did not store the saves (' + (err.message || err) + ')');
      } else {
        storage.keptUpTo = Math.max(storage.keptUpTo, upTo);
        storage.stored++;
        window.dispatchEvent(new CustomEvent('roadgun-saves-stored', {detail: storage.stored}));
      }
      if (storage.pending) persist();
    });
  };
  var watchSaves = function() {
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var r = rename.apply(this, arguments);
      if (storage.ok && String(to).indexOf(prefRoot + '/') === 0) {
        storage.renamed++;
        if (!storage.pending) {
          storage.pending = true;
          setTimeout(persist, 0);  // after the frame that saved
        }
      }
      return r;
    };
  };
  var mountSaves = function(done) {
    try {
      FS.mkdir(prefRoot);
      FS.mount(IDBFS, {}, prefRoot);
    } catch (e) {
      Module.roadgunSay('store', 'this browser keeps no saves (' + e.message + '): they last until the page is closed');
      return done();
    }
    FS.syncfs(true, function(err) {
      if (err) {
        Module.roadgunSay('store', 'this browser keeps no saves (' + (err.message || err) +
                          '): they last until the page is closed');
      } else {
        storage.ok = true;
        // Ask the browser not to clear the saves when it runs short of space (it may say no).
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
      }
      done();
    });
  };

  // One game at a time on one site's saves, as on a desktop: a second tab is refused.
  var refuse = function() {
    var text = 'Roadgun is already open in another tab or window of this browser. Close it, then reload this page.';
    console.error('roadgun: ' + text);
    if (Module.roadgunRefused) Module.roadgunRefused(text);
  };
  var lockSaves = function(then) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('roadgun-saves', {ifAvailable: true}, function(lock) {
        if (!lock) { refuse(); return; }
        then();
        return new Promise(function() {});  // held while the page lives
      });
      return;
    }
    if (typeof BroadcastChannel === 'function') {
      // No locks (a page served over plain http from another machine): ask the other tabs.
      var channel = new BroadcastChannel('roadgun-saves');
      var answered = false;
      channel.onmessage = function(e) {
        if (e.data === 'here') answered = true;
        if (e.data === 'who') channel.postMessage('here');
      };
      channel.postMessage('who');
      setTimeout(function() { if (answered) { channel.onmessage = null; refuse(); } else then(); }, 300);
      return;
    }
    Module.roadgunSay('lock', 'this browser cannot tell whether the game is open in another tab');
    then();
  };

  Module.preRun.push(function() {
    addRunDependency('roadgun-saves');
    lockSaves(function() {
      mountSaves(function() {
        watchSaves();
        removeRunDependency('roadgun-saves');
      });
    });
  });
}

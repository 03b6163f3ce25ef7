// Runs before the game: the saved data folder from the browser's storage, and the page's side
// of what the game calls (library.js).
var Module = typeof Module !== 'undefined' ? Module : {};

// The game cancels every touch it takes. One the browser already made uncancelable (it arrived
// while the page was turning) can't be cancelled anyway: leave it, rather than have the browser
// log an error for the attempt.
(function () {
  var prevent = Event.prototype.preventDefault;
  Event.prototype.preventDefault = function () {
    if (this.cancelable) prevent.call(this);
  };
})();

(function () {
  var DATA = '/data';
  var storage = true;  // false once the browser refused its storage: play on without it
  var syncing = false, again = false;

  function refuse(why) {
    if (!storage) return;
    storage = false;
    console.warn('sugarcloud: the browser keeps no saves here (' + why + '); playing without them');
  }

  function say(text) {
    if (Module['onStorage']) Module['onStorage'](text);
  }

  // One copy to storage at a time; saves made meanwhile go in one more copy after it.
  Module['syncStore'] = function () {
    if (!storage) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module['storePending'] = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module['storePending'] = again;
      if (err) refuse(err.message || String(err));
      else Module['storeSyncs'] = (Module['storeSyncs'] || 0) + 1, say('saved');
      if (again) { again = false; Module['syncStore'](); }
    });
  };

  // The page's files (web/pack.py, fetched by index.html): each written into the file system
  // once its bytes are in.
  function writeFiles(files, stream, upTo, from) {
    var i = from;
    for (; i < files.length && files[i][1] + files[i][2] <= upTo; ++i) {
      var path = files[i][0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, stream.subarray(files[i][1], files[i][1] + files[i][2]), { canOwn: false });
    }
    return i;
  }
  var boot = typeof sugarcloudBoot !== 'undefined' ? sugarcloudBoot : null;
  var restIn = !boot;
  // The other scenes' files while the child is at home: one piece after another, so they take
  // the link from nothing the home screen still needs.
  function fetchRest() {
    var g = boot.groups['rest'], stream = new Uint8Array(g.bytes), at = 0, written = 0, piece = 0;
    function next() {
      if (piece >= g.pieces.length) return allIn();
      sugarcloudFetchCounted(g.pieces[piece++], function () {}, 'application/octet-stream').then(function (bytes) {
        stream.set(bytes, at);
        at += bytes.length;
        written = writeFiles(g.files, stream, at, written);
        next();
      }, function (e) {
        // Offline with pieces missing: try again in a while; the curtain waits meanwhile.
        console.warn('sugarcloud: a piece of the game did not arrive (' + (e.message || e) + '); trying again');
        --piece;
        setTimeout(next, 3000);
      });
    }
    next();
  }
  Module['sceneFilesIn'] = function (scene) {
    return restIn || (boot && boot.homeScenes.indexOf(scene) >= 0);
  };

  var storeLoaded;
  var storeRead = new Promise(function (resolve) { storeLoaded = resolve; });
  function allIn() {
    restIn = true;
    Module['restIn'] = true;
    if (Module['onAllFilesIn']) Module['onAllFilesIn']();
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    if (!boot || !Module['homeFiles']) return;
    addRunDependency('sugarcloud-home');
    Promise.all([Module['homeFiles'], storeRead]).then(function (got) {
      var home = got[0];
      writeFiles(boot.groups['home'].files, home, home.length, 0);
      // Only a first visit starts on the home screen's files alone: its home shows no candies
      // of the child's yet. A child who played before (their candies on the shelf, other days'
      // gifts), a visit answered from the offline copy, or a start straight into another scene
      // (?scene=) waits for all of it.
      var straight = (Module['arguments'] || []).some(function (a) { return /^--scene=/.test(a) && !/=HomeScene$/.test(a); });
      var played = FS.analyzePath(DATA + '/prefs.dat').exists;
      var local = typeof navigator !== 'undefined' && navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!straight && !played && !local) {
        removeRunDependency('sugarcloud-home');
        fetchRest();
        return;
      }
      var g = boot.groups['rest'];
      sugarcloudFetchGroup('rest', function () {}).then(function (rest) {
        writeFiles(g.files, rest, rest.length, 0);
        allIn();
        removeRunDependency('sugarcloud-home');
      });
    });
  });

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(DATA);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      refuse(e.message || String(e));
      storeLoaded();
      return;
    }
    addRunDependency('sugarcloud-store');
    FS.syncfs(true, function (err) {
      if (err) refuse(err.message || String(err));
      else say('loaded');
      storeLoaded();
      removeRunDependency('sugarcloud-store');
    });
  });

  // The game's points are its screen's pixels, y up; the page's are CSS pixels of the canvas,
  // where the screen is fitted and centred.
  function toPage(x, y, width, height) {
    var r = Module['canvas'].getBoundingClientRect();
    var scale = Math.min(r.width / width, r.height / height);
    var left = r.left + (r.width - width * scale) / 2, top = r.top + (r.height - height * scale) / 2;
    return { x: left + x * scale, y: top + (height - y) * scale };
  }

  Module['relayPointer'] = function (phase, x, y, width, height) {
    var sink = typeof window !== 'undefined' && window['sugarcloudTouchSink'];
    if (!sink || !Module['canvas']) return false;
    var p = toPage(x, y, width, height);
    sink(['start', 'move', 'end'][phase], p.x, p.y);
    return true;
  };

  // For tests: where an object of the game is on the page, or null.
  Module['findOnPage'] = function (path) {
    var out = _malloc(16), f = out >> 2;
    try {
      if (!Module['ccall']('sugarcloud_find', 'number', ['string', 'number'], [path, out])) return null;
      return toPage(HEAPF32[f], HEAPF32[f + 1], HEAPF32[f + 2], HEAPF32[f + 3]);
    } finally {
      _free(out);
    }
  };
})();

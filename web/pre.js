// Runs before the game: the saved data folder from the browser's storage, and the page's side
// of what the game calls (library.js).
var Module = typeof Module !== 'undefined' ? Module : {};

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

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(DATA);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      refuse(e.message || String(e));
      return;
    }
    addRunDependency('sugarcloud-store');
    FS.syncfs(true, function (err) {
      if (err) refuse(err.message || String(err));
      else say('loaded');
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

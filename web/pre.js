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
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) refuse(err.message || String(err));
      else say('saved');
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
  Module['relayPointer'] = function (phase, x, y, width, height) {
    var sink = typeof window !== 'undefined' && window['sugarcloudTouchSink'];
    if (!sink || !Module['canvas']) return false;
    var r = Module['canvas'].getBoundingClientRect();
    var scale = Math.min(r.width / width, r.height / height);
    var left = r.left + (r.width - width * scale) / 2, top = r.top + (r.height - height * scale) / 2;
    sink(['start', 'move', 'end'][phase], left + x * scale, top + (height - y) * scale);
    return true;
  };
})();

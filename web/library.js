// Functions the game calls in the page (see pre.js, which fills in Module's side).
mergeInto(LibraryManager.library, {
  // SDL2's own JavaScript (built here from source, not as Emscripten's port) needs these two;
  // the audio starts on the first tap through the first.
  sugarcloud_store_saved__deps: ['$autoResumeAudioContext', '$dynCall'],
  // PlayerPrefs wrote its file: copy the data folder to the browser's storage.
  sugarcloud_store_saved: function () {
    if (Module['syncStore']) Module['syncStore']();
  },
  // Whether a scene's files have arrived (the page fetches them while the child is at home);
  // for no name, whether all of them have.
  sugarcloud_scene_files_in: function (scene) {
    return !Module['sceneFilesIn'] || Module['sceneFilesIn'](UTF8ToString(scene)) ? 1 : 0;
  },
  // The autoplayer's pointer, for a test that sends it back as a real touch: 1 when taken.
  sugarcloud_relay_pointer: function (phase, x, y, width, height) {
    return Module['relayPointer'] && Module['relayPointer'](phase, x, y, width, height) ? 1 : 0;
  },
});

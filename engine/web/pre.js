// Runs before the game's main(): keeps the saves in the browser's storage and
// sets up what the page learns from the game.
//
// The game keeps its saves where the desktop does, in $XDG_DATA_HOME/candytrail;
// here that folder lives in IndexedDB. It is read back before main() starts,
// and copied out after every save (see page-library.js).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/data';
  ENV.XDG_DATA_HOME = root;
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('candytrail-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('saves: cannot read the browser storage: ' + error);
    }
    removeRunDependency('candytrail-saves');
  });
});

// What the page and its tests can see of the game: the screens that are up,
// the number of frames shown, the moment the map was first shown, and whether
// every save has reached the browser's storage.
Module.candytrail = {
  screens: '',
  frames: 0,
  firstMapFrameMs: null,
  savesWritten: 0,
  savesStored: 0,
  syncing: false,
  syncAgain: false,
  ended: null,
  // The running scene as the automation dump shows it.
  dump: function () {
    return JSON.parse(UTF8ToString(Module._candytrail_scene_dump()));
  },
  persist: function () {
    var page = Module.candytrail;
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    var written = page.savesWritten;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) {
        console.error('saves: cannot write the browser storage: ' + error);
      } else {
        page.savesStored = written;
      }
      if (page.syncAgain) {
        page.syncAgain = false;
        page.persist();
      }
    });
  },
};

// A page about to be hidden may never come back: store what is there.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.candytrail.savesWritten > 0) {
    Module.candytrail.persist();
  }
});

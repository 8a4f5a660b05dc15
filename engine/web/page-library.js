// The page's side of engine/BrowserPage.cpp: functions the game calls.
mergeInto(LibraryManager['library'], {
  // One extra history entry: the browser's Back pops it, the game hears its
  // Back key, and the entry is put back for the next time.
  candytrail_page_install_back_button: function () {
    history.pushState({ candytrail: true }, '');
    window.addEventListener('popstate', function () {
      if (Module.candytrail.ended === null) {
        history.pushState({ candytrail: true }, '');
        Module._candytrail_back_pressed();
      }
    });
  },

  candytrail_page_show_screens: function (names) {
    var page = Module.candytrail;
    page.screens = UTF8ToString(names);
    document.body.dataset.screens = page.screens;
    if (page.firstMapFrameMs === null && page.screens.split(' ')[0] === 'select') {
      page.firstMapFrameMs = performance.now();
    }
  },

  candytrail_page_frame_shown: function () {
    Module.candytrail.frames++;
  },

  candytrail_page_persist_saves: function () {
    Module.candytrail.savesWritten++;
    Module.candytrail.persist();
  },

  // The game ended (Back on the map): the page says so, and Back leaves it.
  candytrail_page_game_ended: function (status) {
    Module.candytrail.ended = status;
    Module.candytrail.screens = '';
    document.body.dataset.screens = '';
    if (Module.onGameEnded) {
      Module.onGameEnded(status);
    }
  },
});

// The game's data folder in the browser: /save is the browser's persistent storage (IndexedDB),
// read in before the game starts and written back after every file the game writes there, so a
// tab closed at any moment keeps everything that was saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/save';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  // A save writes a file of its own and moves it over the old one within one frame: the copy to
  // the storage starts once the frame is over, and one more follows a copy that was overtaken.
  var writing = false, again = false, due = false, failures = 0;
  function writeBack() {
    // A second tab of the game plays, but only the first one writes the save.
    if (!Module['savesHere'] || due) return;
    due = true;
    setTimeout(function () {
      due = false;
      copyOut();
    }, 0);
  }
  function copyOut() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        // A file the game moved while it was being copied: copy again, the next time is whole.
        if (++failures <= 3) again = true;
        else console.error('murkdelve: the save could not be written to the browser storage: ' + error);
      } else {
        failures = 0;
      }
      if (again) {
        again = false;
        copyOut();
      } else if (Module['onSaved']) {
        Module['onSaved']();
      }
    });
  }
  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0;
  }
  // Saves are written whole into a file of their own and moved over the old one.
  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function (stream) {
    var wrote = stream && inFolder(stream.path) && (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (wrote) writeBack();
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (inFolder(from) || inFolder(to)) writeBack();
    return result;
  };
  FS.unlink = function (path) {
    var result = unlink.apply(this, arguments);
    if (inFolder(path)) writeBack();
    return result;
  };
  Module['saveFolder'] = {
    // The files kept for the game, by name (for the page and its tests).
    files: function () {
      return FS.readdir(folder).filter(function (n) {
        return n !== '.' && n !== '..';
      });
    },
    read: function (name) {
      return FS.readFile(folder + '/' + name);
    },
  };

  function readIn(owner) {
    Module['savesHere'] = owner;
    if (!owner && Module['onOpenElsewhere']) Module['onOpenElsewhere']();
    FS.syncfs(true, function (error) {
      if (error) console.error('murkdelve: the save could not be read from the browser storage: ' + error);
      removeRunDependency('murkdelve-save');
    });
  }
  addRunDependency('murkdelve-save');
  // The tab that holds the lock writes the save; the lock goes when that tab closes.
  if (navigator.locks) {
    navigator.locks.request('murkdelve-save', { ifAvailable: true }, function (lock) {
      readIn(lock !== null);
      if (lock) return new Promise(function () {});
    });
  } else {
    readIn(true);
  }
});

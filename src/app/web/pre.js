// Runs inside the program's JavaScript before main(): the save folder kept in the browser's
// IndexedDB (read in before the game starts), the packed font, and the copy of the saves
// back to IndexedDB after every write.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['TOWN_FONT'] = '/fonts/DejaVuSans.ttf';
  // Files the page hands the program (a test's script, say), by path.
  var files = Module['townFiles'] || {};
  Object.keys(files).forEach(function (name) { FS.writeFile(name, files[name]); });
  ENV['XDG_DATA_HOME'] = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('town: saved progress could not be read: ' + err);
    removeRunDependency('saves');
  });
});

// One copy at a time; writes that come while one runs are folded into the next.
(function () {
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('town: progress could not be saved: ' + err);
      if (again) { again = false; sync(); }
      else if (Module['townSavesSynced']) Module['townSavesSynced']();
    });
  }
  Module['townSyncSaves'] = sync;
  Module['townSavesPending'] = function () { return running || again; };
})();

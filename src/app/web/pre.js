// Runs inside the program's JavaScript before main(): the save folder kept in the browser's
// IndexedDB (read in before the game starts), the packed font, and the copy of the saves
// back to IndexedDB after every write.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  townMendIdbfs();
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

// Emscripten's IndexedDB file system hands a failed read of the database on as a success
// without entries (and then throws on it), and keeps using a connection that the browser
// closed (the site's data cleared while the page is open, say): every later save would
// fail. A failed read becomes an error, and a closed connection is opened afresh next time.
function townMendIdbfs() {
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (err, db) {
      if (!err && !db) err = new Error('the saves in IndexedDB could not be opened');
      if (!err && !db.townWatched) {
        db.townWatched = true;
        db.addEventListener('close', function () {
          if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
        });
      }
      callback(err, db);
    });
  };
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    if (!src || !dst) return callback(new Error('the saves in IndexedDB could not be read'));
    reconcile(src, dst, callback);
  };
}

// One copy at a time; writes that come while one runs are folded into the next.
(function () {
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    var answered = false;  // a failing database may answer more than once
    FS.syncfs(false, function (err) {
      if (answered) return;
      answered = true;
      running = false;
      if (err) console.warn('town: progress could not be saved: ' + err);
      if (again) { again = false; sync(); }
      else if (Module['townSavesSynced']) Module['townSavesSynced']();
    });
  }
  Module['townSyncSaves'] = sync;
  Module['townSavesPending'] = function () { return running || again; };
})();

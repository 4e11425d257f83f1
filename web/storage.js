// The save file and the preferences in the browser's storage: one record per file of the data
// folder in IndexedDB (the database and record shape emscripten's IDBFS used, so saves kept by
// earlier versions of the page are read). Unlike IDBFS, a write sends only the files whose
// bytes changed since they were read or last written, all in one transaction: a tab never puts
// back a file it did not change, and a write cut short by a closed tab leaves the previous
// save whole. One tab at a time owns the save (a Web Lock held as long as the tab lives);
// another tab plays on without writing and says so.
(function () {
  'use strict';
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  var FILE_MODE = 33206;  // a regular file, as IDBFS stored it

  function openDb(name) {
    return new Promise(function (ok, no) {
      if (typeof indexedDB === 'undefined' || !indexedDB) { no(new Error('no IndexedDB in this browser')); return; }
      var req;
      try { req = indexedDB.open(name, DB_VERSION); } catch (e) { no(e); return; }
      req.onupgradeneeded = function () {
        var db = req.result;
        var store = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () { ok(req.result); };
      req.onerror = function () { no(req.error || new Error('IndexedDB cannot be opened')); };
      req.onblocked = function () { no(new Error('IndexedDB is blocked')); };
    });
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Owner of the save: this tab when no other holds the lock. Without Web Locks, every tab is.
  function claim(name) {
    return new Promise(function (ok) {
      if (!navigator.locks || !navigator.locks.request) { ok(true); return; }
      navigator.locks.request(name, { ifAvailable: true }, function (lock) {
        ok(!!lock);
        if (lock) return new Promise(function () {});  // held until the tab goes
        return null;
      }).catch(function () { ok(true); });
    });
  }

  function SaveStore(FS, dir) {
    this.FS = FS;
    this.dir = dir;
    this.db = null;
    this.owner = false;
    this.kept = {};     // path -> the bytes the storage holds
    this.busy = false;
    this.again = false;
    this.writes = 0;    // finished writes, for tests
    this.onFailure = function () {};
  }

  // Reads every stored file of the folder into the page's file system. Resolves with
  // { owner, error }: error set when the storage cannot be used (the game plays on without).
  SaveStore.prototype.load = function () {
    var self = this;
    return claim('brastovel-save' + self.dir).then(function (owner) {
      self.owner = owner;
      return openDb(self.dir);
    }).then(function (db) {
      self.db = db;
      return new Promise(function (ok, no) {
        var tx = db.transaction([STORE], 'readonly');
        var req = tx.objectStore(STORE).openCursor();
        req.onsuccess = function () {
          var c = req.result;
          if (!c) return;
          var path = String(c.key), v = c.value;
          if (path.indexOf(self.dir + '/') === 0 && v && v.contents) {
            var bytes = new Uint8Array(v.contents);
            try { self.FS.writeFile(path, bytes); self.kept[path] = bytes; } catch (e) { /* a folder entry */ }
          }
          c.continue();
        };
        tx.oncomplete = function () { ok(); };
        tx.onerror = function () { no(tx.error || new Error('the stored data cannot be read')); };
      });
    }).then(function () {
      return { owner: self.owner, error: null };
    }, function (e) {
      self.db = null;
      return { owner: self.owner, error: e };
    });
  };

  // Writes what changed in the folder since the last write; one write at a time, a request
  // during it asks for one more after it.
  SaveStore.prototype.flush = function () {
    var self = this;
    if (!self.db || !self.owner) return;
    if (self.busy) { self.again = true; return; }
    var changed = [], gone = [], present = {};
    var names;
    try { names = self.FS.readdir(self.dir); } catch (e) { return; }
    names.forEach(function (n) {
      if (n === '.' || n === '..') return;
      var path = self.dir + '/' + n;
      var stat = self.FS.stat(path);
      if (!self.FS.isFile(stat.mode)) return;
      present[path] = true;
      var bytes = self.FS.readFile(path);
      if (!same(bytes, self.kept[path])) changed.push([path, bytes]);
    });
    Object.keys(self.kept).forEach(function (path) { if (!present[path]) gone.push(path); });
    if (!changed.length && !gone.length) { self.writes++; return; }
    self.busy = true;
    var finished = false;
    var done = function (error) {
      if (finished) return;
      finished = true;
      self.busy = false;
      if (error) { self.db = null; self.onFailure(error); return; }
      changed.forEach(function (c) { self.kept[c[0]] = c[1]; });
      gone.forEach(function (p) { delete self.kept[p]; });
      self.writes++;
      if (self.again) { self.again = false; self.flush(); }
    };
    var tx = null;
    try {
      tx = self.db.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      var now = new Date();
      changed.forEach(function (c) { store.put({ timestamp: now, mode: FILE_MODE, contents: c[1] }, c[0]); });
      gone.forEach(function (p) { store.delete(p); });
      tx.oncomplete = function () { done(null); };
      tx.onerror = function () { done(tx.error || new Error('the data cannot be stored')); };
      tx.onabort = function () { done(tx.error || new Error('the data cannot be stored')); };
    } catch (e) {
      // Nothing of a write that failed half-way is kept: the previous save stays whole.
      if (tx) { try { tx.abort(); } catch (ignored) { /* already over */ } }
      done(e);
    }
  };

  window.BrastovelSaveStore = SaveStore;
})();

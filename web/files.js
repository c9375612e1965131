// Runs inside each program's module before its main: the player's folder is an
// IndexedDB-backed folder (IDBFS) that all four programs share, filled with the
// bundled scenarios and starting settings on the first visit and never
// overwritten afterwards. The programs work in it as their current folder.
Module["playerFolder"] = "/player";
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = Module["playerFolder"];
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("player-folder");
  var ready = function () {
    FS.chdir(folder);
    removeRunDependency("player-folder");
  };
  FS.syncfs(true, function (error) {
    if (error) {
      // Without IndexedDB (a private window may refuse it) the programs still
      // run, with files that last until the page closes.
      console.error("tessarok: the browser's file store cannot be read:", error);
      ready();
      return;
    }
    if (FS.readdir(folder).length > 2) {
      ready();
      return;
    }
    fillWithBundled(folder).then(ready, function (reason) {
      console.error("tessarok: the bundled scenarios could not be fetched:", reason);
      ready();
    });
  });
});

function fillWithBundled(folder) {
  var base = Module["bundledBase"] || "scenarios/";
  var fetchBytes = function (name) {
    return fetch(base + name).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status);
      return response.arrayBuffer();
    });
  };
  return fetch(base + "files.txt")
    .then(function (response) {
      if (!response.ok) throw new Error("files.txt: " + response.status);
      return response.text();
    })
    .then(function (text) {
      var names = text.split("\n").filter(function (name) { return /^[A-Za-z0-9_.-]+$/.test(name); });
      return Promise.all(names.map(function (name) {
        return fetchBytes(name).then(function (bytes) { return [name, new Uint8Array(bytes)]; });
      }));
    })
    .then(function (files) {
      // All or nothing: one store at the end.
      files.forEach(function (file) { FS.writeFile(folder + "/" + file[0], file[1]); });
      return Module["storeFiles"]();
    });
}

// Brings the browser's store up to date with the folder; the programs wait for
// it after every write (platform/WebFiles.cpp), the page after uploads.
Module["storeFiles"] = function () {
  return new Promise(function (resolve) {
    FS.syncfs(false, function (error) {
      if (error) console.error("tessarok: the browser's file store cannot be written:", error);
      resolve();
    });
  });
};

// Reads the store afresh (another program may have changed it).
Module["loadFiles"] = function () {
  return new Promise(function (resolve) {
    FS.syncfs(true, function (error) {
      if (error) console.error("tessarok: the browser's file store cannot be read:", error);
      resolve();
    });
  });
};

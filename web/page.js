"use strict";
// The page around the programs: the menu, the running program's canvas, full
// screen, the end of a run, and the player's files (upload and download). Each
// program is its own module (<name>.js and .wasm), started afresh every time.

const programNames = { tessarok: "Tessarok", orvane: "Orvane", pelliton: "Pelliton", sundrel: "Sundrel" };
const element = (id) => document.getElementById(id);
const canvas = element("screen");
const stage = element("stage");
const scripts = {};

// What tests and curious players can read: "menu", "running" or "ended".
window.tessarokPage = { state: "menu", program: null, exitCode: null };

function loadScript(src) {
  if (!scripts[src]) {
    scripts[src] = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error("cannot load " + src));
      document.head.appendChild(script);
    });
  }
  return scripts[src];
}

async function moduleFactory(program) {
  await loadScript(program + ".js");
  return window["Tessarok_" + program];
}

// The canvas is 320 by 200 or 640 by 400; on the screen it takes the largest
// whole-number multiple of 640 by 400 that fits.
function fitCanvas() {
  const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / 640, stage.clientHeight / 400)));
  canvas.style.width = 640 * scale + "px";
  canvas.style.height = 400 * scale + "px";
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
}

async function start(program, fixedTime = null) {
  if (!programNames[program] || window.tessarokPage.state === "running") return;
  window.tessarokPage = { state: "running", program, exitCode: null };
  element("menu").hidden = true;
  element("player").hidden = false;
  element("ended").hidden = true;
  element("program-name").textContent = programNames[program];
  fitCanvas();
  canvas.focus();
  const factory = await moduleFactory(program);
  // The object handed over becomes the program's module (its state, for the tests).
  const module = {
    bundledBase: "scenarios/",
    fixedTime,
    onCanvasSize: fitCanvas,
    toggleFullScreen,
    onProgramEnd: (code) => {
      window.tessarokPage.state = "ended";
      window.tessarokPage.exitCode = code;
      element("ended").hidden = false;
      element("back").focus();
    },
  };
  window.tessarokPage.module = module;
  await factory(module);
}

function showMenu() {
  window.tessarokPage = { state: "menu", program: null, exitCode: null };
  if (document.fullscreenElement) document.exitFullscreen();
  element("player").hidden = true;
  element("menu").hidden = false;
  history.replaceState(null, "", location.pathname);
  listFiles();
}

// --- The player's files, through a program's module that is not run.

let filesModule = null;
async function files() {
  if (!filesModule) filesModule = (await moduleFactory("sundrel"))({ bundledBase: "scenarios/", noInitialRun: true });
  const module = await filesModule;
  await module.loadFiles();
  return module;
}

function playerFiles(module) {
  const folder = module.playerFolder;
  return module.FS.readdir(folder)
    .filter((name) => name !== "." && name !== ".." && module.FS.isFile(module.FS.stat(folder + "/" + name).mode))
    .sort();
}

function say(text) {
  element("files-message").textContent = text;
}

function offerDownload(name, bytes, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

async function listFiles() {
  const module = await files();
  const list = element("file-list");
  list.replaceChildren();
  for (const name of playerFiles(module)) {
    const item = document.createElement("li");
    const link = document.createElement("a");
    link.href = "#";
    link.textContent = name;
    link.addEventListener("click", (event) => {
      event.preventDefault();
      offerDownload(name, module.FS.readFile(module.playerFolder + "/" + name), "application/octet-stream");
    });
    item.appendChild(link);
    list.appendChild(item);
  }
}

async function upload(chosen) {
  const module = await files();
  const present = new Set(playerFiles(module).map((name) => name.toUpperCase()));
  const accepted = [];
  for (const file of chosen) {
    const name = file.name;
    if (!/^[A-Za-z0-9_-]{1,8}\.(INF|DAT|SQR)$/i.test(name)) {
      say(`"${name}" was not uploaded: only scenario files (.INF, .DAT, .SQR) with plain names of up to 8 characters.`);
      continue;
    }
    if (present.has(name.toUpperCase()) && !confirm(`Replace "${name}"?`)) continue;
    module.FS.writeFile(module.playerFolder + "/" + name, new Uint8Array(await file.arrayBuffer()));
    accepted.push(name);
  }
  await module.storeFiles();
  if (accepted.length > 0) say("Uploaded: " + accepted.join(", "));
  await listFiles();
}

async function downloadAll() {
  const module = await files();
  const folder = module.playerFolder;
  const entries = playerFiles(module).map((name) => ({
    name,
    bytes: module.FS.readFile(folder + "/" + name),
    modified: new Date(module.FS.stat(folder + "/" + name).mtime),
  }));
  offerDownload("tessarok-files.zip", await makeZip(entries), "application/zip");
}

// --- Wiring

for (const button of document.querySelectorAll("[data-program]"))
  button.addEventListener("click", () => {
    history.replaceState(null, "", "#run=" + button.dataset.program);
    start(button.dataset.program);
  });
element("back").addEventListener("click", showMenu);
element("full-screen").addEventListener("click", () => {
  toggleFullScreen();
  canvas.focus();
});
element("upload").addEventListener("change", (event) => {
  upload([...event.target.files]);
  event.target.value = "";
});
element("download-all").addEventListener("click", downloadAll);
canvas.addEventListener("contextmenu", (event) => event.preventDefault());
canvas.addEventListener("mousedown", () => canvas.focus());
window.addEventListener("resize", fitCanvas);
document.addEventListener("fullscreenchange", () => {
  fitCanvas();
  canvas.focus();
});

// index.html#run=NAME starts a program at once (a bookmark, the tests).
// #run=NAME&time=HH:MM:SS fixes the clock the program reads, as the runner's scripts do.
function startFromAddress() {
  const wanted = /^#run=(\w+)(?:&time=(\d\d):(\d\d):(\d\d))?$/.exec(location.hash);
  if (wanted && programNames[wanted[1]]) start(wanted[1], wanted[2] ? wanted.slice(2, 5).map(Number) : null);
  return wanted !== null;
}
window.addEventListener("hashchange", startFromAddress);
if (!startFromAddress()) listFiles();

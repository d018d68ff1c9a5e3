// Starts Tavrin on this page: a worker fetches the two data files (gzip-compressed) while the
// program itself loads and unzips them off the page's thread. The first (the fonts and the menu's
// pictures) is handed to the program before it starts; the second (the space screen's textures)
// whenever it is ready, which the program takes in while the menu shows. A script in the address
// runs at once, so then the program waits for both.
"use strict";
(function () {
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  function showMessage(text) {
    message.textContent = text;
    message.style.display = "block";
  }

  // What the player is told about their files, at the foot of the page for a while.
  const notice = document.getElementById("notice");
  let noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.style.display = "none"; }, 12000);
  }

  // Leaving or hiding the page saves settings not yet saved, as closing the desktop's window does.
  function pageHidden() {
    if (window.Module && Module.calledRun) Module._tavrin_page_hidden();
  }
  window.addEventListener("pagehide", pageHidden);
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") pageHidden(); });

  function mark(phase) {
    (Module.tavrinPhases = Module.tavrinPhases || {})[phase] = performance.now();
  }

  // Each data file's bytes, by its name.
  const files = { "tavrin.pack.gz": {}, "tavrin-art.pack.gz": {} };
  for (const name in files) files[name].bytes = new Promise((resolve, reject) => Object.assign(files[name], { resolve, reject }));
  const worker = new Worker("pack_worker.js");
  worker.onmessage = (event) => {
    const file = files[event.data.url];
    if (event.data.error) file.reject(new Error(event.data.error));
    else file.resolve(event.data.bytes);
  };
  worker.onerror = (event) => {
    for (const name in files) files[name].reject(new Error("the loader's worker failed: " + event.message));
  };
  worker.postMessage({ urls: Object.keys(files) });
  const pack = files["tavrin.pack.gz"].bytes.catch((error) => {
    throw new Error("the data file could not be loaded (" + error.message + ")");
  });
  const art = files["tavrin-art.pack.gz"].bytes.then((bytes) => {
    mark("artUnzipped");
    Module.tavrinArt = new Uint8Array(bytes);
  }, (error) => {
    Module.tavrinArtError = "the art file could not be loaded (" + error.message + ")";
  });
  const scripted = new URLSearchParams(window.location.search).has("script");

  // With ?record in the address: a button that ends the recording and saves it as a script file.
  if (new URLSearchParams(window.location.search).has("record")) {
    const save = document.createElement("button");
    save.id = "save-recording";
    save.textContent = "Save the recording";
    save.style.cssText = "position:fixed;right:8px;bottom:8px;z-index:1";
    save.addEventListener("click", () => {
      const text = Module.ccall("tavrin_take_recording", "string", [], []);
      if (!text) return;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
      link.download = "tavrin-recording.txt";
      link.click();
      // The download reads the blob after this handler returns.
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      save.disabled = true;
    });
    document.body.appendChild(save);
  }

  // A page's first audio context costs the browser a few hundred milliseconds on the page's thread
  // (it starts its audio output); later ones cost a few. Asking the browser for its media devices
  // (no prompt, the answer is not used) starts that output now, while the program loads, without
  // holding the page's thread: the sound's own context, made while the menu shows, then stalls no
  // frame of it.
  if (navigator.mediaDevices && navigator.mediaDevices.enumerateDevices)
    navigator.mediaDevices.enumerateDevices().catch(() => {});

  window.Module = {
    canvas: canvas,
    showMessage: showMessage,
    showWaiting: (text) => {
      if (text) showMessage(text);
      else message.style.display = "none";
    },
    showNotice: showNotice,
    onFirstFrame: () => { message.style.display = "none"; canvas.focus(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [function () {
      mark("preRun");
      Module.addRunDependency("tavrin-pack");
      pack.then((bytes) => {
        mark("unzipped");
        Module.tavrinPack = new Uint8Array(bytes);
        Module.removeRunDependency("tavrin-pack");
      }).catch((error) => {
        console.error("tavrin: " + error.message);
        showMessage("Tavrin could not start: " + error.message);
      });
      if (scripted) {
        Module.addRunDependency("tavrin-art");
        art.then(() => Module.removeRunDependency("tavrin-art"));
      }
    }],
  };
})();

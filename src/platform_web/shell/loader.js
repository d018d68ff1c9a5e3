// Starts Tavrin on this page: fetches the data file (the art and the baked fonts, gzip-compressed)
// while the program itself loads, unzips it with the browser's own decompressor and hands it to
// the program before it starts.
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

  const pack = fetch("tavrin.pack.gz").then((response) => {
    if (!response.ok) throw new Error("the data file could not be loaded (HTTP " + response.status + ")");
    return new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  });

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

  window.Module = {
    canvas: canvas,
    showMessage: showMessage,
    showNotice: showNotice,
    onFirstFrame: () => { message.style.display = "none"; canvas.focus(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [function () {
      (Module.tavrinPhases = Module.tavrinPhases || {}).preRun = performance.now();
      Module.addRunDependency("tavrin-pack");
      pack.then((bytes) => {
        (Module.tavrinPhases = Module.tavrinPhases || {}).unzipped = performance.now();
        Module.tavrinPack = new Uint8Array(bytes);
        Module.removeRunDependency("tavrin-pack");
      }).catch((error) => {
        console.error("tavrin: " + error.message);
        showMessage("Tavrin could not start: " + error.message);
      });
    }],
  };
})();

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

  const pack = fetch("tavrin.pack.gz").then((response) => {
    if (!response.ok) throw new Error("the data file could not be loaded (HTTP " + response.status + ")");
    return new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  });

  window.Module = {
    canvas: canvas,
    showMessage: showMessage,
    onFirstFrame: () => { message.style.display = "none"; canvas.focus(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [function () {
      Module.addRunDependency("tavrin-pack");
      pack.then((bytes) => {
        Module.tavrinPack = new Uint8Array(bytes);
        Module.removeRunDependency("tavrin-pack");
      }).catch((error) => {
        console.error("tavrin: " + error.message);
        showMessage("Tavrin could not start: " + error.message);
      });
    }],
  };
})();

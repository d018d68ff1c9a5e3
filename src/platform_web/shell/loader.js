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

  // With ?record in the address: a button that ends the recording and saves it as a script file.
  if (new URLSearchParams(window.location.search).has("record")) {
    const save = document.createElement("button");
    save.textContent = "Save the recording";
    save.style.cssText = "position:fixed;right:8px;bottom:8px;z-index:1";
    save.addEventListener("click", () => {
      const text = Module.ccall("tavrin_take_recording", "string", [], []);
      if (!text) return;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
      link.download = "tavrin-recording.txt";
      link.click();
      URL.revokeObjectURL(link.href);
      save.disabled = true;
    });
    document.body.appendChild(save);
  }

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

// Fetches the game's gzip-compressed data files and unzips them off the page's thread, one after
// the other in the order asked (both downloads start at once); each file's bytes go back to the
// page without a copy, or the reason it could not be loaded.
"use strict";
onmessage = async (event) => {
  const urls = event.data.urls;
  const responses = urls.map((url) => fetch(url).catch((error) => error));
  for (let i = 0; i < urls.length; i++) {
    try {
      const response = await responses[i];
      if (response instanceof Error) throw response;
      if (!response.ok) throw new Error("HTTP " + response.status);
      const bytes = await new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
      postMessage({ url: urls[i], bytes: bytes }, [bytes]);
    } catch (error) {
      postMessage({ url: urls[i], error: String((error && error.message) || error) });
    }
  }
};

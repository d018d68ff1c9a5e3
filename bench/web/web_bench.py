#!/usr/bin/env python3
"""Figures of the browser build in headless Chromium (SwiftShader), on this machine: the download
(bytes on the wire and unpacked), the time from the page's start to the first drawn frame (the
menu) and where it goes, the longest frame while the sounds are made in the menu, what the player's
first click costs (opening the sound), and the frames per second of the space screen at 1280x720.
Reports; never fails on a figure.
usage: web_bench.py WEB_DIR [SECONDS]"""
import functools
import http.server
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp_browser import Browser  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    web_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    files = sorted(os.listdir(web_dir))
    total = sum(os.path.getsize(os.path.join(web_dir, f)) for f in files)
    print("download: %.1f MB in %d files (%s)" % (total / 1e6, len(files), ", ".join(
        "%s %.2f MB" % (f, os.path.getsize(os.path.join(web_dir, f)) / 1e6) for f in files)))
    browser = Browser(1280, 720)
    try:
        browser.call("Network.enable")
        for run in range(3):
            browser.navigate(base + "index.html?run=%d" % run)
            ms = browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 120)
            print("menu drawn %.0f ms after the page started (load %d)" % (ms, run + 1))
        phases = browser.evaluate("Module.tavrinPhases") or {}
        print("steps of the last load (ms since the page started): " + ", ".join(
            "%s %.0f" % (k, v) for k, v in sorted(phases.items(), key=lambda kv: kv[1])))
        # The frames of the menu's first seconds, while the sounds are made one a frame.
        gaps = browser.call("Runtime.evaluate", {"expression": """new Promise((done) => {
            let last = 0, longest = 0, n = 0; const t0 = performance.now();
            function step(t) { if (last) longest = Math.max(longest, t - last); last = t; n++;
              if (t - t0 < 3000) requestAnimationFrame(step); else done([longest, n]); }
            requestAnimationFrame(step); })""", "awaitPromise": True, "returnByValue": True},
            timeout=60)["result"]["value"]
        print("menu's first 3 s after the first frame: longest frame %.0f ms (%d frames)" % (gaps[0], gaps[1]))
        t0 = time.monotonic()
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", {"type": kind, "x": 40, "y": 680, "button": "left",
                                                      "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})
        answered = (time.monotonic() - t0) * 1000
        opened = browser.wait_for("window.Module && (Module.tavrinSoundOpenMs ?? Module.tavrinSoundState)", 20)
        making = browser.evaluate("Module.tavrinSoundMakeMs")
        if isinstance(opened, (int, float)):
            print("first click: %.0f ms to open the sound in the page (%.0f ms of it making sounds not made yet); "
                  "the browser answered the click in %.0f ms" % (opened, making or 0, answered))
        else:
            print("first click: no sound (%s)" % opened)
        wire = sum(e["params"].get("encodedDataLength", 0) for e in browser._events
                   if e.get("method") == "Network.loadingFinished")
        print("bytes on the wire over the three loads: %.1f MB (%.1f MB a load)" % (wire / 1e6, wire / 3e6))
        script = "click btnPlay\ntick 300"
        browser.navigate(base + "index.html?" + urllib.parse.urlencode({"seed": 7, "script": script}))
        browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 120)
        time.sleep(2)
        frames = browser.call("Runtime.evaluate", {"expression": """new Promise((done) => {
            let n = 0; const t0 = performance.now();
            function step(t) { n++; if (t - t0 < %d) requestAnimationFrame(step); else done([n, t - t0]); }
            requestAnimationFrame(step); })""" % int(seconds * 1000), "awaitPromise": True, "returnByValue": True},
            timeout=seconds + 60)["result"]["value"]
        print("space screen at 1280x720: %.1f frames per second (%d frames in %.1f s; headless Chromium "
              "paces frames at 60 Hz at most)" % (frames[0] * 1000 / frames[1], frames[0], frames[1] / 1000))
        renderer = browser.evaluate("""(() => { const gl = document.createElement('canvas').getContext('webgl2');
            const d = gl && gl.getExtension('WEBGL_debug_renderer_info');
            return d ? gl.getParameter(d.UNMASKED_RENDERER_WEBGL) : String(gl && gl.getParameter(gl.RENDERER)); })()""")
        print("WebGL renderer: %s" % renderer)
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())

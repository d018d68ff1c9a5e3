#!/usr/bin/env python3
"""Figures of the browser build in headless Chromium (SwiftShader), on this machine: the download
(bytes on the wire, as the server sent them), the time from the page's start to the first drawn
frame (the menu) on cold loads (a fresh browser and profile each: nothing cached) and warm ones
(reloads), where that time goes, the longest frame of the menu's first seconds, what the player's
first click costs (opening the sound), and the frames per second of the space screen at 1280x720,
against the desktop build on the same machine in the same run (its X server's renderer, llvmpipe
under Xvfb). Reports; never fails on a figure.
usage: web_bench.py WEB_DIR [SECONDS] [LOADS] [DESKTOP_TAVRIN]
  SECONDS: how long the space screen's frames are counted (default 10)
  LOADS: cold loads and warm loads each (default 3)
  DESKTOP_TAVRIN: the desktop executable (default build/release/src/app/tavrin beside WEB_DIR);
    timed only when DISPLAY is set"""
import functools
import http.server
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp_browser import Browser  # noqa: E402

SCRIPT = "click btnPlay\ntick 300"
WIDTH, HEIGHT = 1280, 720


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    """Counts the bytes of the files it sends (the server's `sent`)."""
    def log_message(self, *args):
        pass

    def copyfile(self, source, outputfile):
        while True:
            chunk = source.read(1 << 16)
            if not chunk:
                break
            outputfile.write(chunk)
            with self.server.lock:
                self.server.sent += len(chunk)


def figures(values):
    return "median %.0f ms (%s)" % (statistics.median(values), ", ".join("%.0f" % v for v in values))


def load_menu(browser, url):
    browser.navigate(url)
    ms = browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 120)
    return ms, browser.evaluate("Module.tavrinPhases") or {}


def phases_text(phases):
    return ", ".join("%s %.0f" % (k, v) for k, v in sorted(phases.items(), key=lambda kv: kv[1]))


def menu_frames_and_click(browser):
    # The frames of the menu's first seconds, while the sounds are made one a frame, the art file is
    # put in place and the sound's device opens.
    gaps = browser.call("Runtime.evaluate", {"expression": """new Promise((done) => {
        let last = 0, longest = 0, n = 0; const t0 = performance.now();
        function step(t) { if (last) longest = Math.max(longest, t - last); last = t; n++;
          if (t - t0 < 3000) requestAnimationFrame(step); else done([longest, n]); }
        requestAnimationFrame(step); })""", "awaitPromise": True, "returnByValue": True},
        timeout=60)["result"]["value"]
    print("  menu's first 3 s after its first frame: longest frame %.0f ms (%d frames); the sound's device "
          "opened in a frame of its own in %s ms" % (gaps[0], gaps[1], browser.evaluate(
              "Module.tavrinDeviceOpenMs === undefined ? 'n/a' : Module.tavrinDeviceOpenMs.toFixed(0)")))
    t0 = time.monotonic()
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": 40, "y": 680, "button": "left",
                                                  "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})
    answered = (time.monotonic() - t0) * 1000
    opened = browser.wait_for("window.Module && (Module.tavrinSoundOpenMs ?? Module.tavrinSoundState)", 20)
    making = browser.evaluate("Module.tavrinSoundMakeMs")
    if isinstance(opened, (int, float)):
        print("  first click: %.0f ms to open the sound in the page (%.0f ms of it making sounds not made yet); "
              "the browser answered the click in %.0f ms" % (opened, making or 0, answered))
    else:
        print("  first click: no sound (%s)" % opened)


def web_space_fps(browser, base, seconds):
    browser.navigate(base + "index.html?" + urllib.parse.urlencode({"seed": 7, "script": SCRIPT}))
    browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 120)
    time.sleep(2)
    frames = browser.call("Runtime.evaluate", {"expression": """new Promise((done) => {
        let n = 0; const t0 = performance.now();
        function step(t) { n++; if (t - t0 < %d) requestAnimationFrame(step); else done([n, t - t0]); }
        requestAnimationFrame(step); })""" % int(seconds * 1000), "awaitPromise": True, "returnByValue": True},
        timeout=seconds + 60)["result"]["value"]
    return frames[0] * 1000 / frames[1], frames[0], frames[1] / 1000


def desktop_space_fps(tavrin, seconds):
    """The desktop's windowed run of the same script and seed at 1280x720, drawing N frames before
    its screenshot: the difference between a run of few frames and one of many is the frames' time,
    without the start. (Its time stands still while it draws them; the page's runs on.)"""
    with tempfile.TemporaryDirectory(prefix="tavrin-web-bench-") as tmp:
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write(SCRIPT + "\n")

        def run(frames):
            t0 = time.monotonic()
            subprocess.run([tavrin, "--seed", "7", "--size", "%dx%d" % (WIDTH, HEIGHT), "--script", script,
                            "--screenshot", os.path.join(tmp, "shot.png"), "--frames", str(frames),
                            "--config-dir", os.path.join(tmp, "config"), "--data-dir", os.path.join(tmp, "data")],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
            return time.monotonic() - t0

        few = run(5)
        many = max(20, int(seconds * 15))
        elapsed = run(5 + many) - few
        return many / elapsed, many, elapsed


def main():
    web_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    tavrin = sys.argv[4] if len(sys.argv) > 4 else os.path.join(web_dir, "..", "release", "src", "app", "tavrin")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CountingHandler, directory=web_dir))
    server.sent, server.lock = 0, threading.Lock()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    files = sorted(os.listdir(web_dir))
    total = sum(os.path.getsize(os.path.join(web_dir, f)) for f in files)
    print("download: %.1f MB in %d files (%s)" % (total / 1e6, len(files), ", ".join(
        "%s %.2f MB" % (f, os.path.getsize(os.path.join(web_dir, f)) / 1e6) for f in files)))
    try:
        cold = []
        for run in range(loads):
            browser = Browser(WIDTH, HEIGHT)
            try:
                sent = server.sent
                ms, phases = load_menu(browser, base + "index.html")
                cold.append(ms)
                print("cold load %d: menu drawn %.0f ms after the page started; steps (ms): %s" % (
                    run + 1, ms, phases_text(phases)))
                if run == 0:
                    menu_frames_and_click(browser)
                    browser.wait_for("Module.tavrinPhases.artReady", 120)
                    print("  bytes on the wire for the whole game: %.1f MB" % ((server.sent - sent) / 1e6))
            finally:
                browser.close()
        print("cold loads (a fresh browser each): menu drawn " + figures(cold))
        browser = Browser(WIDTH, HEIGHT)
        try:
            load_menu(browser, base + "index.html")
            browser.wait_for("Module.tavrinPhases.artReady", 120)
            warm = []
            for run in range(loads):
                ms, phases = load_menu(browser, base + "index.html?reload=%d" % run)
                warm.append(ms)
                print("warm load %d: menu drawn %.0f ms; steps (ms): %s" % (run + 1, ms, phases_text(phases)))
            print("warm loads (reloads, from the browser's cache): menu drawn " + figures(warm))
            fps, n, s = web_space_fps(browser, base, seconds)
            print("space screen at %dx%d in the page: %.1f frames per second (%d frames in %.1f s; headless "
                  "Chromium paces frames at 60 Hz at most)" % (WIDTH, HEIGHT, fps, n, s))
            renderer = browser.evaluate("""(() => { const gl = document.createElement('canvas').getContext('webgl2');
                const d = gl && gl.getExtension('WEBGL_debug_renderer_info');
                return d ? gl.getParameter(d.UNMASKED_RENDERER_WEBGL) : String(gl && gl.getParameter(gl.RENDERER)); })()""")
            print("  WebGL renderer: %s" % renderer)
        finally:
            browser.close()
        if not os.environ.get("DISPLAY"):
            print("desktop: not timed (no DISPLAY; run under Xvfb)")
        elif not shutil.which(tavrin) and not os.access(tavrin, os.X_OK):
            print("desktop: not timed (%s is not built)" % tavrin)
        else:
            fps, n, s = desktop_space_fps(tavrin, seconds)
            renderer = subprocess.run(["glxinfo", "-B"], capture_output=True, text=True).stdout if shutil.which(
                "glxinfo") else ""
            renderer = next((l.split(":", 1)[1].strip() for l in renderer.splitlines() if "renderer string" in l),
                            "see glxinfo")
            print("space screen at %dx%d on the desktop: %.1f frames per second (%d frames in %.1f s; "
                  "OpenGL renderer: %s)" % (WIDTH, HEIGHT, fps, n, s, renderer))
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())

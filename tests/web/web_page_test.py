#!/usr/bin/env python3
"""The web build in headless Chromium, served on 127.0.0.1 only:
  - the page loads with no error on its console, and the menu is drawn (the title's orange and
    cream letters, the three teal buttons with their white captions) while the server still holds
    back the art file; a game started then waits for it, its clock stopped, under a line that says
    so, and plays on with the space screen's textures once the file comes;
  - the sound waits for the player's first click (the audio context, made ahead, stays suspended),
    then plays through an OpenAL context of its own (the menu's pad), again with no error on the
    console;
  - a setting changed on the settings screen is still in force after a reload (the browser's
    storage), and mutes the sound; a corrupt stored settings file is set aside as settings.json.bad,
    the game starts on the defaults and the player is told once;
  - two tabs at once: a file one saves reaches the other's folder at once, and neither's save
    takes away the other's files;
  - the fullscreen setting takes effect at once from the settings screen, at the first press when
    read at start, and follows the browser leaving fullscreen;
  - a game driven by a script in the page's address reaches the space screen, and the state read
    back from the page equals the desktop's headless run of the same script and seed;
  - with `record` in the address, a game played with the mouse and a gamepad (a fake one the page
    sees through navigator.getGamepads) is saved by the page's button as a file, and the desktop's
    headless replay of that file ends in the page's state.
usage: web_page_test.py WEB_DIR TAVRIN_EXE   (WEB_DIR as scripts/web builds it)"""
import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp_browser import Browser  # noqa: E402
from png_pixels import read_png  # noqa: E402

WIDTH, HEIGHT = 1280, 720
# Reaches the space screen, flies, turns and fires: the state covers the rig, the shots and the saucers.
SCRIPT = "\n".join([
    "click btnPlay", "tick 300", "keydown up", "tick 120", "keydown right", "tick 40", "keyup right",
    "keydown space", "tick 30", "keyup space", "tick 150", "keyup up", "tick 100",
])

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class ArtGateHandler(QuietHandler):
    """Holds the art file back until the test opens the server's gate."""
    def do_GET(self):
        if self.path.split("?")[0].endswith("/tavrin-art.pack.gz"):
            self.server.art_gate.wait(120)
        super().do_GET()


def serve(folder):
    handler = functools.partial(ArtGateHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.art_gate = threading.Event()
    server.art_gate.set()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def check_menu(shot):
    w, h = shot.width, shot.height
    orange = lambda p: p[0] > 180 and 60 < p[1] < 190 and p[2] < 90
    cream = lambda p: p[0] > 220 and p[1] > 200 and p[2] > 130
    teal = lambda p: p[2] > p[0] + 60 and p[1] > p[0] + 40 and p[2] > 110
    white = lambda p: min(p) > 200
    # The title keeps its shape, fitted and centred in the menu's top strip.
    tx0, tx1, ty1 = int(w * 0.35), int(w * 0.65), int(h * 0.2)
    hits, total = shot.count(tx0, 0, tx1, ty1, orange, 1)
    check(hits > total * 0.01, "the title's orange letters are drawn (%d of %d pixels)" % (hits, total))
    hits, total = shot.count(tx0, 0, tx1, ty1, cream, 1)
    check(hits > total * 0.01, "the title's cream letters are drawn (%d of %d pixels)" % (hits, total))
    for name, cy in (("Play", 348), ("How to play", 404), ("Quit", 460)):
        y0, y1 = int((cy - 18) / 720 * h), int((cy + 18) / 720 * h)
        x0, x1 = int(w * 0.39), int(w * 0.61)
        hits, total = shot.count(x0, y0, x1, y1, teal, 1)
        check(hits > total * 0.6, "the %s button is drawn (%d of %d pixels teal)" % (name, hits, total))
        hits, total = shot.count(x0, y0, x1, y1, white, 1)
        check(hits > 5, "the %s button has its caption (%d white pixels)" % (name, hits))


# The browser's OpenAL (Emscripten's, over Web Audio): whether it has a context, its Web Audio
# state, and how many of its sources play (AL_PLAYING).
SOUND_STATE = """(() => {
  if (typeof AL === "undefined" || !AL.currentCtx) return {context: false, playing: 0};
  const sources = Object.values(AL.currentCtx.sources || {});
  return {context: true, state: AL.currentCtx.audioCtx.state, sources: sources.length,
          playing: sources.filter(s => s && s.state === 0x1012).length};
})()"""


# The listener's gain of the browser's OpenAL (the master gain the engine sets; 0 when muted).
SOUND_GAIN = "AL.currentCtx ? AL.currentCtx.gain.gain.value : null"


def click(browser, x, y):
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": 0 if kind == "mouseReleased" else 1, "clickCount": 1})


def open_sound(browser):
    """The player's first click, on the menu's background away from the buttons: the sound opens."""
    click(browser, 40, HEIGHT - 40)
    opened = browser.wait_for("window.Module && (Module.tavrinSoundOpenMs ?? Module.tavrinSoundState)", 20)
    check(isinstance(opened, (int, float)), "the first click opens the sound: %s" % opened)
    return opened


def check_sound(browser):
    # The sounds and the device are made ahead, but the browser holds the audio context suspended
    # until the player presses something (the test's browser keeps the real autoplay rule).
    before = browser.evaluate(SOUND_STATE)
    check(before["playing"] == 0 and (not before["context"] or before.get("state") == "suspended"),
          "nothing plays before the player's first click: %s" % before)
    opened = open_sound(browser)
    if isinstance(opened, (int, float)):
        print("     the sounds made and the device opened in %.0f ms" % opened, flush=True)
    deadline, state = time.monotonic() + 10, browser.evaluate(SOUND_STATE)
    while not (state["context"] and state.get("state") == "running" and state["playing"] > 0) \
            and time.monotonic() < deadline:
        time.sleep(0.1)
        state = browser.evaluate(SOUND_STATE)
    check(state["context"] and state.get("state") == "running" and state["playing"] > 0,
          "an OpenAL context runs and plays the menu's pad after the click: %s" % state)
    check(not browser.console_errors, "no error on the console with the sound on: %s" % browser.console_errors)


def call_string(browser, function, *args):
    return browser.evaluate("Module.ccall(%s, 'string', %s, %s)" % (
        json.dumps(function), json.dumps(["string"] * len(args)), json.dumps(list(args))))


def click_control(browser, name):
    """Clicks a named control of the game where the player sees it."""
    point = call_string(browser, "tavrin_control_point", name)
    if not point:
        raise AssertionError("the control %s is not shown" % name)
    x, y = (float(v) for v in point.split())
    click(browser, x, y)
    time.sleep(0.2)


def load_page(browser, url):
    browser.navigate(url)
    return browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 90)


def settings_in_force(browser):
    return json.loads(call_string(browser, "tavrin_settings"))


def stored_file(browser, path, tab=True):
    """A file of the page's storage folder, as text; None when there is none."""
    return browser.evaluate("(() => { try { return Module.FS.readFile(%s, {encoding: 'utf8'}); } "
                            "catch (e) { return null; } })()" % json.dumps(path), tab)


def store_file(browser, path, text, tab=True):
    """Puts a file in the page's storage folder the way the game does (a whole temporary file
    renamed over it); returns the count of the page's saves before, for wait_stored."""
    return browser.evaluate("(() => { const before = Module.tavrinStoragePersisted; Module.FS.mkdirTree(%s); "
                            "Module.FS.writeFile(%s, %s); Module.FS.rename(%s, %s); return before; })()" % (
                                json.dumps(os.path.dirname(path)), json.dumps(path + ".tmp"), json.dumps(text),
                                json.dumps(path + ".tmp"), json.dumps(path)), tab)


def wait_stored(browser, count, what, tab=True):
    try:
        browser.wait_for("(Module.tavrinStoragePersisted >= %d) || null" % count, 10, tab)
        return True
    except Exception:  # noqa: BLE001 (reported as a failed check)
        check(False, what + " reaches the browser's storage")
        return False


CORRUPT = '{"mute": true, "effectsVol'


def check_storage(browser, url):
    """On a fresh profile, after the first load's checks (the sound is open)."""
    check(settings_in_force(browser)["mute"] is False, "a fresh profile starts unmuted (the defaults)")
    stored = browser.evaluate("Module.tavrinStoragePersisted")
    for name in ("btnSettings", "btnMuteToggle", "btnSettingsClose"):
        click_control(browser, name)
    check(browser.evaluate(SOUND_GAIN) == 0, "muting on the settings screen silences the sound at once")
    wait_stored(browser, stored + 1, "the closed settings screen's file")

    load_page(browser, url)
    check(settings_in_force(browser)["mute"] is True, "the setting is still in force after a reload")
    check(json.loads(stored_file(browser, "/tavrin/config/settings.json") or "{}").get("mute") is True,
          "settings.json in the browser's storage holds it")
    open_sound(browser)
    check(browser.evaluate(SOUND_GAIN) == 0, "the reloaded page's sound opens muted, as the settings say")
    check(not browser.evaluate("Module.tavrinNotices"), "nothing to tell the player about good settings")

    # A stored settings file that is not whole JSON: set aside, the defaults, said once.
    stored = store_file(browser, "/tavrin/config/settings.json", CORRUPT)
    wait_stored(browser, stored + 1, "the corrupt file")
    load_page(browser, url)
    check(settings_in_force(browser)["mute"] is False, "a corrupt settings file gives the defaults")
    check(stored_file(browser, "/tavrin/config/settings.json.bad") == CORRUPT,
          "the corrupt file is kept aside as settings.json.bad")
    check(stored_file(browser, "/tavrin/config/settings.json") is None, "no settings.json is left in its place")
    notices = browser.evaluate("Module.tavrinNotices") or []
    check(len(notices) == 1 and "settings" in notices[0] and ".bad" in notices[0],
          "the player is told once: %s" % notices)
    check(not browser.console_errors, "no error on the console over the reloads: %s" % browser.console_errors)


DUMP = "JSON.parse(Module.ccall('tavrin_dump', 'string', [], []))"


def check_game_waits_for_art(browser, server):
    """On the first load's menu, drawn while the server holds the art file back."""
    check(browser.evaluate("Module.tavrinPhases.artReady") is None, "the menu is drawn before the art file came")
    click_control(browser, "btnPlay")
    state = browser.evaluate(DUMP)
    time.sleep(0.5)
    later = browser.evaluate(DUMP)
    check(state["screen"] == "space" and later["tick"] == state["tick"],
          "a game started before the art waits, its clock stopped (tick %s, then %s)" % (state["tick"], later["tick"]))
    check(browser.evaluate("Module.tavrinWaiting") == "Loading the game's art…" and
          browser.evaluate("document.getElementById('message').style.display") == "block",
          "the page says the game waits for its art: %r" % browser.evaluate("Module.tavrinWaiting"))
    server.art_gate.set()
    browser.wait_for("Module.tavrinPhases.artReady", 60)
    browser.wait_for("(%s.tick > %d) || null" % (DUMP, later["tick"]), 20)
    check(browser.evaluate("document.getElementById('message').style.display") == "none",
          "the line goes once the art is in place, and the game plays on")
    time.sleep(2)  # the ship's arrival
    shot = read_png(base64.b64decode(browser.call("Page.captureScreenshot", {
        "format": "png", "clip": {"x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": 0.5}})["data"]))
    # Pictures of the art file: the cockpit's grey frame in both top corners, the sky's nebulae.
    grey = lambda p: min(p[:3]) > 70 and max(p[:3]) - min(p[:3]) < 40
    lit = lambda p: max(p[:3]) > 25
    for x0 in (10, 570):
        hits, total = shot.count(x0, 2, x0 + 60, 12, grey, 1)
        check(hits > total * 0.8, "the cockpit's frame is drawn (%d of %d pixels grey)" % (hits, total))
    hits, total = shot.count(200, 50, 450, 150, lit, 1)
    check(hits > total * 0.3, "the sky is drawn (%d of %d pixels lit)" % (hits, total))
    check(not browser.console_errors, "no error on the console while the art came: %s" % browser.console_errors)


def page_goes_fullscreen(browser):
    """Whether the page is in fullscreen within 5 s (the browser grants it a little after the press)."""
    try:
        browser.wait_for("document.fullscreenElement ? true : null", 5)
    except Exception:  # noqa: BLE001 (the caller reports the failure)
        pass
    return browser.evaluate("!!document.fullscreenElement")


def check_fullscreen(browser, url):
    """The fullscreen setting: at once when turned on by a click, at the first press when read at
    start (browsers grant fullscreen only within a press), and it follows the browser leaving it."""
    load_page(browser, url)
    check(settings_in_force(browser)["fullscreen"] is False, "the page starts windowed")
    for name in ("btnSettings", "btnFullscreenToggle"):
        click_control(browser, name)
    check(page_goes_fullscreen(browser), "turning fullscreen on in the settings takes effect at once")
    stored = browser.evaluate("Module.tavrinStoragePersisted")
    click_control(browser, "btnSettingsClose")
    wait_stored(browser, stored + 1, "the fullscreen setting")

    load_page(browser, url)
    time.sleep(0.3)
    check(settings_in_force(browser)["fullscreen"] is True and not browser.evaluate("!!document.fullscreenElement"),
          "a stored fullscreen setting waits for the player's first press")
    click(browser, 40, HEIGHT - 40)
    check(page_goes_fullscreen(browser), "the first press puts the page in fullscreen")
    # The browser leaves fullscreen by itself (its Escape): the setting follows and is saved.
    stored = browser.evaluate("Module.tavrinStoragePersisted")
    browser.evaluate("document.exitFullscreen()")
    wait_stored(browser, stored + 1, "the setting that followed the browser")
    check(settings_in_force(browser)["fullscreen"] is False and
          json.loads(stored_file(browser, "/tavrin/config/settings.json") or "{}").get("fullscreen") is False,
          "leaving fullscreen by the browser's means turns the setting off, saved")
    check(not browser.console_errors, "no error on the console with fullscreen: %s" % browser.console_errors)


RECORDS = '{"fastestVictoryTicks": 12345, "bestAccuracy": 55.5}'
SETTINGS = '{"mute": false, "effectsVolume": 0.4}'


def check_two_tabs(browser, url):
    """Two tabs of the game at once: the files one saves reach the other's folder at once (a game
    ending there reads the records afresh), and a save of one never takes away the other's files."""
    load_page(browser, url)
    other = browser.open_tab(url)
    browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 90, other)
    path = "/tavrin/data/records.json"
    check(stored_file(browser, path) is None and stored_file(browser, path, other) is None, "no records yet")
    stored = store_file(browser, path, RECORDS, other)
    wait_stored(browser, stored + 1, "the other tab's records", other)
    try:
        browser.wait_for("(Module.FS.analyzePath(%s).exists && Module.tavrinStorageReloaded) || null"
                         % json.dumps(path), 10)
    except Exception:  # noqa: BLE001 (reported below)
        pass
    check(stored_file(browser, path) == RECORDS, "records saved in one tab are read back in the other at once")
    # This tab saves its settings: the other tab's records stay in the storage.
    stored = store_file(browser, "/tavrin/config/settings.json", SETTINGS)
    wait_stored(browser, stored + 1, "this tab's settings")
    browser.navigate(url, other)
    browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 90, other)
    check(stored_file(browser, path, other) == RECORDS and
          stored_file(browser, "/tavrin/config/settings.json", other) == SETTINGS,
          "after a save of each tab the storage holds both tabs' files")
    browser.call("Target.closeTarget", {"targetId": browser.call("Target.getTargetInfo", session=other)[
        "targetInfo"]["targetId"]}, session=False)
    check(not browser.console_errors, "no error on the console with two tabs: %s" % browser.console_errors)


def differences(web, desk, path=""):
    """Where two dumps differ: (path, web value, desktop value, whether only in the last digits of a
    float). The browser's C library computes some functions (sin, atan2...) a unit in the last
    place apart from the desktop's, which shows in display-only values such as the radar's dots."""
    if isinstance(web, dict) and isinstance(desk, dict):
        out = []
        for k in list(web) + [k for k in desk if k not in web]:
            if k not in web or k not in desk:
                out.append((path + "." + k, web.get(k), desk.get(k), False))
            else:
                out += differences(web[k], desk[k], path + "." + k)
        return out
    if isinstance(web, list) and isinstance(desk, list):
        if len(web) != len(desk):
            return [(path, len(web), len(desk), False)]
        return [d for i, (a, b) in enumerate(zip(web, desk)) for d in differences(a, b, "%s[%d]" % (path, i))]
    if web == desk and type(web) is type(desk):
        return []
    close = (isinstance(web, float) and isinstance(desk, float) and
             abs(web - desk) <= 1e-6 * max(abs(web), abs(desk), 1e-30))
    return [(path, web, desk, close)]


def desktop_state(tavrin, seed, size, script_text=SCRIPT + "\n"):
    with tempfile.TemporaryDirectory(prefix="tavrin-web-test-") as tmp:
        script, dump = os.path.join(tmp, "script.txt"), os.path.join(tmp, "dump.json")
        with open(script, "w") as f:
            f.write(script_text)
        subprocess.run([tavrin, "--headless", "--seed", str(seed), "--size", "%dx%d" % size,
                        "--script", script, "--dump-on-exit", dump], check=True, stdout=subprocess.DEVNULL, timeout=120)
        with open(dump) as f:
            return f.read().strip()


def check_same_state(web, desk, what):
    diffs = differences(json.loads(web), json.loads(desk))
    for path, a, b, close in diffs:
        print("     %s: page %s, desktop %s%s" % (path, a, b, " (last digits of a float)" if close else ""))
    check(all(close for *_, close in diffs),
          "%s (%d field(s) of %d characters apart in their last float digits only)" % (what, len(diffs), len(web)))


# A gamepad of the standard layout that the page sees through navigator.getGamepads (installed
# before the page's own scripts); the test moves it with tavrinTestPad.set(axes, {button: value}).
FAKE_PAD = """(() => {
  const pad = {id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
               timestamp: 0, axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  window.tavrinTestPad = {set(axes, buttons) {
    pad.axes = axes.slice();
    pad.buttons.forEach((b, i) => { const v = (buttons || {})[i] || 0;
                                    b.value = v; b.pressed = b.touched = v > 0.5; });
    pad.timestamp = performance.now();
  }};
  Object.defineProperty(Navigator.prototype, "getGamepads", {value: () => [pad, null, null, null],
                                                             configurable: true});
})()"""


def check_recording_with_pad(browser, base, tavrin):
    with tempfile.TemporaryDirectory(prefix="tavrin-web-download-") as downloads:
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_PAD})
        browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                     session=False)
        load_page(browser, base + "index.html?record&seed=11")
        click_control(browser, "btnPlay")
        browser.wait_for("JSON.parse(Module.ccall('tavrin_dump', 'string', [], [])).screen === 'space' || null", 20)
        time.sleep(1.5)  # the ship's arrival
        pad = lambda axes, buttons=None: browser.evaluate("tavrinTestPad.set(%s, %s)" % (
            json.dumps(axes), json.dumps(buttons or {})))
        dump = "JSON.parse(Module.ccall('tavrin_dump', 'string', [], []))"
        # Each control is held until the game shows its effect, however slowly the frames come.
        pad([0.7, -0.4, 0, 0], {7: 1.0})  # turn right and up, accelerate
        browser.wait_for("(d => d.rig.heading > 5 && d.rig.pitch != 0 && d.state.vitesse != 0 || null)(%s)" % dump, 20)
        pad([0, 0, 0, 0], {0: 1.0})  # fire
        browser.wait_for("(d => d.events.playerFired > 0 || null)(%s)" % dump, 20)
        pad([0, 0, 0, 0])
        time.sleep(0.5)
        # The recording ends and is saved in the same task as the state is read: no frame between.
        web = browser.evaluate("(() => { document.getElementById('save-recording').click(); "
                               "return Module.ccall('tavrin_dump', 'string', [], []); })()")
        path = os.path.join(downloads, "tavrin-recording.txt")
        deadline = time.monotonic() + 10
        while not os.path.isfile(path) and time.monotonic() < deadline:
            time.sleep(0.1)
        check(os.path.isfile(path), "the page's button saves the recording as a file")
        if not os.path.isfile(path):
            return
        with open(path) as f:
            recording = f.read()
        lines = recording.splitlines()
        check(any(l.startswith("pad ") for l in lines), "the gamepad's inputs are in the recording")
        check(lines[-1] == "dump", "the recording ends with its final dump")
        header = lines[0].split()
        seed, size = int(header[header.index("--seed") + 1]), header[header.index("--size") + 1]
        desk = desktop_state(tavrin, seed, tuple(int(v) for v in size.split("x")), recording)
        state = json.loads(web)
        check(state["pad"]["connected"] == 1, "the game sees one pad: %s" % state["pad"])
        check(state["events"]["playerFired"] > 0 and state["rig"]["heading"] != 0 and state["rig"]["pitch"] != 0,
              "the pad turned the ship and fired (events %s, rig %s)" % (state["events"], state["rig"]))
        check_same_state(web, desk, "the desktop's headless replay of the saved recording ends in the page's state")
    check(not browser.console_errors, "no error on the console in the recorded game: %s" % browser.console_errors)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    web_dir, tavrin = sys.argv[1], sys.argv[2]
    for name in ("index.html", "loader.js", "pack_worker.js", "tavrin.js", "tavrin.wasm", "tavrin.pack.gz",
                 "tavrin-art.pack.gz"):
        if not os.path.isfile(os.path.join(web_dir, name)):
            print("web_page_test: %s is missing from %s (scripts/web builds it); skipped" % (name, web_dir),
                  file=sys.stderr)
            return 77
    server = serve(web_dir)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    browser = Browser(WIDTH, HEIGHT)
    try:
        # The menu, with nothing on the console but what the program prints, while the art file
        # is held back (the browser's cache has none yet).
        server.art_gate.clear()
        browser.navigate(base + "index.html")
        ms = browser.wait_for("window.Module && Module.tavrinFirstFrameMs", 90)
        print("first frame %.0f ms after the page started" % ms, flush=True)
        time.sleep(1.0)  # the menu's entrance settles
        shot = read_png(base64.b64decode(browser.call("Page.captureScreenshot", {
            "format": "png", "clip": {"x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": 0.5}})["data"]))
        check_menu(shot)
        check(not browser.console_errors, "no error on the console: %s" % browser.console_errors)
        check_game_waits_for_art(browser, server)

        load_page(browser, base + "index.html")
        check_sound(browser)
        check_storage(browser, base + "index.html")
        check_two_tabs(browser, base + "index.html")
        check_fullscreen(browser, base + "index.html")

        # A scripted game, compared with the desktop's headless run.
        seed = 7
        browser.console_errors.clear()
        query = urllib.parse.urlencode({"seed": seed, "script": SCRIPT})
        browser.navigate(base + "index.html?" + query)
        web = browser.wait_for("window.Module && Module.tavrinState", 90)
        # The form is laid out at its smallest size in a smaller window: the headless run takes the
        # form's size the page ran at.
        size = tuple(int(round(v)) for v in browser.evaluate("Module.tavrinFormSize"))
        desk = desktop_state(tavrin, seed, size)
        check(json.loads(web).get("screen") == "space", "the scripted game reaches the space screen")
        check_same_state(web, desk, "the page's final state equals the desktop's headless run")
        check(not browser.console_errors, "no error on the console in the scripted game: %s" % browser.console_errors)

        browser.console_errors.clear()
        check_recording_with_pad(browser, base, tavrin)
    finally:
        browser.close()
        server.shutdown()
    print("web_page_test: %s" % ("passed" if not failures else "%d check(s) failed" % len(failures)))
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())

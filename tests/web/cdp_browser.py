"""Headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe):
no network port for the browser, no browser download, nothing beyond Python's standard library."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class BrowserError(Exception):
    pass


class Browser:
    """One headless Chromium with a fresh profile and one page."""

    def __init__(self, width=1920, height=1080, extra_flags=()):
        exe = find_chromium()
        if not exe:
            raise BrowserError("chromium is not installed (scripts/install-deps --web installs it)")
        self.profile = tempfile.mkdtemp(prefix="tavrin-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = [
            exe, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--no-sandbox", "--disable-gpu-sandbox", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-first-run", "--no-default-browser-check",
            "--disable-extensions", "--mute-audio",
            "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
            "--remote-debugging-pipe", *extra_flags, "about:blank",
        ]

        def wire_fds():
            # Through numbers above 4 first, so neither end overwrites the other on its way.
            r, w = os.dup(to_browser_r) + 100, os.dup(from_browser_w) + 100
            os.dup2(to_browser_r, r)
            os.dup2(from_browser_w, w)
            os.dup2(r, 3)
            os.dup2(w, 4)

        # Chromium reads commands from fd 3 and writes replies and events to fd 4 (kept open in the
        # child: the wiring runs before the other descriptors are closed).
        self.proc = subprocess.Popen(flags, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, preexec_fn=wire_fds, pass_fds=(3, 4))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._events = []
        self._cond = threading.Condition(self._lock)
        self._closed = False
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()
        self.session = None
        self.width, self.height = width, height
        self.console_errors = []
        self.console_messages = []
        self._attach_page()

    # -- protocol ---------------------------------------------------------------------------------
    def _read_loop(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._cond:
                    self._closed = True
                    self._cond.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw.decode("utf-8"))
                with self._cond:
                    if "id" in msg:
                        self._replies[msg["id"]] = msg
                    else:
                        self._on_event(msg)
                    self._cond.notify_all()

    def _on_event(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console_messages.append((params.get("type"), text))
            if params.get("type") in ("error", "assert"):
                self.console_errors.append(text)
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.console_errors.append("exception: " + str(d.get("exception", {}).get("description", d.get("text"))))
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            if e.get("level") == "error":
                self.console_errors.append("log: %s %s" % (e.get("text"), e.get("url", "")))
        self._events.append(msg)

    def call(self, method, params=None, session=True, timeout=60):
        with self._cond:
            self._next_id += 1
            mid = self._next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if isinstance(session, str):  # another tab's session (open_tab)
            msg["sessionId"] = session
        elif session and self.session:
            msg["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(msg).encode("utf-8") + b"\0")
        deadline = time.monotonic() + timeout
        with self._cond:
            while mid not in self._replies:
                if self._closed:
                    raise BrowserError("the browser closed during " + method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no reply to %s within %d s" % (method, timeout))
                self._cond.wait(left)
            reply = self._replies.pop(mid)
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def _attach_page(self):
        deadline = time.monotonic() + 30
        while True:
            targets = self.call("Target.getTargets", session=False)["targetInfos"]
            pages = [t for t in targets if t["type"] == "page"]
            if pages:
                break
            if time.monotonic() > deadline:
                raise BrowserError("the browser opened no page")
            time.sleep(0.1)
        self.session = self.call("Target.attachToTarget", {"targetId": pages[0]["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Runtime.enable", "Log.enable", "Page.enable"):
            self.call(domain)
        # The page's viewport exactly (the window's size would include the browser's frame).
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})

    def open_tab(self, url):
        """A second tab of the same profile, at `url`; returns its session, which navigate,
        evaluate and wait_for take as `tab` (its console errors go with the first tab's)."""
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        tab = self.call("Target.attachToTarget", {"targetId": target, "flatten": True}, session=False)["sessionId"]
        for domain in ("Runtime.enable", "Log.enable", "Page.enable"):
            self.call(domain, session=tab)
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False}, session=tab)
        self.navigate(url, tab)
        return tab

    # -- page -------------------------------------------------------------------------------------
    def navigate(self, url, tab=True):
        self.call("Page.navigate", {"url": url}, session=tab)

    def evaluate(self, expression, tab=True):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session=tab)
        if "exceptionDetails" in r:
            raise BrowserError("evaluating %s: %s" % (expression, r["exceptionDetails"].get("text")))
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout, tab=True):
        """Polls a page expression until it is neither undefined nor null; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression, tab)
            if value is not None:
                return value
            if time.monotonic() > deadline:
                raise BrowserError("%s not set within %d s; console: %s" % (expression, timeout, self.console_messages[-10:]))
            time.sleep(0.1)

    def screenshot_png(self):
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except BrowserError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

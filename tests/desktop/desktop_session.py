"""A real X desktop for the checks that only a window manager can show:
where windows are placed, their frames, keyboard focus, and what screen
readers are told over the accessibility bus; for the Windows edition under
Wine, keys as a keyboard sends them and what lands on the screen. The Qt
program's checks and the Windows edition's share it.

Each session is a virtual X server of its own (Xvfb, on a display number it
picks itself, so sessions never collide, with a cookie so that only this
process's children can connect) and the openbox window manager on it. The
X tools are the usual ones: xdotool to find windows, click and type,
xwininfo and xprop to measure them, ImageMagick's import to photograph the
screen.

A tool that is missing, a server or window manager that does not start, is a
failure, never a skip.
"""

import os
import secrets
import shutil
import subprocess
import sys
import tempfile
import time


# The program's windows as the checks find them: by their captions, and the
# About button by its place in the main window's inside.
CAPTION = "Числа Вашего имени и планеты"
ABOUT_CAPTION = "О программе"
ABOUT_BUTTON = (567, 8)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def main(run):
    """Runs a check, run(PROGRAM), as a test: exit status 0 when it passes."""
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")


def need(tool):
    path = shutil.which(tool)
    if not path:
        raise Failure(f"{tool} is missing: scripts/install-deps.sh installs it")
    return path


def wait_for(what, probe, timeout=15.0, step=0.05):
    """Calls probe() until it returns something true; returns that."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(step)


class Screen:
    """A photograph of the screen: its pixels, and the PPM they came as
    (binary, 8 bits a channel), to keep as a PNG."""

    def __init__(self, ppm):
        fields, at = [], 0
        # The header: P6, width, height, maximum value, each after blanks.
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while at < len(ppm) and not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"import gave no 8-bit PPM: {fields}")
        self.ppm = ppm
        self.width, self.height = int(fields[1]), int(fields[2])
        self._pixels = ppm[at + 1:]

    def colours(self, left, top, right, bottom):
        """How many pixels of each colour, as "#rrggbb", the rectangle
        [left, right) × [top, bottom) holds."""
        left, right = max(left, 0), min(right, self.width)
        counts = {}
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self._pixels[3 * (y * self.width + left):3 * (y * self.width + right)]
            for at in range(0, len(row), 3):
                colour = "#%02x%02x%02x" % tuple(row[at:at + 3])
                counts[colour] = counts.get(colour, 0) + 1
        return counts

    def save_png(self, path):
        subprocess.run([need("convert"), "ppm:-", path], input=self.ppm, check=True)


class Desktop:
    """Xvfb of the given size with openbox; `env` is the environment for
    programs to run on it. Its keyboard has the Russian layout, or the
    layouts `layouts` names (setxkbmap's -layout)."""

    def __init__(self, width=1280, height=1024, layouts="ru"):
        self.width, self.height = width, height
        self.layouts = layouts
        self._folder = tempfile.TemporaryDirectory(prefix="velorith-x-")
        self._processes = []
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._folder.cleanup()

    def _start(self):
        xvfb, xauth = need("Xvfb"), need("xauth")
        for tool in ("openbox", "xdotool", "xwininfo", "xprop", "setxkbmap"):
            need(tool)
        cookie = secrets.token_hex(16)
        server_auth = os.path.join(self._folder.name, "server")
        client_auth = os.path.join(self._folder.name, "client")
        for auth in (server_auth, client_auth):
            open(auth, "wb").close()
        # The server takes every cookie of its file whatever display it
        # names; clients look one up by display number, added once known.
        subprocess.run([xauth, "-q", "-f", server_auth, "add", ":0", ".", cookie], check=True)
        read_end, write_end = os.pipe()
        self._processes.append(subprocess.Popen(
            # -noreset: the server would start afresh, keyboard layout and
            # all, each time its last client leaves, as between two tools.
            [xvfb, "-displayfd", str(write_end), "-auth", server_auth, "-nolisten", "tcp", "-noreset",
             "-screen", "0", f"{self.width}x{self.height}x24"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        subprocess.run([xauth, "-q", "-f", client_auth, "add", f":{number}", ".", cookie], check=True)
        runtime = os.path.join(self._folder.name, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the caller's Qt settings (platform, scale) leaks in.
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith("QT_") and key != "WAYLAND_DISPLAY"}
        self.env.update(DISPLAY=f":{number}", XAUTHORITY=client_auth, XDG_RUNTIME_DIR=runtime,
                        QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        # A Russian keyboard, as the program's users have: xdotool then types
        # Russian letters with keys of their own, instead of remapping a key
        # for each letter, which races the program's reading of the keymap
        # and loses letters.
        if subprocess.run(["setxkbmap", "-layout", self.layouts], env=self.env).returncode != 0:
            raise Failure(f"setxkbmap could not set the keyboard layout {self.layouts}")
        window_manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE, text=True)
        self._processes.append(window_manager)

        # A window manager says it is running on the root window.
        def running():
            if window_manager.poll() is not None:
                raise Failure(f"openbox stopped ({window_manager.returncode}): {window_manager.stderr.read().strip()}")
            return "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
        wait_for("the window manager", running)

    def x(self, *command):
        """Runs an X tool on this desktop; its output."""
        result = subprocess.run(command, env=self.env, capture_output=True, text=True)
        return result.stdout

    def start(self, command, output=None, **extra_env):
        """Starts a program (a path, or a list of it and its arguments) on
        the desktop, its output and errors to `output` if given (an open
        file, or subprocess.DEVNULL); it is stopped with the desktop."""
        command = [command] if isinstance(command, str) else list(command)
        process = subprocess.Popen(command, env=dict(self.env, **extra_env), stdout=output,
                                   stderr=subprocess.STDOUT if output else None)
        self._processes.append(process)
        return process

    def screenshot(self):
        """The whole screen as it is shown: a Screen of its pixels."""
        result = subprocess.run([need("import"), "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                capture_output=True)
        if result.returncode != 0:
            raise Failure(f"import could not photograph the screen: {result.stderr.decode(errors='replace')}")
        return Screen(result.stdout)

    def window(self, name, timeout=15.0):
        """The shown, framed window with exactly this caption."""
        def framed():
            for window in self.x("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split():
                if "=" in self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS"):
                    return window
            return None
        return wait_for(f"the window «{name}»", framed, timeout)

    def gone(self, name, timeout=15.0):
        """Waits until no shown window has this caption."""
        wait_for(f"the window «{name}» to close",
                 lambda: not self.x("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split(), timeout)

    def frame(self, window):
        """(left, top, width, height) of the window with its frame, in
        screen pixels, once it stays put."""
        def measure():
            info = self.x("xwininfo", "-id", window)
            value = lambda label: int(info.split(label)[1].split()[0])
            inside = (value("Absolute upper-left X:"), value("Absolute upper-left Y:"),
                      value("Width:"), value("Height:"))
            left, right, top, bottom = (
                int(v) for v in self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1].split(","))
            return (inside[0] - left, inside[1] - top, inside[2] + left + right, inside[3] + top + bottom)
        last = [None]
        def settled():
            now = measure()
            same = now == last[0]
            last[0] = now
            return now if same else None
        return wait_for("the window to settle", settled, step=0.2)

    def work_area(self):
        """(left, top, width, height) of the screen's free area."""
        values = self.x("xprop", "-root", "_NET_WORKAREA").split("=")[1].split(",")
        return tuple(int(v) for v in values[:4])

    def click(self, window, x, y):
        """Clicks at a point of the window's inside."""
        self.x("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def keys(self, *keys):
        """Presses keys (xdotool names) in the window that has the focus."""
        for key in keys:
            self.x("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.05)

    def type(self, text):
        """Types Russian text on the Russian keyboard, key by key: each
        letter by its X keysym (0x600 and its KOI8-R code), which the
        keyboard has, so xdotool need not remap a key for it."""
        keys = [hex(0x600 | letter.encode("koi8_r")[0]) if "\u0400" <= letter <= "\u04ff" else letter
                for letter in text]
        self.x("xdotool", "key", "--delay", "40", *keys)

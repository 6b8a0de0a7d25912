"""velorith.exe as a person uses it: under Wine with its X11 driver on a real
X display (Xvfb and openbox, with a Russian user's keyboard), worked with
keys pressed through X (xdotool) and read back from what is shown.

What the windows show is read by window_probe.exe, run under Wine beside the
program: the main window, its content panel and both views, the views' first
lines, the focus, the window under the panel's centre, the clipboard, the
About dialog and the error box. What the screen shows is read from its
pixels (ImageMagick's import). The test waits for each state it needs by
asking again and again, and fails when it does not come.

Each row of SCENARIOS starts the program afresh from a copy of it and its
data in a folder of its own, does what a person does, and closes it with
Alt+F4: it must end with exit status 0, and neither say "Unhandled page
fault" or "Unhandled exception" nor bring up Wine's crash dialog. All rows
run, each in turn, in one Wine prefix that the run makes afresh and
removes; a failing row leaves a picture of the screen in the screenshots
folder.

Usage: check_desktop.py --program velorith.exe --probe window_probe.exe
           --wine WINE --wineserver WINESERVER --make-prefix make_wine_prefix.sh
           [--density-test test_program.exe] [--screenshots FOLDER] [--only TEXT]
A missing tool is a failure, never a skip.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
from desktop_session import CAPTION, Desktop, Failure, check, need, wait_for  # noqa: E402


# The identifiers of the controls the rows look for: the probe, built with
# the program's own header (control_ids.h), tells them once the prefix is
# made (learn_control_ids).
FIRST_NAME = SURNAME = CALCULATE = TEXT_VIEW = PAGE_VIEW = FIRST_LINK = None

# Names as a person types them, and the first line of their number's text.
ANNA = ("Анна", "Иванова", "Число 10\u00a0— Плутон")
PETR = ("Пётр", "Сидоров", "Число 9\u00a0— Нептун")
# What the error box says when it cannot find a number text: the file's
# Windows path, then Windows' own words for the error, as Wine says them in
# the Russian locale the test runs in (the tests' system_words.h).
CANNOT_OPEN = 'Cannot open file "{path}". {words}.'
FILE_NOT_FOUND_WORDS = "Файл не найден"
# The view's text before any is loaded, for number 1.
PLACEHOLDER_FIRST_LINE = "Число 1 — Солнце"
# Windows' colour for tooltips, as "Control Panel\Colors" holds it.
INFO_BACKGROUND = "255 255 225"
# The keyboard: Latin and Russian letters on the same keys, as Russian
# users have it. Wine gives a letter key its Windows key code by the Latin
# letter on it: on a keyboard with Russian letters alone it finds none, and
# Ctrl+A or Ctrl+C reach the program as no letter at all.
KEYBOARD_LAYOUTS = "us,ru"
# What Wine says, in the program's output, when the program crashes.
CRASH_WORDS = ("Unhandled page fault", "Unhandled exception")


def windows_path(path):
    """The Windows path of a Unix path, on Wine's Z: drive."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    """A Wine prefix of the run's own on the desktop, drawing with the X11
    driver, in the Russian locale the Windows tests run in."""

    def __init__(self, desktop, options, folder):
        self.desktop, self.options = desktop, options
        locales = os.path.join(folder, "locales")
        self.overrides = dict(WINEPREFIX=os.path.join(folder, "prefix"), WINEDEBUG="-all",
                              # No Mono or Gecko: neither is used, and their installers would ask.
                              WINEDLLOVERRIDES="mscoree,mshtml=",
                              # A Russian system, as the program's users have.
                              LOCPATH=locales, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8")
        self.env = dict(desktop.env, **self.overrides)
        try:
            self._make(folder, locales)
        except BaseException:
            # Its server would write into the folder after it has gone.
            self.stop()
            raise

    def _make(self, folder, locales):
        options = self.options
        made = subprocess.run([options.make_prefix, self.env["WINEPREFIX"], options.wine, options.wineserver,
                               locales, "x11"], env=self.env, capture_output=True, text=True,
                              errors="replace")
        if made.returncode != 0:
            raise Failure(f"the Wine prefix was not made: {made.stdout}{made.stderr}")
        # The server, and the services Wine starts with the first program of
        # a session (here `reg`), would hold on to that program's output;
        # started so, they hold nothing of the test's, and stay for all rows.
        subprocess.run([options.wineserver, "-p"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        # The number text's background is the system's colour for tooltips.
        # Windows' own is a pale yellow; Wine's light theme makes it white,
        # the page's colour, and the two would not be told apart on the
        # screen.
        subprocess.run([options.wine, "reg", "add", r"HKCU\Control Panel\Colors", "/v", "InfoWindow",
                        "/d", INFO_BACKGROUND, "/f"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        self._output = os.path.join(folder, "probe.out")

    def run_probe(self, *arguments):
        # Into a file: what Wine starts beside a program may keep a pipe
        # open long after the program has ended.
        with open(self._output, "w+b") as output:
            result = subprocess.run([self.options.wine, self.options.probe, *arguments], env=self.env,
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT, timeout=60)
            output.seek(0)
            said = output.read().decode("utf-8", errors="replace")
        if result.returncode != 0 or not said.strip():
            raise Failure(f"window_probe.exe failed ({result.returncode}): {said.strip()}")
        return said

    def probe(self):
        return json.loads(self.run_probe())

    def learn_control_ids(self):
        global FIRST_NAME, SURNAME, CALCULATE, TEXT_VIEW, PAGE_VIEW, FIRST_LINK
        ids = json.loads(self.run_probe("--ids"))
        FIRST_NAME, SURNAME, CALCULATE = ids["firstNameEdit"], ids["surnameEdit"], ids["calculateButton"]
        TEXT_VIEW, PAGE_VIEW = ids["numberTextView"], ids["instructionView"]
        FIRST_LINK = ids["makerLink"]

    def stop(self):
        subprocess.run([self.options.wineserver, "-k"], env=self.env, capture_output=True)
        subprocess.run([self.options.wineserver, "-w"], env=self.env, capture_output=True)


def described(state):
    """What the probe saw, in short, for a failure's message."""
    if not state:
        return "nothing yet"
    shown = {key: state[key] for key in ("main", "iconic", "panel", "focus", "focus_in", "foreground",
                                         "at_panel_centre", "about", "box", "fields")}
    for view in ("text_view", "page_view"):
        shown[view] = {key: state[view][key] for key in ("exists", "visible", "first_line", "selection")}
    clipboard = state["clipboard"]
    shown["clipboard"] = clipboard if clipboard is None or len(clipboard) < 60 else clipboard[:60] + "…"
    return json.dumps(shown, ensure_ascii=False)


def one_line_breaks(text):
    return text.replace("\r\n", "\n").replace("\r", "\n")


class Run:
    """One row: the program started from a copy of its own, and what is done
    to it."""

    def __init__(self, wine, folder, prepare):
        self.wine, self.desktop = wine, wine.desktop
        self.folder = folder
        program = wine.options.program
        os.makedirs(folder)
        shutil.copy(program, os.path.join(folder, "velorith.exe"))
        for data in ("gstxt", "new_goroskop"):
            shutil.copytree(os.path.join(os.path.dirname(program), data), os.path.join(folder, data))
        if prepare:
            prepare(folder)
        self.log_path = folder + ".log"
        self.log = open(self.log_path, "w+", encoding="utf-8", errors="replace")
        # Started from another folder: the program finds its data beside itself.
        self.process = self.desktop.start([wine.options.wine, os.path.join(folder, "velorith.exe")],
                                          output=self.log, **wine.overrides)
        self.state = None
        self.window = None
        self.shot = None

    def probe(self):
        self.state = self.wine.probe()
        return self.state

    def wait(self, what, condition, timeout=20.0):
        """Waits until the program shows what `condition` looks for."""
        def shown():
            if self.process.poll() is not None:
                raise Failure(f"the program ended ({self.process.returncode}) while waiting for {what}")
            state = self.probe()
            return state if condition(state) else None
        try:
            return wait_for(what, shown, timeout)
        except Failure as failure:
            raise Failure(f"{failure}; the program showed {described(self.state)}") from None

    def check(self, what, condition):
        """What the program shows now, once the keys before have been seen
        to arrive."""
        check(condition(self.state), f"{what}: the program showed {described(self.state)}")

    def output(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def crash_dialog(self):
        """Wine's crash dialog (winedbg's window), if it is shown."""
        return self.desktop.x("xdotool", "search", "--onlyvisible", "--classname", "winedbg").split()

    def close(self):
        """Ends the program with Alt+F4 and waits for it to end."""
        self.desktop.keys("alt+F4")

        def ended():
            if self.crash_dialog():
                return "crash dialog"
            return "ended" if self.process.poll() is not None else None
        how = wait_for("the program to end after Alt+F4", ended, timeout=20.0)
        crashed = [words for words in CRASH_WORDS if words in self.output()]
        if how == "crash dialog":
            raise Failure("Wine's crash dialog came up after Alt+F4" + (f", the program said: {crashed}" if crashed else "")
                          + f"\n{self.output().strip()}")
        check(not crashed, f"the program crashed as it ended: {self.output().strip()}")
        check(self.process.returncode == 0, f"the program ended with exit status {self.process.returncode}, not 0")

    def end(self):
        """After a failure: whatever is left of the program goes."""
        if self.process.poll() is None or self.crash_dialog():
            self.wine.stop()
            self.process.wait(timeout=30)
        self.log.close()


# --- What a person does --------------------------------------------------------

def started(run):
    """The window is up, in front, with the keyboard in the first-name field."""
    run.wait("the main window with the focus in the first-name field",
             lambda s: s["main"] and s["foreground"] == "main" and s["focus"] == FIRST_NAME)
    run.window = run.desktop.window(CAPTION)


def type_names(first, surname):
    """Types both names, Tab from one field to the next, and Tab on to
    «Рассчитать»."""
    def step(run):
        run.desktop.type(first)
        run.wait(f"«{first}» in the first-name field", lambda s: s["fields"][0] == first)
        run.desktop.keys("Tab")
        run.wait("the focus in the surname field", lambda s: s["focus"] == SURNAME)
        run.desktop.type(surname)
        run.wait(f"«{surname}» in the surname field", lambda s: s["fields"] == [first, surname])
        run.desktop.keys("Tab")
        run.wait("the focus on «Рассчитать»", lambda s: s["focus"] == CALCULATE)
    return step


def shows_number_text(first_line):
    """The number text, shown over the instruction page, with its first line."""
    def condition(s):
        return (s["panel"] and s["text_view"]["visible"] and s["text_view"]["first_line"] == first_line
                and s["at_panel_centre"] == TEXT_VIEW)
    return condition


def press_calculate(first_line):
    """Enter on «Рассчитать»: the text comes."""
    def step(run):
        run.desktop.keys("Return")
        run.wait(f"the text «{first_line}»", shows_number_text(first_line))
        run.check("the focus stays on «Рассчитать»", lambda s: s["focus"] == CALCULATE)
    return step


def calculate(first, surname, first_line):
    """Types both names from the first-name field and presses Enter on
    «Рассчитать»."""
    def step(run):
        type_names(first, surname)(run)
        press_calculate(first_line)(run)
    return step


def enter_in_a_field_does_nothing(run):
    # Enter in the surname field; then Tab, whose arrival says Enter's has
    # been handled before it.
    run.desktop.keys("shift+Tab")
    run.wait("the focus back in the surname field", lambda s: s["focus"] == SURNAME)
    run.desktop.keys("Return", "Tab")
    run.wait("the focus on «Рассчитать» again", lambda s: s["focus"] == CALCULATE)
    run.check("Enter in the surname field calculated nothing: the instruction page is still shown",
              lambda s: not s["text_view"]["visible"] and s["page_view"]["visible"]
              and s["at_panel_centre"] == PAGE_VIEW and s["box"] is None)


def escape_in_the_window_does_nothing(run):
    run.desktop.type("Анна")
    run.wait("«Анна» in the first-name field", lambda s: s["fields"][0] == "Анна")
    run.desktop.keys("Escape", "Tab")
    run.wait("the focus in the surname field", lambda s: s["focus"] == SURNAME)
    run.check("Esc left the window as it was",
              lambda s: s["main"] and s["panel"] and s["fields"] == ["Анна", ""] and not s["about"]
              and s["page_view"]["visible"] and not s["text_view"]["visible"] and s["at_panel_centre"] == PAGE_VIEW)


def about_by_keys(run):
    run.desktop.keys("F1")
    run.wait("the About dialog, with the keyboard on its first link",
             lambda s: s["about"] and s["foreground"] == "about" and s["focus_in"] == "about"
             and s["focus"] == FIRST_LINK)
    run.check("the main window waits while the dialog is open", lambda s: not s["enabled"])
    run.desktop.keys("Escape")
    run.wait("the About dialog closed, the keyboard back in the first-name field",
             lambda s: not s["about"] and s["enabled"] and s["foreground"] == "main" and s["focus"] == FIRST_NAME)


def click_into_text(run):
    left, top, right, bottom = run.state["text_view_client"]
    run.desktop.x("xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1")
    run.wait("the focus in the number text", lambda s: s["focus"] == TEXT_VIEW)


def tab_into_text(run):
    # From «Рассчитать» Tab goes round to the text, which covers the page.
    run.desktop.keys("Tab")
    run.wait("the focus in the number text", lambda s: s["focus"] == TEXT_VIEW)


def escape_in_text(run):
    # Esc, then Ctrl+Tab, which leaves the text for the first-name field;
    # its arrival says Esc's has been handled.
    run.desktop.keys("Escape", "ctrl+Tab")
    run.wait("the focus out of the number text", lambda s: s["focus"] != TEXT_VIEW)
    run.check("after Esc the content panel and both views are still there, the text shown",
              lambda s: s["panel"] and s["text_view"]["exists"] and s["page_view"]["exists"]
              and shows_number_text(ANNA[2])(s))
    run.check("Ctrl+Tab took the keyboard to the first-name field", lambda s: s["focus"] == FIRST_NAME)


def copy_text(run):
    run.desktop.keys("ctrl+a", "ctrl+c")
    run.wait("the whole number text on the clipboard",
             lambda s: s["clipboard"] is not None and s["text_view"]["text"]
             and one_line_breaks(s["clipboard"]) == one_line_breaks(s["text_view"]["text"]))


def settled_screen(run):
    """The screen once the program has painted all it had to and it stays
    the same."""
    last = [None]

    def still():
        state = run.probe()
        if state["painting"]:
            last[0] = None
            return None
        shot = run.desktop.screenshot()
        same = last[0] is not None and last[0].ppm == shot.ppm
        last[0] = shot
        return shot if same else None
    return wait_for("the program to finish painting", still)


def text_view_painted(when):
    """The number text's area shows the view's own background (the system's
    colour for tooltips, as the text view is made), none of the instruction
    page's (the window colour), and the text on it."""
    def step(run):
        shot = settled_screen(run)
        state = run.state
        counts = shot.colours(*state["text_view_client"])
        background, page = state["info_background"], state["window_background"]
        commonest = max(counts, key=counts.get)
        run.shot = shot
        check(commonest == background and counts.get(page, 0) == 0,
              f"{when}, the number text's area shows {counts.get(page, 0)} pixels of the instruction page's "
              f"background {page} and mostly {commonest}; the text view's background is {background}")
        check(len(counts) > 1, f"{when}, the number text's area is empty: only {commonest}")
    return step


def scroll_bar_painted(run):
    """The number text's scroll bar is drawn beside its text: the strip
    between the view's inside and its edge holds none of the view's
    background, as it would if the bar were left undrawn."""
    shot = settled_screen(run)
    state = run.state
    left, top, right, bottom = state["text_view_client"]
    edge = state["text_view_window"][2]
    run.shot = shot
    check(edge - right >= 10, f"the number text has no room for a scroll bar: its inside ends at {right}, "
          f"its edge at {edge}")
    counts = shot.colours(right, top, edge - 2, bottom)
    background = state["info_background"]
    check(counts.get(background, 0) == 0,
          f"the scroll bar's place shows {counts.get(background, 0)} pixels of the text's background {background}: "
          f"the bar is not drawn")


def back_to_first_name(run):
    """Shift+Tab from «Рассчитать» back to the first-name field, its name
    selected for typing over."""
    run.desktop.keys("shift+Tab", "shift+Tab")
    run.wait("the focus in the first-name field", lambda s: s["focus"] == FIRST_NAME)


def minimise_and_restore(run):
    run.desktop.x("xdotool", "windowminimize", run.window)
    run.wait("the window minimised", lambda s: s["iconic"])
    run.desktop.x("xdotool", "windowactivate", run.window)
    run.wait("the window restored and in front", lambda s: not s["iconic"] and s["foreground"] == "main")


def cover_and_uncover(run):
    left, top, right, bottom = run.state["main_client"]
    cover = run.desktop.start(["xmessage", "-name", "velorith-cover", "-geometry",
                               f"{right - left}x{bottom - top}+{left}+{top}", "Another window"],
                              output=subprocess.DEVNULL)
    wait_for("the covering window", lambda: run.desktop.x(
        "xdotool", "search", "--onlyvisible", "--classname", "velorith-cover").split())
    cover.terminate()
    cover.wait()
    wait_for("the covering window to go", lambda: not run.desktop.x(
        "xdotool", "search", "--onlyvisible", "--classname", "velorith-cover").split())


def error_box_closed_with(key):
    def step(run):
        type_names(*ANNA[:2])(run)
        run.desktop.keys("Return")
        path = windows_path(os.path.join(run.folder, "gstxt", "gs10"))
        expected = CANNOT_OPEN.format(path=path, words=FILE_NOT_FOUND_WORDS)
        run.wait("the error box", lambda s: s["box"] is not None and s["foreground"] == "box")
        run.check("the error box says the text cannot be opened", lambda s: s["box"] == expected)
        run.desktop.keys(key)
        run.wait("the error box closed, the window in front", lambda s: s["box"] is None and s["foreground"] == "main")
        run.check("the view stands over the page with the text it held",
                  lambda s: s["enabled"] and shows_number_text(PLACEHOLDER_FIRST_LINE)(s))
    return step


def without_gs10(folder):
    os.remove(os.path.join(folder, "gstxt", "gs10"))


def empty_gs10(folder):
    open(os.path.join(folder, "gstxt", "gs10"), "wb").close()


# Each row: its name, what is changed in the program's data before it
# starts, and what a person does; every row ends with Alt+F4.
SCENARIOS = [
    *[(f"{first} {surname}: typed, Tab to «Рассчитать», Enter in a field does nothing, Enter on the button",
       None, [type_names(first, surname), enter_in_a_field_does_nothing, press_calculate(line)])
      for first, surname, line in (ANNA, PETR)],
    ("Esc in the main window does nothing", None, [escape_in_the_window_does_nothing]),
    ("F1 opens About, Esc closes it", None, [about_by_keys]),
    # Ctrl+Tab leaves the text for the first-name field, whose names Tab
    # selects for typing over.
    *[(f"Esc in the number text, reached by {how}: the panel stays, the next calculation shows its text", None,
       [calculate(*ANNA), into, escape_in_text, calculate(*PETR)])
      for how, into in (("a click", click_into_text), ("Tab", tab_into_text))],
    ("Ctrl+A, Ctrl+C in the number text copy it all, then Alt+F4", None,
     [calculate(*ANNA), click_into_text, copy_text]),
    ("the number text after a minimise and a restore", None,
     [calculate(*ANNA), text_view_painted("first shown"), minimise_and_restore,
      text_view_painted("after a minimise and a restore")]),
    ("the number text after another window covered it", None,
     [calculate(*ANNA), text_view_painted("first shown"), cover_and_uncover,
      text_view_painted("after another window covered it")]),
    *[(f"an error box for a missing text, closed with {key}", without_gs10, [error_box_closed_with(key)])
      for key in ("Return", "Escape")],
    ("the scroll bar of a long text after an empty one", empty_gs10,
     [calculate(*ANNA[:2], ""), back_to_first_name, calculate(*PETR), scroll_bar_painted]),
]


def densities(wine, folder):
    """The main window and the About dialog at each screen density, by
    test_program.exe's rows for them, on this desktop, whose screen holds
    the main window even at 192 dots an inch."""
    with open(os.path.join(folder, "densities.log"), "w+b") as output:
        result = subprocess.run([wine.options.wine, wine.options.density_test, f"--program={wine.options.program}",
                                 "--gtest_filter=Dpi/*"], env=wine.env, stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.STDOUT, timeout=240)
        output.seek(0)
        said = output.read().decode("utf-8", errors="replace")
    check(result.returncode == 0 and "[  PASSED  ]" in said, f"test_program.exe's rows failed:\n{said.strip()}")


def slug(name):
    return re.sub(r"\W+", "-", name).strip("-")[:80]


def run_scenarios(options):
    for tool in ("xmessage", "convert"):
        need(tool)
    ran, failed = [], []
    folder = tempfile.mkdtemp(prefix="velorith-desktop-")
    try:
        # A screen large enough for the main window at 192 dots an inch.
        with Desktop(width=2560, height=1600, layouts=KEYBOARD_LAYOUTS) as desktop:
            wine = Wine(desktop, options, folder)
            try:
                wine.learn_control_ids()
                for number, (name, prepare, steps) in enumerate(SCENARIOS, 1):
                    if options.only and options.only not in name:
                        continue
                    picture = os.path.join(options.screenshots, slug(name) + ".png") if options.screenshots else None
                    if picture and os.path.exists(picture):
                        os.remove(picture)  # an earlier run's
                    ran.append(name)
                    run = Run(wine, os.path.join(folder, f"run-{number}"), prepare)
                    try:
                        started(run)
                        for step in steps:
                            step(run)
                        run.close()
                        print(f"PASS  {name}", flush=True)
                    except Failure as failure:
                        failed.append(name)
                        print(f"FAIL  {name}\n      {failure}", flush=True)
                        if picture:
                            os.makedirs(options.screenshots, exist_ok=True)
                            (run.shot or desktop.screenshot()).save_png(picture)
                            print(f"      the screen: {picture}", flush=True)
                    finally:
                        run.end()
                name = "every caption whole at 96, 120, 144 and 192 dots an inch"
                if options.density_test and (not options.only or options.only in name):
                    ran.append(name)
                    try:
                        densities(wine, folder)
                        print(f"PASS  {name}", flush=True)
                    except Failure as failure:
                        failed.append(name)
                        print(f"FAIL  {name}\n      {failure}", flush=True)
            finally:
                wine.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    check(ran, f"no row's name holds «{options.only}»")
    return ran, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("program", "probe", "wine", "wineserver", "make-prefix"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--screenshots")
    parser.add_argument("--density-test", help="test_program.exe, whose rows for each screen density run here")
    parser.add_argument("--only", help="run only the rows whose name holds this text")
    options = parser.parse_args()
    try:
        ran, failed = run_scenarios(options)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        sys.exit(1)
    if failed:
        print(f"{len(failed)} of {len(ran)} rows failed:\n  " + "\n  ".join(failed), file=sys.stderr)
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()

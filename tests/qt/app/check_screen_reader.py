"""The program as a screen reader meets it: run on a real desktop (Xvfb and
openbox) with the accessibility bus of at-spi2-core, read over AT-SPI with
pyatspi, the way Orca reads it, while a person works it with the keyboard
alone (xdotool): on start, after a calculation (Tab to «Рассчитать», Enter),
and in the About dialog.

It asserts the main window's role and name, the named number text after a
calculation with the focus in it, the covered instruction page out of reach,
and the About dialog's two links, focusable and reached with Tab. It prints
the accessible tree (role and name of each object) and what a screen reader
says at each step: the focused object's name and role, and for a text the
line at its caret.

Run inside a D-Bus session of its own: dbus-run-session -- python3 this PROGRAM
A missing bus, registry or tool is a failure, never a skip.
"""

import os
import sys

# The desktop session, shared with the Windows edition's desktop test.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
from desktop_session import ABOUT_BUTTON, ABOUT_CAPTION, CAPTION, Desktop, Failure, check, main, wait_for


def children(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(accessible):
    yield accessible
    for child in children(accessible):
        yield from walk(child)


def has(accessible, state):
    return accessible.getState().contains(state)


def tree(accessible, depth=0):
    """Role and name of each object, indented by depth; hidden objects are
    marked, focusable and focused ones too."""
    import pyatspi
    marks = []
    if not has(accessible, pyatspi.STATE_SHOWING):
        marks.append("hidden")
    if has(accessible, pyatspi.STATE_FOCUSABLE):
        marks.append("focusable")
    if has(accessible, pyatspi.STATE_FOCUSED):
        marks.append("focused")
    line = f"{'  ' * depth}{accessible.getRoleName()} «{accessible.name}»"
    if marks:
        line += f" [{', '.join(marks)}]"
    lines = [line]
    for child in children(accessible):
        lines += tree(child, depth + 1)
    return lines


def said(accessible):
    """What a screen reader says when the focus comes to an object: its
    name and role, and for a text the line the caret is on."""
    words = [accessible.name, accessible.getRoleName()]
    try:
        text = accessible.queryText()
    except NotImplementedError:
        text = None
    if text is not None and text.characterCount > 0:
        import pyatspi
        line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        words.append(line.strip())
    return ", ".join(word for word in words if word)


def focused(application):
    import pyatspi
    for accessible in walk(application):
        if has(accessible, pyatspi.STATE_FOCUSED) and accessible.getRole() != pyatspi.ROLE_FRAME:
            return accessible
    return None


def wait_focus(application, role, name):
    def probe():
        now = focused(application)
        return now if now is not None and now.getRole() == role and now.name == name else None
    return wait_for(f"the focus on «{name}»", probe)


def find(application, role, name):
    for accessible in walk(application):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def run(program):
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Failure("no D-Bus session: run this under dbus-run-session")
    try:
        import pyatspi
    except ImportError as error:
        raise Failure(f"python3-pyatspi is missing ({error}): scripts/install-deps.sh installs it")

    with Desktop(1280, 1024) as desktop:
        desktop.start(program, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        main = desktop.window(CAPTION)

        def application():
            registry = pyatspi.Registry.getDesktop(0)
            for candidate in children(registry):
                if candidate.name == "velorith":
                    return candidate
            return None
        app = wait_for("the program on the accessibility bus", application)

        # On start: a frame named by the caption, the focus in the first name.
        window = wait_for("the main window's frame", lambda: find(app, pyatspi.ROLE_FRAME, CAPTION))
        check(has(window, pyatspi.STATE_ACTIVE), "the main window is not active")
        field = wait_focus(app, pyatspi.ROLE_TEXT, "Имя ")
        print("On start:\n  " + "\n  ".join(tree(app)))
        print(f"Said on start: «{window.name}, {window.getRoleName()}», then «{said(field)}»")
        page = find(app, pyatspi.ROLE_DOCUMENT_FRAME, "Инструкция")
        check(page is not None and has(page, pyatspi.STATE_FOCUSABLE), "no focusable instruction page")
        check(page.queryText().characterCount > 0, "the instruction page has no text to read")

        # A calculation by keyboard alone: the names, Tab to the button, Enter.
        desktop.type("Анна")
        desktop.keys("Tab")
        desktop.type("Иванова")
        desktop.keys("Tab")
        wait_focus(app, pyatspi.ROLE_PUSH_BUTTON, "Рассчитать")
        desktop.keys("Return")
        number_text = wait_for("the number text of 10",
                               lambda: find(app, pyatspi.ROLE_TEXT, "Описание числа 10"))
        wait_for("the number text shown", lambda: has(number_text, pyatspi.STATE_SHOWING))
        check(number_text.queryText().characterCount > 0, "the number text is empty")
        check(not has(page, pyatspi.STATE_FOCUSABLE) and not has(page, pyatspi.STATE_SHOWING),
              "the covered instruction page can still be reached or seen")
        desktop.keys("Tab")
        number_text = wait_focus(app, pyatspi.ROLE_TEXT, "Описание числа 10")
        print("After a calculation:\n  " + "\n  ".join(tree(app)))
        print(f"Said after the calculation, on Tab: «{said(number_text)}»")
        desktop.keys("Down")
        wait_for("the caret on the second line", lambda: number_text.queryText().caretOffset > 0)
        print(f"Said on Down: «{said(number_text)}»")
        desktop.keys("ctrl+Tab")
        wait_focus(app, pyatspi.ROLE_TEXT, "Имя ")

        # The About dialog: opened with the mouse (its button takes no focus),
        # then read and worked with the keyboard.
        desktop.click(main, *ABOUT_BUTTON)
        desktop.window(ABOUT_CAPTION)
        dialog = wait_for("the About dialog", lambda: find(app, pyatspi.ROLE_DIALOG, ABOUT_CAPTION))
        links = [child for child in walk(dialog) if child.getRole() == pyatspi.ROLE_LINK]
        names = [link.name for link in links]
        check(len(links) == 2 and "Проверить новую версию" in names, f"the About dialog's links are {names}")
        for link in links:
            check(has(link, pyatspi.STATE_FOCUSABLE), f"the link «{link.name}» cannot take the focus")
            check("press" in [link.queryAction().getName(i).lower() for i in range(link.queryAction().nActions)],
                  f"the link «{link.name}» cannot be opened by a screen reader")
        first = wait_for("a link with the focus", lambda: focused(app) if focused(app) in links else None)
        print("In the About dialog:\n  " + "\n  ".join(tree(dialog)))
        print(f"Said on opening the About dialog: «{dialog.name}, {dialog.getRoleName()}», then «{said(first)}»")
        desktop.keys("Tab")
        second = wait_for("the other link with the focus",
                          lambda: focused(app) if focused(app) in links and focused(app).name != first.name else None)
        print(f"Said on Tab: «{said(second)}»")
        desktop.keys("Escape")
        desktop.gone(ABOUT_CAPTION)


if __name__ == "__main__":
    main(run)

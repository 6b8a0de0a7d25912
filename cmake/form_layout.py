#!/usr/bin/env python3
"""Writes a C++ header of where each form and each of its controls stand, in
pixels at 96 dots an inch, as the window layouts (Qt Designer's .ui files)
say: the Qt program builds its windows from those files, and a front end
that cannot read them (the Win32 program) places its controls from this
header, so the layout is written once.

    form_layout.py HEADER NAME=FILE.ui...

Each NAME becomes a namespace velorith::forms::NAME holding kForm (the
form's own rectangle: where a main window is first placed, and its client
size) and, for every control with a geometry, k and the control's name with
its first letter a capital: firstNameEdit's rectangle is kFirstNameEdit.
The rectangles are the program model's (model/rect.h), so that its rules
of where things go take them as they are.
"""

import re
import sys
import xml.etree.ElementTree as ET

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def constant(name):
    """The constant a control's rectangle is written as."""
    return "k" + name[:1].upper() + name[1:]


def rects(path):
    form = ET.parse(path).getroot().find("widget")
    if form is None:
        sys.exit(f"{path}: no form")
    found = []
    owners = {}
    for widget in form.iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is None:
            continue
        name = widget.get("name", "")
        if not IDENTIFIER.match(name):
            sys.exit(f"{path}: \"{name}\" is not a name for a control")
        values = []
        for field in ("x", "y", "width", "height"):
            text = rect.findtext(field, "")
            if not re.fullmatch(r"-?[0-9]+", text.strip()):
                sys.exit(f"{path}: {name}'s {field} is not a whole number")
            values.append(int(text))
        owner = "the form" if widget is form else f"\"{name}\""
        written = "kForm" if widget is form else constant(name)
        # Names that differ only in their first letter's case, or a control
        # called "form", would be written as one constant.
        if written in owners:
            sys.exit(f"{path}: {owner} and {owners[written]} would both be written as {written}")
        owners[written] = owner
        found.append((written, values))
    return found


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    header = argv[1]
    lines = [
        "#pragma once",
        "// Made by cmake/form_layout.py from the window layouts; not to be edited.",
        "",
        "#include \"model/rect.h\"",
        "",
        "namespace velorith::forms {",
        "",
        "using FormRect = Rect;",
    ]
    for argument in argv[2:]:
        name, _, path = argument.partition("=")
        if not IDENTIFIER.match(name) or not path:
            sys.exit(f"not NAME=FILE.ui: {argument}")
        lines += ["", f"namespace {name} {{"]
        for written, (x, y, width, height) in rects(path):
            lines.append(f"inline constexpr FormRect {written}{{{x}, {y}, {width}, {height}}};")
        lines.append(f"}} // namespace {name}")
    lines += ["", "} // namespace velorith::forms", ""]
    text = "\n".join(lines)
    try:
        with open(header, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(header, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main(sys.argv)

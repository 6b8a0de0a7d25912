#!/usr/bin/env python3
"""Writes the C++ rows of tests/fixtures/typed_names.json.

    typed_names_header.py TABLE.json OUTPUT.inc

The output defines the row functions that tests/calc/typed_names.h
declares the rows of; it is included by that header alone. Texts are
written as UTF-16 code units, so that the lone surrogates and control
characters of the table reach the tests as they are in it.
"""

import json
import sys


def code_units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def u16(value):
    """A C++ std::u16string expression for one text of the table."""
    if isinstance(value, dict):
        units = code_units(value["repeat"])
        if len(units) != 1 or set(value) != {"repeat", "times"}:
            raise SystemExit(f"a repeated text must be one UTF-16 code unit: {value!r}")
        return f"std::u16string({int(value['times'])}, char16_t{{0x{units[0]:04X}}})"
    units = code_units(value)
    out = []
    escaped = False
    for unit in units:
        char = chr(unit) if unit < 0x80 else ""
        if char and char.isprintable() and char not in '\\"?':
            if escaped and char in "0123456789abcdefABCDEF":
                out.append('" u"')
            out.append(char)
            escaped = False
        else:
            out.append(f"\\x{unit:04X}")
            escaped = True
    return f'std::u16string(u"{"".join(out)}", {len(units)})'


def ident(row, seen):
    name = row["id"]
    if not name or not all(c.isascii() and (c.isalnum() or c == "_") for c in name):
        raise SystemExit(f"a row's id is ASCII letters, digits and '_': {name!r}")
    if name in seen:
        raise SystemExit(f"two rows are called {name!r}")
    seen.add(name)
    return f'"{name}"'


def table(rows, kind, function, fields):
    seen = set()
    lines = [f"inline std::vector<{kind}> {function}()", "{", "    return {"]
    for row in rows:
        values = [ident(row, seen)] + [field(row) for field in fields]
        lines.append("        {" + ", ".join(values) + "},")
    lines += ["    };", "}", ""]
    return lines


def nfc(row):
    return "true" if row.get("nfc", True) else "false"


def main():
    source, output = sys.argv[1:3]
    with open(source, encoding="utf-8") as f:
        data = json.load(f)
    lines = [
        "// Made by tests/typed_names_header.py from tests/fixtures/typed_names.json:",
        "// edit the table, not this file. Included by tests/calc/typed_names.h.",
        "",
    ]
    lines += table(data["values"], "TypedValueRow", "TypedValueRows",
                   [lambda r: u16(r["typed"]), lambda r: f"{int(r['value'])}"])
    lines += table(data["names"], "TypedNameRow", "TypedNameRows",
                   [lambda r: u16(r["first"]), lambda r: u16(r["surname"]), lambda r: f"{int(r['number'])}", nfc])
    lines += table(data["sameNames"], "SameNameRow", "SameNameRows",
                   [lambda r: u16(r["typed"][0]), lambda r: u16(r["typed"][1]),
                    lambda r: u16(r["sameAs"][0]), lambda r: u16(r["sameAs"][1])])
    lines += table(data["letters"], "ComposedFormRow", "ComposedFormRows",
                   [lambda r: u16(r["typed"]), lambda r: f"{int(r['value'])}", nfc])
    lines += table(data["noise"], "NoiseRow", "NoiseRows", [lambda r: u16(r["typed"])])
    long = data["veryLong"]
    if not isinstance(long["typed"], dict):
        raise SystemExit("the very long name is a repeated letter")
    units = code_units(long["typed"]["repeat"])
    lines += [
        f"inline constexpr char16_t kVeryLongNameLetter = 0x{units[0]:04X};",
        f"inline constexpr std::size_t kVeryLongNameLetters = {int(long['typed']['times'])};",
        f"inline constexpr std::int64_t kVeryLongNameValue = {int(long['value'])};",
        f"inline constexpr int kVeryLongNameNumber = {int(long['number'])};",
        "",
    ]
    text = "\n".join(lines)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()

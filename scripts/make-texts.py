#!/usr/bin/env python3
"""Write the number texts data/gstxt/gs1 … gs11 as RTF from their sources.

The sources are UTF-8 files data/texts/gs1.txt … gs11.txt: the first line is
the heading ("Число N — Планета"), then paragraphs separated by blank lines; the
lines of one paragraph are joined with spaces. Inside a paragraph **bold** and
*italic* may be marked. data/texts/planets.tsv holds each number's planet, day
of the week, metal, taste, stone, colour and the planets it agrees with; every
text ends with a short summary built from that table, and its prose is checked
against it, so the eleven texts cannot contradict one another. The table of
numbers, planets and days on the instruction page and the main window's
placeholder verse for number 1 are checked against it too.

Russian typesetting keeps a dash with the word before it and a one-letter
word (в, к, с, и, а, о, у, я …) with the word after it, so that no line
starts with a dash and none ends with a lone letter. The sources are written
with ordinary blanks; the generator puts no-break spaces there (RTF's \~),
and the instruction page is checked to have them (&nbsp;).

The output is what a word processor would save: Windows-1251 RTF with a font
table and a colour table, Cyrillic as \\'hh escapes (so the files are plain
ASCII), lines wrapped at a fixed width and CR LF line ends. The output depends
on nothing but the sources, so running the script twice gives the same bytes.

    scripts/make-texts.py           write data/gstxt/gs1 … gs11
    scripts/make-texts.py --check   verify the committed files are up to date

That the files read back as their sources is checked by the program's own
RTF reader, in tests/text/test_number_texts.cpp.

Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import re
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_DIR = ROOT / "data" / "texts"
OUTPUT_DIR = ROOT / "data" / "gstxt"
TABLE_FILE = SOURCE_DIR / "planets.tsv"
INSTRUCTIONS = ROOT / "data" / "new_goroskop" / "instruct.html"
PLACEHOLDER = ROOT / "resources" / "placeholder_gs1.txt"
NUMBERS = range(1, 12)

CODEPAGE = "cp1251"
WRAP_WIDTH = 78  # longest output line (without CR LF); header lines excepted
CRLF = "\r\n"

HEADER = (
    r"{\rtf1\ansi\ansicpg1251\deff0\deflang1049"
    r"{\fonttbl{\f0\froman\fprq2\fcharset204 Times New Roman;}"
    r"{\f1\fswiss\fprq2\fcharset204 Arial;}}" + CRLF
    # 1: navy for the heading and the summary, 2: near-black for the body.
    + r"{\colortbl;\red0\green0\blue128;\red32\green32\blue32;}" + CRLF
    + r"{\*\generator Velorith make-texts 1.0;}\viewkind4\uc1"
)
HEADING_FORMAT = [r"\pard", r"\qc", r"\sb120", r"\sa240", r"\cf1", r"\b", r"\f1", r"\fs32"]
BODY_FORMAT = [r"\pard", r"\qj", r"\fi425", r"\sa120", r"\sl276", r"\slmult1",
               r"\cf2", r"\b0", r"\i0", r"\f0", r"\fs24"]
SUMMARY_FORMAT = [r"\pard", r"\ql", r"\sb240", r"\sa120", r"\cf1", r"\b0", r"\i0",
                  r"\f0", r"\fs22"]

NBSP = "\u00a0"
# A blank that typesetting keeps unbroken: before a dash, and after a word of
# one Russian letter when another word follows.
TIED_BLANK = re.compile(r"[ \n](?=[—–])|(?<![\w\-])([А-Яа-яЁё])[ \n](?=\S)")

# A paragraph is a list of runs; LINE_BREAK is a line break inside it.
LINE_BREAK = None


@dataclass(frozen=True)
class Run:
    text: str
    bold: bool = False
    italic: bool = False


@dataclass(frozen=True)
class Planet:
    number: int
    name: str
    day: str
    metal: str
    taste: str
    stone: str
    colour: str
    partners: tuple[int, ...]


class SourceError(Exception):
    pass


def shown(path: Path) -> Path:
    """A path as messages show it: relative to the repository when inside it."""
    return path.relative_to(ROOT) if path.is_relative_to(ROOT) else path


# ---------------------------------------------------------------- sources

def load_table(path: Path) -> dict[int, Planet]:
    planets: dict[int, Planet] = {}
    header_seen = False
    for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 8:
            raise SourceError(f"{shown(path)}:{lineno}: expected 8 tab-separated fields, "
                              f"got {len(fields)}")
        if not header_seen:
            header_seen = True
            continue
        try:
            number = int(fields[0])
            partners = tuple(int(p) for p in fields[7].split(","))
        except ValueError as error:
            raise SourceError(f"{shown(path)}:{lineno}: {error}") from None
        if number in planets:
            raise SourceError(f"{shown(path)}:{lineno}: number {number} given twice")
        planets[number] = Planet(number, *fields[1:7], partners)

    if sorted(planets) != list(NUMBERS):
        raise SourceError(f"{shown(path)}: numbers must be exactly 1 to 11, got {sorted(planets)}")
    for planet in planets.values():
        for partner in planet.partners:
            if partner not in planets or partner == planet.number:
                raise SourceError(f"{shown(path)}: number {planet.number} agrees with {partner}")
            # Agreement goes both ways; a one-sided entry is a slip in the table.
            if planet.number not in planets[partner].partners:
                raise SourceError(f"{shown(path)}: {planet.number} agrees with {partner} "
                                  f"but {partner} does not agree with {planet.number}")
        if len(set(planet.partners)) != len(planet.partners):
            raise SourceError(f"{shown(path)}: number {planet.number} lists a partner twice")
    return planets


def lint_line(path: Path, lineno: int, line: str) -> None:
    where = f"{shown(path)}:{lineno}"
    for column, char in enumerate(line, 1):
        if ord(char) < 0x20 or ord(char) == 0x7F:
            raise SourceError(f"{where}:{column}: control character U+{ord(char):04X}")
        try:
            char.encode(CODEPAGE)
        except UnicodeEncodeError:
            raise SourceError(f"{where}:{column}: {char!r} (U+{ord(char):04X}) "
                              f"has no Windows-1251 form") from None
    # Russian typography: «ёлочки» and a real dash, not their typewriter stand-ins.
    for bad, better in (('"', "«…»"), (" - ", " — "), ("--", "—"), ("  ", "one blank")):
        if bad in line:
            raise SourceError(f"{where}: {bad!r} found; use {better}")
    if line != line.strip():
        raise SourceError(f"{where}: blank at the start or end of the line")


def typeset(text: str) -> str:
    """The text with no-break spaces where TIED_BLANK wants them."""
    return TIED_BLANK.sub(lambda m: (m.group(1) or "") + NBSP, text)


def parse_inline(text: str, where: str) -> list[Run]:
    """Split **bold** and *italic* marks off the text of one paragraph."""
    runs: list[Run] = []
    bold = italic = False
    for piece in re.split(r"(\*\*|\*)", text):
        if piece == "**":
            bold = not bold
        elif piece == "*":
            italic = not italic
        elif piece:
            runs.append(Run(piece, bold, italic))
    if bold or italic:
        raise SourceError(f"{where}: unclosed * or ** mark")
    return runs


def load_text(path: Path) -> tuple[str, list[list[Run]]]:
    lines = path.read_text(encoding="utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for lineno, line in enumerate(lines, 1):
        if line:
            lint_line(path, lineno, line)
    if len(lines) < 3 or not lines[0] or lines[1]:
        raise SourceError(f"{shown(path)}: expected a heading, a blank line, then paragraphs")

    paragraphs: list[list[Run]] = []
    current: list[str] = []
    start = 3
    for lineno, line in enumerate(lines[2:] + [""], 3):
        if line:
            if not current:
                start = lineno
            current.append(line)
        elif current:
            paragraphs.append(parse_inline(typeset(" ".join(current)), f"{shown(path)}:{start}"))
            current = []
        elif lineno <= len(lines):
            raise SourceError(f"{shown(path)}:{lineno}: two blank lines in a row")
    return lines[0], paragraphs


def plain(paragraph: list[Run | None]) -> str:
    return "".join("\n" if run is LINE_BREAK else run.text for run in paragraph)


def check_against_table(path: Path, heading: str, paragraphs: list[list[Run]],
                        planet: Planet, planets: dict[int, Planet]) -> None:
    expected_heading = f"Число {planet.number} — {planet.name}"
    if heading != expected_heading:
        raise SourceError(f"{shown(path)}: heading {heading!r}, expected {expected_heading!r}")
    prose = " ".join(plain(p) for p in paragraphs).replace(NBSP, " ")
    folded = prose.casefold()
    for what, value in (("planet", planet.name), ("day", planet.day), ("metal", planet.metal),
                        ("taste", planet.taste), ("stone", planet.stone),
                        ("colour", planet.colour)):
        if value.casefold() not in folded:
            raise SourceError(f"{shown(path)}: the text never names its {what} {value!r}")
    # The prose points at related numbers as "(число N)"; exactly the partners.
    named = {int(n) for n in re.findall(r"\(число (\d+)\)", prose)}
    if named != set(planet.partners):
        raise SourceError(f"{shown(path)}: the text names numbers {sorted(named)} in brackets, "
                          f"the table says {sorted(planet.partners)}")
    # ... and each bracket follows that number's planet, in whatever case.
    for word, number in re.findall(r"(\w+) \(число (\d+)\)", prose):
        name = planets[int(number)].name
        stem = name[:-1] if name[-1] in "аеийоуыэюя" else name
        if not word.startswith(stem):
            raise SourceError(f"{shown(path)}: '{word} (число {number})' should name {name}")


def summary(planet: Planet, planets: dict[int, Planet]) -> list[Run | None]:
    partners = ", ".join(f"{planets[p].name} ({p})" for p in sorted(planet.partners))
    rows = [("Планета", planet.name), ("День недели", planet.day), ("Металл", planet.metal),
            ("Вкус", planet.taste), ("Камень", planet.stone), ("Цвет", planet.colour),
            ("Планеты-союзники", partners)]
    runs: list[Run | None] = []
    for label, value in rows:
        if runs:
            runs.append(LINE_BREAK)
        runs += [Run(label + ":", bold=True), Run(" " + typeset(value))]
    return runs


def check_instructions(path: Path, planets: dict[int, Planet]) -> None:
    """The instruction page lists the numbers with their planets and days too,
    and is typeset as the texts are."""
    page = path.read_text(encoding="utf-8")
    for planet in planets.values():
        row = (f'<tr><td align="center">{planet.number}</td>'
               f"<td>{planet.name}</td><td>{planet.day}</td></tr>")
        if row not in page:
            raise SourceError(f"{shown(path)}: no row {row!r}")
    body = page[page.find("<body"):]
    # Tags are neither letters nor blanks: a cell's lone letter ties to nothing.
    text = re.sub(r"<[^>]*>", "\0", body).replace("&nbsp;", NBSP)
    untied = [text[max(0, m.start() - 20):m.end() + 20].replace("\0", "").replace("\n", " ")
              for m in TIED_BLANK.finditer(text)]
    if untied:
        raise SourceError(f"{shown(path)}: breakable blanks that should be &nbsp;, in "
                          + "; ".join(repr(context) for context in untied))


def check_placeholder(path: Path, planet: Planet) -> None:
    """The window's placeholder is a short verse for number 1; keep it in step."""
    text = path.read_text(encoding="utf-8")
    for lineno, line in enumerate(text.splitlines(), 1):
        if line:
            lint_line(path, lineno, line)
    folded = text.casefold()
    for value in (planet.name, planet.day, planet.metal, planet.taste, planet.stone,
                  planet.colour):
        if value.casefold() not in folded:
            raise SourceError(f"{shown(path)}: {value!r} is never named")
    named = {int(n) for n in re.findall(r"числом (\d+)", text)}
    if named != set(planet.partners):
        raise SourceError(f"{shown(path)}: names numbers {sorted(named)}, "
                          f"the table says {sorted(planet.partners)}")


# ---------------------------------------------------------------- RTF

def escape(text: str) -> list[str]:
    """Atoms of RTF for text: each is kept whole on one output line."""
    atoms = []
    for char in text:
        if char in "\\{}":
            atoms.append("\\" + char)
        elif " " <= char <= "~":
            atoms.append(char)
        elif char == NBSP:
            atoms.append("\\~")
        else:
            atoms += [f"\\'{byte:02x}" for byte in char.encode(CODEPAGE)]
    return atoms


def paragraph_atoms(paragraph_format: list[str], runs: list[Run | None]) -> list[str]:
    # Every control word carries its delimiting blank, as word processors write
    # them; the reader eats that blank, so text blanks come through untouched.
    atoms = paragraph_format[:-1] + [paragraph_format[-1] + " "]
    bold = r"\b" in paragraph_format
    italic = False
    for run in runs:
        if run is LINE_BREAK:
            atoms.append(r"\line ")
            continue
        if run.bold != bold:
            atoms.append(r"\b " if run.bold else r"\b0 ")
            bold = run.bold
        if run.italic != italic:
            atoms.append(r"\i " if run.italic else r"\i0 ")
            italic = run.italic
        atoms += escape(run.text)
    atoms.append(r"\par")
    return atoms


def wrap(atoms: list[str], first_line: str) -> list[str]:
    lines, line = [], first_line
    for atom in atoms:
        if line and len(line) + len(atom) > WRAP_WIDTH:
            lines.append(line)
            line = ""
        line += atom
    lines.append(line)
    return lines


def render(heading: str, paragraphs: list[list[Run | None]]) -> bytes:
    header_lines = HEADER.split(CRLF)
    lines = header_lines[:-1]
    blocks = [(HEADING_FORMAT, [Run(heading, bold=True)])]
    blocks += [(SUMMARY_FORMAT if LINE_BREAK in p else BODY_FORMAT, p) for p in paragraphs]
    carry = header_lines[-1]  # the first paragraph goes on the generator line
    for paragraph_format, runs in blocks:
        lines += wrap(paragraph_atoms(paragraph_format, runs), carry)
        carry = ""
    lines.append("}")
    text = CRLF.join(lines) + CRLF
    return text.encode("ascii")  # every non-ASCII character went out as \'hh


# ---------------------------------------------------------------- main

def build(number: int, planets: dict[int, Planet]) -> bytes:
    path = SOURCE_DIR / f"gs{number}.txt"
    heading, paragraphs = load_text(path)
    check_against_table(path, heading, paragraphs, planets[number], planets)
    full = paragraphs + [summary(planets[number], planets)]
    rtf = render(typeset(heading), full)
    if any(len(line) > WRAP_WIDTH for line in rtf.split(b"\r\n")[3:]):
        raise SourceError(f"{shown(path)}: an output line is longer than {WRAP_WIDTH}")
    return rtf


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="do not write; fail if a committed file differs from what "
                             "would be written")
    args = parser.parse_args()

    try:
        planets = load_table(TABLE_FILE)
        check_instructions(INSTRUCTIONS, planets)
        check_placeholder(PLACEHOLDER, planets[1])
        outputs = {n: build(n, planets) for n in NUMBERS}
    except (SourceError, OSError) as error:
        print(f"make-texts: {error}", file=sys.stderr)
        return 1

    stale = []
    for number, rtf in outputs.items():
        target = OUTPUT_DIR / f"gs{number}"
        current = target.read_bytes() if target.is_file() else None
        if current == rtf:
            continue
        if args.check:
            stale.append(shown(target))
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(rtf)
            print(f"wrote {shown(target)} ({len(rtf)} bytes)")

    expected = {f"gs{n}" for n in NUMBERS}
    strays = sorted(p for p in OUTPUT_DIR.iterdir() if p.name not in expected)
    for path in strays:
        print(f"make-texts: {shown(path)} is not one of the texts", file=sys.stderr)
    if stale or strays:
        for path in stale:
            print(f"make-texts: {path} is out of date or missing", file=sys.stderr)
        print("make-texts: run scripts/make-texts.py and commit the result", file=sys.stderr)
        return 1
    if args.check:
        print(f"make-texts: all {len(outputs)} texts are up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())

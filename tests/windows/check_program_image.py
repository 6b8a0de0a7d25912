#!/usr/bin/env python3
"""velorith.exe read from the file, without running it, as Windows' loader
reads it: the one way to check the 32-bit program, which these machines
cannot run, and the same checks for the 64-bit one.

  check_program_image.py program --program EXE --architecture x86|amd64
        --imports LIST --title TITLE --maker DOMAIN [--reference EXE]
      its header (PE32 or PE32+ for that architecture, a randomised address,
      data execution prevention), every function it imports, library by
      library, against LIST (a new import fails until it has been checked
      to exist on Windows 7 SP1 and added there), its manifest and its
      version block; with --reference (the 64-bit program), its resources
      are that program's, the manifest's architecture apart
  check_program_image.py zips --zip ZIP --reference ZIP
      both portable zips hold the same folder, the same bytes in every
      file but velorith.exe, which is a program for each one's architecture

Exit status 0 when everything holds, 1 with each failure on stderr.
"""

import argparse
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

# What each architecture's header says.
ARCHITECTURES = {
    # machine, optional header magic (PE32 or PE32+)
    "x86": (0x014C, 0x010B),
    "amd64": (0x8664, 0x020B),
}

# Windows' known DLLs, which the loader takes from the system folder
# whatever the program's folder holds, and comctl32.dll, which the
# manifest takes from Windows' side-by-side store. Only these may be
# imported by name; every other library is loaded at run time from the
# system folder (src/windows/platform/system_library.h).
IMPORTABLE = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll",
}

# The version block's values (resources/velorith.rc.in), as the 64-bit
# program's test under Wine has them (test_version_block.cpp).
FIXED_INFO = [
    ("signature", 0, 0xFEEF04BD),
    ("structure version 1.0", 4, 0x00010000),
    ("file version 1.0", 8, 0x00010000),
    ("file version 0.1", 12, 0x00000001),
    ("product version 1.0", 16, 0x00010000),
    ("product version 0.1", 20, 0x00000001),
    ("flag mask", 24, 0x3F),
    ("flags: pre-release", 28, 0x2),
    ("OS: 32-bit Windows", 32, 0x4),
    ("type: application", 36, 0x1),
]
STRING_TABLE = "041904E3"  # Russian, code page 1251


def version_strings(title, maker):
    return {
        "CompanyName": maker,
        "FileDescription": title,
        "FileVersion": "1.0.0.1",
        "InternalName": "",
        "LegalCopyright": "",
        "LegalTrademarks": "",
        "OriginalFilename": "",
        "ProductName": title,
        "ProductVersion": "1.0.0.0",
        "Comments": "Гороскопы",
    }


class ImageError(Exception):
    pass


class PeImage:
    """A PE32 or PE32+ image's headers, imports and resources; every read is
    checked against the file's size."""

    def __init__(self, data):
        self.data = data
        if self.word(0) != 0x5A4D:
            raise ImageError("no MZ header")
        pe = self.dword(0x3C)
        if self.dword(pe) != 0x00004550:
            raise ImageError("no PE signature")
        self.coff = pe + 4
        self.optional = self.coff + 20
        self.machine = self.word(self.coff)
        self.characteristics = self.word(self.coff + 18)
        self.magic = self.word(self.optional)
        if self.magic == 0x010B:
            self.wide = False
            directories = self.optional + 96
        elif self.magic == 0x020B:
            self.wide = True
            directories = self.optional + 112
        else:
            raise ImageError("unknown optional header 0x%04X" % self.magic)
        self.dll_characteristics = self.word(self.optional + 70)
        self.directories = [
            (self.dword(directories + 8 * i), self.dword(directories + 8 * i + 4)) for i in range(16)
        ]
        count = self.word(self.coff + 2)
        table = self.optional + self.word(self.coff + 16)
        self.sections = []
        for i in range(count):
            header = table + 40 * i
            self.sections.append((self.dword(header + 12), self.dword(header + 8),
                                  self.dword(header + 16), self.dword(header + 20)))

    def bytes_at(self, offset, size):
        if offset < 0 or offset + size > len(self.data):
            raise ImageError("read past the end of the file at 0x%X" % offset)
        return self.data[offset:offset + size]

    def word(self, offset):
        return struct.unpack("<H", self.bytes_at(offset, 2))[0]

    def dword(self, offset):
        return struct.unpack("<I", self.bytes_at(offset, 4))[0]

    def qword(self, offset):
        return struct.unpack("<Q", self.bytes_at(offset, 8))[0]

    def offset(self, rva):
        for start, virtual_size, raw_size, raw_start in self.sections:
            if start <= rva < start + max(virtual_size, raw_size) and rva - start < raw_size:
                return raw_start + (rva - start)
        raise ImageError("address 0x%X is in no section" % rva)

    def text(self, rva):
        at = self.offset(rva)
        end = self.data.find(b"\0", at)
        if end < 0:
            raise ImageError("unterminated name at 0x%X" % rva)
        return self.data[at:end].decode("ascii")

    def thunk_names(self, rva):
        """The names (or #ordinals) a table of import thunks asks for."""
        names = []
        size = 8 if self.wide else 4
        ordinal_flag = 1 << (63 if self.wide else 31)
        at = self.offset(rva)
        while True:
            thunk = self.qword(at) if self.wide else self.dword(at)
            if thunk == 0:
                return names
            if thunk & ordinal_flag:
                names.append("#%d" % (thunk & 0xFFFF))
            else:
                names.append(self.text((thunk & 0x7FFFFFFF) + 2))
            at += size

    def imports(self):
        """{library (lower case): set of functions}, plain and delay-loaded."""
        found = {}
        rva, size = self.directories[1]
        if rva and size:
            at = self.offset(rva)
            while True:
                lookup, _, _, name, thunks = struct.unpack("<5I", self.bytes_at(at, 20))
                if name == 0 and thunks == 0:
                    break
                found.setdefault(self.text(name).lower(), set()).update(self.thunk_names(lookup or thunks))
                at += 20
        rva, size = self.directories[13]
        if rva and size:
            at = self.offset(rva)
            while True:
                fields = struct.unpack("<8I", self.bytes_at(at, 32))
                if not any(fields):
                    break
                found.setdefault(self.text(fields[1]).lower(), set()).update(self.thunk_names(fields[4]))
                at += 32
        return found

    def resources(self):
        """{(type, name, language): bytes}, names and types as numbers or strings."""
        rva, size = self.directories[2]
        if not rva or not size:
            return {}
        base = self.offset(rva)
        found = {}

        def entries(directory):
            named, numbered = struct.unpack("<HH", self.bytes_at(base + directory + 12, 4))
            for i in range(named + numbered):
                key, target = struct.unpack("<II", self.bytes_at(base + directory + 16 + 8 * i, 8))
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = self.word(at)
                    key = self.bytes_at(at + 2, 2 * length).decode("utf-16-le")
                yield key, target

        for type_key, type_target in entries(0):
            for name_key, name_target in entries(type_target & 0x7FFFFFFF):
                for language, data_entry in entries(name_target & 0x7FFFFFFF):
                    data_rva, data_size = struct.unpack("<II", self.bytes_at(base + data_entry, 8))
                    found[(type_key, name_key, language)] = self.bytes_at(self.offset(data_rva), data_size)
        return found


def read_version_block(block):
    """The version block's fixed part and its strings, {table: {key: value}}."""

    def node(at):
        length, value_length, kind = struct.unpack("<HHH", block[at:at + 6])
        end = at + length
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        value = block[value_at:value_at + value_size]
        children = []
        child = (value_at + value_size + 3) & ~3
        while child < end:
            children.append(node(child))
            child = (child + struct.unpack("<H", block[child:child + 2])[0] + 3) & ~3
        return key, kind, value, children

    key, _, fixed, children = node(0)
    if key != "VS_VERSION_INFO":
        raise ImageError("version block named %r" % key)
    strings = {}
    for child_key, _, _, tables in children:
        if child_key != "StringFileInfo":
            continue
        for table, _, _, items in tables:
            strings[table] = {
                item: value.decode("utf-16-le").rstrip("\0") for item, kind, value, _ in items if kind == 1
            }
    return fixed, strings


def read_import_list(path):
    listed = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                raise ImageError("%s:%d: not `library function`" % (path, number))
            listed.setdefault(parts[0].lower(), set()).add(parts[1])
    return listed


class Checks:
    def __init__(self, what):
        self.what = what
        self.failures = 0

    def expect(self, holds, message):
        if not holds:
            print("FAIL %s: %s" % (self.what, message), file=sys.stderr)
            self.failures += 1


def check_program(arguments):
    checks = Checks(arguments.program)
    with open(arguments.program, "rb") as stream:
        image = PeImage(stream.read())
    machine, magic = ARCHITECTURES[arguments.architecture]

    # The header.
    checks.expect(image.machine == machine, "machine 0x%04X, not %s" % (image.machine, arguments.architecture))
    checks.expect(image.magic == magic, "optional header 0x%04X, not 0x%04X" % (image.magic, magic))
    flags = [
        ("DYNAMIC_BASE", image.dll_characteristics & 0x0040, True),
        ("NX_COMPAT", image.dll_characteristics & 0x0100, True),
        ("RELOCS_STRIPPED", image.characteristics & 0x0001, False),
    ]
    if arguments.architecture == "amd64":
        flags.append(("HIGH_ENTROPY_VA", image.dll_characteristics & 0x0020, True))
    for name, bit, wanted in flags:
        checks.expect(bool(bit) == wanted, "%s is %s" % (name, "clear" if wanted else "set"))
    checks.expect(image.directories[5][1] > 0, "no base relocations to move it with")

    # What it imports, against the list.
    imported = image.imports()
    listed = read_import_list(arguments.imports)
    for library in sorted(set(imported) | set(listed)):
        for function in sorted(imported.get(library, set()) - listed.get(library, set())):
            checks.expect(False, "imports %s %s, which %s does not list (check that Windows 7 SP1 has it, "
                                 "then add it)" % (library, function, arguments.imports))
        for function in sorted(listed.get(library, set()) - imported.get(library, set())):
            checks.expect(False, "no longer imports %s %s: take it off %s" % (library, function, arguments.imports))
    for library in sorted(set(imported) | set(listed)):
        checks.expect(library in IMPORTABLE,
                      "%s is imported by name, but is not among Windows' known DLLs: load it at run time "
                      "from the system folder" % library)

    # The manifest names its own architecture and the program.
    resources = image.resources()
    manifests = [data for (kind, name, _), data in resources.items() if kind == 24 and name == 1]
    checks.expect(len(manifests) == 1, "%d manifests with the program's identifier 1" % len(manifests))
    if manifests:
        root = ElementTree.fromstring(manifests[0])
        namespace = "{urn:schemas-microsoft-com:asm.v1}"
        identity = root.find(namespace + "assemblyIdentity")
        checks.expect(identity is not None, "the manifest has no assemblyIdentity")
        if identity is not None:
            checks.expect(identity.get("processorArchitecture") == arguments.architecture,
                          "the manifest's architecture is %r" % identity.get("processorArchitecture"))
            checks.expect(identity.get("version") == "1.0.0.1",
                          "the manifest's version is %r" % identity.get("version"))
        description = root.find(namespace + "description")
        checks.expect(description is not None and description.text == arguments.title,
                      "the manifest's description is not %r" % arguments.title)

    # The version block keeps its values.
    blocks = [data for (kind, name, _), data in resources.items() if kind == 16 and name == 1]
    checks.expect(len(blocks) == 1, "%d version blocks" % len(blocks))
    if blocks:
        fixed, strings = read_version_block(blocks[0])
        checks.expect(len(fixed) == 52, "a fixed part of %d bytes" % len(fixed))
        for name, at, value in FIXED_INFO:
            if at + 4 <= len(fixed):
                found = struct.unpack("<I", fixed[at:at + 4])[0]
                checks.expect(found == value, "version block %s: 0x%X, not 0x%X" % (name, found, value))
        checks.expect(list(strings) == [STRING_TABLE], "string tables %s" % list(strings))
        checks.expect(strings.get(STRING_TABLE) == version_strings(arguments.title, arguments.maker),
                      "version strings %r" % strings.get(STRING_TABLE))

    # The same resources as the other architecture's program.
    if arguments.reference:
        with open(arguments.reference, "rb") as stream:
            reference = PeImage(stream.read()).resources()
        checks.expect(sorted(resources, key=repr) == sorted(reference, key=repr),
                      "resources %s, the reference's %s" % (sorted(resources, key=repr), sorted(reference, key=repr)))
        for key in resources.keys() & reference.keys():
            ours, theirs = resources[key], reference[key]
            if key[0] == 24:
                # The manifest differs in its architecture alone.
                ours = ours.replace(b'processorArchitecture="%s"' % arguments.architecture.encode(), b"")
                theirs = theirs.replace(b'processorArchitecture="amd64"', b"").replace(
                    b'processorArchitecture="x86"', b"")
            checks.expect(ours == theirs, "resource %r differs from the reference's" % (key,))
    return checks.failures


def check_zips(arguments):
    checks = Checks(arguments.zip)
    with zipfile.ZipFile(arguments.zip) as ours, zipfile.ZipFile(arguments.reference) as theirs:
        names = ours.namelist()
        checks.expect(names == theirs.namelist(),
                      "holds %s, the reference %s" % (names, theirs.namelist()))
        programs = 0
        for name in sorted(set(names) & set(theirs.namelist())):
            if name.endswith("/"):
                continue
            mine, reference = ours.read(name), theirs.read(name)
            if name.rsplit("/", 1)[-1] == "velorith.exe":
                programs += 1
                machines = {PeImage(mine).machine, PeImage(reference).machine}
                checks.expect(machines == {0x014C, 0x8664}, "%s: machines %s" % (name, sorted(machines)))
            else:
                checks.expect(mine == reference, "%s differs from the reference's" % name)
        checks.expect(programs == 1, "%d programs" % programs)
    return checks.failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    program = commands.add_parser("program")
    program.add_argument("--program", required=True)
    program.add_argument("--architecture", required=True, choices=sorted(ARCHITECTURES))
    program.add_argument("--imports", required=True)
    program.add_argument("--title", required=True)
    program.add_argument("--maker", required=True)
    program.add_argument("--reference")
    zips = commands.add_parser("zips")
    zips.add_argument("--zip", required=True)
    zips.add_argument("--reference", required=True)
    arguments = parser.parse_args()
    try:
        failures = check_program(arguments) if arguments.command == "program" else check_zips(arguments)
    except (ImageError, OSError, ElementTree.ParseError, zipfile.BadZipFile, struct.error) as error:
        print("FAIL: %s" % error, file=sys.stderr)
        return 1
    if failures:
        print("%d failures" % failures, file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

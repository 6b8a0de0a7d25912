#!/usr/bin/env python3
"""Gives the members of a Debian package (an ar archive) the mode 0644.

CPack writes debian-binary, control.tar.gz and data.tar.gz to disk and packs
them with the modes they got there, which the umask of whoever builds
decides; dpkg-deb gives them 0644. Only the mode fields of the members'
headers change: the archive's size and everything else stay as they are.

  deb_member_modes.py PACKAGE...
"""

import sys

MAGIC = b'!<arch>\n'
HEADER = 60
MODE_AT, MODE_SIZE = 40, 8
SIZE_AT, SIZE_SIZE = 48, 10
MODE = b'100644'.ljust(MODE_SIZE)


def settle(path):
    with open(path, 'r+b') as package:
        data = bytearray(package.read())
        if not data.startswith(MAGIC):
            raise SystemExit(f'{path}: not an ar archive')
        at = len(MAGIC)
        while at + HEADER <= len(data):
            if data[at + 58:at + 60] != b'`\n':
                raise SystemExit(f'{path}: a damaged member header at byte {at}')
            data[at + MODE_AT:at + MODE_AT + MODE_SIZE] = MODE
            size = int(data[at + SIZE_AT:at + SIZE_AT + SIZE_SIZE].decode('ascii').strip())
            at += HEADER + size + (size % 2)
        package.seek(0)
        package.write(data)


def main(paths):
    for path in paths:
        settle(path)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

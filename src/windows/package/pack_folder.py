#!/usr/bin/env python3
"""The Windows edition's folder, the same bytes from the same files.

  pack_folder.py settle --epoch SECONDS FOLDER
      gives every file and folder under FOLDER (itself included) the date
      SECONDS and the usual mode (files 0644, folders 0755), whatever the
      time of the copy and the umask of the one who builds: the installer
      keeps each file's date, so it must not depend on either.

  pack_folder.py zip --epoch SECONDS ROOT NAME OUT
      packs ROOT/NAME as OUT, a zip whose entries are NAME/ and everything
      under it: folders before what they hold, each level in name order,
      every entry dated SECONDS, marked as made on Windows (no Unix modes or
      owners), files deflated at the best level, no extra fields.
"""

import argparse
import os
import sys
import time
import zipfile

# A zip's dates are MS-DOS dates, which start in 1980.
ZIP_EARLIEST = 315532800
MSDOS_DIRECTORY = 0x10
MADE_ON_MSDOS = 0


def settle(folder, epoch):
    for root, folders, files in os.walk(folder, topdown=False):
        for name in files:
            path = os.path.join(root, name)
            os.chmod(path, 0o644)
            os.utime(path, (epoch, epoch))
        for name in folders:
            path = os.path.join(root, name)
            os.chmod(path, 0o755)
            os.utime(path, (epoch, epoch))
    os.chmod(folder, 0o755)
    os.utime(folder, (epoch, epoch))


def entries(root, name):
    """The folder's entries, relative to ROOT with / between folders."""
    found = [name + '/']

    def walk(relative):
        full = os.path.join(root, relative)
        for child in sorted(os.listdir(full)):
            child_relative = relative + '/' + child
            if os.path.isdir(os.path.join(root, child_relative)):
                found.append(child_relative + '/')
                walk(child_relative)
            else:
                found.append(child_relative)

    walk(name)
    return found


def pack(root, name, out, epoch):
    date_time = time.gmtime(max(epoch, ZIP_EARLIEST))[:6]
    partial = out + '.part'
    with zipfile.ZipFile(partial, 'w') as archive:
        for entry in entries(root, name):
            info = zipfile.ZipInfo(entry, date_time)
            info.create_system = MADE_ON_MSDOS
            if entry.endswith('/'):
                info.external_attr = MSDOS_DIRECTORY
                info.compress_type = zipfile.ZIP_STORED
                archive.writestr(info, b'')
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(os.path.join(root, entry), 'rb') as source:
                    archive.writestr(info, source.read(), compresslevel=9)
    os.replace(partial, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest='command', required=True)
    settle_command = commands.add_parser('settle')
    settle_command.add_argument('--epoch', type=int, required=True)
    settle_command.add_argument('folder')
    zip_command = commands.add_parser('zip')
    zip_command.add_argument('--epoch', type=int, required=True)
    zip_command.add_argument('root')
    zip_command.add_argument('name')
    zip_command.add_argument('out')
    arguments = parser.parse_args()
    if arguments.command == 'settle':
        settle(arguments.folder, arguments.epoch)
    else:
        pack(arguments.root, arguments.name, arguments.out, arguments.epoch)
    return 0


if __name__ == '__main__':
    sys.exit(main())

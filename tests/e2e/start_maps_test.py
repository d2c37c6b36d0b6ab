#!/usr/bin/env python3
"""What a start on X brings into the process, under a private X server with a
window manager: once the main window is up with a collection loaded, the
process's memory map (/proc/PID/maps) holds no part of the print spooler's
library (libcups, opened only to print), none of Qt's print support (a module
of the program's own, opened for the print preview), none of Wayland's client
library and no image-format plugin of Qt (nor the libraries such plugins
bring: libjpeg, Qt's SVG module), since the program's pictures are BMP and
PNG files, which Qt's GUI library decodes itself. The pictures are there all
the same: the main window carries the program's icon.

usage: start_maps_test.py PROGRAM [--keep]
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from xsession import ProgramFolders, arguments, check, new_sandbox, play_in_session  # noqa: E402

MAIN = r"^Zettlbox v1\.3  -  \["
RECORDS = [("Brückenbau", "Verkehr", "Redaktion", "Tagblatt", "Brücke", "S. 3")] * 3

# (what, test of a mapped file's path)
NOT_MAPPED = (
    ("part of the print spooler's library", lambda path: "/libcups.so" in path),
    ("Qt's print support", lambda path: "/libQt6PrintSupport.so" in path or "/zettlbox-preview.so" in path),
    ("Wayland's client library", lambda path: "/libwayland-client.so" in path),
    ("image-format plugins", lambda path: "/plugins/imageformats/" in path),
    ("libjpeg", lambda path: "/libjpeg.so" in path),
    ("Qt's SVG module", lambda path: "/libQt6Svg" in path),
)


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({fields[-1] for fields in (line.split() for line in maps) if fields[-1].startswith("/")})


def run(x, program, sandbox):
    folders = ProgramFolders(sandbox)
    collection = os.path.join(folders.work, "zeitung.zbz")
    with open(collection, "wb") as f:
        f.write(zb.collection_file(1, RECORDS))
    folders.write_settings(zb.settings_file(1, 1, zb.search_settings(), zb.sort_settings(), zb.print_settings(),
                                            zb.table_settings(), collection))
    proc = x.start([program], folders.work, os.path.join(sandbox, "program.log"), **folders.env())
    x.answer(r"^Wichtige Informationen$", "Return")
    main = x.wait_window(MAIN)
    check(proc.poll() is None, "the program ended at its start")
    files = mapped_files(proc.pid)
    check(any("libQt6Gui.so" in path for path in files), "the map of the process holds no Qt: not its map?")
    for what, matches in NOT_MAPPED:
        found = [path for path in files if matches(path)]
        check(not found, f"a start on X maps {what}: {', '.join(found)}")
        print(f"ok  a start on X maps no {what}")
    icon = x.run("xprop", "-id", main, "_NET_WM_ICON", check=False)
    check("_NET_WM_ICON(CARDINAL)" in icon, f"the main window has no icon: {icon.strip()}")
    print("ok  the main window has the program's icon")
    proc.terminate()


def main():
    args = arguments("program")
    sandbox = new_sandbox("zbmaps.")
    return play_in_session(sandbox, lambda x: run(x, args.program, sandbox), args.keep, logs=("program.log",))


if __name__ == "__main__":
    sys.exit(main())

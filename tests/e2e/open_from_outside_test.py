#!/usr/bin/env python3
"""Collections opened from outside the program, under a private X server with
a window manager:

- "zettlbox --version" answers on standard output without any display;
- "zettlbox -platform xcb zeitung.zbz", a name relative to the folder it is
  started in, loads that file after the about box in place of the settings'
  start-up collection, Qt taking its own option over QT_QPA_PLATFORM;
- a collection whose path is 150 bytes long, dragged from a window that drags
  files as a file manager does and dropped on the main window, is loaded as
  the load command loads it, its question whether to append included;
- that path, kept as the start-up collection with "Einstellungen sichern",
  leaves the settings file at 402 bytes with an empty name for older versions
  and comes back at the next start from the file beside it;
- a file given that does not exist gets the load command's message.

usage: open_from_outside_test.py PROGRAM DRAG_SOURCE [--keep]
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, ProgramFolders, arguments, check, new_sandbox, play_in_session,  # noqa: E402
                      poll_until)

MAIN = r"^Zettlbox v1\.3  -  \["
ABOUT_OK = (234, 292)
EXIT_SETTINGS_BOX = (92, 66)
RECORDS = [("Brückenbau", "Verkehr", "Redaktion", "Tagblatt", "Brücke", "S. 3"),
           ("Grünflächen", "Umwelt", "Lokales", "Tagblatt", "Parks", "gekürzt")]
MAGAZINES = [("Zugvögel", "Natur", "Bild", "Wochenschau", "Vögel", "farbig")] * 3


class Scenario:
    def __init__(self, x, program, drag_source, sandbox):
        self.x, self.program, self.drag_source, self.sandbox = x, program, drag_source, sandbox
        self.folders = ProgramFolders(sandbox)
        self.work = self.folders.work
        self.runs = 0
        self.env = self.folders.env()
        folder = os.path.join(self.work, "Dokumente", "Presse", "2026", "Zeitschriften und Illustrierte",
                              "aus dem Archiv der Stadtbibliothek")
        os.makedirs(folder)
        self.long_path = os.path.join(folder, "x" * max(1, 150 - len(folder) - 5) + ".zbi")
        check(len(self.long_path.encode()) >= 150, f"the long path has only {len(self.long_path)} bytes")

    def path(self, name):
        return os.path.join(self.work, name)

    def start(self, *argv, **env):
        self.runs += 1
        log = os.path.join(self.sandbox, f"program-{self.runs}.log")
        self.proc = self.x.start([self.program, *argv], self.work, log, **dict(self.env, **env))
        self.x.click_away(r"^Wichtige Informationen$", ABOUT_OK)
        self.main = self.x.wait_window(MAIN)

    def end(self, save_settings):
        self.x.key(self.main, "alt+e")
        dialog = self.x.wait_window(r"^Programm beenden$")
        if save_settings:
            self.x.click_at(dialog, *EXIT_SETTINGS_BOX)
        self.x.key(dialog, "alt+b")
        poll_until(lambda: self.proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        check(self.proc.returncode == 0, f"the program ended with exit code {self.proc.returncode}")

    def expect_caption(self, path):
        self.x.wait_title(self.main, "^Zettlbox v1\\.3  -  \\[" + path.replace("\\", "\\\\").replace(".", "\\.")
                          .replace("(", "\\(").replace(")", "\\)") + "\\]$")

    def drop(self, path):
        source = self.x.start([self.drag_source, path], self.work, os.path.join(self.sandbox, "drag.log"),
                              **self.env)
        window = self.x.wait_window(r"^Dateien zum Ziehen$")
        self.x.activate(window)
        self.x.run("xdotool", "mousemove", "--window", window, "80", "60", "mousedown", "1")
        # The drag follows the pointer in steps, as a hand moves it.
        for step in range(1, 9):
            self.x.run("xdotool", "mousemove", "--window", self.main, str(60 * step), str(40 * step))
            time.sleep(0.05)
        self.x.run("xdotool", "mousemove", "--window", self.main, "500", "330", "sleep", "0.3", "mouseup", "1")
        poll_until(lambda: source.poll() is not None, "the drag to end", DEFAULT_TIMEOUT, self.x.describe)
        check(source.returncode == 0, "the main window did not take the drop")

    def run(self):
        version = subprocess.run([self.program, "--version"], capture_output=True, text=True, timeout=30,
                                 env=dict(self.env, PATH=os.environ.get("PATH", "")))
        check(version.returncode == 0 and version.stdout.startswith("zettlbox "),
              f"--version answered {version.returncode}: {version.stdout!r} {version.stderr!r}")

        with open(self.path("start.zbz"), "wb") as f:
            f.write(zb.collection_file(1, RECORDS[:1]))
        with open(self.path("zeitung.zbz"), "wb") as f:
            f.write(zb.collection_file(1, RECORDS))
        with open(self.long_path, "wb") as f:
            f.write(zb.collection_file(2, MAGAZINES))
        self.folders.write_settings(zb.settings_file(1, 1, zb.search_settings(), zb.sort_settings(),
                                                     zb.print_settings(), zb.table_settings(), self.path("start.zbz")))
        settings = self.folders.settings_path()

        # Only Qt's own option can bring the window onto the X server here.
        self.start("-platform", "xcb", "zeitung.zbz", QT_QPA_PLATFORM="offscreen")
        self.expect_caption(self.path("zeitung.zbz"))
        self.drop(self.long_path)
        box = self.x.wait_window(r"^\.\.Datei laden\.\.$")
        self.x.key(box, "n")  # not appended: the dropped file replaces the collection
        self.expect_caption(self.long_path)
        self.end(save_settings=True)
        with open(settings, "rb") as f:
            stored = f.read()
        check(len(stored) == 402, f"the settings file has {len(stored)} bytes")
        check(stored[322:] == bytes(80), "the settings file's name field is not empty for older versions")
        check(os.path.exists(settings + ".name"), "the long name is not kept beside the settings file")

        self.start()
        self.expect_caption(self.long_path)
        self.end(save_settings=False)

        self.start("fehlt.zbz")
        box = self.x.wait_window(r"^Ein-/Ausgabe-Fehler$")
        self.x.key(box, "Return")
        self.x.wait_gone(box)
        self.end(save_settings=False)


def main():
    args = arguments("program", "drag_source")
    sandbox = new_sandbox("zbopen.")
    return play_in_session(sandbox, lambda x: Scenario(x, args.program, args.drag_source, sandbox).run(), args.keep,
                           logs=("*.log",))


if __name__ == "__main__":
    sys.exit(main())

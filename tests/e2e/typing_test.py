#!/usr/bin/env python3
"""The keyboard as a fast typist or a script uses it, under a private X
server with a window manager:

- no delay between keys: two records typed, a search with "nur ganze
  Wörter" ticked by its Alt letter, the print dialog's "Format" and
  "Ausgabe" checks moved with the arrow keys, an export through the file
  dialog and an end with "Einstellungen sichern" ticked, all sent at once,
  before any of the windows has opened; the export and the settings file
  are byte for byte those of the same keys sent one by one, each window
  awaited;
- message boxes answer their letters on a Russian and a Greek layout by the
  key's Latin letter: N keeps a record, J deletes one;
- text typed into a field but not confirmed stays there, tinted, while the
  user looks at another program and comes back; the about box drops it;
- the load dialog: a file named outside code page 1252 double-clicked in its
  list, the window's title naming it as itself; "~/" for the home folder.

usage: typing_test.py PROGRAM [--keep]
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from desktop_test import FIELD2_POINT, TINT, WHITE  # noqa: E402
from pixels import Pixels  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, ProgramFolders, arguments, check, new_sandbox,  # noqa: E402
                      play_in_session, poll_until, read)

MAIN = r"^Zettlbox v1\.3  -  \["
ABOUT_OK = (234, 292)

FIRST_FILE = (40, 97)  # of the file dialogs' list, in client pixels

# Settings file offsets: the search's words follow its 56-byte text; the
# print settings' format and target words follow title, margins and range.
WHOLE_WORDS = 22 + 56 + 2
PRINT_FORMAT = 22 + 76 + 16 + 81 + 4 + 6
PRINT_TARGET = PRINT_FORMAT + 8


def keys_of(text):
    return ["space" if ch == " " else ch for ch in text]


# The user's steps: keys, then the window they lead to (None: the main one).
STEPS = [
    (["Escape", "Return"] + keys_of("Karte art") + ["Return", "Escape", "Return"] + keys_of("art")
     + ["Return", "Escape"], None),
    (["alt+s"], r"^Datensätze suchen$"),
    (keys_of("art") + ["alt+w", "Return"], None),
    (["Tab"], None),  # back to the full set
    # "Format": from Formular to Etiketten; "Ausgabe": from Drucker to ASCII.
    (["alt+d"], r"^Datensätze drucken$"),
    (["alt+f", "Down", "alt+u", "Down", "Return"], r"^\.\.Datensätze drucken\.\.$"),
    (["Return"], r"^Datei speichern als$"),
    (keys_of("liste") + ["Return"], None),
    (["alt+e"], r"^Programm beenden$"),
    (["alt+e", "alt+b"], r"^\.\.gesamten Datenbestand löschen\.\.$"),
    (["n"], "end"),
]


class Typist:
    def __init__(self, x, program, sandbox):
        self.x = x
        self.program = program
        self.sandbox = sandbox
        self.runs = 0
        self.runtime = os.path.join(sandbox, "runtime")
        os.makedirs(self.runtime, mode=0o700)

    def start(self):
        self.runs += 1
        folders = ProgramFolders(os.path.join(self.sandbox, f"run-{self.runs}"), runtime=self.runtime)
        proc = self.x.start([self.program], folders.work,
                            os.path.join(self.sandbox, f"program-{self.runs}.log"), **folders.env())
        self.x.click_away(r"^Wichtige Informationen$", ABOUT_OK)
        return proc, folders, self.x.wait_window(MAIN)

    def keys(self, wid, keys, delay):
        self.x.activate(wid)
        self.x.run("xdotool", "key", "--clearmodifiers", "--delay", str(delay), *keys)

    def wait_end(self, proc):
        poll_until(lambda: proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        check(proc.returncode == 0, f"the program ended with exit code {proc.returncode}")

    def results(self, folders):
        export = os.path.join(folders.work, "liste.asc")
        settings = folders.settings_path()
        check(os.path.exists(export), "no export liste.asc was written")
        check(os.path.exists(settings), "the settings were not saved")
        return read(export), read(settings)

    # ---- the same keys, slowly and at once ----

    def await_step(self, proc, main, leads_to):
        if leads_to == "end":
            self.wait_end(proc)
        elif leads_to:
            self.x.wait_window(leads_to)
        else:
            poll_until(lambda: self.x.active() == main, "the main window to have the keyboard again")

    def slowly(self):
        proc, folders, main = self.start()
        for keys, leads_to in STEPS:
            self.keys(self.x.active() or main, keys, 40)
            self.await_step(proc, main, leads_to)
        return self.results(folders)

    def at_once(self):
        proc, folders, main = self.start()
        self.keys(main, [key for keys, _ in STEPS for key in keys], 0)
        self.wait_end(proc)
        return self.results(folders)

    def no_delay(self):
        slow = self.slowly()
        fast = self.at_once()
        export, settings = slow
        check(settings[WHOLE_WORDS:WHOLE_WORDS + 2] == zb.word(1), "Alt+W did not tick \"nur ganze Wörter\"")
        check(settings[PRINT_FORMAT:PRINT_FORMAT + 8] == zb.words(0, 0, 1, 0),
              f"Down in \"Format\" did not check Etiketten: {settings[PRINT_FORMAT:PRINT_FORMAT + 8]!r}")
        check(settings[PRINT_TARGET:PRINT_TARGET + 6] == zb.words(0, 1, 0),
              f"Down in \"Ausgabe\" did not check ASCII-Datei: {settings[PRINT_TARGET:PRINT_TARGET + 6]!r}")
        print("ok  slowly: radio checks moved by the arrow keys, the check box ticked by its letter")
        check(fast[0] == export, "the export of the keys at once differs: " + str(zb.first_difference(fast[0], export)))
        check(fast[1] == settings,
              "the settings of the keys at once differ: " + str(zb.first_difference(fast[1], settings)))
        print(f"ok  at once: export ({len(export)} bytes) and settings ({len(settings)} bytes) as slowly")

    # ---- message boxes on other layouts ----

    def box_letters(self):
        proc, folders, main = self.start()
        for text in ("eins", "zwei"):
            self.keys(main, ["Escape", "Return"] + keys_of(text) + ["Return", "Escape"], 40)
        # Alt with the key of X asks whether to delete the current record.
        for layout, x_key, answer, kept in (("ru,us", "Cyrillic_che", "Cyrillic_te", 2),
                                             ("gr", "Greek_chi", "Greek_xi", 1)):
            self.x.run("setxkbmap", "-layout", layout)
            self.keys(main, [f"alt+{x_key}"], 40)
            box = self.x.wait_window(r"^\.\.aktuellen Datensatz löschen\.\.$")
            self.keys(box, [answer], 40)
            self.x.wait_gone(box)
            print(f"ok  layout {layout}: the box answered the key {answer}")
        self.x.run("setxkbmap", "-layout", "de")
        self.keys(main, ["alt+p"], 40)
        dialog = self.x.wait_window(r"^Datei speichern als$")
        self.keys(dialog, keys_of("briefe") + ["Return"], 40)
        self.x.wait_gone(dialog)
        saved = os.path.join(folders.work, "briefe.zbz")
        # Whatever the state block before them, the records end the file.
        records = bytes((6,) + zb.FIELD_CAPACITIES) + zb.word(1) + zb.record(("eins", "", "", "", "", ""))
        poll_until(lambda: os.path.exists(saved) and read(saved).endswith(records), "briefe.zbz with record 1 alone")
        print("ok  N kept record 2, J deleted it")
        proc.terminate()

    # ---- another program in between ----

    def field2(self, main, name):
        path = os.path.join(self.sandbox, name)
        self.x.activate(main)
        self.x.run("import", "-window", main, path)
        return Pixels(path).at(*FIELD2_POINT)

    def other_program(self):
        proc, folders, main = self.start()
        self.keys(main, ["Escape", "Return"] + keys_of("eins") + ["Return", "Return", "Escape", "alt+2"], 40)
        self.x.run("xdotool", "type", "--delay", "25", "Nachtrag")
        poll_until(lambda: self.field2(main, "typed.png") == TINT, "field 2 to be tinted")
        other = self.x.start(["xmessage", "-title", "Anderes Programm", "Name: Muster"], self.sandbox,
                             os.path.join(self.sandbox, "xmessage.log"))
        self.x.activate(self.x.wait_window(r"^Anderes Programm$"))
        # The key typed on coming back follows the window's activation: had
        # that dropped the text, the field would hold the "!" alone.
        self.x.activate(main)
        check(self.field2(main, "back.png") == TINT, "field 2 is not tinted after another program")
        self.x.run("xdotool", "type", "!")
        self.keys(main, ["Return"], 40)
        poll_until(lambda: self.field2(main, "confirmed.png") == WHITE, "field 2 to be confirmed by Enter")
        print("ok  unconfirmed text tinted across another program")
        self.keys(main, ["alt+3"], 40)
        self.x.run("xdotool", "type", "--delay", "25", "verloren")
        self.keys(main, ["ctrl+i"], 40)
        self.x.click_away(r"^Wichtige Informationen$", ABOUT_OK)
        poll_until(lambda: self.x.active() == main, "the main window to be active again")
        self.keys(main, ["Escape", "alt+p"], 40)
        dialog = self.x.wait_window(r"^Datei speichern als$")
        self.keys(dialog, keys_of("muster") + ["Return"], 40)
        self.x.wait_gone(dialog)
        saved = os.path.join(folders.work, "muster.zbz")
        records = bytes((6,) + zb.FIELD_CAPACITIES) + zb.word(1) + zb.record(("eins", "Nachtrag!", "", "", "", ""))
        poll_until(lambda: os.path.exists(saved) and read(saved).endswith(records),
                   "muster.zbz with field 2 kept across the other program and field 3 dropped by the about box")
        print("ok  field 2 kept its text across the other program; the about box dropped that of field 3")
        other.terminate()
        proc.terminate()

    # ---- file names ----

    def file_names(self):
        proc, folders, main = self.start()
        polish = os.path.join(folders.work, "Łódź & Co.zbz")
        home = os.path.join(folders.home, "heim.zbz")
        for path in (polish, home):
            with open(path, "wb") as f:
                f.write(zb.collection_file(1, [("eins", "", "", "", "", "")]))
        self.keys(main, ["alt+l"], 40)
        dialog = self.x.wait_window(r"^Datei laden$")
        self.x.click_at(dialog, *FIRST_FILE, repeat=2)
        self.x.wait_gone(dialog)
        self.x.wait_title(main, re.escape(f"[{polish}]") + "$")
        print("ok  Łódź & Co.zbz chosen from the list, named as itself in the title")
        self.keys(main, ["alt+l"], 40)
        dialog = self.x.wait_window(r"^Datei laden$")
        self.x.run("xdotool", "type", "--delay", "25", "~/heim.zbz")
        self.keys(dialog, ["Return"], 40)
        # Not added to the records there: in their place.
        question = self.x.wait_window(r"^\.\.Datei laden\.\.$")
        self.keys(question, ["n"], 40)
        self.x.wait_title(main, re.escape(f"[{home}]") + "$")
        print("ok  ~/heim.zbz loaded from the home folder")
        proc.terminate()


def main():
    args = arguments("program")
    sandbox = new_sandbox("zbtype.")

    def play(x):
        typist = Typist(x, args.program, sandbox)
        typist.no_delay()
        typist.box_letters()
        typist.other_program()
        typist.file_names()

    return play_in_session(sandbox, play, args.keep, tail=40)

if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs the built program as a user would, under a private X server with a
window manager, and checks the files it writes byte for byte.

First run: two newspaper records saved without state; three magazine
records after F2, field 3 renamed, a search whose hits are exported as a
List (ASCII), a sort of the full set, the table window marking record 2,
the whole set exported for mail merge (ANSI), the manual read, a save with
"Zustand" and an end with "Einstellungen sichern". Second run: the same
collection comes back at record 2, which is deleted and saved.

usage: e2e_test.py PROGRAM [--screenshots DIR] [--keep]
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, ProgramFolders, arguments, check, expect_file, new_sandbox,  # noqa: E402
                      play_in_session, poll_until, read)

MAIN = r"^Zettlbox v1\.3  -  \["
NEWSPAPERS = [
    ("Brückenbau über den Fluss", "Verkehr", "Redaktion Ost", "Tagblatt Nord", "Brücke, Straße", "Seite 3"),
    ("Grünflächen im Stadtgebiet", "Umwelt", "Lokalteil", "Tagblatt Nord", "Parks, Bäume", "gekürzt"),
]
# Typed in this order; sorted by the language's rules Ä goes with A, so the
# order becomes apples, mountains, birds (by plain codes Ä would come last).
BIRDS = ("Zugvögel im Herbst", "Natur", "Bildredaktion", "Wochenschau", "Vögel, Süden", "farbig")
APPLES = ("Äpfel aus dem Alten Land", "Ernährung", "Gartenteil", "Wochenschau", "Obst, Süßes", "mit Rezept")
MOUNTAINS = ("Bergdörfer im Winter", "Reise", "Reiseteil", "Freizeitblatt", "Schnee, Hütten", "Heft 12")
MAGAZINES = [BIRDS, APPLES, MOUNTAINS]
SORTED_MAGAZINES = [APPLES, MOUNTAINS, BIRDS]
SEARCH_TEXT = "Sü"  # in BIRDS and APPLES only
RENAMED_FIELD3 = "Zuständig"
MAGAZINE_FIELD_NAMES = ("Artikel", "Thema", RENAMED_FIELD3, "Quelle", "Stichworte", "Bemerkung")
MAGAZINE_TITLE = "Illustrierten-Sammlung: #D!"

# Client coordinates, in pixels, of what the user clicks: check boxes and
# radio buttons with the mouse here (typing_test.py takes their keys).
ABOUT_OK = (234, 292)
FIELD3_ROW = (80, 228)
PRINT_LIST, PRINT_MAILMERGE = (40, 268), (40, 334)
PRINT_ASCII, PRINT_ANSI = (298, 190), (298, 210)
PRINT_FIELD_BOXES = {k: (176, 235 + 20 * (k - 1)) for k in range(1, 7)}
SAVE_STATE_BOX = (328, 106)
EXIT_SETTINGS_BOX = (92, 66)
TABLE_ROW2 = (120, 68)  # below the header lines, second row


class Scenario:
    def __init__(self, x, program, sandbox, shots):
        self.x = x
        self.program = program
        self.sandbox = sandbox
        self.folders = ProgramFolders(sandbox)
        self.shots = shots
        self.proc = None
        self.main = None
        self.runs = 0

    def path(self, name):
        return os.path.join(self.folders.work, name)

    # ---- the program's life ----

    def start(self):
        self.runs += 1
        log = os.path.join(self.sandbox, f"program-{self.runs}.log")
        self.proc = self.x.start([self.program], self.folders.work, log, **self.folders.env())
        self.x.click_away(r"^Wichtige Informationen$", ABOUT_OK)
        self.main = self.x.wait_window(MAIN)

    def end(self, save_settings):
        dialog = self.open(self.main, ["alt+e"], r"^Programm beenden$")
        if save_settings:
            self.x.click_at(dialog, *EXIT_SETTINGS_BOX)
        self.x.key(dialog, "alt+b")
        poll_until(lambda: self.proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        check(self.proc.returncode == 0, f"the program ended with exit code {self.proc.returncode}")

    # ---- small user actions ----

    def open(self, owner, keys, title):
        self.x.key(owner, *keys)
        return self.x.wait_window(title)

    def answer(self, title, *keys):
        self.x.answer(title, *keys)

    def type_record(self, fields):
        # Esc leaves the fields, so Enter adds a record and goes into field 1;
        # Enter in each field confirms it and goes on.
        self.x.key(self.main, "Escape", "Return")
        for text in fields:
            self.x.type_text(self.main, text)
            self.x.key(self.main, "Return")

    def save_as(self, name, toggle_state, keep_name_question):
        self.x.key(self.main, "alt+p")
        if keep_name_question:
            self.answer(r"^\.\.Datenbestand speichern\.\.$", "n")
        dialog = self.x.wait_window(r"^Datei speichern als$")
        self.x.type_text(dialog, name)
        if toggle_state:
            self.x.click_at(dialog, *SAVE_STATE_BOX)
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)

    def export(self, toggled_fields, format_at, target_at, name):
        dialog = self.open(self.main, ["alt+d"], r"^Datensätze drucken$")
        for k in toggled_fields:
            self.x.click_at(dialog, *PRINT_FIELD_BOXES[k])
        self.x.click_at(dialog, *format_at)
        self.x.click_at(dialog, *target_at)
        self.x.key(dialog, "Return")
        self.answer(r"^\.\.Datensätze drucken\.\.$", "Return")
        chooser = self.x.wait_window(r"^Datei speichern als$")
        self.x.type_text(chooser, name)
        self.x.key(chooser, "Return")
        self.x.wait_gone(chooser)

    def shoot(self, wid, name):
        if self.shots:
            self.x.screenshot(wid, os.path.join(self.shots, name))

    # ---- the scenario ----

    def run(self):
        self.first_run()
        self.second_run()

    def first_run(self):
        self.start()
        for r in NEWSPAPERS:
            self.type_record(r)
        self.save_as("zeitung", toggle_state=True, keep_name_question=False)  # "Zustand" off
        newspapers = self.path("zeitung.zbz")
        self.x.wait_title(self.main, named(newspapers))
        expect_file(newspapers, zb.collection_file(1, NEWSPAPERS))

        # F2 by key keeps the file name; the saved collection goes without a question.
        self.x.key(self.main, "F2")
        self.x.wait_title(self.main, r"\[QZ 6/92\]$")
        for r in MAGAZINES:
            self.type_record(r)
        self.rename_field3()

        dialog = self.open(self.main, ["alt+s"], r"^Datensätze suchen$")
        self.x.type_text(dialog, SEARCH_TEXT)
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)
        # The selection set is current: the list holds the hits alone.
        self.export([2, 4, 5, 6], PRINT_LIST, PRINT_ASCII, "liste")
        expect_file(self.path("liste.asc"), expected_list())

        self.x.key(self.main, "Tab")  # back to the full set
        dialog = self.open(self.main, ["alt+b"], r"^Datensätze sortieren$")
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)
        self.table_marks_record2()
        self.export([2, 4, 5, 6], PRINT_MAILMERGE, PRINT_ANSI, "serien")
        expect_file(self.path("serien.ans"), expected_mailmerge())
        self.read_manual()
        self.shoot(self.main, "main-window.png")

        self.save_as("illu", toggle_state=True, keep_name_question=True)  # "Zustand" on again
        magazines = self.path("illu.zbi")
        self.x.wait_title(self.main, named(magazines))
        expect_file(magazines, zb.collection_file(2, SORTED_MAGAZINES, magazine_state(position=2)))
        self.end(save_settings=True)
        expect_file(self.folders.settings_path(), expected_settings(magazines))

    def rename_field3(self):
        self.x.click_at(self.main, *FIELD3_ROW, repeat=2)
        dialog = self.x.wait_window(r"^Feldname ändern$")
        self.x.key(dialog, "ctrl+a")
        self.x.type_text(dialog, RENAMED_FIELD3)
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)

    def table_marks_record2(self):
        dialog = self.open(self.main, ["alt+t"], r"^Listen-Ausgabe$")
        self.x.key(dialog, "Return")
        table = self.x.wait_window(r"^Listenausgabe von Zettlbox v1\.3   -   1/3  \( 100 % \)$")
        self.x.click_at(table, *TABLE_ROW2, repeat=2)
        self.answer(r"^Eintrag 2 von 3$", "Return")
        self.shoot(table, "table-window.png")
        self.x.key(table, "Return")  # the marked record becomes the current one
        self.x.wait_gone(table)

    def read_manual(self):
        manual = self.open(self.main, ["alt+a"], r"^ANLEITUNG  zu Zettlbox v1\.3   -   \( 0 % \)$")
        self.answer(r"^\.\.Tastenbelegung\.\.$", "Return")
        self.shoot(manual, "manual-window.png")
        self.x.key(manual, "Next")
        self.x.wait_title(manual, r"\( [1-9][0-9]* % \)$")
        self.x.key(manual, "Escape")
        self.x.wait_gone(manual)

    def second_run(self):
        settings = self.folders.settings_path()
        before = read(settings)
        magazines = self.path("illu.zbi")
        self.start()
        self.x.wait_title(self.main, named(magazines))
        # The same record is current: deleting it and saving leaves the others.
        self.x.key(self.main, "alt+x")
        self.answer(r"^\.\.aktuellen Datensatz löschen\.\.$", "j")
        self.x.key(self.main, "alt+p")
        self.answer(r"^\.\.Datenbestand speichern\.\.$", "j")
        expect_file(magazines, zb.collection_file(2, [APPLES, BIRDS], magazine_state(position=2)))
        self.end(save_settings=False)
        check(read(settings) == before, "ending without the check box rewrote the settings file")


# ---- what the files must hold ----

def magazine_state(position):
    return zb.state_block(position, zb.search_settings(SEARCH_TEXT), zb.sort_settings(), final_print_settings(),
                          zb.table_settings(first=1, last=500), MAGAZINE_FIELD_NAMES)


def final_print_settings():
    return zb.print_settings(title=MAGAZINE_TITLE, last=500, format="mailmerge", target="ansi")


def expected_settings(file_name):
    return zb.settings_file(2, 2, zb.search_settings(SEARCH_TEXT), zb.sort_settings(), final_print_settings(),
                            zb.table_settings(first=1, last=500), file_name)


def expected_list():
    """List of fields 1 and 3 of the two hits: margin 5, top margin 1, line
    numbers one digit wide, columns 24 and 13 wide, line width 42."""
    o, crlf = zb.oem, b"\r\n"
    title = "Illustrierten-Sammlung: 2"
    lines = [
        b"",
        b" " * 13 + o(title),
        b" " * 13 + b"\xcd" * len(title),
        b"",
        b" " * 8 + o("Artikel") + b" " * 19 + o(RENAMED_FIELD3),
        b" " * 8 + b"\xc4" * 24 + b"  " + b"\xc4" * 13,
        b" " * 5 + b"1  " + o(BIRDS[0]) + b" " * 8 + o(BIRDS[2]),
        b" " * 5 + b"2  " + o(APPLES[0]) + b" " * 2 + o(APPLES[2]),
    ]
    return b"".join(line + crlf for line in lines)


def expected_mailmerge():
    rows = ["Feld1;Feld2;Feld3;Feld4;Feld5;Feld6"] + [";".join(r) for r in SORTED_MAGAZINES]
    return b"".join(zb.ansi(r) + b"\r\n" for r in rows)


def named(path):
    """The main window's title while it names this file."""
    return r"\[" + re.escape(path) + r"\]$"


def main():
    args = arguments("program", screenshots="the screenshots of the main, table and manual windows")
    sandbox = new_sandbox("zbe2e.")
    return play_in_session(sandbox, lambda x: Scenario(x, args.program, sandbox, args.screenshots).run(), args.keep)


if __name__ == "__main__":
    sys.exit(main())

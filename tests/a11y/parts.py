"""The three parts of the accessibility test; each starts the program in the
session it is given and returns the exit code of its checks."""

import os
import sys

import pyatspi

import tree
from atspi_session import DEFAULT_TIMEOUT, E2EFailure, poll_until
from checks import Checks
from program import Program

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import zbfiles as zb  # noqa: E402

BUTTON, CHECK, RADIO, TEXT, LIST, LABEL = "push button", "check box", "radio button", "text", "list", "label"
FIELD_NAMES = zb.DEFAULT_FIELD_NAMES

# Each dialog: how it opens, its caption, and its controls as rows of
# (role, name, states it has, "!state" it lacks, the group box it is in).
SEARCH_PROMPT = "Bitte geben Sie den zu suchenden Ausdruck oder einen Teil davon ein."
DIALOGS = [
    ("search", ["alt+s"], "Datensätze suchen", [
        (TEXT, SEARCH_PROMPT, {"focused", "editable"}, None),
        (BUTTON, "Suchen", {"is default"}, None),
        (BUTTON, "Abbrechen", set(), None),
        (CHECK, "Groß-/Kleinschreibung", {"!checked"}, None),
        (CHECK, "nur ganze Wörter", {"!checked"}, None),
        (RADIO, "Datenanfang", {"checked"}, "Suche ab"),
        (RADIO, "aktueller Position", {"!checked"}, "Suche ab"),
    ] + [(CHECK, f"Feld #{k}", {"checked"}, "Suche in") for k in range(1, 7)]),
    ("sort", ["alt+b"], "Datensätze sortieren", [
        (BUTTON, "Sortieren", {"focused", "is default"}, None),
        (CHECK, "Groß-/Kleinschreibung", {"!checked"}, None),
        (CHECK, "lexikografisch (Sprache)", {"checked"}, None),
        (RADIO, "Quicksort", {"checked"}, "Methode"),
        (RADIO, "Heapsort", {"!checked"}, "Methode"),
        (RADIO, "aufsteigend", {"checked"}, "Richtung"),
        (RADIO, "absteigend", {"!checked"}, "Richtung"),
    ] + [(RADIO, f"{c}. Sortierfeld: Feld #{r}", {"checked" if r == c else "!checked"}, "Kriterium")
         for c in range(1, 5) for r in range(1, 7)]
      + [(RADIO, f"{c}. Sortierfeld: kein Feld", {"!checked"}, "Kriterium") for c in range(2, 5)]),
    ("print", ["alt+d"], "Datensätze drucken", [
        (BUTTON, "Drucken", {"focused", "is default"}, None),
        (TEXT, "Titelzeile", {"editable"}, None),
        (TEXT, "Init-String", {"editable"}, None),
    ] + [(TEXT, name, {"editable"}, "Layout") for name in ("links", "oben", "Zeilen", "unten")]
      + [(TEXT, name, {"editable"}, "Datensatz") for name in ("von", "bis", "Kopien")]
      + [(RADIO, name, {"checked" if name == "Formular" else "!checked"}, "Format")
         for name in ("Listendruck", "Formular", "Etiketten", "Serienbrief")]
      + [(CHECK, f"Feld #{k}", {"checked"}, "Drucken") for k in range(1, 7)]
      + [(RADIO, name, {"checked" if name == "Drucker (PRN)" else "!checked"}, "Ausgabe")
         for name in ("Drucker (PRN)", "ASCII-Datei", "ANSI-Datei")]
      + [(CHECK, name, {"checked"}, "Optionen")
         for name in ("Feldnamen", "Zeilennummern", "Seitennummern", "Einzelblatt")]),
    ("table", ["alt+t"], "Listen-Ausgabe", [
        (BUTTON, "Tabelle", {"focused"}, None),
        (TEXT, "von", {"editable"}, "Datensatz"),
        (TEXT, "bis", {"editable"}, "Datensatz"),
        (CHECK, "Zeilennummern", {"checked"}, "Optionen"),
        (CHECK, "Feldnamen", {"checked"}, "Optionen"),
    ] + [(CHECK, f"Feld #{k}", {"checked"}, "Liste") for k in range(1, 7)]),
    ("open", ["alt+l"], "Datei laden", [
        (TEXT, "Dateiname", {"focused", "editable"}, None),
        (LIST, "Dateien", {"focusable"}, None),
        (LIST, "Verzeichnisse", {"focusable"}, None),
        (CHECK, "Zustand laden", {"checked"}, None),
        (BUTTON, "Laden", {"is default"}, None),
    ]),
    ("save", ["alt+p"], "Datei speichern als", [
        (TEXT, "Dateiname", {"focused", "editable"}, None),
        (LIST, "Dateien", {"focusable"}, None),
        (LIST, "Verzeichnisse", {"focusable"}, None),
        (CHECK, "Zustand sichern", {"checked"}, None),
        (BUTTON, "Speichern", {"is default"}, None),
    ]),
    ("field name", ["ctrl+3"], "Feldname ändern", [
        (TEXT, "Feld #3", {"focused", "editable"}, None),
        (BUTTON, "Ändern", {"is default"}, None),
        (LABEL, "Autor", set(), None),
    ]),
    ("exit", ["alt+e"], "Programm beenden", [
        (BUTTON, "Beenden", {"focused"}, None),
        (BUTTON, "Weiter", set(), None),
        (CHECK, "Einstellungen sichern", {"!checked"}, None),
    ]),
]

SYMBOL_BUTTONS = ["Erster Datensatz", "10 Datensätze zurück", "Ein Datensatz zurück", "Neuer Datensatz",
                  "Datensatz löschen", "Ein Datensatz weiter", "10 Datensätze weiter", "Letzter Datensatz",
                  "Suchen", "Sortieren"]
CATEGORIES = ["Zeitungen", "Illustrierte", "Computer-Magazine", "Hobby & Freizeit", "sonst. Fachmagazine",
              "sonst. Literatur"]


def same(a, b):
    return (a or "").strip() == (b or "").strip()


def control_problem(root, role, name, wanted, group):
    """What is wrong with the control of this role and name below root."""
    matches = [a for a in tree.walk(root) if tree.role(a) == role and same(a.name, name)]
    if len(matches) != 1:
        return f"{len(matches)} objects {role} {name!r}; the tree:\n{tree.outline(root)}"
    acc = matches[0]
    have = tree.states(acc)
    for state in wanted:
        if state.startswith("!") and state[1:] in have:
            return f"is {state[1:]} ({sorted(have)})"
        if not state.startswith("!") and state not in have:
            return f"is not {state} ({sorted(have)})"
    parent = acc.parent
    if group is None and tree.role(parent) != "dialog":
        return f"is in {tree.role(parent)} {parent.name!r}, not directly in the dialog"
    if group is not None and not (tree.role(parent) == "panel" and same(parent.name, group)):
        return f"is in {tree.role(parent)} {parent.name!r}, not in the group {group!r}"
    return None


def dialogs(session, binary, sandbox):
    checks = Checks()
    p = Program(session, binary, sandbox)
    info = p.start()
    checks.row("info box: its button named and focused",
               lambda: control_problem(p.info, BUTTON, "QZ - find' ich gut !!!", {"focused"}, None))
    p.close_info(info)
    # With no record, the search is refused by a message box.
    box, acc = p.open(p.main, ["alt+s"], r"^\.\.Datensätze suchen\.\.$", "..Datensätze suchen..")
    checks.row("message box: an alert with its text",
               lambda: None if tree.role(acc) == "alert" and any(
                   tree.role(a) == LABEL and a.name for a in tree.walk(acc)) else tree.outline(acc))
    p.x.key(box, "Return")
    p.x.wait_gone(box)
    p.type_record(["Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs"])
    for name, keys, caption, rows in DIALOGS:
        wid, acc = p.open(p.main, keys, "^" + caption + "$", caption)
        for role, control, wanted, group in rows:
            checks.row(f"{name}: {role} {control!r}",
                       lambda: poll_or_problem(lambda: control_problem(acc, role, control, wanted, group)))
        p.x.key(wid, "Escape")
        p.x.wait_gone(wid)
    p.proc.terminate()
    return checks.close()


def poll_or_problem(probe, timeout=10.0):
    """The probe's last problem when it keeps one for timeout seconds."""
    last = [None]

    def settled():
        last[0] = probe()
        return last[0] is None

    try:
        poll_until(settled, "the control", timeout)
    except E2EFailure:
        return last[0]
    return None


def many_records(n):
    return [(f"Artikel {k}", f"Thema {k}", f"Autor {k}", "Quelle", f"Wort{k}", "") for k in range(1, n + 1)]


def position(frame):
    return tree.find(frame, BUTTON, None) and next(
        a for a in tree.walk(frame) if tree.role(a) == BUTTON and a.description == "Umschalten mit Tab")


def wait_name(acc, pattern_or_text, what):
    return poll_until(lambda: acc.name == pattern_or_text, what, DEFAULT_TIMEOUT, lambda: acc.name)


def field(frame, k):
    return [a for a in tree.walk(frame) if tree.role(a) == TEXT][k - 1]


def load(p, name):
    wid, _ = p.open(p.main, ["alt+l"], r"^Datei laden$", "Datei laden")
    p.x.key(wid, "ctrl+a")
    p.x.type_text(wid, name)
    p.x.key(wid, "Return")
    p.x.wait_gone(wid)


def windows(session, binary, sandbox):
    checks = Checks()
    p = Program(session, binary, sandbox)
    with open(os.path.join(p.work, "viele.zbz"), "wb") as f:
        f.write(zb.collection_file(1, many_records(40)))
    p.close_info(p.start())
    frame = p.main_frame()
    checks.expect("main window: a frame", tree.role(frame), "frame")
    for k, name in enumerate(FIELD_NAMES, 1):
        checks.expect(f"main window: field {k} named by its field name", field(frame, k).name, name)
    for name in SYMBOL_BUTTONS:
        checks.row(f"main window: button {name!r}", lambda: None if tree.find(frame, BUTTON, name) else "none")
    tabs = tree.find_all(frame, "page tab")
    checks.expect("main window: the six categories as page tabs", [t.name for t in tabs],
                  [f"Rubrik {c}" for c in CATEGORIES])
    checks.expect("main window: the current category selected",
                  [("selected" in tree.states(t)) for t in tabs], [True] + [False] * 5)
    checks.row("main window: the title names the category",
               lambda: None if tree.find(frame, LABEL, "Zeitungen") else "no label")
    box = position(frame)
    checks.expect("main window: the position box of an empty collection", box.name,
                  "Gesamtmenge leer, Selektionsmenge leer")

    load(p, "viele.zbz")
    frame = p.main_frame()
    box = position(frame)
    checks.row("after loading: the position in words",
               lambda: wait_name(box, "Gesamtmenge: Datensatz 1 von 40, Selektionsmenge leer", "the position") and None)
    p.x.key(p.main, "Escape")
    with tree.Events("object:property-change:accessible-name", "object:text-changed") as events:
        p.x.key(p.main, "Down")
        checks.row("a record move: the position box renamed", lambda: events.wait_for(
            lambda e: e[0] == "object:property-change:accessible-name" and e[1] == BUTTON
            and e[2] == "Gesamtmenge: Datensatz 2 von 40, Selektionsmenge leer", "renaming the position") and None)
        checks.row("a record move: the focused window itself renamed", lambda: events.wait_for(
            lambda e: e[0] == "object:property-change:accessible-name" and e[1] == "filler"
            and e[2] == "Gesamtmenge: Datensatz 2 von 40, Selektionsmenge leer", "renaming the window") and None)
        checks.row("a record move: the fields' new texts", lambda: events.wait_for(
            lambda e: e[0] == "object:text-changed:insert" and e[2] == "Artikel" and e[4] == "Artikel 2",
            "a new text in field 1") and None)
    with tree.Events("object:property-change:accessible-name") as events:
        p.x.key(p.main, "alt+m")
        checks.row("selecting the record: told by the position box", lambda: events.wait_for(
            lambda e: e[2] == "Gesamtmenge: Datensatz 3 von 40, Selektionsmenge: 1 Datensatz", "the selection")
            and None)
        p.x.key(p.main, "Tab")
        checks.row("a set switch: told by the position box", lambda: events.wait_for(
            lambda e: e[2] == "Selektionsmenge: Datensatz 1 von 1, Gesamtmenge: 40 Datensätze", "the switch")
            and None)
        p.x.key(p.main, "Tab")
        wait_name(box, "Gesamtmenge: Datensatz 3 von 40, Selektionsmenge: 1 Datensatz", "the full set again")

    # A text typed and not confirmed is told as such.
    p.x.key(p.main, "alt+1")
    p.x.type_text(p.main, "x")
    first = field(frame, 1)
    checks.row("an unconfirmed field: described so", lambda: poll_until(
        lambda: first.description == "nicht bestätigt", "the description", DEFAULT_TIMEOUT,
        lambda: first.description) and None)
    p.x.key(p.main, "Escape")
    checks.row("a field back to its record: no description", lambda: poll_until(
        lambda: first.description == "", "no description", DEFAULT_TIMEOUT, lambda: first.description) and None)

    table_window(p, checks)
    manual_window(p, checks)

    with tree.Events("object:property-change:accessible-name", "object:state-changed:selected") as events:
        p.x.key(p.main, "F2")
        # The selection has left the collection changed.
        p.answer(r"^\.\.gesamten Datenbestand löschen\.\.$", "n")
        checks.row("a category switch: the title renamed", lambda: events.wait_for(
            lambda e: e[1] == LABEL and e[2] == "Illustrierte", "renaming the title") and None)
    checks.expect("a category switch: the new page tab selected",
                  [("selected" in tree.states(t)) for t in tree.find_all(p.main_frame(), "page tab")],
                  [False, True, False, False, False, False])
    p.proc.terminate()
    return checks.close()


def table_window(p, checks):
    wid, _ = p.open(p.main, ["alt+t"], r"^Listen-Ausgabe$", "Listen-Ausgabe")
    p.x.key(wid, "Return")
    window = p.x.wait_window(r"^Listenausgabe von Zettlbox")
    table = tree.find(p.top(p.x.title(window)), "table")
    t = table.queryTable()
    checks.expect("table: named as its window", table.name, p.x.title(window))
    checks.expect("table: rows and columns", (t.nRows, t.nColumns), (40, 6))
    checks.expect("table: the columns named by the field names",
                  [t.getColumnDescription(c) for c in range(6)], list(FIELD_NAMES))
    checks.expect("table: headers", [t.getColumnHeader(c).name for c in range(6)], list(FIELD_NAMES))
    checks.expect("table: the cells' texts", [t.getAccessibleAt(r, c).name for r, c in ((0, 0), (1, 2), (39, 4))],
                  ["Artikel 1", "Autor 2", "Wort40"])
    checks.expect("table: the marked record's row selected", list(t.getSelectedRows()), [2])
    with tree.Events("focus:", "object:state-changed:focused") as events:
        p.x.key(window, "Down")
        checks.row("table: a move focuses the first row shown", lambda: events.wait_for(
            lambda e: e[1] == "table cell" and e[2] == "Artikel 4", "focus on row 4") and None)
    p.x.key(window, "space")
    p.answer(r"^Eintrag 3 von 40$", "Return")
    p.x.key(window, "space")
    p.answer(r"^Eintrag 4 von 40$", "Return")
    checks.row("table: Space marks the next row", lambda: poll_until(
        lambda: list(t.getSelectedRows()) == [3], "row 4 selected", DEFAULT_TIMEOUT,
        lambda: list(t.getSelectedRows())) and None)
    p.x.key(window, "Return")
    p.x.wait_gone(window)
    checks.row("table: Enter makes the marked record current", lambda: wait_name(
        position(p.main_frame()), "Gesamtmenge: Datensatz 4 von 40, Selektionsmenge: 1 Datensatz", "record 4")
        and None)


def manual_window(p, checks):
    p.x.key(p.main, "alt+a")
    window = p.x.wait_window(r"^ANLEITUNG")
    p.answer(r"^\.\.Tastenbelegung\.\.$", "Return")
    text = tree.find(p.top(p.x.title(window)), TEXT)
    whole = tree.text_of(text)
    lines = whole.split("\n")[:-1]
    checks.row("manual: its text", lambda: None if "Zunächst einmal das Wichtigste in Kürze" in whole
               and lines[-2].endswith("<DAS WAR's>") else whole[:200])
    checks.expect("manual: read-only text of many lines", {"read only", "multi line"} <= tree.states(text), True)
    checks.expect("manual: the caret at the first line", text.queryText().caretOffset, 0)
    with tree.Events("object:text-caret-moved") as events:
        p.x.key(window, "Down")
        checks.row("manual: a line down moves the caret to line 2", lambda: events.wait_for(
            lambda e: e[3] == len(lines[0]) + 1, "the caret at line 2") and None)
        p.x.key(window, "alt+End")
        last_page = sum(len(line) + 1 for line in lines[:len(lines) - 27])
        checks.row("manual: Alt+End moves the caret to the last page", lambda: events.wait_for(
            lambda e: e[3] == last_page, "the caret at the last page") and None)
    at = text.queryText().getTextAtOffset(last_page, pyatspi.TEXT_BOUNDARY_LINE_START)
    checks.expect("manual: the line at the caret", at[0].rstrip("\n"), lines[len(lines) - 27])
    p.x.key(window, "Escape")
    p.x.wait_gone(window)


RECORDS = [
    ("Brückenbau", "Verkehr", "Redaktion", "Tagblatt", "Brücke", "Seite 3"),
    ("Grünflächen", "Umwelt", "Lokalteil", "Tagblatt", "Parks", "gekürzt"),
    ("Äpfel", "Ernährung", "Gartenteil", "Wochenschau", "Obst", "Rezept"),
    ("Bergdörfer", "Reise", "Reiseteil", "Freizeitblatt", "Schnee", "Heft 12"),
]


class Keyboard:
    """The main window seen through the tree while keys drive it."""

    def __init__(self, p, checks):
        self.p, self.x, self.checks = p, p.x, checks

    def frame(self):
        return self.p.main_frame()

    def field(self, k):
        return field(self.frame(), k)

    def value(self, k):
        return tree.text_of(self.field(k))

    def position(self):
        return position(self.frame()).name

    def key(self, *keys):
        self.x.key(self.p.main, *keys)

    def type(self, text):
        self.x.type_text(self.p.main, text)

    def expect(self, name, probe, wanted):
        def settled():
            last = [None]

            def same_now():
                last[0] = probe()
                return last[0] == wanted
            try:
                poll_until(same_now, name, DEFAULT_TIMEOUT)
            except E2EFailure:
                return f"got {last[0]!r}, expected {wanted!r}"
            return None
        self.checks.row(name, settled)

    def at(self, name, current, count, other="Selektionsmenge leer"):
        self.expect(name, self.position, f"Gesamtmenge: Datensatz {current} von {count}, {other}")

    def focused(self, k):
        return "focused" in tree.states(self.field(k))

    def dialog(self, keys, caption):
        return self.p.open(self.p.main, keys, "^" + caption + "$", caption)

    def close(self, wid, *keys):
        self.x.key(wid, *keys)
        self.x.wait_gone(wid)

    def new_record(self, keys, fields):
        self.key(*keys)
        for text in fields:
            self.type(text)
            self.key("Return")


def keyboard(session, binary, sandbox):
    checks = Checks()
    p = Program(session, binary, sandbox)
    p.close_info(p.start())
    k = Keyboard(p, checks)

    k.new_record(["Escape", "Return"], RECORDS[0])
    k.at("Enter: a new record, then field by field", 1, 1)
    k.expect("Enter: the fields confirmed", lambda: [k.value(f) for f in range(1, 7)], list(RECORDS[0]))
    k.key("alt+1")
    k.new_record(["ctrl+Return"], RECORDS[1])
    k.at("Ctrl+Enter: confirm and a new record", 2, 2)
    k.new_record(["alt+1", "alt+o"], RECORDS[2])
    k.at("Alt+O: a new record", 3, 3)
    k.new_record(["alt+1", "alt+0"], RECORDS[3])
    k.at("Alt+0: a new record", 4, 4)
    for f in range(1, 7):
        k.key(f"alt+{f}")
        k.expect(f"Alt+{f}: field {f} focused", lambda: k.focused(f), True)
    k.key("alt+3", "shift+Return")
    k.expect("Shift+Enter: the field before", lambda: k.focused(2), True)
    # The caret moved: the typing below is a change of its own for the undo.
    k.key("Home", "End")
    k.type("abc")
    k.expect("typing: the field holds it", lambda: k.value(2), RECORDS[3][1] + "abc")
    k.key("ctrl+u")
    k.expect("Ctrl+U: the typing undone", lambda: k.value(2), RECORDS[3][1])
    k.key("ctrl+Up")
    k.expect("Ctrl+Up: the field of the record before", lambda: k.value(2), RECORDS[2][1])
    k.key("ctrl+Down")
    k.expect("Ctrl+Down: the field of the record after", lambda: k.value(2), RECORDS[3][1])
    k.key("ctrl+Up", "Escape")
    k.expect("Esc: the field's text of the record again", lambda: k.value(2), RECORDS[3][1])
    for keys, current, name in ((["Up"], 3, "Up"), (["Down"], 4, "Down"), (["shift+Up"], 3, "Shift+Up"),
                                (["shift+Down"], 4, "Shift+Down"), (["alt+Up"], 3, "Alt+Up"),
                                (["alt+Down"], 4, "Alt+Down"), (["alt+Home"], 1, "Alt+Home"),
                                (["alt+End"], 4, "Alt+End"), (["Prior"], 1, "PageUp"), (["Next"], 4, "PageDown")):
        k.key(*keys)
        k.at(f"{name}: record {current}", current, 4)
    k.key("alt+Home", "alt+Insert")
    k.at("Alt+Insert: the record selected", 2, 4, "Selektionsmenge: 1 Datensatz")
    k.key("alt+m")
    k.at("Alt+M: the record selected", 3, 4, "Selektionsmenge: 2 Datensätze")
    k.key("Tab")
    k.expect("Tab: the selection set", k.position, "Selektionsmenge: Datensatz 1 von 2, Gesamtmenge: 4 Datensätze")
    k.key("Tab")
    k.key("alt+x")
    p.answer(r"^\.\.aktuellen Datensatz löschen\.\.$", "j")
    k.expect("Alt+X: the record deleted", lambda: k.position().split(",")[0], "Gesamtmenge: Datensatz 3 von 3")
    k.key("alt+Delete")
    p.answer(r"^\.\.aktuellen Datensatz löschen\.\.$", "n")
    k.expect("Alt+Delete, No: nothing deleted", lambda: k.position().split(",")[0], "Gesamtmenge: Datensatz 3 von 3")

    wid, _ = k.dialog(["alt+s"], "Datensätze suchen")
    k.x.type_text(wid, "Parks")
    k.close(wid, "Return")
    # The hits replace the selection rather than follow it.
    p.answer(r"^\.\.Datensätze suchen\.\.$", "n")
    k.expect("Alt+S: the hit in the selection set", lambda: k.position().split(",")[0],
             "Selektionsmenge: Datensatz 1 von 1")
    k.key("Tab")
    wid, _ = k.dialog(["alt+b"], "Datensätze sortieren")
    k.close(wid, "Return")
    k.key("alt+Home")
    k.expect("Alt+B: sorted", lambda: k.value(1), "Bergdörfer")
    wid, _ = k.dialog(["alt+d"], "Datensätze drucken")
    k.close(wid, "Return")
    checks.row("Alt+D, Enter: the print confirmation, cancelled",
               lambda: p.answer(r"^\.\.Datensätze drucken\.\.$", "Escape"))
    # By keys alone into the output group, and the arrow on to "ASCII-Datei".
    wid, acc = k.dialog(["alt+d"], "Datensätze drucken")
    k.x.key(wid, "alt+u", "Down")
    k.expect("the print dialog: Alt+U and Down check ASCII-Datei",
             lambda: "checked" in tree.states(tree.find(acc, RADIO, "ASCII-Datei")), True)
    k.close(wid, "Return")
    p.answer(r"^\.\.Datensätze drucken\.\.$", "Return")
    chooser = k.x.wait_window(r"^Datei speichern als$")
    k.x.type_text(chooser, "liste")
    k.close(chooser, "Return")
    exported = os.path.join(p.work, "liste.asc")
    checks.row("the export by keys: the file written", lambda: poll_until(
        lambda: os.path.exists(exported) and os.path.getsize(exported) > 0, "liste.asc") and None)

    wid, _ = k.dialog(["alt+t"], "Listen-Ausgabe")
    k.close(wid, "Return")
    table = k.x.wait_window(r"^Listenausgabe von Zettlbox")
    k.x.key(table, "space")
    p.answer(r"^Eintrag 1 von 3$", "Return")
    k.x.key(table, "space")
    p.answer(r"^Eintrag 2 von 3$", "Return")
    k.close(table, "Return")
    k.expect("the table: Space twice and Enter make record 2 current", lambda: k.position().split(",")[0],
             "Gesamtmenge: Datensatz 2 von 3")

    k.key("alt+a")
    manual = k.x.wait_window(r"^ANLEITUNG")
    p.answer(r"^\.\.Tastenbelegung\.\.$", "Return")
    k.x.key(manual, "Next")
    k.expect("the manual: PageDown reads on", lambda: k.x.title(manual).endswith("( 0 % )"), False)
    k.x.key(manual, "Tab")
    checks.row("the manual: Tab offers to print it", lambda: p.answer(r"^\.\.Anleitung drucken\.\.$", "Escape"))
    k.close(manual, "Escape")
    for keys in (["alt+i"], ["ctrl+i"]):
        k.key(*keys)
        checks.row(f"{keys[0]}: the information box", lambda: p.answer(r"^Wichtige Informationen$", "Return"))

    for f in range(1, 7):
        wid, acc = k.dialog([f"ctrl+{f}"], "Feldname ändern")
        checks.row(f"Ctrl+{f}: the field-name dialog of field {f}", lambda: None if tree.find(
            acc, TEXT, f"Feld #{f}") else "no such field")
        if f == 2:
            k.x.key(wid, "ctrl+a")
            k.x.type_text(wid, "Ressort")
            k.close(wid, "Return")
        else:
            k.close(wid, "Escape")
    k.expect("the renamed field: named so", lambda: k.field(2).name, "Ressort")

    wid, _ = k.dialog(["alt+p"], "Datei speichern als")
    k.x.type_text(wid, "tastatur")
    k.close(wid, "Return")
    saved = os.path.join(p.work, "tastatur.zbz")
    checks.row("Alt+P: the collection saved", lambda: None if os.path.exists(saved) else "no file")

    for c in list(range(2, 7)) + [1]:
        k.key(f"F{c}")
        k.expect(f"F{c}: category {c}", lambda: [("selected" in tree.states(t))
                                                for t in tree.find_all(k.frame(), "page tab")],
                 [n == c for n in range(1, 7)])
    for c in range(1, 7):
        wid, acc = k.dialog([f"shift+F{c}"], "Datei laden")
        checks.row(f"Shift+F{c}: the load dialog of category {c}", lambda: None if tree.find(
            acc, TEXT, "Dateiname") else "no name field")
        k.close(wid, "Escape")
    k.key("F1")
    wid, _ = k.dialog(["alt+l"], "Datei laden")
    k.x.key(wid, "ctrl+a")
    k.x.type_text(wid, "tastatur.zbz")
    k.close(wid, "Return")
    k.expect("Alt+L: the saved collection back", lambda: k.position().split(",")[0].split(" von ")[1], "3")

    wid, _ = k.dialog(["alt+e"], "Programm beenden")
    k.x.key(wid, "alt+b")
    checks.row("Alt+E, Alt+B: the program ends", lambda: p.ended())
    return checks.close()

#!/usr/bin/env python3
"""Printing as a user meets it, under a private X server and a private CUPS
scheduler: a start maps no part of the print spooler's library; the print
command loads it, names the printer in its confirmation, offers the printers
to choose from, shows the sheets in the preview and prints them from there:
a List at scales 1 and 2, labels at scale 1.5 and at Xft.dpi 192.

usage: print_test.py PROGRAM SCRIPTS_DIR [--screenshots DIR] [--keep]

With --screenshots, the confirmation, the printer choice and the preview as
shown, and the first sheet of each printed document as the program handed it
to the queue.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from xsession import ProgramFolders, arguments, check, new_sandbox, play_in_session, poll_until  # noqa: E402

MAIN = r"^Zettlbox v1\.3  -  \["
CONFIRMATION = r"^\.\.Datensätze drucken\.\.$"
PREVIEW = r"^\.\.Druckvorschau\.\.$"

# Long texts make the list wider than tall: it prints across the sheet.
RECORDS = [
    ("Stadtrat beschließt den Haushalt für das kommende Jahr nach langer Debatte", "Politik",
     "Keller, Johanna", "Tagblatt 3/91, Seite 1", "Haushalt", "Fortsetzung auf Seite 4, dazu ein Kommentar"),
    ("Neue Brücke über den Fluss eröffnet", "Verkehr", "Brandt, Peter", "Tagblatt 4/91", "Brücke", "mit Bild"),
    ("Ärger um Parkgebühren – 5 € die Stunde", "Verkehr", "Oswald, Ute", "Kurier 1/91 § 3", "Parken", ""),
    ("Museum zeigt „alte Karten“ der Region", "Kultur", "Lindner, Eva", "Kurier 2/91", "Museum", ""),
    ("Hochwasser am Oberlauf: ½ Meter über normal", "Umwelt", "Brandt, Peter", "Tagblatt 6/91", "Fluss", ""),
    ("Schulbau verzögert sich um ein Jahr", "Bildung", "Maier-Lüdenscheidt", "Kurier 3/91", "Schule", ""),
    ("Wahlkampf beginnt … mit Plakaten", "Politik", "Oswald, Ute", "Tagblatt 7/91", "Wahl", ""),
    ("Zoo erwartet Nachwuchs bei den Elefanten", "Tiere", "Lindner, Eva", "Kurier 4/91", "Zoo", ""),
    ("Radweg an der Bundesstraße fertig", "Verkehr", "Keller, Johanna", "Tagblatt 8/91", "Rad", ""),
    ("Kirchturm für 2 Mio. € saniert", "Kultur", "Brandt, Peter", "Kurier 5/91", "Kirche", ""),
]

# (scale, format, Xft.dpi): the sheets of a List and of labels, as the queue
# gets them; the last run scales through the X resources as a desktop does.
RUNS = ((1, "list", None), (1.5, "labels", None), (2, "list", None), (1, "labels", 192))


def spooler_mapped(pid):
    """The lines of the process's memory map that name the print spooler's library."""
    with open(f"/proc/{pid}/maps") as maps:
        return [line.split()[-1] for line in maps if "libcups.so" in line]


class Scheduler:
    """The tests' private CUPS scheduler, its PostScript queue on A4 paper."""

    def __init__(self, scripts):
        self.script = os.path.join(scripts, "private-cups.sh")
        # A folder of its own: the scheduler's user must reach into it.
        self.folder = tempfile.mkdtemp(prefix="zbcups.", dir="/tmp")

    def start(self):
        """None when it runs, else why not."""
        result = subprocess.run(["bash", self.script, "start", self.folder, str(os.getpid())], capture_output=True,
                                text=True)
        if result.returncode != 0:
            return result.stdout + result.stderr
        os.makedirs(os.path.join(self.folder, "home", ".cups"), exist_ok=True)
        with open(os.path.join(self.folder, "home", ".cups", "lpoptions"), "w") as f:
            f.write("Dest zb-ps media=iso_a4_210x297mm\n")
        return None

    def stop(self):
        subprocess.run(["bash", self.script, "stop", self.folder], check=False)
        shutil.rmtree(self.folder, ignore_errors=True)


class Scenario:
    def __init__(self, x, program, cups, sandbox, shots):
        self.x, self.program, self.cups, self.sandbox, self.shots = x, program, cups, sandbox, shots

    def keep_document(self, name):
        """The newest document the scheduler kept, as a PDF and its first sheet as a PNG."""
        spool = os.path.join(self.cups, "spool")
        documents = sorted(n for n in os.listdir(spool) if n.startswith("d"))
        pdf = os.path.join(self.shots, name + ".pdf")
        shutil.copyfile(os.path.join(spool, documents[-1]), pdf)
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-singlefile", "-f", "1", pdf, pdf[:-4]], check=True)
        os.remove(pdf)

    def run(self, scale, format, dpi):
        name = f"{scale}" if dpi is None else f"dpi-{dpi}"
        # The private scheduler's home holds the user's printer options.
        folders = ProgramFolders(os.path.join(self.sandbox, f"run-{name}"), home=os.path.join(self.cups, "home"))
        resources = f"Xft.dpi:\t{dpi}\n" if dpi else ""
        self.x.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources)
        collection = os.path.join(folders.work, "zeitung.zbz")
        with open(collection, "wb") as f:
            f.write(zb.collection_file(1, RECORDS))
        if format == "list":
            settings = zb.print_settings(format="list", target="printer", lines=64, fields=(1, 0, 1, 1, 0, 1),
                                         options=(1, 0, 0, 0), title="Zeitungen: #D! Artikel")
        else:
            # Author, source and subject: labels of 24 columns, three across A4.
            settings = zb.print_settings(format="labels", target="printer", left=2, lines=4,
                                         fields=(0, 1, 1, 1, 0, 0), options=(0, 0, 0, 0))
        folders.write_settings(zb.settings_file(1, 1, zb.search_settings(), zb.sort_settings(), settings,
                                                zb.table_settings(), collection))
        env = folders.env(QT_SCALE_FACTOR=str(scale), CUPS_SERVER=os.path.join(self.cups, "cups.sock"),
                          CUPS_SERVERROOT=os.path.join(self.cups, "client"), LPDEST="zb-ps")
        proc = self.x.start([self.program], folders.work, os.path.join(self.sandbox, f"program-{name}.log"), **env)
        self.x.answer(r"^Wichtige Informationen$", "Return")
        main = self.x.wait_window(MAIN)
        mapped = spooler_mapped(proc.pid)
        check(not mapped, f"a start maps the print spooler's library: {mapped}")
        print(f"ok  {name}: the start maps no libcups")

        self.x.key(main, "alt+d")
        dialog = self.x.wait_window(r"^Datensätze drucken$")
        self.x.key(dialog, "Return")
        confirmation = self.x.wait_window(CONFIRMATION)
        check(spooler_mapped(proc.pid), "the print command did not load the print spooler's library")
        if self.shots:
            self.x.screenshot(confirmation, os.path.join(self.shots, f"print-confirmation-{name}.png"))
        self.x.key(confirmation, "alt+r")
        choice = self.x.wait_window(r"^\.\.Drucker wählen\.\.$")
        if self.shots:
            self.x.screenshot(choice, os.path.join(self.shots, f"printer-choice-{name}.png"))
        self.x.key(choice, "Escape")
        confirmation = self.x.wait_window(CONFIRMATION)
        self.x.key(confirmation, "alt+v")
        preview = self.x.wait_window(PREVIEW)
        time.sleep(0.5)  # the preview paints its sheets after it shows
        if self.shots:
            self.x.screenshot(preview, os.path.join(self.shots, f"print-preview-{name}.png"))
        self.x.key(preview, "alt+d")
        out = os.path.join(self.cups, "out", "zb-ps")
        poll_until(lambda: any(name.endswith(".prn") for name in os.listdir(out)), "the job to reach the printer")
        if self.shots:
            self.keep_document(f"printed-{format}-{name}")
        print(f"ok  {name}: confirmation, preview and the {format} printed from it")
        for name in os.listdir(out):
            os.remove(os.path.join(out, name))

        self.x.key(main, "alt+e")
        ending = self.x.wait_window(r"^Programm beenden$")
        self.x.key(ending, "alt+b")
        poll_until(lambda: proc.poll() is not None, "the program to end")
        check(proc.returncode == 0, f"the program ended with exit code {proc.returncode}")


def main():
    args = arguments("program", "scripts", screenshots="the confirmation, the printer choice, the preview and the sheets")
    scheduler = Scheduler(args.scripts)
    trouble = scheduler.start()
    if trouble:
        if os.environ.get("CI") == "true":
            print(f"FAILED: no scheduler in CI: {trouble}", file=sys.stderr)
            return 1
        print(f"skipped: no scheduler for the test: {trouble}")
        return 0
    sandbox = new_sandbox("zbprint.")

    def play(x):
        scenario = Scenario(x, args.program, scheduler.folder, sandbox, args.screenshots)
        for scale, format, dpi in RUNS:
            scenario.run(scale, format, dpi)

    try:
        return play_in_session(sandbox, play, args.keep)
    finally:
        scheduler.stop()


if __name__ == "__main__":
    sys.exit(main())

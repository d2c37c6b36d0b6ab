#!/usr/bin/env python3
"""The program on today's desktops, run as a user would under a private X
server with a window manager:

- keyboard layouts: on a German, US, French, Russian (beside a US group) and
  Greek layout, Alt with the key that carries 3 goes to field 3, Alt with the
  key of P opens the save dialog and Ctrl with the key of I the about box;
  the records typed that way are saved and compared byte for byte;
- a dark GTK theme: labels stay black on white, fields white, and a field
  with unconfirmed text is tinted (screenshots of both);
- Wayland, where a compositor is installed: with DISPLAY naming no server the
  program starts on the compositor (weston, drawing into a window of the X
  server), and the right mouse button held down stops a sort; the layout
  there is Greek, so its Alt keys go by the keys' places.

usage: desktop_test.py PROGRAM ZBTOOL [--screenshots DIR] [--keep]
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from pixels import Pixels  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, E2EFailure, ProgramFolders, arguments, check, new_sandbox,  # noqa: E402
                      play_in_session, poll_until, read, stop_process)

MAIN = r"^Zettlbox v1\.3  -  \["
ABOUT_OK = (234, 292)
SAVE_STATE_BOX = (328, 106)

# Layout, and what its keys type at rest: the key of 3, of P and of I.
LAYOUTS = [
    ("de", "3", "p", "i"),
    ("us", "3", "p", "i"),
    ("fr", "quotedbl", "p", "i"),
    ("ru,us", "3", "Cyrillic_ze", "Cyrillic_sha"),
    ("gr", "3", "Greek_pi", "Greek_iota"),
]

WHITE, TINT = (255, 255, 255), (255, 236, 160)
# Client areas of the main window: row number and field label of row 1, the
# position display, a point of edit fields 1 and 2 right of their text.
ROW1_NUMBER, ROW1_LABEL, POSITION = (13, 148, 25, 16), (39, 148, 102, 16), (14, 91, 129, 16)
FIELD1_POINT, FIELD2_POINT = (500, 157), (500, 193)


class Desktop:
    def __init__(self, x, program, zbtool, sandbox, shots):
        self.x = x
        self.program = program
        self.zbtool = zbtool
        self.sandbox = sandbox
        self.shots = shots
        self.runs = 0
        self.processes = []
        self.runtime = os.path.join(sandbox, "runtime")
        os.makedirs(self.runtime, mode=0o700)

    # ---- the program's life ----

    def start(self, title_window=r"^Wichtige Informationen$", unset=("QT_QPA_PLATFORM",), **env):
        """A fresh program in a folder of its own; its about box answered."""
        self.runs += 1
        folders = ProgramFolders(os.path.join(self.sandbox, f"run-{self.runs}"), runtime=self.runtime)
        log = os.path.join(self.sandbox, f"program-{self.runs}.log")
        proc = self.x.start([self.program], folders.work, log, unset=unset, **folders.env(platform=None, **env))
        self.processes.append(proc)
        if title_window:
            self.x.click_away(title_window, ABOUT_OK)
        return proc, folders.work, log

    def end(self, main, proc, unsaved=False):
        dialog = self.open(main, ["alt+e"], r"^Programm beenden$")
        self.x.key(dialog, "alt+b")
        if unsaved:
            question = self.x.wait_window(r"^\.\.gesamten Datenbestand löschen\.\.$")
            self.x.key(question, "n")
        poll_until(lambda: proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        check(proc.returncode == 0, f"the program ended with exit code {proc.returncode}")

    def open(self, owner, keys, title):
        self.x.key(owner, *keys)
        return self.x.wait_window(title)

    def client_pixels(self, wid, name):
        path = os.path.join(self.sandbox, name)
        self.x.activate(wid)
        self.x.run("import", "-window", wid, path)
        return Pixels(path)

    def records(self, path):
        out = subprocess.run([self.zbtool, "export", path, "--format", "json"], capture_output=True, text=True)
        if out.returncode != 0:
            return None
        # Each record is an object keyed by the field names, in field order.
        return [list(record.values()) for record in json.loads(out.stdout)["records"]]

    # ---- keyboard layouts ----

    def layouts(self):
        proc, work, _ = self.start(QT_QPA_PLATFORM="xcb", unset=())
        main = self.x.wait_window(MAIN)
        records = []
        for n, (layout, three, p, i) in enumerate(LAYOUTS, 1):
            self.x.run("setxkbmap", "-layout", layout)
            # Digits are keys of every layout; a letter that the layout lacks
            # xdotool would type through a key it maps for the moment.
            marker = f"{n}{n}{n}"
            # Esc leaves the fields, Enter adds a record and enters field 1.
            self.x.key(main, "Escape", "Return", f"alt+{three}")
            self.x.type_text(main, marker)
            self.x.key(main, "Return")
            records.append(("", "", marker, "", "", ""))
            dialog = self.open(main, [f"alt+{p}"], r"^Datei speichern als$")
            self.x.key(dialog, "Escape")
            self.x.wait_gone(dialog)
            about = self.open(main, [f"ctrl+{i}"], r"^Wichtige Informationen$")
            self.x.click_at(about, *ABOUT_OK)
            self.x.wait_gone(about)
            print(f"ok  layout {layout}: Alt+{three}, Alt+{p} and Ctrl+{i}")
        self.x.run("setxkbmap", "-layout", "de")
        dialog = self.open(main, ["alt+p"], r"^Datei speichern als$")
        self.x.type_text(dialog, "belegung")
        self.x.click_at(dialog, *SAVE_STATE_BOX)  # "Zustand" off
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)
        saved = os.path.join(work, "belegung.zbz")
        expected = zb.collection_file(1, records)
        poll_until(lambda: os.path.exists(saved) and read(saved) == expected, "belegung.zbz with the typed records")
        print(f"ok  belegung.zbz: {len(expected)} bytes as expected")
        self.end(main, proc)

    # ---- a dark theme ----

    def dark_theme(self):
        proc, _, log = self.start(QT_QPA_PLATFORM="xcb", QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark",
                                  QT_DEBUG_PLUGINS="1", unset=())
        main = self.x.wait_window(MAIN)
        with open(log, errors="replace") as f:
            check("platformthemes/libqgtk3.so\" loaded library" in f.read(),
                  "the GTK platform theme did not load (package qt6-gtk-platformtheme)")
        for fields in (("Brückenbau über den Fluss", "Verkehr", "Redaktion Ost", "Tagblatt Nord", "Brücke", "S. 3"),
                       ("Grünflächen im Stadtgebiet", "Umwelt", "Lokalteil", "Tagblatt Nord", "Parks", "gekürzt")):
            self.x.key(main, "Escape", "Return")
            for text in fields:
                self.x.type_text(main, text)
                self.x.key(main, "Return")
        self.x.key(main, "Escape", "Prior")
        self.shoot(main, "main-window-dark.png")
        shot = self.client_pixels(main, "dark.png")
        for what, area in (("row number", ROW1_NUMBER), ("field label", ROW1_LABEL), ("position", POSITION)):
            check(shot.darkest(area) <= 64, f"the {what} is not drawn dark under the dark theme")
            check(shot.at(area[0], area[1]) == WHITE, f"the {what} is not on white under the dark theme")
        check(shot.at(*FIELD1_POINT) == WHITE, f"field 1 is {shot.at(*FIELD1_POINT)}, not white, under the dark theme")
        print("ok  dark theme: labels black on white, fields white")

        self.x.key(main, "alt+2")
        self.x.type_text(main, " (Nachtrag)")
        poll_until(lambda: self.client_pixels(main, "tint.png").at(*FIELD2_POINT) == TINT,
                   "field 2 with unconfirmed text to be tinted")
        check(self.client_pixels(main, "tint.png").at(*FIELD1_POINT) == WHITE, "field 1 is tinted too")
        self.shoot(main, "unconfirmed-field.png")
        self.x.key(main, "Return")
        poll_until(lambda: self.client_pixels(main, "confirmed.png").at(*FIELD2_POINT) == WHITE,
                   "field 2 to be white again once confirmed")
        print("ok  unconfirmed field 2 tinted, white again after Enter")
        self.end(main, proc, unsaved=True)

    def shoot(self, wid, name):
        if self.shots:
            self.x.screenshot(wid, os.path.join(self.shots, name))

    # ---- Wayland ----

    def wayland(self):
        if not shutil.which("weston") or not wayland_platform_plugin():
            print("note: weston or Qt's Wayland platform is not installed; the Wayland run is left out")
            return
        # Wayland tells a client no button state when the pointer enters one
        # of its windows, so the program forgets a held button on an entry;
        # on a loaded machine the compositor's entry can come after the press
        # the test holds. The held button must stop the sort in one of three
        # fresh sessions; every other step must hold in each.
        attempts = 3
        for attempt in range(1, attempts + 1):
            first = len(self.processes)
            try:
                self.wayland_session(attempt)
                return
            except E2EFailure as failure:
                if "Datensätze sortieren" not in str(failure) or attempt == attempts:
                    raise
                print(f"note: Wayland session {attempt}: the held button was not seen ({failure}); again")
                self.x.run("xdotool", "mouseup", "3", check=False)
                for proc in self.processes[first:]:
                    stop_process(proc)
                del self.processes[first:]

    def wayland_session(self, attempt):
        socket = f"zbe2e-{os.getpid()}-{attempt}"
        compositor = self.start_weston(socket)
        dead = dead_display()
        proc, work, log = self.start(title_window=None, DISPLAY=dead, WAYLAND_DISPLAY=socket, WAYLAND_DEBUG="1")
        session = WaylandWindows(log)
        session.wait_focus(r"^Wichtige Informationen$")
        check(proc.poll() is None, f"the program died with DISPLAY={dead} and a compositor there")
        self.x.key(compositor, "Return")
        session.wait_focus(MAIN)
        print(f"ok  Wayland: started there with DISPLAY={dead} naming no server")

        # Two records in reverse order; digits type alike on a Greek keyboard.
        for text in ("2", "1"):
            self.x.key(compositor, "Escape", "Return")
            self.x.type_text(compositor, text)
            self.x.key(compositor, "Return")
        # Held down over field 3, the right button stops the sort at once.
        # The pointer comes in from outside: weston's window notices a pointer
        # only when it enters. The press opens the system menu, whose grab
        # takes the pointer with the button still held; Alt closes it.
        self.x.run("xdotool", "mousemove", "0", "0")
        self.x.run("xdotool", "mousemove", "--window", compositor, "380", "300", "mousedown", "3")
        self.keep_buttons(compositor, "alt+b")  # the Greek key of B
        session.wait_focus(r"^Datensätze sortieren$")
        self.keep_buttons(compositor, "Return")
        session.wait_focus(r"^\.\.Datensätze sortieren\.\.$")
        self.x.run("xdotool", "mouseup", "3")
        self.x.key(compositor, "Return")
        self.back_to_main(compositor, session)
        first = os.path.join(work, "1.zbz")
        self.save(compositor, session, "1")
        poll_until(lambda: self.records(first) == [["2"] + [""] * 5, ["1"] + [""] * 5],
                   "1.zbz with the records unsorted", DEFAULT_TIMEOUT, lambda: self.records(first))
        print("ok  Wayland: the right button held down stopped the sort")

        # Without it the same sort runs through.
        self.x.key(compositor, "alt+b")
        session.wait_focus(r"^Datensätze sortieren$")
        self.x.key(compositor, "Return")
        self.back_to_main(compositor, session)
        self.save(compositor, session)
        poll_until(lambda: self.records(first) == [["1"] + [""] * 5, ["2"] + [""] * 5],
                   "1.zbz with the records sorted", DEFAULT_TIMEOUT, lambda: self.records(first))
        print("ok  Wayland: without it the sort ran through")
        proc.terminate()

    def back_to_main(self, compositor, session):
        """kiosk-shell gives the keyboard to no window when a dialog closes:
        a click on the main window's canvas, below the fields, takes it."""
        self.x.run("xdotool", "mousemove", "--window", compositor, "380", "470", "click", "1")
        session.wait_focus(MAIN)

    def keep_buttons(self, wid, *keys):
        """Keys that leave a held mouse button alone, as --clearmodifiers
        would not."""
        self.x.activate(wid)
        self.x.run("xdotool", "key", "--delay", "40", *keys)

    def save(self, compositor, session, name=None):
        """Alt+P: under a new name, or keeping the one the collection has."""
        self.x.key(compositor, "alt+p")  # the Greek key of P
        if name is None:
            session.wait_focus(r"^\.\.Datenbestand speichern\.\.$")
            self.x.key(compositor, "Return")  # Ja
        else:
            session.wait_focus(r"^Datei speichern als$")
            self.x.type_text(compositor, name)
            self.x.key(compositor, "Return")
        self.back_to_main(compositor, session)

    def start_weston(self, socket):
        config = os.path.join(self.sandbox, "weston.ini")
        with open(config, "w") as f:
            # The compositor's own layout, whatever the X server's.
            f.write("[core]\nidle-time=0\n[keyboard]\nkeymap_layout=gr\n")
        log = os.path.join(self.sandbox, "weston.log")
        argv = ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", f"--socket={socket}",
                f"--config={config}", "--width=800", "--height=600"]
        self.processes.append(self.x.start(argv, self.sandbox, log, XDG_RUNTIME_DIR=self.runtime))
        poll_until(lambda: os.path.exists(os.path.join(self.runtime, socket)), "weston's socket")
        # Its window has a title only in _NET_WM_NAME; its class finds it.
        return poll_until(lambda: self.x.run("xdotool", "search", "--onlyvisible", "--class", "weston",
                                             check=False).split(), "weston's window")[0]


class WaylandWindows:
    """What the program's Wayland connection says (WAYLAND_DEBUG): which of
    its windows has the keyboard, found by the title given to the surface
    that the newest keyboard enter names. Two keyboards report each change,
    Qt's and the program's own, whose queue is read later: the newest is
    the one with the highest serial, not the last line."""

    def __init__(self, log):
        self.log = log

    def focused_title(self):
        with open(self.log, "rb") as f:
            lines = f.read().decode("utf-8", "replace").splitlines()
        titles, surfaces, focus, newest = {}, {}, None, -1
        for line in lines:
            if "xdg_wm_base" in line and ".get_xdg_surface(" in line:
                # ... xdg_wm_base@N.get_xdg_surface(new id xdg_surface@S, wl_surface@W)
                s = line.split("new id xdg_surface@")[1].split(",")[0]
                w = line.split("wl_surface@")[1].split(")")[0]
                surfaces[s] = w
                titles.pop(w, None)  # ids are used again; a popup gets no title
            elif ".get_toplevel(new id xdg_toplevel@" in line:
                s = line.split("xdg_surface@")[1].split(".")[0]
                t = line.split("xdg_toplevel@")[1].split(")")[0]
                surfaces["top" + t] = surfaces.get(s)
            elif ".set_title(\"" in line and "xdg_toplevel@" in line:
                t = line.split("xdg_toplevel@")[1].split(".")[0]
                titles[surfaces.get("top" + t)] = line.split(".set_title(\"")[1].rsplit("\")", 1)[0]
            elif "wl_keyboard@" in line and (".enter(" in line or ".leave(" in line):
                # ... wl_keyboard@K.enter(SERIAL, wl_surface@W, ...) or .leave(SERIAL, ...);
                # an enter names nil when the surface is gone already.
                serial = int(line.split(".enter(" if ".enter(" in line else ".leave(")[1].split(",")[0])
                if serial > newest:
                    newest = serial
                    entered = ".enter(" in line and "wl_surface@" in line
                    focus = line.split("wl_surface@")[1].split(",")[0] if entered else None
        return titles.get(focus)

    def wait_focus(self, pattern):
        return poll_until(lambda: re.search(pattern, self.focused_title() or ""),
                          f"a window titled /{pattern}/ to have the keyboard", DEFAULT_TIMEOUT, self.focused_title)


def wayland_platform_plugin():
    """Qt's Wayland platform and weston's backend that draws into an X window."""
    return (glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so") and
            glob.glob("/usr/lib/*/libweston-*/x11-backend.so"))


def dead_display():
    """A display number that no X server listens on."""
    n = 4711
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def main():
    args = arguments("program", "zbtool", screenshots="the screenshots of the dark theme and a tinted field")
    sandbox = new_sandbox("zbdesk.")

    def play(x):
        desktop = Desktop(x, args.program, args.zbtool, sandbox, args.screenshots)
        desktop.layouts()
        desktop.dark_theme()
        desktop.wayland()

    return play_in_session(sandbox, play, args.keep, logs=("program-*", "weston.log"), tail=40)


if __name__ == "__main__":
    sys.exit(main())

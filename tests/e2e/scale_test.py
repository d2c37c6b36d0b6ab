#!/usr/bin/env python3
"""The program at other display scales, run as a user would under a private
X server with a window manager: at QT_SCALE_FACTOR 1.5 and 2 and with
Xft.dpi 192 (what 200 % gives on X), the main window, the table window and
the manual window show what they show at scale 1, enlarged. Each of their
pictures is compared with the scale-1 run's: the category and title
pictures pixel for pixel against the scale-1 ones enlarged, the whole
client area reduced to the scale-1 size against the scale-1 picture. The
windows are looked at when they open, after the main window was minimised
and restored, after the table was scrolled and resized and after the manual
was scrolled and moved. Where weston is installed the main window is
compared at scale 2 on Wayland as well.

usage: scale_test.py PROGRAM [--screenshots DIR] [--keep]
"""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from desktop_test import wayland_platform_plugin  # noqa: E402
from pixels import Pixels, device_size, enlarged_mismatch, reduced_mismatch  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, E2EFailure, ProgramFolders, arguments, new_sandbox,  # noqa: E402
                      play_in_session, poll_until, stop_process)

MAIN = r"^Zettlbox v1\.3  -  \["
TABLE = r"^Listenausgabe von Zettlbox"
MANUAL = r"^ANLEITUNG  zu Zettlbox"
RECORDS = [(f"Bericht {k} über Brücken und Straßen", "Verkehr", f"Redaktion {k}", "Tagblatt Nord",
            "Brücke, Öl, Äpfel", f"Seite {k}") for k in range(1, 41)]

# (name, environment, Xft.dpi); the first is the reference.
SCALES = [
    ("1", {}, None),
    ("1.5", {"QT_SCALE_FACTOR": "1.5"}, None),
    ("2", {"QT_SCALE_FACTOR": "2"}, None),
    ("Xft.dpi 192", {}, 192),
]
# Logical client areas (x, y, w, h) of pictures that are shown enlarged
# pixel by pixel: the six category pictures, inside the highlight frame, and
# the title picture's middle.
PICTURES = [(104 * c + 12 + 4, 12 + 4, 93 - 8, 59 - 8) for c in range(6)] + [(250, 100, 124, 20)]
# Most that may differ: enlarged pictures nothing; client areas reduced to
# blocks of 4 x 4 logical pixels, no more than text drawn at the display's
# size makes (its strokes grow bolder there than the hinted scale-1 glyphs).
PICTURE_LIMIT, BLOCK = 0.0, 4
AREA_LIMITS = {"main": 0.01, "table": 0.05, "manual": 0.01}
TABLE_SIZE = (520, 300)
# What else could set the scale, from the environment of the test.
SCALE_VARIABLES = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI")  # logical client size the table is given


class Run:
    """One program at one scale, its windows looked at in a fixed order."""

    def __init__(self, x, program, sandbox, name, env, dpi):
        self.x, self.program, self.name, self.env, self.dpi = x, program, name, env, dpi
        self.scale = float(env.get("QT_SCALE_FACTOR", dpi / 96 if dpi else 1))
        self.folder = os.path.join(sandbox, "scale-" + name.replace(" ", "-"))
        self.views = {}  # name -> png path
        self.log = os.path.join(sandbox, f"program-scale-{name.replace(' ', '-')}.log")

    def prepare(self):
        self.folders = ProgramFolders(self.folder)
        collection = os.path.join(self.folders.work, "zeitung.zbz")
        with open(collection, "wb") as f:
            f.write(zb.collection_file(1, RECORDS))
        self.folders.write_settings(zb.settings_file(1, 3, zb.search_settings(), zb.sort_settings(),
                                                     zb.print_settings(), zb.table_settings(first=1, last=500),
                                                     collection))

    def look(self, wid, view):
        """The client area once two screenshots in a row agree."""
        self.x.activate(wid)
        path = os.path.join(self.folder, view + ".png")
        previous = None
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while True:
            self.x.run("import", "-window", wid, path)
            with open(path, "rb") as f:
                shot = f.read()
            if shot == previous or time.monotonic() > deadline:
                break
            previous = shot
            time.sleep(0.2)
        self.views[view] = path

    def run(self, shots):
        self.prepare()
        if self.dpi:
            self.x.run("xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                       f"Xft.dpi:\t{self.dpi}\n")
        proc = self.x.start([self.program], self.folders.work, self.log,
                            unset=[name for name in SCALE_VARIABLES if name not in self.env],
                            **self.folders.env(**self.env))
        try:
            self.x.answer(r"^Wichtige Informationen$", "Return")
            main = self.x.wait_window(MAIN)
            self.look(main, "main")
            if shots and self.name == "2":
                self.x.screenshot(main, os.path.join(shots, "main-window-scale-2.png"))
            self.x.run("xdotool", "windowminimize", "--sync", main)
            self.x.run("xdotool", "windowactivate", "--sync", main, check=False)
            self.look(main, "main restored")
            self.table(main)
            self.manual(main)
            self.x.key(main, "alt+e")
            dialog = self.x.wait_window(r"^Programm beenden$")
            self.x.key(dialog, "alt+b")
            poll_until(lambda: proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        finally:
            if self.dpi:
                self.x.run("xprop", "-root", "-remove", "RESOURCE_MANAGER", check=False)

    def table(self, main):
        self.x.key(main, "alt+t")
        dialog = self.x.wait_window(r"^Listen-Ausgabe$")
        self.x.key(dialog, "Return")
        table = self.x.wait_window(TABLE)
        self.look(table, "table")
        first = self.x.title(table)
        self.x.key(table, "Next")
        poll_until(lambda: self.x.title(table) != first, "the table to scroll")
        self.look(table, "table scrolled")
        width, height = device_size(TABLE_SIZE, self.scale)
        self.x.run("xdotool", "windowsize", "--sync", table, str(width), str(height))
        self.look(table, "table resized")
        self.x.key(table, "Escape")
        self.x.wait_gone(table)

    def manual(self, main):
        self.x.key(main, "alt+a")
        help_box = self.x.wait_window(r"^\.\.Tastenbelegung\.\.$")
        self.x.key(help_box, "Return")
        self.x.wait_gone(help_box)
        manual = self.x.wait_window(MANUAL)
        self.look(manual, "manual")
        self.x.key(manual, "Next")
        self.x.wait_title(manual, r"\( [1-9][0-9]* % \)$")
        self.look(manual, "manual scrolled")
        self.x.run("xdotool", "windowmove", "--sync", manual, "300", "200")
        self.look(manual, "manual moved")
        self.x.key(manual, "Escape")
        self.x.wait_gone(manual)


class WaylandRun:
    """The main window on a Wayland compositor: weston, drawing into a
    window of the X server, its kiosk shell showing the window alone in the
    middle of a red output, without the frame Qt would draw."""

    OUTPUT = (700, 560)  # logical pixels of the output; its window has them at the scale

    def __init__(self, x, program, sandbox, scale):
        self.x, self.program, self.sandbox, self.scale = x, program, sandbox, float(scale)
        self.name = f"{scale} on Wayland"
        self.folder = os.path.join(sandbox, f"scale-wayland-{scale}")
        self.views = {}

    def run(self, reference_size):
        folders = ProgramFolders(self.folder)
        runtime = folders.runtime
        socket = f"zbscale-{os.getpid()}-{self.scale:g}"
        width, height = self.OUTPUT
        weston = self.x.start(["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", f"--socket={socket}",
                               f"--width={width}", f"--height={height}", f"--scale={self.scale:g}", "--idle-time=0"],
                              self.folder, os.path.join(self.sandbox, f"weston-{self.scale:g}.log"),
                              XDG_RUNTIME_DIR=runtime)
        poll_until(lambda: os.path.exists(os.path.join(runtime, socket)), "weston's socket")
        output = poll_until(lambda: self.x.run("xdotool", "search", "--onlyvisible", "--class", "weston",
                                               check=False).split(), "weston's window")[0]
        env = folders.env(platform="wayland", WAYLAND_DISPLAY=socket, QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        proc = self.x.start([self.program], folders.work,
                            os.path.join(self.sandbox, f"program-wayland-{self.scale:g}.log"), unset=SCALE_VARIABLES,
                            **env)
        try:
            about = self.shown(output)
            # The box may take the keyboard a moment after it is shown.
            poll_until(lambda: self.answered(output, about), "the about box to take Return")
            size = device_size(reference_size, self.scale)
            self.views["main"] = self.shown(output, size, "main")
        finally:
            stop_process(proc)
            stop_process(weston)

    def answered(self, output, about):
        self.x.key(output, "Return")
        try:
            poll_until(lambda: self.bounds(output) != about, "the about box to close", 2)
        except E2EFailure:
            return False
        return True

    def bounds(self, output):
        path = os.path.join(self.folder, "output.png")
        self.x.run("import", "-window", output, path)
        return window_bounds(path)

    def shown(self, output, size=None, view=None):
        """Waits for a window (of about this size in device pixels) alone on
        the output, the same in two screenshots in a row; its picture."""
        path = os.path.join(self.folder, (view or "window") + ".png")
        self.x.run("xdotool", "mousemove", "--window", output, "2", "2")  # the pointer off the window

        def window():
            self.x.run("import", "-window", output, path)
            box = window_bounds(path)
            return box if box and (not size or all(abs(a - b) <= 2 for a, b in zip(box[2:], size))) else None

        seen = [poll_until(window, f"a window of {size[0]}x{size[1]} pixels" if size else "a window", 40)]

        def settled():
            # against the sighting before, not the first: that one may have
            # caught the window still being mapped at another size
            now = window()
            if now and now == seen[0]:
                return now
            seen[0] = now or seen[0]
            return None

        first = poll_until(settled, "the window to be painted", 40)
        if view:
            x0, y0, w, h = first
            subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", path], check=True)
            return path
        return first


def window_bounds(png):
    """(x, y, w, h) of what is not the output's red, or None."""
    out = subprocess.run(["convert", png, "-bordercolor", "red", "-border", "1", "-fuzz", "2%", "-trim",
                          "-format", "%X %Y %w %h", "info:"], capture_output=True, text=True, check=True).stdout
    x, y, w, h = (int(v) for v in out.replace("+", "").split())
    return (x - 1, y - 1, w, h) if w > 1 and h > 1 else None


def compare(run, reference):
    """Every view of the run against the reference run's; the failures."""
    failures = []
    for view in run.views:
        path = reference.views[view]
        ref = Pixels(path)
        scaled = Pixels(run.views[view])
        expected = device_size((ref.width, ref.height), run.scale)
        if abs(scaled.width - expected[0]) > 1 or abs(scaled.height - expected[1]) > 1:
            failures.append(f"{view}: {scaled.width}x{scaled.height} pixels, not {expected[0]}x{expected[1]}")
            continue
        if view.startswith("main"):
            for area in PICTURES:
                share = enlarged_mismatch(scaled, ref, run.scale, area)
                if share > PICTURE_LIMIT:
                    failures.append(f"{view}: the picture at {area[:2]} differs in {share:.1%} of its pixels")
        blocks = (ref.width // BLOCK, ref.height // BLOCK)
        share = reduced_mismatch(Pixels(run.views[view], resize=blocks), Pixels(path, resize=blocks))
        print(f"    {view}: {share:.2%} of the client area differs reduced to scale 1")
        if share > AREA_LIMITS[view.split()[0]]:
            failures.append(f"{view}: {share:.1%} of the client area differs from scale 1")
    return failures


def main():
    args = arguments("program", screenshots="the screenshot of the main window at scale 2")
    sandbox = new_sandbox("zbscale.")

    def play(x):
        runs = [Run(x, args.program, sandbox, *scale) for scale in SCALES]
        failures = []
        for run in runs:
            run.run(args.screenshots)
            if run is runs[0]:
                continue
            found = compare(run, runs[0])
            print(f"{'ok ' if not found else 'BAD'} scale {run.name}: {len(run.views)} views")
            failures += [f"scale {run.name}: {f}" for f in found]
        if shutil.which("weston") and wayland_platform_plugin():
            # Against the same window at scale 1 there: fonts are set up
            # otherwise on Wayland than on X.
            reference = WaylandRun(x, args.program, sandbox, 1)
            size = Pixels(runs[0].views["main"])
            reference.run((size.width, size.height))
            wayland = WaylandRun(x, args.program, sandbox, 2)
            wayland.run((size.width, size.height))
            found = compare(wayland, reference)
            print(f"{'ok ' if not found else 'BAD'} scale {wayland.name}: {len(wayland.views)} views")
            failures += [f"scale {wayland.name}: {f}" for f in found]
        else:
            print("note: weston or Qt's Wayland platform is not installed; the Wayland run is left out")
        if failures:
            raise E2EFailure("\n".join(failures))

    return play_in_session(sandbox, play, args.keep, size=(1600, 1200))


if __name__ == "__main__":
    sys.exit(main())

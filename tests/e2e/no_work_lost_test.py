#!/usr/bin/env python3
"""No work lost, through the real program under private X servers:

- a run ended by SIGTERM, SIGHUP, SIGINT, the loss of its X display or of
  its Wayland compositor (where weston is installed), or SIGKILL just after
  typing: the next start asks whether to bring the work back, Yes
  brings the typed records (the last field's text not yet confirmed) back
  as unsaved work, which is saved byte for byte; No discards it;
- two instances on one file: the second is told that the first holds it;
  the first saves; the second's save asks before replacing those changes,
  "Nein" saves it under another name and leaves the first one's file whole;
- a start-up load stopped with Escape held: a save under the kept name does
  not replace the 500-record file with the few records typed since.

usage: no_work_lost_test.py PROGRAM [--keep]
"""

import glob
import os
import re
import shutil
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from desktop_test import WaylandWindows, dead_display, wayland_platform_plugin  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, E2EFailure, ProgramFolders, XSession, arguments, check,  # noqa: E402
                      expect_file, new_sandbox, poll_until, read, run_in_sandbox)

MAIN = r"^Zettlbox v1\.3  -  \["
ABOUT = r"^Wichtige Informationen$"
ABOUT_OK = (234, 292)
SAVE_STATE_BOX = (328, 106)
SAVE_CAPTION = r"^\.\.Datenbestand speichern\.\.$"
RECOVERY_CAPTION = r"^\.\.Daten wiederherstellen\.\.$"

TYPED = ("Hochwasser am Deich", "Wetter", "Lokalredaktion", "Kreisblatt", "Flut, Deich", "Seite 1")
UNCONFIRMED = "Sturm über der Küste"  # field 1 of a second record, Enter never pressed


def settings_naming(path):
    return zb.settings_file(1, 1, zb.search_settings(), zb.sort_settings(), zb.print_settings(), zb.table_settings(),
                            path)


class User:
    """One user's folders (work, configuration, state) and the programs they run."""

    def __init__(self, program, sandbox, name):
        self.program = program
        self.folders = ProgramFolders(os.path.join(sandbox, name))
        self.root, self.runtime = self.folders.root, self.folders.runtime
        self.runs = 0

    def path(self, name):
        return os.path.join(self.folders.work, name)

    def recovery_files(self):
        return glob.glob(os.path.join(self.folders.state, "zettlbox", "recovery-*"))

    def write_settings(self, collection):
        self.folders.write_settings(settings_naming(collection))

    def launch(self, x, unset=(), **platform):
        """Starts the program, on the X server unless told otherwise; the
        caller answers its about box."""
        self.runs += 1
        env = self.folders.env(**platform)
        for name in unset:
            env.pop(name)
        self.log = os.path.join(self.root, f"program-{self.runs}.log")
        return Run(x, x.start([self.program], self.folders.work, self.log, unset=unset, **env))


class Run:
    """One running program and its windows, told apart from another
    instance's by the process id."""

    def __init__(self, x, proc):
        self.x = x
        self.proc = proc
        self.main = None

    def window(self, pattern, timeout=DEFAULT_TIMEOUT):
        def probe():
            out = self.x.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.proc.pid), "--name", ".",
                             check=False)
            for wid in out.split():
                if re.search(pattern, self.x.title(wid)):
                    return wid
            return None

        return poll_until(probe, f"a window of process {self.proc.pid} titled /{pattern}/", timeout, self.x.describe)

    def answer(self, pattern, *keys):
        box = self.window(pattern)
        self.x.key(box, *keys)
        self.x.wait_gone(box)

    def close_about(self):
        about = self.window(ABOUT)
        self.x.click_at(about, *ABOUT_OK)
        self.x.wait_gone(about)

    def wait_main(self):
        self.main = self.window(MAIN)
        return self.main

    def type_record(self, fields, confirm_last=True):
        self.x.key(self.main, "Escape", "Return")
        for n, text in enumerate(fields):
            self.x.type_text(self.main, text)
            if confirm_last or n < len(fields) - 1:
                self.x.key(self.main, "Return")

    def save_keeping_name(self):
        self.x.key(self.main, "alt+p")
        self.answer(SAVE_CAPTION, "j")

    def save_as(self, name):
        """The save dialog is open: a name, "Zustand" off, Enter."""
        dialog = self.window(r"^Datei speichern als$")
        self.x.type_text(dialog, name)
        self.x.click_at(dialog, *SAVE_STATE_BOX)
        self.x.key(dialog, "Return")
        self.x.wait_gone(dialog)

    def end(self):
        self.x.key(self.main, "alt+e")
        dialog = self.window(r"^Programm beenden$")
        self.x.key(dialog, "alt+b")
        poll_until(lambda: self.proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, self.x.describe)
        check(self.proc.returncode == 0, f"the program ended with exit code {self.proc.returncode}")


def records_of(data):
    """The records of a collection file, as tuples of six texts (state block passed over)."""
    body = 19 + (417 if data[18] else 0)
    count = int.from_bytes(data[body + 7:body + 9], "little")
    start = body + 9
    records = []
    for n in range(count):
        raw = data[start + 386 * n:start + 386 * (n + 1)]
        fields, offset = [], 0
        for cap in zb.FIELD_CAPACITIES:
            fields.append(raw[offset:offset + cap + 1].split(b"\0")[0].decode("cp1252"))
            offset += cap + 1
        records.append(tuple(fields))
    return records


def expect_records(path, expected, what):
    def matches():
        return os.path.exists(path) and records_of(read(path)) == expected

    try:
        poll_until(matches, what)
    except E2EFailure:
        actual = records_of(read(path)) if os.path.exists(path) else "missing"
        raise E2EFailure(f"{what}: {actual}, expected {expected}") from None
    print(f"ok  {what}")


# ---- a run that ends without its exit dialog ----

def end_abruptly(x, run, user, how):
    if how == "SIGKILL":
        # Within the program's tick the recovery file holds what was typed.
        typed = zb.ansi(UNCONFIRMED)
        poll_until(lambda: any(typed in read(f) for f in user.recovery_files()), "the typing in the recovery file")
        run.proc.kill()
    elif how == "display":
        x.stop()
    else:
        run.proc.send_signal(getattr(signal, how))
    poll_until(lambda: run.proc.poll() is not None, f"the program to end after {how}", DEFAULT_TIMEOUT)


def type_on_wayland(x, user):
    """A run on a compositor of its own inside the X server, the work typed
    into it; then the compositor goes."""
    socket = f"zbkeep-{os.getpid()}"
    config = os.path.join(user.root, "weston.ini")
    with open(config, "w") as f:
        f.write("[core]\nidle-time=0\n[keyboard]\nkeymap_layout=de\n")
    weston = x.start(["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", f"--socket={socket}",
                      f"--config={config}", "--width=800", "--height=600"], user.root,
                     os.path.join(user.root, "weston.log"), XDG_RUNTIME_DIR=user.runtime)
    poll_until(lambda: os.path.exists(os.path.join(user.runtime, socket)), "weston's socket")
    compositor = poll_until(lambda: x.run("xdotool", "search", "--onlyvisible", "--class", "weston",
                                          check=False).split(), "weston's window")[0]
    run = user.launch(x, unset=("QT_QPA_PLATFORM",), DISPLAY=dead_display(), WAYLAND_DISPLAY=socket,
                      WAYLAND_DEBUG="1")
    session = WaylandWindows(user.log)
    session.wait_focus(ABOUT)
    x.key(compositor, "Return")
    session.wait_focus(MAIN)
    x.key(compositor, "Escape", "Return")
    for text in TYPED:
        x.type_text(compositor, text)
        x.key(compositor, "Return")
    x.key(compositor, "Escape", "Return")
    x.type_text(compositor, UNCONFIRMED)
    weston.kill()
    poll_until(lambda: run.proc.poll() is not None, "the program to end with its compositor")


def work_comes_back(program, sandbox, how, answer_yes=True):
    user = User(program, sandbox, f"end-{how}")
    # The display cases lose their server: the first run gets one of its own.
    with XSession(user.root) as first_x:
        if how == "wayland":
            type_on_wayland(first_x, user)
        else:
            run = user.launch(first_x)
            run.close_about()
            run.wait_main()
            run.type_record(TYPED)
            run.type_record([UNCONFIRMED], confirm_last=False)
            end_abruptly(first_x, run, user, how)
    check(len(user.recovery_files()) == 1, f"after {how}: recovery files {user.recovery_files()}")

    with XSession(user.root) as x:
        run = user.launch(x)
        run.close_about()
        run.answer(RECOVERY_CAPTION, "j" if answer_yes else "n")
        run.wait_main()
        if answer_yes:
            run.x.key(run.main, "alt+p")
            run.save_as("zurueck")
            expect_file(user.path("zurueck.zbz"), zb.collection_file(1, [TYPED, (UNCONFIRMED, "", "", "", "", "")]),
                        f"after {how} and Ja: both records saved")
        poll_until(lambda: not user.recovery_files(), f"the recovery file to go after {how}")
        # Saved or discarded, the end asks nothing.
        run.end()
    print(f"ok  {how}: the next start offered the work; {'Ja brought it back' if answer_yes else 'Nein discarded it'}")


# ---- two instances on one file ----

def two_instances(program, sandbox):
    user = User(program, sandbox, "two")
    shared = user.path("geteilt.zbz")
    first_records = [("Eins", "", "", "", "", ""), ("Zwei", "", "", "", "", "")]
    with open(shared, "wb") as f:
        f.write(zb.collection_file(1, first_records))
    user.write_settings(shared)
    with XSession(user.root) as x:
        a = user.launch(x)
        a.close_about()
        a.wait_main()
        b = user.launch(x)
        b.close_about()
        b.answer(r"^\.\.Datei laden\.\.$", "Return")  # held by the first instance
        b.wait_main()
        print("ok  the second instance was told that the first holds the file")

        from_a = ("Von A", "", "", "", "", "")
        a.type_record(from_a)
        a.save_keeping_name()
        expect_records(shared, first_records + [from_a], "the first instance's save")

        from_b = ("Von B", "", "", "", "", "")
        b.type_record(from_b)
        b.save_keeping_name()
        b.answer(SAVE_CAPTION, "n")  # changed by another program: another name
        b.save_as("zweit")
        expect_file(user.path("zweit.zbz"), zb.collection_file(1, first_records + [from_b]),
                    "the second instance's save under another name")
        check(records_of(read(shared)) == first_records + [from_a], "the second instance replaced the first one's changes")
        print("ok  the first instance's changes were not replaced without asking")

        # Its own file it replaces again without a question.
        b.save_keeping_name()
        b.x.wait_title(b.main, re.escape(user.path("zweit.zbz")) + r"\]$")
        a.end()
        b.end()


# ---- the aborted start-up load ----

def aborted_startup_load(program, sandbox):
    user = User(program, sandbox, "abort")
    big = user.path("gross.zbz")
    records = [(f"Artikel {n}", "Thema", "", "", "", "") for n in range(1, 501)]
    original = zb.collection_file(1, records)
    with open(big, "wb") as f:
        f.write(original)
    user.write_settings(big)
    with XSession(user.root) as x:
        run = user.launch(x)
        # Escape closes the about box; still held, it stops the load that follows.
        x.activate(run.window(ABOUT))
        x.run("xdotool", "keydown", "Escape")
        try:
            run.window(r"^\.\.Datensätze laden\.\.$")
        finally:
            x.run("xdotool", "keyup", "Escape")
        run.answer(r"^\.\.Datensätze laden\.\.$", "Return")
        run.wait_main()
        run.type_record(("Neu", "", "", "", "", ""))
        run.save_keeping_name()
        run.answer(SAVE_CAPTION, "Return")  # read only in part: not replaced
        dialog = run.window(r"^Datei speichern als$")
        x.key(dialog, "Escape")
        x.wait_gone(dialog)
        time.sleep(0.5)  # a save that went through would have replaced it by now
        check(read(big) == original, "the save replaced the file that was read only in part")
        print("ok  aborted start-up load: the 500-record file was not replaced")
        x.key(run.main, "alt+e")
        dialog = run.window(r"^Programm beenden$")
        x.key(dialog, "alt+b")
        run.answer(r"^\.\.gesamten Datenbestand löschen\.\.$", "n")
        poll_until(lambda: run.proc.poll() is not None, "the program to end")


def main():
    args = arguments("program")
    sandbox = new_sandbox("zbkeep.")

    def cases():
        for how in ("SIGTERM", "SIGHUP", "display", "SIGKILL"):
            work_comes_back(args.program, sandbox, how)
        if shutil.which("weston") and wayland_platform_plugin():
            work_comes_back(args.program, sandbox, "wayland")
        else:
            print("note: weston or Qt's Wayland platform is not installed; the lost compositor is left out")
        work_comes_back(args.program, sandbox, "SIGINT", answer_yes=False)
        two_instances(args.program, sandbox)
        aborted_startup_load(args.program, sandbox)

    return run_in_sandbox(sandbox, cases, args.keep, logs=("*/program-*.log",), tail=60)


if __name__ == "__main__":
    sys.exit(main())

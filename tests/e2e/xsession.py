"""A private X session for driving the real program: Xvfb on a free display,
openbox as window manager, a German keyboard, and the few xdotool actions a
user makes. Every wait polls with a deadline; nothing relies on a fixed sleep.
Beside it what every script shares: its command line, its sandbox in /tmp, the
folders and variables of a program run kept inside it, and the failure report.
"""

import argparse
import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from zbfiles import first_difference

DEFAULT_TIMEOUT = 20.0
POLL = 0.05

OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


class E2EFailure(Exception):
    pass


def _own_session_dying_with_us():
    """Runs in each child: its own process group, and SIGTERM when this
    script dies, even by SIGKILL, so that nothing outlives the test."""
    os.setsid()
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _raise_on_signal(signum, _frame):
    raise E2EFailure(f"stopped by signal {signum}")


class XSession:
    """Xvfb + openbox. Use as a context manager: everything started is stopped."""

    def __init__(self, workdir, width=1024, height=768):
        self.workdir = workdir
        self.size = (width, height)
        self.display = None
        self.processes = []  # started by us, stopped in reverse order

    # ---- life ----

    def __enter__(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, _raise_on_signal)
        for tool in ("Xvfb", "openbox", "xdotool", "setxkbmap", "import", "xprop"):
            if not shutil.which(tool):
                raise E2EFailure(f"{tool} is missing; scripts/setup.sh installs it")
        self._start_xvfb()
        self._start_openbox()
        # A German keyboard: capital umlauts then come with Shift from real
        # keys; xdotool's scratch keycodes drop Shift and give small ones.
        self.run("setxkbmap", "-layout", "de")
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def stop(self):
        for proc in reversed(self.processes):
            stop_process(proc)
        self.processes.clear()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        w, h = self.size
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=log, stderr=log, preexec_fn=_own_session_dying_with_us)
        os.close(write_end)
        self.processes.append(proc)
        self.display = ":" + reported_line(proc, read_end, "Xvfb did not report a display number")

    def _start_openbox(self):
        config = os.path.join(self.workdir, "openbox-rc.xml")
        with open(config, "w") as f:
            f.write(OPENBOX_CONFIG)
        log = open(os.path.join(self.workdir, "openbox.log"), "ab")
        # On a loaded machine openbox can lose its start-up race with the
        # server; one that died is started again.
        for attempt in range(3):
            proc = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config],
                                    env=self.env(), stdout=log, stderr=log, preexec_fn=_own_session_dying_with_us)
            self.processes.append(proc)
            # openbox owns the WM selection once _NET_SUPPORTING_WM_CHECK is set.
            managing = lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            poll_until(lambda: managing() or proc.poll() is not None, "openbox to take over the screen",
                       3 * DEFAULT_TIMEOUT)
            if managing():
                return
        raise E2EFailure("openbox did not take over the screen (openbox.log tells why)")

    def env(self, unset=(), **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.update(extra)
        for name in unset:
            env.pop(name, None)
        return env

    def start(self, argv, cwd, log_path, unset=(), **env):
        """Starts a program of the session; unset names variables it must not see."""
        log = open(log_path, "wb")
        proc = subprocess.Popen(argv, cwd=cwd, env=self.env(unset, **env), stdout=log, stderr=log,
                                preexec_fn=_own_session_dying_with_us)
        self.processes.append(proc)
        return proc

    def run(self, *argv, check=True):
        result = subprocess.run(argv, env=self.env(), capture_output=True, text=True, timeout=DEFAULT_TIMEOUT)
        if check and result.returncode != 0:
            raise E2EFailure(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    # ---- windows ----

    def visible_windows(self):
        """(id, title) of every visible window that has a title."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
        windows = []
        for line in out.split():
            title = self.run("xdotool", "getwindowname", line, check=False).rstrip("\n")
            if title:
                windows.append((line, title))
        return windows

    def describe(self):
        return "; ".join(f"{wid} {title!r}" for wid, title in self.visible_windows()) or "no window"

    def find_window(self, pattern):
        for wid, title in self.visible_windows():
            if re.search(pattern, title):
                return wid
        return None

    def wait_window(self, pattern, timeout=DEFAULT_TIMEOUT):
        """The id of a visible window whose title matches pattern."""
        return poll_until(lambda: self.find_window(pattern), f"a window titled /{pattern}/", timeout,
                          self.describe)

    def wait_gone(self, wid, timeout=DEFAULT_TIMEOUT):
        poll_until(lambda: wid not in [w for w, _ in self.visible_windows()], f"window {wid} to close", timeout,
                   self.describe)

    def answer(self, pattern, *keys):
        """Gives keys to the box titled /pattern/ and waits for it to close."""
        box = self.wait_window(pattern)
        self.key(box, *keys)
        self.wait_gone(box)

    def click_away(self, pattern, point):
        """Clicks at the client point of the box titled /pattern/, its
        button, and waits for it to close."""
        box = self.wait_window(pattern)
        self.click_at(box, *point)
        self.wait_gone(box)

    def title(self, wid):
        return self.run("xdotool", "getwindowname", wid, check=False).rstrip("\n")

    def wait_title(self, wid, pattern, timeout=DEFAULT_TIMEOUT):
        return poll_until(lambda: re.search(pattern, self.title(wid)) and self.title(wid),
                          f"window {wid} to be titled /{pattern}/", timeout, lambda: self.title(wid))

    def active(self):
        return self.run("xdotool", "getactivewindow", check=False).strip()

    def activate(self, wid):
        if self.active() != wid:
            self.run("xdotool", "windowactivate", "--sync", wid, check=False)
        poll_until(lambda: self.active() == wid, f"window {wid} to become active", DEFAULT_TIMEOUT, self.describe)

    # ---- input, always into the window the user looks at ----

    def key(self, wid, *keys):
        self.activate(wid)
        self.run("xdotool", "key", "--clearmodifiers", "--delay", "40", *keys)

    def type_text(self, wid, text):
        self.activate(wid)
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "25", "--", text)

    def click_at(self, wid, x, y, repeat=1):
        """Left click at client coordinates of the window; repeat=2 double-clicks."""
        self.activate(wid)
        self.run("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "--repeat", str(repeat),
                 "--delay", "60", "1")

    def screenshot(self, wid, path):
        """The window with its frame, as the user sees it, active."""
        # Asked again even when it is the active one already: openbox may
        # have left its frame drawn inactive after another window closed.
        self.run("xdotool", "windowactivate", "--sync", wid, check=False)
        self.activate(wid)
        self.run("import", "-frame", "-window", wid, path)
        return path


def reported_line(proc, read_end, failure):
    """The first line that proc writes to the pipe read_end (then closed);
    E2EFailure(failure) when proc ends or takes too long first."""
    line = b""
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    os.set_blocking(read_end, False)
    try:
        while not line.endswith(b"\n"):
            if proc.poll() is not None or time.monotonic() > deadline:
                raise E2EFailure(failure)
            try:
                line += os.read(read_end, 512)
            except BlockingIOError:
                time.sleep(POLL)
    finally:
        os.close(read_end)
    return line.decode().strip()


def arguments(*programs, screenshots=None, options=()):
    """The command line of a script: the programs (and folders) it is given,
    made absolute; --screenshots FOLDER, made here, where screenshots names
    what the pictures are; options, pairs of a name and add_argument's
    keywords; and --keep."""
    parser = argparse.ArgumentParser()
    for name in programs:
        parser.add_argument(name)
    if screenshots:
        parser.add_argument("--screenshots", help=f"folder for {screenshots}")
    for name, keywords in options:
        parser.add_argument(name, **keywords)
    parser.add_argument("--keep", action="store_true", help="keep the sandbox folder")
    args = parser.parse_args()
    for name in programs:
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if screenshots and args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    return args


def new_sandbox(prefix):
    """A fresh folder in /tmp: short paths, since the program's file names
    have room for 79 bytes."""
    return tempfile.mkdtemp(prefix=prefix, dir="/tmp")


class ProgramFolders:
    """The folders one run of the program keeps to, below root: work/ to
    start in, config/, home/, runtime/ (private) and state/, which the program
    makes when it needs it. home and runtime may lie elsewhere: a home the
    print scheduler's options are in, a runtime folder all runs share."""

    def __init__(self, root, home=None, runtime=None):
        self.root = root
        self.work = os.path.join(root, "work")
        self.config = os.path.join(root, "config")
        self.state = os.path.join(root, "state")
        self.home = home or os.path.join(root, "home")
        self.runtime = runtime or os.path.join(root, "runtime")
        for folder in (self.work, self.config, self.home):
            os.makedirs(folder, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)

    def env(self, platform="xcb", **extra):
        """The run's variables: every per-user folder in the sandbox, so that
        no run reads or writes the user's own; Qt's platform unless None."""
        env = dict(XDG_CONFIG_HOME=self.config, XDG_STATE_HOME=self.state,
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"), HOME=self.home,
                   XDG_RUNTIME_DIR=self.runtime, LC_ALL="C.UTF-8")
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        env.update(extra)
        return env

    def settings_path(self):
        return os.path.join(self.config, "zettlbox", "Zettlbox.ini")

    def write_settings(self, settings):
        """Puts the settings file's bytes where the program reads them."""
        os.makedirs(os.path.dirname(self.settings_path()), exist_ok=True)
        with open(self.settings_path(), "wb") as f:
            f.write(settings)


def run_in_sandbox(sandbox, body, keep=False, logs=("program-*",), tail=None):
    """Runs body(). On an E2EFailure it is told with the logs in the sandbox
    that the glob patterns logs name (their last tail lines, all without
    tail), the sandbox is kept, and the result is 1; else 0, the sandbox
    removed unless keep."""
    started = time.monotonic()
    try:
        body()
    except E2EFailure as failure:
        print(f"FAILED: {failure}\nsandbox kept for inspection: {sandbox}", file=sys.stderr)
        for log in sorted({path for pattern in logs for path in glob.glob(os.path.join(sandbox, pattern))}):
            lines = open(log, errors="replace").read().splitlines()
            told = "" if tail is None else " (last lines)"
            print(f"--- {os.path.relpath(log, sandbox)}{told}\n" + "\n".join(lines[-tail:] if tail else lines),
                  file=sys.stderr)
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    if not keep:
        shutil.rmtree(sandbox, ignore_errors=True)
    return 0


def play_in_session(sandbox, play, keep=False, logs=("program-*",), tail=None, size=(1024, 768)):
    """Runs play(x) in a fresh XSession of the size in the sandbox, as
    run_in_sandbox runs its body; on an E2EFailure the screen is kept as
    failure.png and the windows are told."""
    def body():
        with XSession(sandbox, *size) as x:
            try:
                play(x)
            except E2EFailure:
                x.run("import", "-window", "root", os.path.join(sandbox, "failure.png"), check=False)
                print(f"windows at the failure: {x.describe()}", file=sys.stderr)
                raise

    return run_in_sandbox(sandbox, body, keep, logs, tail)


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expect_file(path, expected, what=None):
    """Waits until the file holds exactly the expected bytes; what names it
    in the lines told, its name when not given."""
    what = what or os.path.basename(path)
    try:
        poll_until(lambda: os.path.exists(path) and read(path) == expected, what)
    except E2EFailure:
        note = first_difference(read(path), expected) if os.path.exists(path) else "missing"
        raise E2EFailure(f"{what}: {note}") from None
    print(f"ok  {what}: {len(expected)} bytes as expected")


def poll_until(probe, what, timeout=DEFAULT_TIMEOUT, state=None):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            seen = f" (seen: {state()})" if state else ""
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}{seen}")
        time.sleep(POLL)


def stop_process(proc, grace=5.0):
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()

"""A private accessibility stack for reading the program as a screen reader
does: Xvfb and openbox (from the end-to-end tests), a session bus of our own,
the accessibility bus and its registry on it, and the program with Qt's
AT-SPI bridge on. pyatspi then reads this tree only, never the machine's.

Where a piece is missing, Unavailable says which; the tests then skip.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from xsession import (DEFAULT_TIMEOUT, POLL, E2EFailure, ProgramFolders, XSession,  # noqa: E402,F401
                      _own_session_dying_with_us, arguments, new_sandbox, poll_until, reported_line)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SKIP = 77  # the tests' exit code for "skipped"


class Unavailable(Exception):
    pass


def missing_piece():
    """What the stack lacks on this machine, or None."""
    for tool in ("dbus-daemon", "Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            return f"{tool} is missing"
    if not os.access(BUS_LAUNCHER, os.X_OK):
        return f"{BUS_LAUNCHER} is missing (at-spi2-core)"
    try:
        import gi  # noqa: F401
        import pyatspi  # noqa: F401  (imported later, once the bus is ours)
    except ImportError as error:
        return f"pyatspi cannot be imported ({error}; python3-pyatspi)"
    return None


class A11ySession(XSession):
    """An XSession with the buses. Use as a context manager; only after
    __enter__ may pyatspi be used: it must find our session bus."""

    def __init__(self, workdir):
        super().__init__(workdir)
        self.bus_address = None

    def __enter__(self):
        reason = missing_piece()
        if reason:
            raise Unavailable(reason)
        super().__enter__()
        try:
            self._start_session_bus()
            self._start_accessibility_bus()
        except BaseException:
            self.stop()
            raise
        return self

    def env(self, unset=(), **extra):
        if self.bus_address:
            extra.setdefault("DBUS_SESSION_BUS_ADDRESS", self.bus_address)
        return super().env(unset, **extra)

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.workdir, "dbus.log"), "wb")
        proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                                pass_fds=(write_end,), stdout=log, stderr=log, env=super().env(),
                                preexec_fn=_own_session_dying_with_us)
        os.close(write_end)
        self.processes.append(proc)
        try:
            self.bus_address = reported_line(proc, read_end, "the private session bus did not start")
        except E2EFailure as error:
            raise Unavailable(str(error))
        # pyatspi, in this process, talks to our bus and our display only.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        os.environ["DISPLAY"] = self.display
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _start_accessibility_bus(self):
        log = open(os.path.join(self.workdir, "at-spi.log"), "wb")
        proc = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.env(), stdout=log, stderr=log,
                                preexec_fn=_own_session_dying_with_us)
        self.processes.append(proc)
        probe = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"]

        def ready():
            result = subprocess.run(probe, env=self.env(), capture_output=True, text=True)
            return result.returncode == 0 and "unix:" in result.stdout

        try:
            poll_until(ready, "the accessibility bus")
        except E2EFailure as error:
            raise Unavailable(str(error))

    def start_program(self, argv, cwd, log_path, **env):
        """Starts the program with Qt's bridge on, on our buses."""
        env.setdefault("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1")
        env.setdefault("QT_QPA_PLATFORM", "xcb")
        return self.start(argv, cwd, log_path, **env)

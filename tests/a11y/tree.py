"""Reading the accessibility tree with pyatspi: finding objects by role and
name, their states, and the events they raise."""

import time

import pyatspi
from gi.repository import GLib

from atspi_session import DEFAULT_TIMEOUT, POLL, E2EFailure, poll_until


def role(acc):
    return acc.getRoleName()


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def children(acc):
    return [acc.getChildAtIndex(k) for k in range(acc.childCount)]


def walk(acc, depth=0, limit=12):
    yield acc
    if depth >= limit:
        return
    for child in children(acc):
        if child is not None:
            yield from walk(child, depth + 1, limit)


def application(name="Zettlbox", timeout=DEFAULT_TIMEOUT):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == name:
                return app
        return None
    return poll_until(find, f"the application {name!r} on the accessibility bus", timeout)


def top(app, name, timeout=DEFAULT_TIMEOUT):
    """The showing top-level object (frame, dialog, box) with this name."""
    def find():
        for window in children(app):
            if window is not None and window.name == name and "showing" in states(window):
                return window
        return None
    return poll_until(find, f"a window named {name!r}", timeout,
                      lambda: [(w.name, role(w)) for w in children(app) if w is not None])


def find(root, role_name, name=None, timeout=DEFAULT_TIMEOUT):
    """The first object below root with this role (and name)."""
    def look():
        for acc in walk(root):
            if role(acc) == role_name and (name is None or acc.name == name):
                return acc
        return None
    return poll_until(look, f"a {role_name} named {name!r}", timeout, lambda: outline(root))


def find_all(root, role_name):
    return [acc for acc in walk(root) if role(acc) == role_name]


def outline(root, depth=0, limit=6):
    lines = []
    for child in [root] if depth == 0 else []:
        pass
    def visit(acc, d):
        lines.append("  " * d + f"{role(acc)} {acc.name!r}")
        if d < limit:
            for c in children(acc):
                if c is not None:
                    visit(c, d + 1)
    visit(root, depth)
    return "\n".join(lines[:200])


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


class Events:
    """Collects the events of the given kinds while in use."""

    def __init__(self, *kinds):
        self.kinds = kinds
        self.seen = []

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._record, *self.kinds)
        return self

    def __exit__(self, *exc):
        pyatspi.Registry.deregisterEventListener(self._record, *self.kinds)
        return False

    def _record(self, event):
        try:
            source = event.source
            self.seen.append((event.type, role(source), source.name, event.detail1, event.any_data))
        except Exception:  # an object gone meanwhile
            self.seen.append((event.type, None, None, None, None))

    def wait_for(self, match, what, timeout=DEFAULT_TIMEOUT):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            for event in self.seen:
                if match(event):
                    return event
            time.sleep(POLL)
        raise E2EFailure(f"no event {what} within {timeout:.0f} s (seen: {self.seen[-15:]})")

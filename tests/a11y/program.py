"""The program in a private accessibility session, driven by keys alone."""

import os

import tree
from atspi_session import DEFAULT_TIMEOUT, E2EFailure, ProgramFolders, poll_until

MAIN = r"^Zettlbox v1\.3  -  \["


class Program:
    def __init__(self, session, binary, sandbox):
        self.x = session  # the X session with the buses
        self.binary = binary
        self.sandbox = sandbox
        self.folders = ProgramFolders(sandbox)
        self.work = self.folders.work
        self.proc = None
        self.app = None
        self.main = None  # X window id

    def start(self):
        env = self.folders.env(CUPS_SERVER="/nonexistent/zettlbox-a11y-cups.sock")
        self.proc = self.x.start_program([self.binary], self.work, os.path.join(self.sandbox, "program.log"), **env)
        self.app = tree.application()
        info = self.x.wait_window(r"^Wichtige Informationen$")
        self.info = tree.top(self.app, "Wichtige Informationen")
        return info

    def close_info(self, info):
        self.x.key(info, "Return")
        self.x.wait_gone(info)
        self.main = self.x.wait_window(MAIN)

    def main_frame(self):
        title = self.x.title(self.main)
        return tree.top(self.app, title)

    def top(self, title):
        """The accessible object of the window with this exact title."""
        return tree.top(self.app, title)

    def open(self, owner, keys, title_pattern, name):
        self.x.key(owner, *keys)
        wid = self.x.wait_window(title_pattern)
        return wid, tree.top(self.app, name)

    def answer(self, title_pattern, *keys):
        self.x.answer(title_pattern, *keys)

    def type_record(self, fields):
        self.x.key(self.main, "Escape", "Return")
        for text in fields:
            self.x.type_text(self.main, text)
            self.x.key(self.main, "Return")

    def ended(self, timeout=DEFAULT_TIMEOUT):
        poll_until(lambda: self.proc.poll() is not None, "the program to end", timeout, self.x.describe)
        if self.proc.returncode != 0:
            raise E2EFailure(f"the program ended with exit code {self.proc.returncode}")

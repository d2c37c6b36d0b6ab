#!/usr/bin/env python3
"""Reads the running program as a screen reader does, through a private
accessibility bus (AT-SPI) with pyatspi, and drives it by keys alone.

Parts (one each run, --part):
  dialogs   the role, name and states of every dialog's controls, and the
            group each control is in;
  windows   the main window's painted parts, the table window's cells and
            the manual window's text, and the events of moves;
  keyboard  every command by its key, from the first start to the end.

usage: a11y_test.py PROGRAM --part PART [--keep]
Exits with 77 (skipped) where the accessibility stack cannot start.
"""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from atspi_session import SKIP, A11ySession, Unavailable, arguments, missing_piece, new_sandbox  # noqa: E402


def main():
    args = arguments("program", options=[("--part", dict(required=True, choices=("dialogs", "windows", "keyboard")))])
    reason = missing_piece()
    if reason:
        print(f"SKIP: no accessibility stack here: {reason}; scripts/setup.sh installs it")
        return SKIP
    sandbox = new_sandbox("zb-a11y-")
    try:
        with A11ySession(sandbox) as session:
            # pyatspi only now: it must meet our bus.
            import parts
            return getattr(parts, args.part)(session, args.program, sandbox)
    except Unavailable as error:
        print(f"SKIP: the accessibility stack did not start: {error}")
        return SKIP
    finally:
        if args.keep:
            print(f"sandbox kept: {sandbox}")
        else:
            shutil.rmtree(sandbox, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

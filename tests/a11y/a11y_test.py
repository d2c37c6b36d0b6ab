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

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from atspi_session import SKIP, A11ySession, Unavailable, missing_piece  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--part", required=True, choices=("dialogs", "windows", "keyboard"))
    parser.add_argument("--keep", action="store_true", help="keep the sandbox folder")
    args = parser.parse_args()
    reason = missing_piece()
    if reason:
        print(f"SKIP: no accessibility stack here: {reason}; scripts/setup.sh installs it")
        return SKIP
    sandbox = tempfile.mkdtemp(prefix="zb-a11y-")
    try:
        with A11ySession(sandbox) as session:
            # pyatspi only now: it must meet our bus.
            import parts
            return getattr(parts, args.part)(session, os.path.abspath(args.program), sandbox)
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

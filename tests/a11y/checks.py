"""Named rows of checks: every row runs, a failure is reported with its row's
name, and the tally closes the run."""

import traceback


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def row(self, name, probe):
        """Runs probe(); a row fails by an exception or by returning a text."""
        try:
            problem = probe()
        except Exception as error:  # noqa: BLE001 (every failure is one row's)
            problem = f"{type(error).__name__}: {error}"
            traceback.print_exc()
        if problem:
            self.failed.append(name)
            print(f"FAIL {name}: {problem}", flush=True)
        else:
            self.passed += 1
            print(f"ok   {name}", flush=True)

    def expect(self, name, actual, expected):
        self.row(name, lambda: None if actual == expected else f"got {actual!r}, expected {expected!r}")

    def close(self):
        print(f"{self.passed} passed, {len(self.failed)} failed")
        return 1 if self.failed else 0

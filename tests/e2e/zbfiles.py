"""The program's files as the user expects them, built field by field from
their byte layouts, so that a file on disk can be compared byte for byte."""

import struct

FIELD_CAPACITIES = (80, 80, 40, 60, 60, 60)
CATEGORY_CODES = {1: b"ZT", 2: b"IL", 3: b"CM", 4: b"HF", 5: b"FM", 6: b"LT"}
DEFAULT_FIELD_NAMES = ("Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung")


def ansi(text):
    return text.encode("cp1252")


def oem(text):
    return text.encode("cp437")


def word(value):
    return struct.pack("<H", value)


def words(*values):
    return b"".join(word(v) for v in values)


def slot(text_bytes, size):
    """A NUL-terminated text in a zero-filled slot."""
    assert len(text_bytes) < size, text_bytes
    return text_bytes + bytes(size - len(text_bytes))


def record(fields):
    """One 386-byte record of six ANSI texts."""
    assert len(fields) == 6
    return b"".join(slot(ansi(text), cap + 1) for text, cap in zip(fields, FIELD_CAPACITIES))


def search_settings(text="", match_case=0, whole_words=0, from_start=1, fields=(1,) * 6):
    return slot(ansi(text), 56) + words(match_case, whole_words, from_start, 1 - from_start, *fields)


def sort_settings(heapsort=0, descending=0, match_case=0, lexicographic=1, keys=(1, 2, 3, 4)):
    return words(1 - heapsort, heapsort, 1 - descending, descending, match_case, lexicographic) + bytes(keys)


FORMATS = ("list", "form", "labels", "mailmerge")
TARGETS = ("printer", "ascii", "ansi")


def print_settings(title="", left=5, top=1, bottom=1, copies=1, lines=64, first=1, last=0, format="form",
                   target="printer", options=(1, 1, 1, 1), fields=(1,) * 6, init=""):
    return (slot(ansi(title), 81) + bytes((left, top, bottom, copies)) + words(lines, first, last)
            + words(*(int(f == format) for f in FORMATS)) + words(*(int(t == target) for t in TARGETS))
            + words(*options) + words(*fields) + slot(ansi(init), 51))


def table_settings(first=1, last=0, fields=(1,) * 6, field_names=1, line_numbers=1):
    return words(first, last, *fields, field_names, line_numbers)


def state_block(position, search, sort, print_, table, field_names):
    names = b"".join(slot(ansi(n), 21) for n in field_names)
    block = word(position) + search + sort + print_ + table + bytes((20,)) + names
    assert len(block) == 417
    return block


def collection_file(category, records, state=None):
    header = b"Zettlbox" + b"_01.30_" + CATEGORY_CODES[category] + b"\x1a" + bytes((0 if state is None else 1,))
    body = bytes((6,) + FIELD_CAPACITIES) + word(len(records)) + b"".join(record(r) for r in records)
    return header + (state or b"") + body


def settings_file(category, position, search, sort, print_, table, file_name):
    name = file_name.encode()  # the file system's own bytes
    data = (b"Zettlbox_01.30_INI\x1a" + bytes((category,)) + word(position) + search + sort + print_ + table
            + bytes(12) + slot(name, 80))
    assert len(data) == 402
    return data


def first_difference(actual, expected):
    """A readable note on where two byte strings part, or None when equal."""
    if actual == expected:
        return None
    n = next((i for i, (a, b) in enumerate(zip(actual, expected)) if a != b), min(len(actual), len(expected)))
    return (f"{len(actual)} bytes, expected {len(expected)}; first difference at offset {n}: "
            f"got {actual[n:n + 24]!r}, expected {expected[n:n + 24]!r}")

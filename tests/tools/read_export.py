#!/usr/bin/env python3
"""Reads a zbtool export with Python's own csv or json module and prints
every row (the field names first) as one line: the UTF-8 bytes of each field
in hex, the fields separated by commas. The caller compares that with what it
put into the collection."""
import csv
import json
import sys


def rows_of_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def rows_of_json(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    # Each record is an object keyed by the keys in "fields", in field order,
    # and is read through them as a script would.
    rows = [doc["fields"]]
    for record in doc["records"]:
        if list(record.keys()) != doc["fields"]:
            sys.exit("keys %r differ from the field names" % list(record.keys()))
        rows.append([record[key] for key in doc["fields"]])
    return rows


def main():
    kind, path = sys.argv[1], sys.argv[2]
    rows = rows_of_csv(path) if kind == "csv" else rows_of_json(path)
    for row in rows:
        print(",".join(field.encode("utf-8").hex() for field in row))


if __name__ == "__main__":
    main()

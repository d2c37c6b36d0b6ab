#!/usr/bin/env python3
"""Reads a zbtool XLSX export with openpyxl and prints what a spreadsheet
user gets: the sheet's name and frozen cell, then one line a row, each cell
as its type (s: text, n: number, d: date, f: formula, blank: -), b when bold,
and its text's UTF-8 in hex, the cells separated by commas."""
import sys

import openpyxl


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.active
    print(sheet.title)
    print(sheet.freeze_panes)
    for row in sheet.iter_rows(min_col=1, max_col=6):
        cells = []
        for cell in row:
            kind = "-" if cell.value is None else cell.data_type
            bold = "b" if cell.font.b else ""
            text = "" if cell.value is None else str(cell.value)
            cells.append(f"{kind}{bold}:{cell.number_format}:{text.encode('utf-8').hex()}")
        print(",".join(cells))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Reads report CSV files back with Python's own csv module, as a spreadsheet user's script
would: every row must have 44 cells, the header the known column names, and the two JSON
array cells must parse back into lists of strings of equal length."""
import csv
import json
import sys


def check(path):
    with open(path, encoding="utf-8", newline="") as handle:
        text = handle.read()
    if not text.startswith("\ufeff"):
        return f"{path}: no byte order mark"
    rows = list(csv.reader(text[1:].splitlines(keepends=True)))
    if len(rows) < 2:
        return f"{path}: no data rows"
    header = rows[0]
    if len(header) != 44 or header[0] != "report_kind" or header[-1] != "reversed_by":
        return f"{path}: unexpected header {header}"
    ids_at = header.index("scope_account_ids")
    names_at = header.index("scope_account_names")
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != 44:
            return f"{path}:{number}: {len(row)} cells"
        ids = json.loads(row[ids_at])
        names = json.loads(row[names_at])
        if not all(isinstance(v, str) for v in ids + names) or len(ids) != len(names):
            return f"{path}:{number}: JSON arrays do not read back"
    return None


def main(paths):
    failures = [message for message in map(check, paths) if message]
    for message in failures:
        print(message, file=sys.stderr)
    print(f"{len(paths)} files read, {len(failures)} failed")
    return 1 if failures or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""tabledoc -f json writes the shape that tools reading tbls' schema.json
accept: each object only the fields that format has, the required ones
there, each of its type; every relation between tables of the document;
the same bytes on a second run.

usage: json_shape_test.py TABLEDOC INPUT_DIR...

Reads every *.sql under each INPUT_DIR: in the loose grammar, with -d auto,
and with -d DIALECT where the file's folder is named for a dialect."""
import json
import pathlib
import subprocess
import sys

STR, BOOL, STRS = "string", "boolean", "strings"
# Per kind of object: its fields (the type of each, or the kind of object,
# or [kind] for an array of them) and the fields it must have.
SHAPES = {
    "schema": ({"name": STR, "desc": STR, "tables": ["table"], "relations": ["relation"],
                "functions": ["function"], "enums": ["enum"], "driver": "driver", "labels": ["label"],
                "viewpoints": ["viewpoint"]}, {"tables"}),
    "table": ({"name": STR, "type": STR, "comment": STR, "columns": ["column"], "indexes": ["index"],
               "constraints": ["constraint"], "triggers": ["trigger"], "def": STR, "labels": ["label"],
               "referenced_tables": STRS}, {"name", "type", "columns"}),
    "column": ({"name": STR, "type": STR, "nullable": BOOL, "default": (STR, None), "extra_def": STR,
                "labels": ["label"], "comment": STR}, {"name", "type", "nullable"}),
    "constraint": ({"name": STR, "type": STR, "def": STR, "table": STR, "referenced_table": STR,
                    "columns": STRS, "referenced_columns": STRS, "comment": STR},
                   {"name", "type", "def", "table", "columns"}),
    "index": ({"name": STR, "def": STR, "table": STR, "columns": STRS, "comment": STR},
              {"name", "def", "table", "columns"}),
    "trigger": ({"name": STR, "def": STR, "comment": STR}, {"name", "def"}),
    "relation": ({"table": STR, "columns": STRS, "cardinality": STR, "parent_table": STR,
                  "parent_columns": STRS, "parent_cardinality": STR, "def": STR, "virtual": BOOL},
                 {"table", "columns", "parent_table", "parent_columns", "def"}),
    "enum": ({"name": STR, "values": STRS}, {"name", "values"}),
    "driver": ({"name": STR, "database_version": STR}, {"name"}),
    "label": ({"name": STR, "virtual": BOOL}, {"name"}),
}
CONSTRAINT_TYPES = {"PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"}


def check(value, shape, where, faults):
    if shape == STR or shape == BOOL:
        want = str if shape == STR else bool
        if not isinstance(value, want):
            faults.append(f"{where}: {value!r} is not a {shape}")
    elif shape == STRS:
        if not isinstance(value, list) or not all(isinstance(v, str) for v in value):
            faults.append(f"{where}: {value!r} is not an array of strings")
    elif isinstance(shape, tuple):
        if not any(value is None if s is None else isinstance(value, str) for s in shape):
            faults.append(f"{where}: {value!r} is neither a string nor null")
    elif isinstance(shape, list):
        if not isinstance(value, list):
            faults.append(f"{where}: {value!r} is not an array")
        else:
            for i, item in enumerate(value):
                check(item, shape[0], f"{where}[{i}]", faults)
    else:
        fields, required = SHAPES[shape]
        if not isinstance(value, dict):
            faults.append(f"{where}: {value!r} is not an object")
            return
        for key in value:
            if key not in fields:
                faults.append(f"{where}: {shape} has no field {key!r}")
        for key in required - value.keys():
            faults.append(f"{where}: {shape} lacks {key!r}")
        for key, item in value.items():
            if key in fields:
                check(item, fields[key], f"{where}.{key}", faults)


def check_document(doc, faults):
    check(doc, "schema", "$", faults)
    names = {t.get("name") for t in doc.get("tables", [])}
    for i, t in enumerate(doc.get("tables", [])):
        for j, c in enumerate(t.get("constraints", [])):
            if c.get("type") not in CONSTRAINT_TYPES:
                faults.append(f"$.tables[{i}].constraints[{j}]: type {c.get('type')!r}")
    for i, r in enumerate(doc.get("relations", [])):
        for key in ("table", "parent_table"):
            if r.get(key) not in names:
                faults.append(f"$.relations[{i}].{key}: {r.get(key)!r} is no table of the document")


def main():
    tabledoc, dirs = sys.argv[1], sys.argv[2:]
    runs = failures = 0
    for d in dirs:
        for path in sorted(pathlib.Path(d).rglob("*.sql")):
            readings = [[], ["-d", "auto"]]
            if path.parent.name in ("postgres", "mysql", "sqlite"):
                readings.append(["-d", path.parent.name])
            for reading in readings:
                argv = [tabledoc, *reading, "-f", "json", str(path)]
                first = subprocess.run(argv, capture_output=True)
                if first.returncode != 0:
                    continue  # an input that does not read: the other tests say what it must give
                runs += 1
                faults = []
                try:
                    check_document(json.loads(first.stdout.decode("utf-8")), faults)
                except (UnicodeDecodeError, json.JSONDecodeError) as e:
                    faults.append(f"not JSON: {e}")
                if subprocess.run(argv, capture_output=True).stdout != first.stdout:
                    faults.append("a second run wrote other bytes")
                if faults:
                    failures += 1
                    print(f"FAIL {' '.join(reading + [str(path)])}")
                    for f in faults[:10]:
                        print(f"  {f}")
    print(f"{runs} documents checked, {failures} with faults")
    if runs == 0:
        print("no input read")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Validates JSON documents against a JSON Schema (draft 2020-12) with python3-jsonschema.

validate-json.py SCHEMA FILE...   each file; prints every error, exit 1 when one is invalid.
validate-json.py SCHEMA -         a JSON array of documents on stdin; prints a JSON array with
                                  the error messages of each document, exit 0.
"""
import json
import sys

import jsonschema


def errors_of(validator, document):
    return ["%s: %s" % ("/".join(str(p) for p in error.absolute_path) or "(document)", error.message)
            for error in validator.iter_errors(document)]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    if sys.argv[2:] == ["-"]:
        documents = json.load(sys.stdin)
        json.dump([errors_of(validator, d) for d in documents], sys.stdout)
        return 0
    invalid = 0
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            found = errors_of(validator, json.load(f))
        for error in found:
            print("%s: %s" % (path, error))
        invalid += 1 if found else 0
    return 1 if invalid else 0


if __name__ == "__main__":
    sys.exit(main())

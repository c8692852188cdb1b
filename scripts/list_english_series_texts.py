#!/usr/bin/env python3
"""List the series built-in text slots whose text is plain ASCII and that the
reference texts do not fix (neither the key with its text nor the text is
quoted in the reference document given as the first argument)."""
import re, sys, pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src/series/texts"
TABLES = ["series72_texts.tsv", "series61_texts.tsv", "series82_texts.tsv", "series503_texts.tsv"]

def rows(path):
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) < 3:
            continue
        yield parts[0], parts[1], "\t".join(parts[2:])

def main():
    ref = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    quoted = set(re.findall(r'"([^"]*)"', ref))
    seen = {}
    for name in TABLES:
        for slot, key, text in rows(ROOT / name):
            if not text or not text.isascii() or not re.search(r"[A-Za-z]", text):
                continue
            if text in quoted:
                continue
            seen.setdefault((key, text), []).append(f"{name[6:-10]}:{slot}")
    for (key, text), where in sorted(seen.items(), key=lambda kv: kv[1][0]):
        print(f"{key}\t{text!r}\t{' '.join(where)}")

if __name__ == "__main__":
    main()

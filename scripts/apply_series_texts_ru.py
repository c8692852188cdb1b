#!/usr/bin/env python3
"""Write the Russian wordings of scripts/series_texts_ru.tsv into the four series text tables,
key for key, so the tables stay consistent. Only rows whose current text is plain ASCII change."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent / "src/series/texts"
TABLES = ["series72_texts.tsv", "series61_texts.tsv", "series82_texts.tsv", "series503_texts.tsv"]

def mapping():
    m = {}
    for line in (HERE / "series_texts_ru.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        key, text = line.split("\t", 1)
        if key in m:
            raise SystemExit(f"duplicate key {key}")
        m[key] = text
    return m

def main():
    m = mapping()
    for name in TABLES:
        path = ROOT / name
        out, used = [], set()
        for line in path.read_text(encoding="utf-8").split("\n"):
            parts = line.split("\t")
            if not line.startswith("#") and len(parts) >= 3 and parts[1] in m:
                text = "\t".join(parts[2:])
                if text.isascii():
                    line = f"{parts[0]}\t{parts[1]}\t{m[parts[1]]}"
                used.add(parts[1])
            out.append(line)
        missing = set(m) - used
        if missing:
            raise SystemExit(f"{name}: keys not found: {sorted(missing)}")
        path.write_text("\n".join(out), encoding="utf-8")
        print(name, "ok")

if __name__ == "__main__":
    main()

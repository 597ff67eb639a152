#!/usr/bin/env python3
"""Writes the fuzz target's seed pictures to fuzz/seeds/: the picture texts
embedded in the scrnps tests (string literals that use the picture language),
and command lines over a picture for every device, option and installed
adapter. Run it again when the tests change; the pictures in examples/ and
tests/**/data are read by run.sh directly."""
import hashlib
import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parent.parent
OUT = TOP / "fuzz" / "seeds"

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ADJACENT = re.compile(r'"((?:[^"\\\n]|\\.)*)"(\s*"(?:[^"\\\n]|\\.)*")+')
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "a": "\a",
           "0": "\0", "f": "\f", "b": "\b"}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x":
                m = re.match(r"[0-9a-fA-F]{1,2}", text[i + 2:])
                out.append(chr(int(m.group(0), 16)) if m else "x")
                i += 2 + (len(m.group(0)) if m else 0)
                continue
            out.append(ESCAPES.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def operator_names():
    table = (TOP / "scrnps/interp/operator_table.cpp").read_text()
    return {m.group(1) for m in re.finditer(r'\{"([^"]+)", op_', table)}


def literals(source):
    # Adjacent literals are one text, as the compiler joins them.
    joined = ADJACENT.sub(lambda m: '"' + "".join(LITERAL.findall(m.group(0))) + '"', source)
    return [unescape(t) for t in LITERAL.findall(joined)]


def main():
    names = operator_names() - {"=", "[", "]", "{", "}"}
    pictures = set()
    for path in sorted((TOP / "tests/scrnps").rglob("*.cpp")) + \
            sorted((TOP / "tests/scrnps").rglob("*.h")):
        for text in literals(path.read_text(errors="replace")):
            words = set(re.split(r"[\s\[\]{}()<>/]+", text))
            if len(text) >= 8 and words & names:
                pictures.add(text)
    commands = [
        "%%scrnps -device {} @", "%%scrnps -device {} -reverse @",
        "%%scrnps -device {} -animate @@", "%%scrnps -iconize -device {} -n @",
        "%%scrnps -w 200 -h 120 -d -device {} @", "%%scrnps -monitor 2 -device {} @",
    ]
    devices = ["cga", "mcga", "ega", "egalow", "egamono", "vga", "vgahi", "hercules", "8514",
               "ATT", "detect"]
    base = (TOP / "tests/scrnps/peer/data/circles_arcs.ps").read_text()
    for i, device in enumerate(devices):
        for j, line in enumerate(commands):
            if (i + j) % 2 == 0 or j == 0:
                pictures.add(line.format(device) + "\n" + base)
    for adapter in ["vga", "ega", "ega64", "egamono", "cga", "mcga", "hercules", "att", "8514",
                    "none"]:
        for line in ["%%scrnps adapter={} @", "%%scrnps adapter={} -device vga @",
                     "%%scrnps adapter={} -animate @@"]:
            pictures.add(line.format(adapter) + "\n" + base)
    for line in ["%%scrnps", "%%scrnps -x @", "%%scrnps @ -w", "%%scrnps -device EGA @",
                 "%%scrnps -animate", "%%scrnps -animate missing -device vga",
                 "%%scrnps -w -5 -h 99999 @", "%%scrnps -p -q -c -T 3 @"]:
        pictures.add(line + "\n" + base)
    OUT.mkdir(exist_ok=True)
    for old in OUT.iterdir():
        old.unlink()
    for text in sorted(pictures):
        data = text.encode("latin-1", errors="replace")
        (OUT / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)
    print(f"{len(pictures)} seeds in {OUT}")


if __name__ == "__main__":
    main()

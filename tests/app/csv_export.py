#!/usr/bin/env python3
"""The values exported as CSV, read back by Python's csv module: every cell is the plot file's
number as text (an exponent D or d as E or e), lines of unequal lengths leave their cells empty,
the header names each line's columns by its key text (a comma, a quote, a Windows-1252 text, no
text at all), a polar figure's columns are r and angle, lines long enough to be read on several
threads come out as short ones do, and --figure with --output writes that one file only.

    tests/app/csv_export.py CURVISTA_BINARY DEMO_DIR
"""
import csv
import io
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

binary, demo = sys.argv[1], Path(sys.argv[2])

# Figure 1: three lines of 4, 1 and 2 points; figure 2 polar. Values as calculation programs
# write them: Fortran D exponents, more digits than single precision holds, negative zero, a
# plus sign, no digit before or after the point, blanks instead of a comma.
FIGURES = [
    ("Values", "", "Y", "X", [
        ["1.5D+03, -0.0", "1.234567890123456789, 123456789.123456789", "  .5 ,  2.",
         "-2.5d-4\t+7E2"],
        ["-0, 1e38"],
        ["0.000000000000000000000000000000000000000000000001, 3.4028234e38", "12 -13"],
    ]),
    ("Pattern", "", "R", "POLAR ANGLE", [
        ["0.5, 0", "1.00000001D0, 90.000000001", "2, 359.99999999"],
    ]),
]
# Figures 3 and 4: lines long enough to be read in parts on several threads, with the forms
# above now and then among plain point lines; figure 4 has a short line after the long one.
ODD = ["1.5D+03, -0.0", "  .5 ,  2.", "-2.5d-4\t+7E2", "12 -13", "1e38,3"]
LONG = ["%d.%d, %d" % (p, p % 7, -p) if p % 50000 else ODD[p // 50000 % len(ODD)]
        for p in range(300000)]
FIGURES += [
    ("Long", "", "Y", "X", [LONG]),
    ("Long and short", "", "Y", "X", [LONG, ["1, 2", "3d0 4"]]),
]
KEYS = [
    [b'"Speed, design"', b'12" pipe', b""],
    [b"Druck \x84Kessel\x93"],
    [b"Long"],
    [b"Long", b"Short"],
]
EXPECTED_HEADERS = [
    ["Speed, design x", "Speed, design y", '12" pipe x', '12" pipe y', "Line 3 x", "Line 3 y"],
    ["Druck \u201eKessel\u201c r", "Druck \u201eKessel\u201c angle"],
    ["Long x", "Long y"],
    ["Long x", "Long y", "Short x", "Short y"],
]


def plot_file():
    lines = []
    for top, legend, y, x, series in FIGURES:
        lines += [top, legend, y, x, "Caption " + top, "LINES, %d" % len(series)]
        for n, points in enumerate(series, 1):
            lines.append("LINE %d, %d" % (n, len(points)))
            lines += points
    return "".join(line + "\r\n" for line in lines).encode()


def defaults():
    rows = [b"c"] * 15 + [b"%d" % len(FIGURES)]
    for f, (_, _, _, _, series) in enumerate(FIGURES):
        polar = b"1, 1" if f == 1 else b"0, 1"
        rows += [b"c", b"c", polar, b"c", b"0, 1, 0, 1", b"c", b"5, 5", b"c", b"c", b"c",
                 b"%d" % len(series), b"c"]
        rows += [b"%d, 1, 1, 0, " % (n + 1) + key for n, key in enumerate(KEYS[f])]
    return b"".join(row + b"\r\n" for row in rows)


def values_as_written(point):
    """The two numbers of a point line as text, with the exponent letter CSV readers know."""
    return [re.sub("[dD]", lambda m: "e" if m.group() == "d" else "E", v)
            for v in re.split(r"[ \t]*,[ \t]*|[ \t]+", point.strip())]


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


work = Path(tempfile.mkdtemp())
try:
    for name in ("CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"):
        shutil.copy(demo / name, work / name)
    (work / "DEMO.PLT").write_bytes(plot_file())
    (work / "GRFDEF.PAR").write_bytes(defaults())

    run = subprocess.run([binary, "--workdir", str(work), "--export", "csv",
                          "--output", str(work / "all")], capture_output=True, text=True)
    check(run.returncode == 0 and run.stderr == "", "export: %d %r" % (run.returncode, run.stderr))
    for f, (_, _, _, _, series) in enumerate(FIGURES, 1):
        raw = (work / "all" / ("FIGURE%d.csv" % f)).read_bytes()
        check(raw.count(b"\r\n") == raw.count(b"\n") == 1 + max(map(len, series)),
              "figure %d: every row ends with CR LF" % f)
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
        check(rows[0] == EXPECTED_HEADERS[f - 1], "figure %d: header %r" % (f, rows[0]))
        for p, row in enumerate(rows[1:]):
            expected = []
            for points in series:
                expected += values_as_written(points[p]) if p < len(points) else ["", ""]
            check(row == expected, "figure %d, row %d: %r, not %r" % (f, p + 1, row, expected))

    # One figure into another directory: that file alone, the same bytes.
    run = subprocess.run([binary, "--workdir", str(work), "--export", "csv", "--figure", "2",
                          "--output", str(work / "one")], capture_output=True, text=True)
    check(run.returncode == 0, "--figure 2: status %d %r" % (run.returncode, run.stderr))
    check(sorted(p.name for p in (work / "one").iterdir()) == ["FIGURE2.csv"],
          "--figure 2 wrote %r" % sorted(p.name for p in (work / "one").iterdir()))
    one, whole = (work / d / "FIGURE2.csv" for d in ("one", "all"))
    check(one.read_bytes() == whole.read_bytes(), "--figure 2: not the bytes of the whole export")
finally:
    shutil.rmtree(work)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

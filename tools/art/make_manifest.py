#!/usr/bin/python3
"""Writes resources/MANIFEST.md and resources/zagadrix.qrc from the catalog.

Usage: make_manifest.py RESOURCES_DIR
Fails when a file of the catalog is missing from RESOURCES_DIR.
"""

import os
import sys

from art import catalog

HEADER = """# Resources of Zagadrix

Every picture, animation, sound, the music and the font that the program carries, registered
in `zagadrix.qrc` under the name in the first column and fetched by that name through
`ResourceBytes` (src/media/Resources.h). Names are looked up without regard to case, so where
the program spells one resource two ways (`AdvR` and `ADVR`) both names reach the one file.

All of it is made by `tools/art/generate` from the tools and free data listed under Sources;
running it again gives the same bytes. PNG pictures are 8 bits per channel with alpha.
This file is written by `tools/art/make_manifest.py`; do not edit it by hand.

| Names | Kind | Size or encoding | Role | Used by | Source | File |
|---|---|---|---|---|---|---|
"""


def main():
    root = sys.argv[1]
    entries = catalog.entries()
    lines = [HEADER]
    total = 0
    for e in entries:
        path = os.path.join(root, e.path)
        if not os.path.exists(path):
            sys.exit("missing: " + e.path)
        total += os.path.getsize(path)
        names = " ".join("`%s`" % n for n in e.names)
        lines.append("| %s | %s | %s | %s | %s | %s | %s |\n" % (
            names, e.kind, e.size, e.role, e.used_by, e.source, e.path))
    lines.append("\n%d resources, %.2f MB in all.\n" % (len(entries), total / 1e6))
    lines.append("\n## Sources and licences\n\n| Source | How it is made | Licence |\n"
                 "|---|---|---|\n")
    for key, (how, licence) in catalog.SOURCES.items():
        lines.append("| %s | %s | %s |\n" % (key, how, licence))
    lines.append("\nThe pictures, animations, sounds and music are the project's own work; the "
                 "only third-party material shipped is the font (OFL, licence text beside it "
                 "in `font/OFL.txt`) and the flags (public domain; three of them MIT, notice "
                 "in `pictures/flags/LICENSE-flag-icons.txt`).\n")
    with open(os.path.join(root, "MANIFEST.md"), "w", encoding="utf-8") as f:
        f.writelines(lines)
    qrc = ['<!DOCTYPE RCC>\n<!-- Written by tools/art/make_manifest.py: every resource of the '
           'program under its name. -->\n<RCC version="1.0">\n<qresource prefix="/res">\n']
    for e in entries:
        qrc.append('<file alias="%s">%s</file>\n' % (e.names[0], e.path))
    qrc.append("</qresource>\n</RCC>\n")
    with open(os.path.join(root, "zagadrix.qrc"), "w", encoding="utf-8") as f:
        f.writelines(qrc)
    print("manifest: %d resources, %.2f MB" % (len(entries), total / 1e6))


if __name__ == "__main__":
    main()

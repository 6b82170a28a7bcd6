#!/usr/bin/python3
"""Draws every picture and animation of the catalog into the resources folder.

Usage: make_pictures.py RESOURCES_DIR FLAG_SVG_DIR [NAME...]
With names, only those entries are drawn (for trying out one picture).
"""

import multiprocessing
import os
import sys

from art import catalog, draw, flags

PICTURE_KINDS = ("PNG", "JPEG", "GIF")


_ENTRIES = None


def render(job):
    index, root = job
    entry = _ENTRIES[index]
    path = os.path.join(root, entry.path)
    result = entry.make()
    if entry.kind == "GIF":
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(result)
    elif entry.kind == "JPEG":
        draw.save_jpeg(result, path)
    else:
        draw.save_png(result, path)
    return entry.names[0]


def main():
    root, flags.SVG_DIR = sys.argv[1], sys.argv[2]
    wanted = set(sys.argv[3:])
    entries = catalog.entries()
    jobs = [(i, root) for i, e in enumerate(entries)
            if e.kind in PICTURE_KINDS and (not wanted or wanted & set(e.names))]
    # the slow pictures first, so the two workers finish together
    slow = {"GLeft", "BG", "GRight", "GRamka1", "GEndGame", "SvitokSm", "BGAccount"}
    jobs.sort(key=lambda j: entries[j[0]].names[0] not in slow)
    with multiprocessing.Pool(2, initializer=_init, initargs=(flags.SVG_DIR,)) as pool:
        for name in pool.imap_unordered(render, jobs):
            pass
    print("pictures: %d drawn" % len(jobs))


def _init(svg_dir):
    global _ENTRIES
    flags.SVG_DIR = svg_dir
    _ENTRIES = catalog.entries()


if __name__ == "__main__":
    main()

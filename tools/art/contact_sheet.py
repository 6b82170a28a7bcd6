#!/usr/bin/python3
"""Renders every picture of the manifest onto one PNG for review.

Usage: contact_sheet.py RESOURCES_DIR OUTPUT.png

Each picture is shown at its own size (large ones reduced to fit a column, tiny ones also
enlarged three times, animations as a strip of frames), labelled with its name. A last band
shows the game screen's pieces at the size the smallest window draws them: tiles of 32 × 42
inside frames of 38 × 52, and quiz buttons assembled from their pieces in every scheme.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont, ImageSequence

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import buttons, catalog, draw  # noqa: E402

WIDTH = 1900
BG = (96, 70, 130)
LABEL = ImageFont.truetype(draw.SANS_BOLD, 11)
HEAD = ImageFont.truetype(draw.OLD_BOLD, 26)


class Flow:
    def __init__(self):
        self.items = []

    def add(self, img, label):
        self.items.append((img, label))

    def render(self, title):
        x, y, row_h = 10, 44, 0
        placed = []
        for img, label in self.items:
            w, h = img.width, img.height + 16
            if x + w > WIDTH - 10:
                x, y, row_h = 10, y + row_h + 10, 0
            placed.append((img, label, x, y))
            x += int(max(w, LABEL.getlength(label) + 4)) + 10
            row_h = max(row_h, h)
        band = Image.new("RGBA", (WIDTH, y + row_h + 14), BG + (255,))
        dr = ImageDraw.Draw(band)
        dr.text((10, 8), title, font=HEAD, fill=(255, 236, 160))
        for img, label, px, py in placed:
            band.alpha_composite(img, (px, py))
            dr.text((px, py + img.height + 2), label, font=LABEL, fill=(255, 255, 255))
        return band


def checker(w, h):
    img = Image.new("RGBA", (w, h), (200, 200, 210, 255))
    dr = ImageDraw.Draw(img)
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            if (x // 8 + y // 8) % 2:
                dr.rectangle((x, y, x + 7, y + 7), fill=(160, 160, 175, 255))
    return img


def show(img, max_w=460):
    img = img.convert("RGBA")
    if img.width > max_w:
        img = img.resize((max_w, round(img.height * max_w / img.width)), Image.LANCZOS)
    back = checker(img.width, img.height)
    back.alpha_composite(img)
    return back


def gif_strip(path, max_frames=6):
    frames = [f.convert("RGBA") for f in ImageSequence.Iterator(Image.open(path))]
    step = max(1, len(frames) // max_frames)
    pick = frames[::step][:max_frames]
    w, h = pick[0].size
    strip = Image.new("RGBA", (len(pick) * (w + 4), h), (0, 0, 0, 0))
    for i, f in enumerate(pick):
        strip.alpha_composite(show(f), (i * (w + 4), 0))
    return strip, len(frames)


def game_pieces(root):
    flow = Flow()
    frame = {n: Image.open(os.path.join(root, "pictures/board/%s.png" % n)).convert("RGBA")
             for n in ("GFrame0", "GFrame1", "GFrame2", "GFrame3")}
    board = Image.open(os.path.join(root, "pictures/board/GRamka1.png")).convert("RGBA")
    small = board.resize((438, 316), Image.BILINEAR)
    cw, ch = 438 * 95 / 1096, 316 * 130 / 790
    x0, y0 = 438 * 119 / 1096 + 1, 316 * 134 / 790 + 1
    words = ["ЗАГАДРИКС", "*СЛОВО***", "**ИГРА***", "*********"]
    import random
    rnd = random.Random(5)
    for r, word in enumerate(words):
        for c, letter in enumerate(word):
            if letter == "*":
                continue
            left, top = round(x0 + c * cw), round(y0 + r * ch)
            fw, fh = round(cw), round(ch)
            kind = rnd.choice(["GFrame1", "GFrame1", "GFrame2", "GFrame3"]) if r else "GFrame2"
            small.alpha_composite(frame[kind].resize((fw, fh), Image.BILINEAR), (left, top))
            code = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ".index(letter)
            tile = Image.open(os.path.join(root, "pictures/tiles/%s.png" %
                                           catalog_tile(code))).convert("RGBA")
            small.alpha_composite(tile.resize((fw - 6, fh - 10), Image.BILINEAR),
                                  (left + 3, top + 5))
    flow.add(small, "GRamka1 at 438 × 316 with frames 38 × 52 and tiles 32 × 42")
    flow.add(small.resize((876, 632), Image.NEAREST).crop((0, 200, 876, 440)),
             "the same, enlarged twice")
    strip = Image.new("RGBA", (4 * 48, 56), (0, 0, 0, 0))
    for i, n in enumerate(("GFrame0", "GFrame1", "GFrame2", "GFrame3")):
        strip.alpha_composite(frame[n].resize((38, 52), Image.BILINEAR).convert("L")
                              .convert("RGBA"), (i * 48, 2))
    flow.add(strip, "frames in grey (colour-blind check)")
    for prefix, height, width in (("B29", 30, 200), ("B44", 45, 260), ("B59", 60, 300)):
        for scheme, caption in (("violet", (0, 255, 0)), ("orange", (0, 255, 0)),
                                ("red", (255, 255, 255)), ("green", (255, 255, 255)),
                                ("blue", (255, 255, 255)), ("navy", (255, 255, 0)),
                                ("yellow", (128, 0, 0))):
            for lit in (False, True):
                face = buttons.preview(width, prefix, lit, scheme)
                img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
                img.alpha_composite(face, (0, 0))
                dr = ImageDraw.Draw(img)
                f = ImageFont.truetype(draw.OLD_BOLD, max(14, height // 2))
                dr.text((width // 2, height // 2 - 2), "Новый Игрок", font=f,
                        fill=(255, 255, 0) if lit and scheme == "violet" else caption,
                        anchor="mm")
                flow.add(show(img), "%s %s%s" % (prefix, scheme, " lit" if lit else ""))
    return flow.render("At the size they are drawn")


def catalog_tile(code):
    from art import board
    return board.TILE_NAMES[code]


def main():
    root, out = sys.argv[1], sys.argv[2]
    groups = {}
    for e in catalog.entries():
        if e.kind not in ("PNG", "JPEG", "GIF"):
            continue
        group = e.path.split("/")[1] if e.path.startswith("pictures/") else "animations"
        groups.setdefault(group, []).append(e)
    bands = []
    for group, items in groups.items():
        flow = Flow()
        for e in items:
            path = os.path.join(root, e.path)
            label = " / ".join(e.names)
            if e.kind == "GIF":
                strip, count = gif_strip(path)
                flow.add(strip, "%s (%s, %d frames)" % (label, e.size, count))
                continue
            img = Image.open(path)
            flow.add(show(img), "%s (%s)" % (label, e.size))
            if img.width <= 48 and img.height <= 48:
                big = img.convert("RGBA").resize((img.width * 3, img.height * 3), Image.NEAREST)
                flow.add(show(big), label + " ×3")
        bands.append(flow.render(group))
    bands.append(game_pieces(root))
    height = sum(b.height for b in bands)
    sheet = Image.new("RGBA", (WIDTH, height), BG + (255,))
    y = 0
    for b in bands:
        sheet.alpha_composite(b, (0, y))
        y += b.height
    sheet.convert("RGB").save(out, "PNG", optimize=True)
    print("contact sheet: %s (%d × %d)" % (out, WIDTH, height))


if __name__ == "__main__":
    main()

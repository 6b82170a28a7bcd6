"""The quiz button faces: left end, one-pixel body and right end in three heights, plain and lit.

The faces are red; the button swaps colour channels to get its other schemes, so every pixel
keeps green and blue low and close together (whites and blacks stay as they are).
"""

from PIL import Image

from . import draw as d

SETS = {"B29": (15, 29), "B44": (24, 44), "B59": (30, 59)}


def _face(end, height, lit):
    s = d.SS
    W = 2 * end + 20
    w, h = W * s, height * s
    box = (int(0.5 * s), int(0.5 * s), w - int(0.5 * s), h - int(1.5 * s))
    radius = (box[3] - box[1]) // 2
    m = d.mask_rrect(w, h, box, radius)
    img = d.blank(w, h)
    if lit:
        stops = [(0, (255, 120, 120)), (0.48, (226, 52, 58)), (0.52, (196, 28, 40)),
                 (1, (242, 86, 90))]
    else:
        stops = [(0, (226, 82, 88)), (0.48, (186, 34, 46)), (0.52, (156, 18, 34)),
                 (1, (192, 46, 56))]
    face = d.gradient(w, h, stops)
    face = d.bevel(face, m, max(1.5, height / 14) * s, 0.75, shade=(40, 0, 6))
    img = d.over(img, d.masked(face, m))
    img = d.glossy(img, m, box, 0.42 if lit else 0.30, 0.46)
    rim = d.ring(w, h, box, radius, int(max(1.0, height / 28) * s))
    img = d.over(img, d.masked(d.fill(w, h, (70, 0, 12) if not lit else (110, 10, 20)), rim))
    if lit:
        inner = d.ring(w, h, (box[0] + s, box[1] + s, box[2] - s, box[3] - s),
                       radius - s, int(0.8 * s))
        img = d.over(img, d.masked(d.fill(w, h, (255, 200, 200)),
                                   inner.point(lambda v: v * 7 // 10)))
    return d.reduce(img, W, height)


def pieces(prefix, lit):
    """The three pieces (left, body, right) of one set."""
    end, height = SETS[prefix]
    full = _face(end, height, lit)
    W = full.width
    left = full.crop((0, 0, end, height))
    right = full.crop((W - end, 0, W, height))
    body = full.crop((W // 2, 0, W // 2 + 1, height))
    return left, body, right


def piece(name):
    """One piece by its resource name, such as "B44_TeloL"."""
    prefix, rest = name.split("_")
    lit = rest.endswith("L")
    part = rest[:-1] if lit else rest
    left, body, right = pieces(prefix, lit)
    return {"Left": left, "Telo": body, "Right": right}[part]


def preview(width, prefix, lit, scheme):
    """A whole button face as the button assembles it, for the contact sheet."""
    left, body, right = pieces(prefix, lit)
    end, height = SETS[prefix]
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    img.alpha_composite(left, (0, 0))
    img.alpha_composite(body.resize((width - 2 * end, height)), (end, 0))
    img.alpha_composite(right, (width - end, 0))
    return swap(img, scheme)


def swap(img, scheme):
    """The channel swaps of the button schemes, for previews."""
    r, g, b, a = img.split()
    if scheme == "violet":
        return Image.merge("RGBA", (r, g, r, a))
    if scheme == "green":
        return Image.merge("RGBA", (g, r, b, a))
    if scheme == "blue":
        return Image.merge("RGBA", (b, r, r, a))
    if scheme == "navy":
        return Image.merge("RGBA", (b, g, r, a))
    if scheme == "yellow":
        return Image.merge("RGBA", (r, r, b, a))
    if scheme == "orange":
        px = img.load()
        out = img.copy()
        po = out.load()
        for y in range(img.height):
            for x in range(img.width):
                rr, gg, bb, aa = px[x, y]
                if rr > gg and rr > bb:
                    b2 = round(0.7 * bb)
                    g2 = b2 + round(0.4 * abs(rr - b2))
                    po[x, y] = (rr, g2, b2, aa)
        return out
    return img

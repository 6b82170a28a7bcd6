"""Icons: the menu's icon bar, lamps, profile card fields, faces, popup menu and glyphs.

One style for all: a glazed badge lit from the upper left with a dark outline, and a white
or dark pictogram on it; pictograms are built from simple shapes at four times the size.
"""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import draw as d

S = d.SS

# badge colour ramps (light, mid, dark)
RAMPS = {
    "violet": ((214, 150, 255), (140, 60, 200), (70, 16, 110)),
    "blue": ((150, 200, 255), (40, 110, 220), (14, 40, 120)),
    "sky": ((170, 230, 255), (40, 160, 230), (10, 80, 150)),
    "green": ((170, 255, 170), (40, 180, 70), (10, 90, 30)),
    "red": ((255, 160, 150), (220, 40, 40), (120, 10, 10)),
    "orange": ((255, 210, 140), (245, 140, 30), (150, 70, 10)),
    "gold": ((255, 240, 170), (230, 170, 50), (140, 90, 20)),
    "teal": ((160, 255, 230), (30, 170, 150), (10, 90, 80)),
    "pink": ((255, 180, 220), (220, 60, 150), (120, 20, 80)),
    "grey": ((240, 240, 248), (170, 170, 190), (90, 90, 110)),
    "plum": ((190, 120, 220), (110, 40, 150), (50, 10, 70)),
}


class Canvas:
    """A supersampled square or rectangular canvas."""

    def __init__(self, w, h=None):
        self.W, self.H = w, h or w
        self.w, self.h = self.W * S, self.H * S
        self.img = d.blank(self.w, self.h)

    def p(self, v):
        return v * S

    def box(self, x0, y0, x1, y1):
        return (x0 * S, y0 * S, x1 * S, y1 * S)

    def rrect(self, x0, y0, x1, y1, r):
        return d.mask_rrect(self.w, self.h, self.box(x0, y0, x1, y1), r * S)

    def ellipse(self, x0, y0, x1, y1):
        return d.mask_ellipse(self.w, self.h, self.box(x0, y0, x1, y1))

    def poly(self, pts):
        return d.mask_polygon(self.w, self.h, [(x * S, y * S) for x, y in pts])

    def lines(self, pts, width, closed=False, joint="curve"):
        m = Image.new("L", (self.w, self.h), 0)
        dr = ImageDraw.Draw(m)
        q = [(x * S, y * S) for x, y in pts]
        if closed:
            q.append(q[0])
        dr.line(q, fill=255, width=int(width * S), joint=joint)
        r = width * S / 2
        for x, y in (q[0], q[-1]):
            dr.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def arc(self, x0, y0, x1, y1, a0, a1, width):
        m = Image.new("L", (self.w, self.h), 0)
        ImageDraw.Draw(m).arc(self.box(x0, y0, x1, y1), a0, a1, fill=255, width=int(width * S))
        return m

    def text(self, s, path, size, cx, cy, stroke=0):
        f = d.font(path, int(size * S))
        return d.text_mask(self.w, self.h, s, f, (cx * S, cy * S), stroke=int(stroke * S))

    def paint(self, mask, color, bevel=0.0, gloss=False, outline=None, shadow=True,
              light=(-0.55, -0.75)):
        """Fills mask with a colour or (light, mid, dark) ramp, lit and outlined."""
        if shadow:
            self.img = d.over(self.img, d.shadow(mask, (int(0.6 * S), int(1.2 * S)),
                                                 1.0 * S, (20, 0, 30), 0.45))
        if isinstance(color, str):
            color = RAMPS[color]
        if len(color) == 3 and isinstance(color[0], tuple):
            bb = mask.getbbox() or (0, 0, self.w, self.h)
            face = d.gradient(self.w, self.h, [(0, color[0]), (1, color[2])])
            y0, y1 = bb[1], bb[3]
            stops = [(0, color[0]), (max(0.01, y0 / self.h), color[0]),
                     (min(0.99, (y0 + y1) / 2 / self.h), color[1]),
                     (min(1.0, y1 / self.h), color[2]), (1, color[2])]
            stops = sorted(stops, key=lambda t: t[0])
            face = d.gradient(self.w, self.h, stops)
        else:
            face = d.fill(self.w, self.h, color)
        if bevel:
            face = d.bevel(face, mask, bevel * S, 0.9, light=light)
        layer = d.masked(face, mask)
        self.img = d.over(self.img, layer)
        if gloss:
            bb = mask.getbbox()
            if bb:
                self.img = d.glossy(self.img, mask, bb, 0.45, 0.5)
        if outline:
            edge = ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(
                int(outline[1] * S) * 2 + 1)))
            self.img = d.over(self.img, d.masked(d.fill(self.w, self.h, outline[0]), edge))

    def done(self):
        return d.reduce(self.img, self.W, self.H)


OUT = ((40, 8, 50), 0.9)


def _badge(c, ramp, shape="round", inset=1.5):
    W, H = c.W, c.H
    if shape == "round":
        m = c.ellipse(inset, inset, W - inset, H - inset)
    else:
        m = c.rrect(inset, inset, W - inset, H - inset, W * 0.22)
    c.paint(m, ramp, bevel=W / 14, gloss=True, outline=((30, 6, 40), W / 40))
    return m


def _white(c, mask, shadow=True):
    c.paint(mask, (255, 255, 255), bevel=0, shadow=shadow)


# ----- 48 × 48 icons -------------------------------------------------------------------------

def earth48():
    c = Canvas(48)
    m = c.ellipse(3, 3, 45, 45)
    c.paint(m, ((120, 200, 255), (30, 110, 210), (10, 40, 110)), bevel=3, outline=OUT)
    land = [c.poly([(12, 12), (20, 9), (26, 13), (24, 19), (28, 24), (22, 28), (17, 24),
                    (12, 22), (9, 17)]),
            c.poly([(28, 28), (35, 27), (38, 33), (33, 40), (28, 37)]),
            c.poly([(31, 10), (38, 12), (41, 18), (36, 19), (32, 15)])]
    for l in land:
        c.paint(ImageChops.multiply(l, m), ((170, 240, 120), (70, 170, 60), (30, 100, 30)),
                bevel=1, shadow=False)
    grid = ImageChops.add(c.arc(3, 3, 45, 45, 0, 360, 0.8), c.arc(15, 3, 33, 45, 0, 360, 0.8))
    grid = ImageChops.add(grid, c.lines([(3, 24), (45, 24)], 0.8))
    grid = ImageChops.multiply(grid, m).point(lambda v: v * 35 // 100)
    c.img = d.over(c.img, d.masked(d.fill(c.w, c.h, (255, 255, 255)), grid))
    c.img = d.glossy(c.img, m, m.getbbox(), 0.5, 0.45)
    return c.done()


def chat48():
    c = Canvas(48)
    b1 = ImageChops.add(c.rrect(3, 5, 33, 27, 9), c.poly([(9, 25), (8, 34), (17, 26)]))
    c.paint(b1, "violet", bevel=2.5, gloss=True, outline=OUT)
    b2 = ImageChops.add(c.rrect(16, 18, 45, 39, 9), c.poly([(37, 37), (40, 45), (30, 38)]))
    c.paint(b2, "gold", bevel=2.5, gloss=True, outline=OUT)
    for x in (24, 30.5, 37):
        c.paint(c.ellipse(x - 2.2, 26.5, x + 2.2, 30.9), (90, 40, 10), shadow=False)
    for x in (11, 18, 25):
        c.paint(c.ellipse(x - 2, 14, x + 2, 18), (255, 255, 255), shadow=False)
    return c.done()


def adv48():
    """"More games": a gamepad."""
    c = Canvas(48)
    pad = ImageChops.add(c.rrect(4, 14, 44, 34, 10),
                         ImageChops.add(c.ellipse(3, 20, 19, 42), c.ellipse(29, 20, 45, 42)))
    c.paint(pad, "violet", bevel=2.5, gloss=True, outline=OUT)
    cross = ImageChops.add(c.rrect(10, 22, 14, 34, 1), c.rrect(6, 26, 18, 30, 1))
    c.paint(cross, (40, 10, 60), shadow=False)
    for (x, y, col) in ((34, 22, (255, 220, 60)), (39, 27, (90, 230, 90)),
                        (29, 27, (90, 170, 255)), (34, 32, (255, 90, 90))):
        c.paint(c.ellipse(x - 2.6, y - 2.6, x + 2.6, y + 2.6), col, bevel=0.8, shadow=False)
    star = c.poly(d.star_points(40, 9, 7.5, 3.2, 5, -90))
    c.paint(star, "gold", bevel=1, outline=OUT)
    return c.done()


def store48():
    """The game's page in an app store: a bag with a play sign."""
    c = Canvas(48)
    handle = c.arc(15, 3, 33, 21, 180, 360, 3)
    c.paint(handle, (90, 40, 120), shadow=True)
    bag = c.poly([(6, 14), (42, 14), (44, 44), (4, 44)])
    bag = bag.filter(ImageFilter.GaussianBlur(S)).point(lambda v: 255 if v > 128 else 0)
    c.paint(bag, "green", bevel=2.5, gloss=True, outline=OUT)
    tri = c.poly([(19, 21), (19, 39), (34, 30)])
    _white(c, tri)
    return c.done()


def windows48():
    """The desktop edition: a monitor."""
    c = Canvas(48)
    stand = ImageChops.add(c.poly([(20, 36), (28, 36), (30, 42), (18, 42)]),
                           c.rrect(12, 41, 36, 45, 2))
    c.paint(stand, "grey", bevel=1, outline=OUT)
    scr = c.rrect(2, 5, 46, 37, 4)
    c.paint(scr, ((90, 90, 110), (50, 50, 66), (24, 24, 34)), bevel=1.5, outline=OUT)
    panes = [c.rrect(6, 9, 23, 21, 1.5), c.rrect(25, 9, 42, 21, 1.5),
             c.rrect(6, 23, 23, 33, 1.5), c.rrect(25, 23, 42, 33, 1.5)]
    cols = [((255, 150, 130), (230, 70, 50), (150, 30, 20)),
            ((170, 240, 140), (90, 190, 60), (40, 120, 30)),
            ((140, 200, 255), (40, 130, 230), (20, 70, 150)),
            ((255, 236, 130), (240, 190, 30), (170, 120, 10))]
    for p, col in zip(panes, cols):
        c.paint(p, col, bevel=1, shadow=False)
    c.img = d.glossy(c.img, scr, scr.getbbox(), 0.35, 0.45)
    return c.done()


def android48():
    """The mobile edition: a phone."""
    c = Canvas(48)
    body = c.rrect(11, 2, 37, 46, 6)
    c.paint(body, ((110, 230, 120), (50, 170, 70), (20, 100, 40)), bevel=2, gloss=False,
            outline=OUT)
    scr = c.rrect(14, 8, 34, 38, 2)
    c.paint(scr, ((60, 40, 90), (30, 16, 50), (14, 6, 24)), shadow=False)
    tile_m = c.rrect(18, 14, 30, 31, 2)
    c.paint(tile_m, ((255, 250, 236), (246, 226, 188), (220, 190, 140)), bevel=0.8,
            shadow=False)
    c.paint(c.text("А", d.OLD_BOLD, 13, 24, 23), (60, 14, 80), shadow=False)
    c.paint(c.rrect(21, 40.5, 27, 43, 1.2), (20, 80, 30), shadow=False)
    c.img = d.glossy(c.img, body, body.getbbox(), 0.3, 0.4)
    return c.done()


def bgadv48():
    c = Canvas(48)
    m = c.rrect(1, 1, 47, 47, 9)
    c.paint(m, ((255, 246, 220), (246, 220, 180), (214, 176, 120)), bevel=2.5,
            outline=((140, 96, 40), 0.8), shadow=False)
    return c.done()


def account48():
    """A member's bust, kept in the lower left so a lamp fits at the upper right."""
    c = Canvas(48)
    plate = c.ellipse(2, 8, 40, 46)
    c.paint(plate, "blue", bevel=3, gloss=True, outline=OUT)
    inner = ImageChops.multiply(
        ImageChops.add(c.ellipse(14, 14, 28, 29), c.ellipse(7, 29, 35, 52)), plate)
    c.paint(inner, ((255, 240, 210), (246, 210, 160), (200, 150, 100)), bevel=1.5,
            shadow=False)
    return c.done()


def help48():
    c = Canvas(48)
    m = _badge(c, "gold")
    c.paint(c.text("?", d.OLD_BOLD, 36, 24, 26), (90, 30, 110), bevel=1, shadow=True)
    return c.done()


def stat48():
    c = Canvas(48)
    base = c.rrect(3, 3, 45, 45, 9)
    c.paint(base, ((255, 250, 235), (240, 226, 200), (200, 180, 150)), bevel=2.5,
            outline=OUT)
    for x, hgt, col in ((9, 12, "red"), (18, 20, "orange"), (27, 15, "green"),
                        (36, 27, "blue")):
        c.paint(c.rrect(x, 40 - hgt, x + 6.5, 40, 1.2), col, bevel=1, shadow=True)
    c.paint(c.lines([(8, 22), (19, 14), (27, 19), (40, 8)], 1.6), (120, 30, 140),
            shadow=False)
    return c.done()


def warning48():
    c = Canvas(48)
    tri = c.poly([(24, 3), (46, 43), (2, 43)])
    tri = tri.filter(ImageFilter.GaussianBlur(2 * S)).point(lambda v: 255 if v > 150 else 0)
    c.paint(tri, "gold", bevel=2.5, gloss=True, outline=OUT)
    c.paint(c.rrect(21.5, 15, 26.5, 31, 2.4), (60, 20, 10), shadow=False)
    c.paint(c.ellipse(21.5, 33.5, 26.5, 38.5), (60, 20, 10), shadow=False)
    return c.done()


def gicon48():
    """The game's icon: three letter tiles fanned out."""
    c = Canvas(48)
    for (x, y, ang, letter) in ((4, 13, -14, "З"), (26, 12, 14, "Г"), (14, 7, 0, "А")):
        t = Canvas(22, 30)
        m = t.rrect(1, 1, 21, 29, 4)
        t.paint(m, ((255, 252, 240), (248, 230, 196), (222, 190, 140)), bevel=1.5,
                outline=((110, 70, 40), 0.7), shadow=False)
        t.paint(t.text(letter, d.OLD_BOLD, 22, 11, 16, stroke=0.6), (60, 12, 80), shadow=False)
        im = t.img.rotate(ang, resample=Image.BICUBIC, expand=True)
        sh = d.shadow(im.getchannel("A"), (S, 2 * S), 1.5 * S, (20, 0, 30), 0.5)
        c.img.alpha_composite(sh, (x * S - (im.width - t.w) // 2, y * S - (im.height - t.h) // 2))
        c.img.alpha_composite(im, (x * S - (im.width - t.w) // 2,
                                   y * S - (im.height - t.h) // 2))
    return c.done()


# ----- lamps, faces, frames ------------------------------------------------------------------

LAMPS = {"LampR24": "red", "LampY24": "gold", "LampG24": "green"}


def lamp(name):
    c = Canvas(24)
    ramp = RAMPS[LAMPS[name]]
    c.img = d.over(c.img, d.glow(c.ellipse(3, 3, 21, 21), 2 * S, ramp[1], 0.8))
    rim = c.ellipse(2, 2, 22, 22)
    c.paint(rim, "grey", bevel=1.2, outline=OUT)
    bulb = c.ellipse(4.5, 4.5, 19.5, 19.5)
    face = d.radial(c.w, c.h, 10 * S, 9 * S, 11 * S, [(0, (255, 255, 255)), (0.25, ramp[0]),
                                                       (0.7, ramp[1]), (1, ramp[2])])
    c.img = d.over(c.img, d.masked(face, bulb))
    c.paint(c.ellipse(7, 6.5, 12, 10.5), (255, 255, 255), shadow=False)
    return c.done()


def _face16(woman):
    c = Canvas(16)
    bg = c.ellipse(0.5, 0.5, 15.5, 15.5)
    c.paint(bg, "blue" if not woman else "pink", bevel=1, outline=((30, 6, 40), 0.5),
            shadow=False)
    if woman:
        hair = ImageChops.multiply(c.ellipse(2.5, 2, 13.5, 15), bg)
        c.paint(hair, ((200, 120, 40), (150, 70, 20), (100, 40, 10)), shadow=False)
    head = c.ellipse(4.5, 3.5, 11.5, 10.5)
    c.paint(head, ((255, 236, 210), (246, 206, 160), (210, 160, 110)), shadow=False)
    body = ImageChops.multiply(c.ellipse(2.5, 10.5, 13.5, 20), bg)
    c.paint(body, (255, 255, 255) if not woman else (255, 230, 120), shadow=False)
    if not woman:
        c.paint(c.poly([(4.5, 7), (5, 3.5), (8, 2.5), (11, 3.5), (11.5, 7), (10, 5), (6, 5)]),
                (110, 60, 20), shadow=False)
    return c.done()


def face_man():
    return _face16(False)


def face_woman():
    return _face16(True)


def ramka_ac():
    """The frame around the account state's star (72 × 54, the star at 14, 5)."""
    c = Canvas(72, 54)
    outer = c.rrect(1, 1, 71, 53, 12)
    inner = c.rrect(8, 4, 64, 50, 9)
    ring = ImageChops.subtract(outer, inner)
    c.paint(ring, "gold", bevel=1.8, outline=OUT)
    c.paint(inner, ((70, 30, 120), (40, 10, 70), (20, 4, 36)), shadow=False)
    c.img = d.inner_shadow(c.img, inner, 2 * S, (0, S), (0, 0, 0), 0.8)
    for x in (4.5, 67.5):
        c.paint(c.poly(d.star_points(x, 27, 3.2, 1.3, 4, 0)), (255, 255, 230), shadow=False)
    return c.done()


# ----- currency -----------------------------------------------------------------------------

def _coin(c, cx, cy, r, letter=True):
    m = c.ellipse(cx - r, cy - r, cx + r, cy + r)
    c.paint(m, ((255, 244, 170), (236, 176, 40), (150, 90, 10)), bevel=r / 6,
            outline=((100, 50, 0), r / 24))
    inner = c.ellipse(cx - r * 0.74, cy - r * 0.74, cx + r * 0.74, cy + r * 0.74)
    ring = ImageChops.subtract(inner, c.ellipse(cx - r * 0.68, cy - r * 0.68,
                                                cx + r * 0.68, cy + r * 0.68))
    c.paint(ring, (160, 100, 20), shadow=False)
    if letter:
        k = c.text("К", d.OLD_BOLD, r * 1.2, cx, cy + r * 0.04, stroke=r / 40)
        c.paint(k, ((255, 250, 210), (230, 170, 40), (140, 80, 0)), bevel=r / 20,
                light=(0.55, 0.75), shadow=False)
        c.paint(k.filter(ImageFilter.MinFilter(3)), ((170, 110, 20), (140, 80, 10),
                                                     (110, 60, 0)), shadow=False)
    c.img = d.glossy(c.img, m, m.getbbox(), 0.35, 0.5)
    return m


def kibs64():
    c = Canvas(64)
    _coin(c, 22, 44, 16, letter=False)
    _coin(c, 42, 40, 17, letter=False)
    _coin(c, 32, 28, 24)
    return c.done()


def kibs_treasure128():
    """A gold-rimmed medallion with a dark centre where the balance is written in yellow."""
    c = Canvas(128)
    for i, (x, y, r) in enumerate(((16, 104, 13), (112, 104, 13), (26, 116, 10),
                                   (102, 116, 10))):
        _coin(c, x, y, r, letter=False)
    rim = c.ellipse(6, 4, 122, 120)
    c.paint(rim, ((255, 240, 160), (226, 166, 46), (140, 84, 10)), bevel=6,
            outline=((90, 44, 0), 1.2))
    for k in range(24):
        a = k * math.pi / 12
        x, y = 64 + 53 * math.cos(a), 62 + 53 * math.sin(a)
        c.paint(c.ellipse(x - 2.2, y - 2.2, x + 2.2, y + 2.2), (255, 250, 210), shadow=False)
    field = c.ellipse(17, 15, 111, 109)
    c.paint(field, ((90, 40, 140), (50, 14, 86), (26, 4, 46)), shadow=False)
    c.img = d.inner_shadow(c.img, field, 5 * S, (0, 2 * S), (0, 0, 0), 0.9)
    st = c.poly(d.star_points(64, 22, 7, 3, 5, -90))
    c.paint(st, "gold", bevel=1, shadow=False)
    return c.done()


# ----- profile card -------------------------------------------------------------------------

def _person(c, cx, top, scale, color, shadow=False):
    head = c.ellipse(cx - 5 * scale, top, cx + 5 * scale, top + 10 * scale)
    body = c.ellipse(cx - 9 * scale, top + 11 * scale, cx + 9 * scale, top + 28 * scale)
    m = ImageChops.add(head, body)
    c.paint(m, color, shadow=shadow)
    return m


def gac(name):
    c = Canvas(32)
    kind = name[3:]
    if kind == "Name1":
        m = _badge(c, "violet")
        _person(c, 16, 6, 0.9, (255, 255, 255))
        c.img = d.masked(c.img, ImageChops.add(m, m))
    elif kind == "Name2":
        m = _badge(c, "plum")
        _person(c, 12, 8, 0.7, (230, 210, 255))
        _person(c, 20, 7, 0.8, (255, 255, 255))
    elif kind == "About":
        _badge(c, "sky")
        c.paint(c.text("i", d.OLD_BOLD, 24, 16, 16.5), (255, 255, 255))
    elif kind == "Telephone":
        _badge(c, "green")
        h = c.poly([(8, 10), (12, 7), (15, 12), (13, 14), (18, 19), (20, 17), (25, 20),
                    (22, 24), (18, 24), (8, 14)])
        h = h.filter(ImageFilter.GaussianBlur(S)).point(lambda v: 255 if v > 100 else 0)
        _white(c, h)
    elif kind == "EMail":
        _badge(c, "orange", "square")
        env = c.rrect(6, 9, 26, 23, 2)
        _white(c, env)
        c.paint(c.lines([(7, 10), (16, 17.5), (25, 10)], 1.6), (200, 110, 20), shadow=False)
    elif kind == "WebSite":
        _badge(c, "blue")
        g = ImageChops.add(c.arc(7, 7, 25, 25, 0, 360, 1.6), c.arc(12, 7, 20, 25, 0, 360, 1.4))
        g = ImageChops.add(g, c.lines([(7.5, 16), (24.5, 16)], 1.4))
        g = ImageChops.add(g, c.lines([(9, 11.5), (23, 11.5)], 1.2))
        g = ImageChops.add(g, c.lines([(9, 20.5), (23, 20.5)], 1.2))
        _white(c, g)
    elif kind == "Skype":
        _badge(c, "sky")
        cam = ImageChops.add(c.rrect(6, 11, 20, 22, 2.5), c.poly([(19, 16.5), (26, 11.5),
                                                                  (26, 21.5)]))
        _white(c, cam)
    elif kind == "OK":
        _badge(c, "orange")
        c.paint(c.text("OK", d.SANS_BOLD, 12, 16, 16.5), (255, 255, 255))
    elif kind == "VK":
        _badge(c, "blue", "square")
        c.paint(c.text("VK", d.SANS_BOLD, 12, 16, 16.5), (255, 255, 255))
    elif kind == "Telegram":
        _badge(c, "sky")
        plane = c.poly([(6, 15.5), (25, 8), (21, 25), (15, 20), (13, 24), (12.5, 18.5)])
        _white(c, plane)
        c.paint(c.lines([(12.8, 18.5), (22, 11)], 0.9), (60, 150, 220), shadow=False)
    elif kind == "FaceBook":
        _badge(c, "blue", "square")
        c.paint(c.text("f", d.SANS_BOLD, 22, 17.5, 17.5), (255, 255, 255))
    elif kind == "Twitter":
        _badge(c, "sky")
        bird = ImageChops.add(c.ellipse(9, 12, 22, 23), c.ellipse(17, 8, 24, 15))
        bird = ImageChops.add(bird, c.poly([(9, 17), (4, 10), (13, 14)]))
        bird = ImageChops.add(bird, c.poly([(23, 10), (27, 10.5), (23.5, 13)]))
        _white(c, bird)
    elif kind == "Instagramm":
        m = c.rrect(1.5, 1.5, 30.5, 30.5, 8)
        c.paint(m, ((255, 200, 90), (230, 60, 120), (120, 40, 190)), bevel=2, gloss=True,
                outline=((40, 6, 40), 0.8))
        _white(c, c.arc(7, 7, 25, 25, 0, 360, 2.2) if False else
               ImageChops.subtract(c.rrect(7, 7, 25, 25, 5), c.rrect(9.2, 9.2, 22.8, 22.8, 3.5)))
        _white(c, ImageChops.subtract(c.ellipse(11.5, 11.5, 20.5, 20.5),
                                      c.ellipse(13.7, 13.7, 18.3, 18.3)))
        _white(c, c.ellipse(20, 9.5, 22.5, 12), shadow=False)
    elif kind == "YouTube":
        _badge(c, "red", "square")
        c.paint(c.poly([(12, 9.5), (12, 22.5), (23, 16)]), (255, 255, 255))
    else:
        raise KeyError(name)
    return c.done()


GAC_FIELDS = ["GAcName1", "GAcName2", "GAcAbout", "GAcTelephone", "GAcEMail", "GAcWebSite",
              "GAcSkype", "GAcOK", "GAcVK", "GAcTelegram", "GAcFaceBook", "GAcTwitter",
              "GAcInstagramm", "GAcYouTube"]


def gac_frame():
    """The photo frame: 240 × 290 with a 200 × 250 window at (20, 20)."""
    c = Canvas(240, 290)
    outer = c.rrect(1, 1, 239, 289, 18)
    win = c.rrect(20, 20, 220, 270, 4)
    ring = ImageChops.subtract(outer, win)
    c.paint(ring, ((255, 236, 160), (214, 150, 40), (130, 76, 10)), bevel=6,
            outline=((80, 40, 0), 1.2))
    inner = ImageChops.subtract(c.rrect(12, 12, 228, 278, 10), c.rrect(16, 16, 224, 274, 7))
    c.paint(inner, ((150, 70, 200), (110, 40, 160), (70, 16, 110)), bevel=1, shadow=False)
    for x, y in ((10, 10), (230, 10), (10, 280), (230, 280)):
        c.paint(c.poly(d.star_points(x, y, 8, 3.2, 4, 0)), (255, 255, 235), bevel=0.8,
                shadow=False)
    for x in (120,):
        c.paint(c.poly(d.star_points(x, 9, 7, 3, 5, -90)), "violet", bevel=1, shadow=False)
    return c.done()


def _no_photo(woman):
    """The placeholder photo: a soft portrait silhouette on a studio backdrop."""
    c = Canvas(200, 250)
    light, dark = ((250, 232, 255), (176, 130, 206)) if woman else ((232, 238, 255),
                                                                    (130, 146, 206))
    c.img = d.radial(c.w, c.h, 100 * S, 80 * S, 190 * S, [(0, light), (1, dark)])
    sil = ((150, 110, 180), (112, 72, 146), (76, 40, 104)) if woman else (
        (120, 132, 190), (84, 96, 156), (52, 60, 112))
    hair_col = tuple(tuple(max(0, v - 34) for v in col) for col in sil)
    if woman:
        hair = ImageChops.add(c.ellipse(52, 40, 148, 150), c.rrect(56, 100, 144, 200, 36))
        c.paint(hair, hair_col, bevel=3)
    neck = c.poly([(84, 120), (116, 120), (122, 178), (78, 178)])
    shoulders = ImageChops.add(c.ellipse(16, 168, 184, 330), neck)
    c.paint(shoulders, sil, bevel=4)
    head = c.ellipse(63, 50, 137, 138)
    c.paint(head, sil, bevel=4)
    if woman:
        fringe = ImageChops.multiply(c.ellipse(40, 20, 150, 92), head)
        c.paint(fringe, hair_col, bevel=2, shadow=False)
    else:
        crop = ImageChops.multiply(c.ellipse(56, 40, 144, 84), head)
        c.paint(crop, hair_col, bevel=2, shadow=False)
    # a small camera: the member has not sent a photo yet
    cam = ImageChops.add(c.rrect(150, 206, 190, 236, 6), c.rrect(160, 200, 176, 210, 3))
    c.paint(cam, (255, 255, 255), bevel=1.5)
    c.paint(ImageChops.subtract(c.ellipse(161, 211, 179, 229), c.ellipse(165, 215, 175, 225)),
            sil, shadow=False)
    return c.done()


def no_photo_man():
    return _no_photo(False)


def no_photo_woman():
    return _no_photo(True)


# ----- popup menu and glyphs ----------------------------------------------------------------

def popup(name):
    c = Canvas(24)
    kind = name[5:-2]
    if kind == "Score":
        _badge(c, "gold")
        c.paint(c.text("Σ", d.SANS_BOLD, 13, 12, 12.5), (110, 50, 10), shadow=False)
    elif kind == "Menu":
        _badge(c, "violet", "square")
        door = c.poly([(6, 12), (11, 7), (11, 10), (18, 10), (18, 14), (11, 14), (11, 17)])
        _white(c, door)
    elif kind == "Name":
        _badge(c, "blue")
        pen = c.poly([(6, 18), (7, 14), (15, 6), (18, 9), (10, 17)])
        _white(c, pen)
    elif kind == "Help":
        _badge(c, "green")
        c.paint(c.text("?", d.OLD_BOLD, 18, 12, 13), (255, 255, 255))
    elif kind == "About":
        _badge(c, "sky")
        c.paint(c.text("i", d.OLD_BOLD, 18, 12, 12.5), (255, 255, 255))
    elif kind == "Chat":
        _badge(c, "orange")
        b = ImageChops.add(c.rrect(5, 6, 19, 15, 3.5), c.poly([(8, 14), (7, 19), (12, 14)]))
        _white(c, b)
    else:
        raise KeyError(name)
    return c.done()


POPUPS = ["PopupScore24", "PopupMenu24", "PopupName24", "PopupHelp24", "PopupAbout24",
          "PopupChat24"]


def refresh32():
    c = Canvas(32)
    a = c.arc(5, 5, 27, 27, 200, 500, 4.4)
    c.paint(a, "green", bevel=1.2, outline=((10, 60, 20), 0.8))
    head = c.poly([(20, 2.5), (29, 9.5), (19.5, 14)])
    c.paint(head, "green", bevel=1, outline=((10, 60, 20), 0.8))
    return c.done()


def send24():
    c = Canvas(24)
    plane = c.poly([(2, 11), (22, 3), (16, 21), (11, 15), (9, 20), (8.5, 14)])
    c.paint(plane, "orange", bevel=1, outline=((110, 50, 0), 0.6))
    c.paint(c.lines([(8.7, 14), (19, 6)], 0.9), (160, 70, 0), shadow=False)
    return c.done()


def gfree():
    return d.blank(10, 10)

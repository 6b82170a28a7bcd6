"""The game screen: letter tiles, tile frames, the letter frame, the panels and the stars."""

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import draw as d

LETTERS = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
TILE_NAMES = ["Bu01a", "Bu02b", "Bu03v", "Bu04g", "Bu05d", "Bu06e", "Bu07g", "Bu08z",
              "Bu09i", "Bu10i", "Bu11k", "Bu12l", "Bu13m", "Bu14n", "Bu15o", "Bu16p",
              "Bu17r", "Bu18s", "Bu19t", "Bu20u", "Bu21f", "Bu22h", "Bu23c", "Bu24c",
              "Bu25s", "Bu26s", "Bu27t", "Bu28i", "Bu29m", "Bu30e", "Bu31u", "Bu32y"]

TILE_W, TILE_H = 125, 175


def _tile_body(s):
    """The blank ivory tile, drawn at s times its size; returns (picture, body mask)."""
    w, h = TILE_W * s, TILE_H * s
    box = (4 * s, 3 * s, w - 4 * s, h - 6 * s)
    body = d.mask_rrect(w, h, box, 17 * s)
    img = d.blank(w, h)
    img = d.over(img, d.shadow(body, (2 * s, 4 * s), 3 * s, (30, 0, 40), 0.55))
    face = d.gradient(w, h, [(0, (255, 251, 238)), (0.55, (250, 234, 204)),
                             (1, (228, 198, 150))])
    grain = d.noise(w, h, 7, 26 * s, 3)
    fa = d.arr(face)
    fa[..., :3] *= (0.965 + 0.05 * grain)[..., None]
    face = d.to_img(fa)
    face = d.bevel(face, body, 5 * s, 0.9, highlight=(255, 255, 250), shade=(120, 80, 40))
    img = d.over(img, d.masked(face, body))
    rim = d.ring(w, h, box, 17 * s, int(2.2 * s))
    img = d.over(img, d.masked(d.fill(w, h, (120, 78, 44)), rim))
    return img, body


def _letter_size(fnt_path, s):
    """One font size for every letter, so their heights match; wide letters shrink alone."""
    probe = d.font(fnt_path, 100 * s)
    x0, y0, x1, y1 = probe.getbbox("Н", anchor="ls")
    cap = y1 - y0
    return int(100 * s * (106 * s) / cap)


def letter_tile(letter):
    s = d.SS
    w, h = TILE_W * s, TILE_H * s
    img, body = _tile_body(s)
    size = _letter_size(d.OLD_BOLD, s)
    fnt = d.font(d.OLD_BOLD, size)
    stroke = int(2.6 * s)
    bb = fnt.getbbox(letter, anchor="ls", stroke_width=stroke)
    max_w = 108 * s
    if bb[2] - bb[0] > max_w:
        size = int(size * max_w / (bb[2] - bb[0]))
        fnt = d.font(d.OLD_BOLD, size)
        bb = fnt.getbbox(letter, anchor="ls", stroke_width=stroke)
    cap_box = fnt.getbbox("Н", anchor="ls")
    cap = cap_box[3] - cap_box[1]
    baseline = (h - 3 * s) // 2 + cap // 2
    x = (w - (bb[2] - bb[0])) // 2 - bb[0]
    m = d.text_mask(w, h, letter, fnt, (x, baseline), stroke=stroke, anchor="ls")
    # a pressed-in letter: light lip below, dark ink above
    lip = d.blank(w, h)
    lm = Image.new("L", (w, h), 0)
    lm.paste(m, (0, int(1.5 * s)))
    lip.alpha_composite(d.masked(d.fill(w, h, (255, 255, 255)), lm.point(lambda v: v * 7 // 10)))
    img = d.over(img, lip)
    ink = d.gradient(w, h, [(0, (70, 20, 92)), (1, (34, 6, 44))])
    img = d.over(img, d.masked(ink, m))
    return d.reduce(img, TILE_W, TILE_H)


FRAME_W, FRAME_H = 95, 130


def _frame_socket(s):
    """The empty cell: a sunken slot in the board."""
    w, h = FRAME_W * s, FRAME_H * s
    box = (2 * s, 2 * s, w - 2 * s, h - 2 * s)
    m = d.mask_rrect(w, h, box, 13 * s)
    face = d.gradient(w, h, [(0, (30, 6, 40)), (1, (52, 16, 66))])
    img = d.masked(face, m)
    img = d.inner_shadow(img, m, 5 * s, (0, 3 * s), (0, 0, 0), 0.85)
    edge = d.ring(w, h, box, 13 * s, int(1.6 * s))
    lower = d.gradient(w, h, [(0, (70, 30, 90)), (1, (150, 100, 180))])
    img = d.over(img, d.masked(lower, edge))
    return img, m, box


def frame_empty():
    s = d.SS
    img, _, _ = _frame_socket(s)
    return d.reduce(img, FRAME_W, FRAME_H)


def _hatch(w, h, period, width):
    """Mask of diagonal stripes."""
    yy, xx = np.mgrid[0:h, 0:w]
    t = np.mod(xx + yy, period)
    a = np.where(t < width, 255, 0).astype(np.uint8)
    return Image.fromarray(a, "L").filter(ImageFilter.GaussianBlur(1))


def _frame_ring(kind):
    s = d.SS
    w, h = FRAME_W * s, FRAME_H * s
    img, socket, box = _frame_socket(s)
    if kind == "ordinary":
        ring_w, colors, rad = 6.5, [(0, (168, 138, 200)), (1, (96, 60, 130))], 13
    elif kind == "correct":
        ring_w, colors, rad = 10, [(0, (150, 255, 150)), (0.5, (40, 196, 72)),
                                   (1, (10, 120, 40))], 13
    else:
        ring_w, colors, rad = 10, [(0, (255, 250, 200)), (0.5, (255, 206, 60)),
                                   (1, (214, 132, 10))], 13
    rm = d.ring(w, h, box, rad * s, int(ring_w * s))
    face = d.gradient(w, h, colors)
    face = d.bevel(face, rm, 1.6 * s, 0.8)
    if kind == "correct":
        # white diagonal stripes: the correct frame reads as striped, not only as green
        stripes = _hatch(w, h, 9 * s, 4 * s)
        face = d.over(face, d.masked(d.fill(w, h, (236, 255, 236)),
                                     stripes.point(lambda v: v * 8 // 10)))
    ringimg = d.masked(face, rm)
    if kind != "ordinary":
        img = d.over(img, d.glow(rm, 3 * s, colors[1][1], 0.9))
    img = d.over(img, ringimg)
    if kind == "selected":
        inner = d.ring(w, h, (box[0] + ring_w * s, box[1] + ring_w * s,
                              box[2] - ring_w * s, box[3] - ring_w * s),
                       int((rad - ring_w) * s), int(1.5 * s))
        img = d.over(img, d.masked(d.fill(w, h, (255, 255, 255)), inner))
    outline = d.ring(w, h, box, rad * s, int(1.2 * s))
    img = d.over(img, d.masked(d.fill(w, h, (24, 4, 30)), outline))
    img = d.masked(img, socket.filter(ImageFilter.GaussianBlur(0.5 * s)))
    return d.reduce(img, FRAME_W, FRAME_H)


def frame_ordinary():
    return _frame_ring("ordinary")


def frame_correct():
    return _frame_ring("correct")


def frame_selected():
    return _frame_ring("selected")


def _lacquer(w, h, seed, s):
    """Deep violet lacquer with a faint swirl."""
    base = d.gradient(w, h, [(0, (120, 44, 150)), (0.5, (88, 24, 116)), (1, (60, 12, 82))])
    n = d.noise(w, h, seed, 90 * s, 3)
    a = d.arr(base)
    a[..., :3] *= (0.9 + 0.2 * n)[..., None]
    return d.to_img(a)


def _velvet(w, h, seed, s):
    base = d.radial(w, h, w / 2, h * 0.4, max(w, h) * 0.75,
                    [(0, (62, 18, 84)), (1, (26, 4, 38))])
    n = d.noise(w, h, seed, 6 * s, 2)
    a = d.arr(base)
    a[..., :3] *= (0.93 + 0.12 * n)[..., None]
    return d.to_img(a)


def _gold(w, h):
    return d.gradient(w, h, [(0, (255, 236, 160)), (0.35, (224, 170, 60)),
                             (0.7, (170, 110, 30)), (1, (236, 190, 90))])


def _rosette(img, cx, cy, r, s):
    w, h = img.size
    m = d.mask_ellipse(w, h, (cx - r, cy - r, cx + r, cy + r))
    img = d.over(img, d.shadow(m, (s * 2, s * 3), 3 * s, (0, 0, 0), 0.5))
    g = d.bevel(_gold(w, h), m, r * 0.35, 1.0)
    img = d.over(img, d.masked(g, m))
    st = d.mask_polygon(w, h, d.star_points(cx, cy, r * 0.8, r * 0.34, 8, -90))
    inner = d.gradient(w, h, [(0, (190, 90, 220)), (1, (80, 20, 110))])
    inner = d.bevel(inner, st, r * 0.12, 0.9)
    return d.over(img, d.masked(inner, st))


def _board_frame(W, H, s, seed, field, plaque=None, cartouche=False, sockets=None):
    """A lacquered board with a gold double border and a dark velvet field."""
    w, h = W * s, H * s
    outer = d.mask_rrect(w, h, (0, 0, w - 1, h - 1), 44 * s)
    img = d.masked(_lacquer(w, h, seed, s), outer)
    img = d.bevel(img, outer, 10 * s, 0.7)
    gold = _gold(w, h)
    for inset, width in ((16, 7), (34, 2)):
        r = d.ring(w, h, (inset * s, inset * s, w - inset * s, h - inset * s),
                   (44 - inset) * s, width * s)
        img = d.over(img, d.shadow(r, (s, 2 * s), 2 * s, (0, 0, 0), 0.5))
        img = d.over(img, d.masked(d.bevel(gold, r, 1.5 * s, 0.9), r))
    fx0, fy0, fx1, fy1 = [v * s for v in field]
    fm = d.mask_rrect(w, h, (fx0, fy0, fx1, fy1), 20 * s)
    vel = d.masked(_velvet(w, h, seed + 1, s), fm)
    img = d.over(img, vel)
    img = d.inner_shadow(img, fm, 10 * s, (0, 5 * s), (0, 0, 0), 0.9)
    fr = d.ring(w, h, (fx0 - 4 * s, fy0 - 4 * s, fx1 + 4 * s, fy1 + 4 * s), 24 * s, 5 * s)
    img = d.over(img, d.masked(d.bevel(gold, fr, 1.4 * s, 0.9), fr))
    if sockets:
        x0, y0, cw, ch, cols, rows = sockets
        lay = Image.new("L", (w, h), 0)
        dr = ImageDraw.Draw(lay)
        for r in range(rows):
            for c in range(cols):
                bx = (x0 + c * cw + 6) * s
                by = (y0 + r * ch + 8) * s
                dr.rounded_rectangle((bx, by, bx + (cw - 12) * s, by + (ch - 16) * s),
                                     radius=12 * s, outline=255, width=int(2 * s))
        lay = lay.filter(ImageFilter.GaussianBlur(s))
        img = d.over(img, d.masked(d.fill(w, h, (150, 100, 190)),
                                   lay.point(lambda v: v * 30 // 100)))
    corner = 60
    for cx, cy in ((corner, corner), (W - corner, corner), (corner, H - corner),
                   (W - corner, H - corner)):
        if field[0] > corner + 20 or field[1] > corner + 20:
            img = _rosette(img, cx * s, cy * s, 22 * s, s)
    if plaque:
        px0, py0, px1, py1 = [v * s for v in plaque]
        pm = d.mask_rrect(w, h, (px0, py0, px1, py1), (py1 - py0) // 2)
        img = d.over(img, d.shadow(pm, (0, 3 * s), 4 * s, (0, 0, 0), 0.6))
        pr = d.ring(w, h, (px0, py0, px1, py1), (py1 - py0) // 2, 5 * s)
        pf = d.masked(_velvet(w, h, seed + 2, s), pm)
        img = d.over(img, pf)
        img = d.inner_shadow(img, pm, 5 * s, (0, 2 * s), (0, 0, 0), 0.8)
        img = d.over(img, d.masked(d.bevel(gold, pr, 1.4 * s, 0.9), pr))
    if cartouche:
        cx = w // 2
        for k, (dx, r) in enumerate(((0, 26), (-70, 12), (70, 12), (-118, 7), (118, 7))):
            img = _rosette(img, cx + dx * s, 66 * s, r * s, s)
    return img


def ramka_board():
    s = 2
    W, H = 1096, 790
    img = _board_frame(W, H, s, 41, (104, 119, 989, 669), plaque=(418, 676, 678, 742),
                       cartouche=True, sockets=(119, 134, 95, 130, 9, 4))
    return d.reduce(img, W, H)


def ramka_panel():
    s = 2
    W, H = 1096, 316
    img = _board_frame(W, H, s, 43, (58, 54, 1038, 262))
    return d.reduce(img, W, H)


STAR_COLORS = {
    "Star1": [(0, (255, 246, 190)), (0.45, (255, 200, 40)), (1, (196, 110, 10))],
    "Star2": [(0, (255, 255, 255)), (0.45, (200, 208, 226)), (1, (110, 118, 150))],
    "Star3": [(0, (255, 214, 190)), (0.45, (222, 120, 70)), (1, (130, 60, 30))],
    "Star4": [(0, (255, 200, 255)), (0.45, (200, 70, 220)), (1, (100, 20, 130))],
}


def star(name):
    s = d.SS
    W = 128
    w = W * s
    c = w / 2
    pts = d.star_points(c, c + 4 * s, 60 * s, 25 * s, 5, -90)
    m = d.mask_polygon(w, w, pts)
    m = m.filter(ImageFilter.GaussianBlur(1.5 * s)).point(lambda v: 255 if v > 110 else 0)
    img = d.blank(w, w)
    stops = STAR_COLORS[name]
    img = d.over(img, d.glow(m, 6 * s, stops[1][1], 0.55))
    img = d.over(img, d.shadow(m, (2 * s, 4 * s), 3 * s, (40, 0, 40), 0.5))
    face = d.radial(w, w, c - 14 * s, c - 16 * s, 72 * s, stops)
    face = d.bevel(face, m, 9 * s, 1.1)
    img = d.over(img, d.masked(face, m))
    # facets: a lighter and a darker half of each arm
    fac = Image.new("L", (w, w), 0)
    dr = ImageDraw.Draw(fac)
    for i in range(5):
        a = pts[2 * i]
        b = pts[(2 * i + 1) % 10]
        dr.polygon([(c, c + 4 * s), a, b], fill=60)
    img = d.over(img, d.masked(d.fill(w, w, (0, 0, 0)), ImageChops.multiply(fac, m)))
    # a sparkle
    sp = d.mask_polygon(w, w, d.star_points(c - 24 * s, c - 22 * s, 14 * s, 2.5 * s, 4, 0))
    img = d.over(img, d.masked(d.fill(w, w, (255, 255, 255)), sp))
    return d.reduce(img, W, W)


SPRITE_LETTERS = "ИГРА"


def intro_sprite(index):
    """The intro's four travelling tiles (60 × 70), one letter of "ИГРА" each."""
    s = d.SS
    W, H = 60, 70
    w, h = W * s, H * s
    box = (4 * s, 3 * s, w - 5 * s, h - 6 * s)
    body = d.mask_rrect(w, h, box, 9 * s)
    img = d.blank(w, h)
    img = d.over(img, d.shadow(body, (2 * s, 3 * s), 2 * s, (30, 0, 40), 0.55))
    ramps = [((255, 200, 200), (220, 60, 70)), ((200, 255, 200), (50, 170, 80)),
             ((200, 220, 255), (60, 100, 220)), ((255, 240, 180), (220, 150, 30))]
    top, bottom = ramps[index]
    face = d.gradient(w, h, [(0, top), (1, bottom)])
    face = d.bevel(face, body, 3 * s, 1.0)
    img = d.over(img, d.masked(face, body))
    img = d.glossy(img, body, box, 0.4, 0.45)
    rim = d.ring(w, h, box, 9 * s, int(1.2 * s))
    img = d.over(img, d.masked(d.fill(w, h, (40, 10, 50)), rim))
    fnt = d.font(d.OLD_BOLD, 50 * s)
    m = d.text_mask(w, h, SPRITE_LETTERS[index], fnt, (w // 2, h // 2 - 2 * s),
                    stroke=int(1.5 * s))
    img = d.over(img, d.shadow(m, (s, 2 * s), s, (0, 0, 0), 0.5))
    img = d.over(img, d.masked(d.fill(w, h, (255, 255, 255)), m))
    return d.reduce(img, W, H)

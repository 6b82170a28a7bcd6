"""Large pictures: backgrounds, the dialog tile, the title, the emblem, the scrolls and Zorik."""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import draw as d
from .icons import Canvas, S

ALPHABET = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ"


def _bokeh(img, rng, count, rmin, rmax, colors, alpha):
    w, h = img.size
    layer = d.blank(w, h)
    for _ in range(count):
        r = rng.uniform(rmin, rmax)
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        col = colors[int(rng.integers(len(colors)))]
        m = Image.new("L", (w, h), 0)
        ImageDraw.Draw(m).ellipse((x - r, y - r, x + r, y + r),
                                  fill=int(255 * rng.uniform(0.4, 1.0) * alpha))
        m = m.filter(ImageFilter.GaussianBlur(r * 0.25))
        layer = d.over(layer, d.masked(d.fill(w, h, col), m))
    return d.over(img, layer)


def _letters(img, rng, count, smin, smax, color, alpha):
    w, h = img.size
    layer = d.blank(w, h)
    for _ in range(count):
        ch = ALPHABET[int(rng.integers(len(ALPHABET)))]
        size = int(rng.uniform(smin, smax))
        f = d.font(d.OLD_BOLD, size)
        t = d.text_layer(size * 2, size * 2, ch, f, color + (int(255 * alpha *
                                                               rng.uniform(0.5, 1)),),
                         (size, size))
        t = t.rotate(float(rng.uniform(-30, 30)), resample=Image.BICUBIC)
        t = t.filter(ImageFilter.GaussianBlur(rng.uniform(0, 2.5)))
        layer.alpha_composite(t, (int(rng.uniform(-size, w)), int(rng.uniform(-size, h))))
    return d.over(img, layer)


def _vignette(img, strength):
    w, h = img.size
    yy, xx = np.mgrid[0:h, 0:w]
    r = np.hypot((xx - w / 2) / (w / 2), (yy - h / 2) / (h / 2)) / math.sqrt(2)
    k = 1 - strength * np.clip(r, 0, 1) ** 2.2
    a = d.arr(img)
    a[..., :3] *= k[..., None]
    return d.to_img(a)


def main_background():
    W, H = 1680, 1050
    rng = np.random.default_rng(1050)
    img = d.radial(W, H, W * 0.5, H * 0.18, W * 0.85,
                   [(0, (150, 40, 170)), (0.45, (96, 14, 118)), (1, (40, 2, 58))])
    n = d.noise(W, H, 11, 240, 4)
    a = d.arr(img)
    a[..., :3] *= (0.85 + 0.3 * n)[..., None]
    img = d.to_img(a)
    # soft light rays from the top
    rays = Image.new("L", (W, H), 0)
    dr = ImageDraw.Draw(rays)
    for k in range(14):
        ang = math.radians(-70 + k * 10.5 + rng.uniform(-3, 3))
        x2 = W / 2 + math.sin(ang) * H * 1.6
        y2 = -60 + math.cos(ang) * H * 1.6
        wdt = rng.uniform(0.018, 0.04)
        x3 = W / 2 + math.sin(ang + wdt) * H * 1.6
        y3 = -60 + math.cos(ang + wdt) * H * 1.6
        dr.polygon([(W / 2, -60), (x2, y2), (x3, y3)], fill=int(rng.uniform(14, 30)))
    rays = rays.filter(ImageFilter.GaussianBlur(18))
    fade = d.gradient(W, H, [(0, (255, 255, 255)), (0.8, (0, 0, 0))]).convert("L")
    img = d.over(img, d.masked(d.fill(W, H, (255, 200, 255)), ImageChops.multiply(rays, fade)))
    img = _letters(img, rng, 70, 60, 210, (220, 170, 255), 0.09)
    img = _bokeh(img, rng, 55, 10, 70, [(255, 170, 255), (200, 140, 255), (255, 210, 140),
                                        (160, 120, 255)], 0.22)
    img = _bokeh(img, rng, 160, 2, 7, [(255, 240, 200), (255, 200, 255)], 0.6)
    # a golden band of light low across the picture, under the menu buttons
    band = Image.new("L", (W, H), 0)
    ImageDraw.Draw(band).ellipse((-W * 0.2, H * 0.72, W * 1.2, H * 1.35), fill=60)
    band = band.filter(ImageFilter.GaussianBlur(80))
    img = d.over(img, d.masked(d.fill(W, H, (255, 150, 200)), band))
    return _vignette(img, 0.55)


def dialog_tile():
    """A lilac damask that repeats without seams every 155 × 110 pixels."""
    W, H = 155, 110
    s = 4
    n = d.tileable_noise(W, H, 155, 40, 3)
    base = np.zeros((H, W, 4))
    c0 = np.array([128, 106, 178.0])
    c1 = np.array([152, 130, 200.0])
    base[..., :3] = c0 + (c1 - c0) * n[..., None]
    base[..., 3] = 255
    img = d.to_img(base)
    # the motif, drawn four times bigger and wrapped around the edges
    w, h = W * s, H * s
    m = Image.new("L", (w, h), 0)
    dr = ImageDraw.Draw(m)

    def motif(cx, cy, k):
        for ang in range(0, 360, 90):
            a = math.radians(ang)
            px, py = cx + math.cos(a) * 15 * k * s, cy + math.sin(a) * 15 * k * s
            dr.ellipse((px - 9 * k * s, py - 9 * k * s, px + 9 * k * s, py + 9 * k * s),
                       outline=255, width=int(2.2 * s))
        dr.ellipse((cx - 5 * k * s, cy - 5 * k * s, cx + 5 * k * s, cy + 5 * k * s), fill=255)

    for ox in (-w, 0, w):
        for oy in (-h, 0, h):
            motif(w / 2 + ox, h / 2 + oy, 1.0)
            motif(ox, oy, 0.62)
    big = Image.new("L", (w, h), 0)
    big.paste(m)
    small = big.resize((W, H), Image.LANCZOS)
    light = small.point(lambda v: v * 26 // 100)
    shade = Image.new("L", (W, H), 0)
    shade.paste(small, (1, 1))
    shade.paste(small.crop((W - 1, 0, W, H)), (0, 1))
    shade = shade.point(lambda v: v * 22 // 100)
    img = d.over(img, d.masked(d.fill(W, H, (60, 30, 100)), shade))
    img = d.over(img, d.masked(d.fill(W, H, (235, 220, 255)), light))
    return img


def account_background():
    W, H = 750, 620
    rng = np.random.default_rng(620)
    img = d.gradient(W, H, [(0, (36, 24, 110)), (0.5, (60, 30, 140)), (1, (24, 10, 70))])
    glowm = d.radial(W, H, W * 0.5, H * 0.45, W * 0.7, [(0, (255, 255, 255)), (1, (0, 0, 0))])
    img = d.over(img, d.masked(d.fill(W, H, (130, 90, 220)),
                               glowm.convert("L").point(lambda v: v * 45 // 100)))
    # concentric rings of light
    rings = Image.new("L", (W, H), 0)
    dr = ImageDraw.Draw(rings)
    for r in range(60, 900, 46):
        dr.ellipse((W / 2 - r, H * 0.45 - r, W / 2 + r, H * 0.45 + r), outline=36, width=3)
    rings = rings.filter(ImageFilter.GaussianBlur(3))
    img = d.over(img, d.masked(d.fill(W, H, (200, 180, 255)), rings))
    img = _bokeh(img, rng, 120, 1.5, 4, [(255, 255, 220), (220, 220, 255)], 0.7)
    img = _bokeh(img, rng, 20, 16, 50, [(160, 120, 255), (255, 160, 230)], 0.15)
    return _vignette(img, 0.5)


def _gold_text(c, text, size, cx, cy, stroke):
    m = c.text(text, d.OLD_BOLD, size, cx, cy, stroke=stroke)
    return m


def caption():
    c = Canvas(800, 200)
    title = "Загадрикс"
    m = c.text(title, d.OLD_BOLD, 150, 400, 96, stroke=2)
    outline = m.filter(ImageFilter.MaxFilter(int(7 * S) * 2 + 1))
    outline = outline.filter(ImageFilter.GaussianBlur(S))
    c.img = d.over(c.img, d.shadow(outline, (3 * S, 6 * S), 6 * S, (20, 0, 30), 0.75))
    c.img = d.over(c.img, d.glow(outline, 14 * S, (255, 170, 255), 0.55))
    rim = d.gradient(c.w, c.h, [(0, (120, 40, 150)), (1, (50, 6, 70))])
    c.img = d.over(c.img, d.masked(d.bevel(rim, outline, 3 * S, 0.8), outline))
    gold = d.gradient(c.w, c.h, [(0, (255, 250, 210)), (0.3, (255, 214, 90)),
                                 (0.55, (214, 140, 30)), (0.62, (180, 100, 10)),
                                 (1, (255, 214, 110))])
    gold = d.bevel(gold, m, 3.5 * S, 1.0, highlight=(255, 255, 240), shade=(90, 40, 0))
    c.img = d.over(c.img, d.masked(gold, m))
    # a swash underline with a star in the middle
    sw = ImageChops.add(c.lines([(120, 180), (250, 172), (380, 172)], 9),
                        c.lines([(420, 172), (550, 172), (680, 180)], 9))
    sw = sw.filter(ImageFilter.GaussianBlur(S * 0.5))
    c.paint(sw, ((255, 240, 170), (230, 170, 50), (150, 90, 10)), bevel=1,
            outline=((60, 10, 70), 1))
    st = c.poly(d.star_points(400, 171, 19, 7.5, 5, -90))
    c.paint(st, ((255, 250, 220), (255, 200, 40), (190, 110, 0)), bevel=2,
            outline=((60, 10, 70), 1))
    for x, y, r in ((88, 52, 9), (712, 58, 11), (742, 120, 6), (60, 128, 6), (530, 26, 7)):
        sp = c.poly(d.star_points(x, y, r, r / 5, 4, 0))
        c.img = d.over(c.img, d.glow(sp, 3 * S, (255, 255, 200), 0.8))
        c.paint(sp, (255, 255, 240), shadow=False)
    return c.done()


def logo():
    c = Canvas(64)
    rim = c.ellipse(2, 2, 62, 62)
    c.paint(rim, ((255, 240, 170), (226, 166, 46), (140, 84, 10)), bevel=3,
            outline=((60, 20, 0), 1))
    face = c.ellipse(7, 7, 57, 57)
    c.paint(face, ((200, 120, 240), (120, 40, 170), (60, 10, 90)), bevel=2, shadow=False)
    c.img = d.inner_shadow(c.img, face, 2 * S, (0, S), (0, 0, 0), 0.7)
    # Zorik's head, looking out of the medallion
    head = owl_layer().img.crop((22 * S, 10 * S, 148 * S, 136 * S))
    head = head.resize((54 * S, 54 * S), Image.LANCZOS)
    layer = d.blank(c.w, c.h)
    layer.alpha_composite(head, (5 * S, 7 * S))
    c.img = d.over(c.img, d.masked(layer, face))
    c.img = d.glossy(c.img, face, face.getbbox(), 0.35, 0.45)
    return c.done()


def _parchment(w, h, seed, s):
    base = d.gradient(w, h, [(0, (250, 236, 200)), (0.5, (244, 224, 180)),
                             (1, (236, 210, 160))])
    n = d.noise(w, h, seed, 40 * s, 4)
    a = d.arr(base)
    a[..., :3] *= (0.93 + 0.1 * n)[..., None]
    return d.to_img(a)


def scroll(W, H, seed, roll):
    """A parchment sheet between two wooden-cored rolls at the top and bottom."""
    s = 2
    w, h = W * s, H * s
    img = d.blank(w, h)
    margin = int(W * 0.045)
    sheet_box = (margin * s, int(roll * 0.5) * s, w - margin * s, h - int(roll * 0.5) * s)
    sm = d.mask_rrect(w, h, sheet_box, 6 * s)
    # slightly wavy sides
    rng = np.random.default_rng(seed)
    wav = Image.new("L", (w, h), 0)
    dr = ImageDraw.Draw(wav)
    pts_l, pts_r = [], []
    for k in range(0, H + 1, 20):
        pts_l.append(((margin + rng.uniform(-3, 3)) * s, k * s))
        pts_r.append(((W - margin + rng.uniform(-3, 3)) * s, k * s))
    dr.polygon(pts_l + pts_r[::-1], fill=255)
    sm = ImageChops.multiply(sm, wav.filter(ImageFilter.GaussianBlur(2 * s)).point(
        lambda v: 255 if v > 128 else 0))
    img = d.over(img, d.shadow(sm, (3 * s, 5 * s), 6 * s, (30, 10, 0), 0.5))
    paper = _parchment(w, h, seed, s)
    img = d.over(img, d.masked(paper, sm))
    img = d.inner_shadow(img, sm, 14 * s, (0, 0), (150, 90, 30), 0.55)
    for top in (True, False):
        rh = roll * s
        y0 = 0 if top else h - rh
        rb = (0, y0 + 2 * s, w, y0 + rh - 2 * s)
        rm = d.mask_rrect(w, h, rb, rh // 2)
        cyl = d.gradient(w, h, [(0, (120, 70, 20)), (max(0.001, y0 / h), (120, 70, 20)),
                                ((y0 + rh * 0.3) / h, (255, 240, 200)),
                                ((y0 + rh * 0.55) / h, (230, 200, 150)),
                                ((y0 + rh) / h, (140, 90, 40)), (1, (140, 90, 40))])
        img = d.over(img, d.shadow(rm, (0, 3 * s), 4 * s, (40, 10, 0), 0.55))
        img = d.over(img, d.masked(cyl, rm))
        edge = d.ring(w, h, rb, rh // 2, int(1.5 * s))
        img = d.over(img, d.masked(d.fill(w, h, (110, 60, 20)), edge))
        # a curl line along the roll
        cl = Image.new("L", (w, h), 0)
        ly = y0 + (rh * 0.72 if top else rh * 0.28)
        ImageDraw.Draw(cl).line((rh * 0.5, ly, w - rh * 0.5, ly), fill=140, width=int(1.5 * s))
        img = d.over(img, d.masked(d.fill(w, h, (150, 100, 40)), cl))
        # violet knobs at the ends
        for cx in (rh * 0.5, w - rh * 0.5):
            km = d.mask_ellipse(w, h, (cx - rh * 0.42, y0 + rh * 0.08, cx + rh * 0.42,
                                       y0 + rh * 0.92))
            kf = d.radial(w, h, cx - rh * 0.12, y0 + rh * 0.35, rh * 0.6,
                          [(0, (240, 190, 255)), (0.5, (140, 50, 180)), (1, (60, 10, 80))])
            img = d.over(img, d.masked(kf, km))
    return d.reduce(img, W, H)


def scroll_small():
    return scroll(663, 488, 663, 52)


def scroll_tall():
    return scroll(315, 400, 315, 40)


def owl_layer(blink=False, wave=0.0):
    """Zorik without his frame, on a transparent 170 × 234 canvas at four times the size."""
    c = Canvas(170, 234)
    clip = c.rrect(0, 0, 170, 216, 0)
    # body and wings
    body = c.ellipse(36, 84, 134, 214)
    c.paint(body, ((170, 120, 200), (120, 70, 160), (70, 30, 100)), bevel=6)
    wing_l = c.ellipse(24, 110, 62, 196)
    wr = c.ellipse(108, 110, 146, 196)
    if wave:
        wr = wr.rotate(wave, center=(116 * S, 120 * S), resample=Image.BICUBIC)
    for wm in (wing_l, wr):
        c.paint(wm, ((140, 90, 180), (96, 50, 140), (56, 20, 90)), bevel=4)
    belly = c.ellipse(56, 112, 114, 206)
    c.paint(belly, ((255, 244, 226), (244, 220, 190), (210, 180, 140)), bevel=3,
            shadow=False)
    sc = Image.new("L", (c.w, c.h), 0)
    dr = ImageDraw.Draw(sc)
    for row, y in enumerate(range(126, 200, 12)):
        for x in range(60 + (row % 2) * 6, 112, 12):
            dr.arc((x * S, y * S, (x + 10) * S, (y + 9) * S), 20, 160, fill=255,
                   width=int(1.4 * S))
    sc = ImageChops.multiply(sc, belly)
    c.img = d.over(c.img, d.masked(d.fill(c.w, c.h, (190, 150, 110)), sc))
    head = ImageChops.add(c.ellipse(30, 40, 140, 128),
                          ImageChops.add(c.poly([(36, 62), (30, 28), (62, 48)]),
                                         c.poly([(134, 62), (140, 28), (108, 48)])))
    c.paint(head, ((190, 140, 220), (130, 80, 170), (80, 36, 110)), bevel=6)
    mask_face = ImageChops.add(c.ellipse(42, 56, 88, 112), c.ellipse(82, 56, 128, 112))
    c.paint(mask_face, ((255, 246, 234), (248, 228, 206), (220, 190, 160)), bevel=3,
            shadow=False)
    for cx in (65, 105):
        if blink:
            c.paint(c.ellipse(cx - 15, 69, cx + 15, 99), ((190, 140, 220), (130, 80, 170),
                                                          (90, 40, 120)), bevel=2,
                    shadow=False)
            c.paint(c.arc(cx - 11, 74, cx + 11, 90, 20, 160, 2), (40, 10, 50), shadow=False)
        else:
            c.paint(c.ellipse(cx - 15, 69, cx + 15, 99), (255, 255, 255), bevel=2,
                    shadow=False)
            c.paint(c.ellipse(cx - 9, 75, cx + 9, 93), ((200, 140, 60), (150, 90, 20),
                                                         (100, 50, 0)), shadow=False)
            c.paint(c.ellipse(cx - 5.5, 78.5, cx + 5.5, 89.5), (20, 6, 20), shadow=False)
            c.paint(c.ellipse(cx - 4, 79, cx + 0, 83), (255, 255, 255), shadow=False)
        c.paint(c.arc(cx - 19, 65, cx + 19, 103, 0, 360, 3), ((255, 230, 140), (200, 140, 40),
                                                              (120, 70, 10)), shadow=False)
    c.paint(c.lines([(84, 84), (86, 82)], 3), (200, 140, 40), shadow=False)
    beak = c.poly([(78, 98), (92, 98), (85, 114)])
    c.paint(beak, ((255, 210, 100), (240, 150, 30), (170, 90, 10)), bevel=1.5, shadow=False)
    cap_top = c.poly([(85, 18), (140, 34), (85, 50), (30, 34)])
    cap_base = c.rrect(56, 36, 114, 56, 6)
    c.paint(cap_base, ((80, 60, 100), (40, 26, 56), (20, 10, 30)), bevel=2)
    c.paint(cap_top, ((90, 70, 120), (50, 30, 70), (24, 12, 36)), bevel=2)
    c.paint(c.lines([(85, 34), (128, 40), (130, 64)], 1.6), (240, 190, 40), shadow=False)
    c.paint(c.rrect(126, 60, 134, 74, 2), ((255, 230, 120), (230, 170, 40), (160, 100, 10)),
            shadow=False)
    c.paint(c.ellipse(81, 30, 89, 38), (240, 190, 40), shadow=False)
    t = Canvas(40, 54)
    tm = t.rrect(1, 1, 39, 53, 6)
    t.paint(tm, ((255, 252, 240), (248, 230, 196), (222, 190, 140)), bevel=2,
            outline=((110, 70, 40), 1))
    t.paint(t.text("А", d.OLD_BOLD, 40, 20, 29, stroke=1), (60, 12, 80), shadow=False)
    tile = t.img.rotate(-12 + wave * 0.5, resample=Image.BICUBIC, expand=True)
    pos = (96 * S, int((150 - wave * 0.4) * S))
    c.img.alpha_composite(d.shadow(tile.getchannel("A"), (2 * S, 3 * S), 2 * S,
                                   (30, 0, 40), 0.5), pos)
    c.img.alpha_composite(tile, pos)
    for x in (66, 92):
        c.paint(ImageChops.multiply(c.ellipse(x, 204, x + 14, 216), clip),
                ((255, 210, 100), (240, 150, 30), (170, 90, 10)), shadow=False)
    return c


def zorik():
    """Zorik, the game's owl, in an oval frame: 170 × 234."""
    c = Canvas(170, 234)
    oval = c.ellipse(3, 3, 167, 231)
    c.paint(oval, ((255, 240, 170), (220, 160, 46), (140, 84, 10)), bevel=4,
            outline=((70, 30, 0), 1))
    inner = c.ellipse(12, 12, 158, 222)
    bg = d.radial(c.w, c.h, 85 * S, 90 * S, 130 * S,
                  [(0, (255, 236, 250)), (0.6, (210, 170, 235)), (1, (130, 80, 180))])
    c.img = d.over(c.img, d.masked(bg, inner))
    owl = owl_layer().img
    c.img = d.over(c.img, d.masked(owl, inner))
    ring = ImageChops.subtract(oval, c.ellipse(10, 10, 160, 224))
    c.paint(ring, ((255, 240, 170), (220, 160, 46), (140, 84, 10)), bevel=3,
            outline=((70, 30, 0), 1), shadow=False)
    return c.done()

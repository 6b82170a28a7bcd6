"""Animated GIFs.

A GIF pixel is either opaque or transparent, so soft edges are blended beforehand with a
matte of the colour the animation will stand on (the menu's purple, the dialogs' lilac, ...).
All frames share one palette, computed from all of them, and loop for ever.
"""

import io
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import draw as d
from . import scenes
from .icons import Canvas, RAMPS, S

MATTE_MENU = (92, 18, 112)
MATTE_DIALOG = (140, 118, 188)
MATTE_RAMKA = (40, 10, 70)
MATTE_PAGE = (100, 190, 255)


def encode(frames, durations, matte):
    """Frames (RGBA, same size) as a looping GIF with one shared palette."""
    w, h = frames[0].size
    flat = []
    solid = []
    for f in frames:
        a = np.asarray(f.getchannel("A"))
        keep = a >= 96
        m = Image.new("RGBA", f.size, tuple(matte) + (255,))
        m.alpha_composite(f)
        flat.append(m.convert("RGB"))
        solid.append(keep)
    strip = Image.new("RGB", (w, h * len(flat)))
    for i, f in enumerate(flat):
        strip.paste(f, (0, h * i))
    pal = strip.quantize(255, method=Image.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal.getpalette()[:255 * 3] + [255, 0, 255]
    ref = Image.new("P", (1, 1))
    ref.putpalette(palette)
    out = []
    for f, keep in zip(flat, solid):
        q = f.quantize(palette=ref, dither=Image.Dither.NONE)
        a = np.asarray(q).copy()
        a[~keep] = 255
        p = Image.fromarray(a.astype(np.uint8), "P")
        p.putpalette(palette)
        out.append(p)
    buf = io.BytesIO()
    out[0].save(buf, "GIF", save_all=True, append_images=out[1:], duration=durations,
                loop=0, transparency=255, disposal=2, optimize=False)
    return buf.getvalue()


def _sparkle(c, x, y, r, alpha=1.0):
    sp = c.poly(d.star_points(x, y, r, r / 5, 4, 0))
    c.img = d.over(c.img, d.glow(sp, 2 * S, (255, 255, 200), 0.8 * alpha))
    c.paint(sp, (255, 255, 240), shadow=False)


def end_game():
    """A golden cup with twinkling lights and falling confetti: 160 × 225."""
    rng = np.random.default_rng(225)
    confetti = [(rng.uniform(5, 155), rng.uniform(0, 225), rng.uniform(2, 4),
                 [(255, 90, 90), (90, 200, 255), (255, 220, 60), (120, 230, 120),
                  (230, 120, 255)][int(rng.integers(5))], rng.uniform(0, 6.28))
                for _ in range(26)]
    base = Canvas(160, 225)
    gold = ((255, 244, 170), (230, 170, 40), (140, 84, 10))
    cup = ImageChops.add(base.ellipse(34, 40, 126, 132), base.rrect(34, 40, 126, 86, 4))
    cup = ImageChops.multiply(cup, base.rrect(0, 40, 160, 225, 0))
    handles = ImageChops.add(base.arc(14, 52, 50, 100, 90, 270, 7),
                             base.arc(110, 52, 146, 100, 270, 450, 7))
    base.paint(handles, gold, bevel=2, outline=((80, 40, 0), 1))
    base.paint(cup, gold, bevel=6, outline=((80, 40, 0), 1))
    stem = ImageChops.add(base.poly([(72, 128), (88, 128), (84, 164), (76, 164)]),
                          base.ellipse(62, 122, 98, 140))
    base.paint(stem, gold, bevel=3, outline=((80, 40, 0), 1))
    foot = ImageChops.add(base.rrect(46, 164, 114, 176, 4), base.rrect(38, 176, 122, 200, 5))
    base.paint(foot, ((150, 80, 200), (100, 40, 150), (50, 10, 80)), bevel=3,
               outline=((30, 6, 40), 1))
    plate = base.rrect(58, 181, 102, 195, 3)
    base.paint(plate, gold, bevel=1, shadow=False)
    star = base.poly(d.star_points(80, 82, 22, 9, 5, -90))
    base.paint(star, ((255, 200, 255), (200, 70, 220), (100, 20, 130)), bevel=2,
               outline=((60, 10, 70), 1))
    base.img = d.glossy(base.img, cup, cup.getbbox(), 0.35, 0.4)
    frames = []
    n = 16
    for k in range(n):
        c = Canvas(160, 225)
        c.img = base.img.copy()
        for i, (x, y, r, col, ph) in enumerate(confetti):
            yy = (y + k * 225 / n * 1.0) % 225
            xx = x + 4 * math.sin(ph + k * 0.8)
            ang = (ph + k * 0.6) * 57
            m = c.rrect(xx - r, yy - r * 0.5, xx + r, yy + r * 0.5, 0.5)
            m = m.rotate(ang, center=(xx * S, yy * S))
            c.paint(m, col, shadow=False)
        for j, (x, y) in enumerate(((52, 52), (112, 64), (94, 112), (40, 30), (124, 24))):
            ph = (k / n * 2 * math.pi) + j * 1.3
            r = 4 + 5 * max(0.0, math.sin(ph))
            if r > 4.5:
                _sparkle(c, x, y, r)
        frames.append(c.done())
    return encode(frames, [90] * n, MATTE_DIALOG)


def globe_spin():
    """The club's rotating globe: 64 × 64."""
    W = 64
    s = 4
    w = W * s
    tex_w = 2 * w
    rng = np.random.default_rng(64)
    land = d.noise(tex_w, w, 640, 60, 4)
    land = (land > 0.55).astype(np.float64)
    frames = []
    n = 20
    yy, xx = np.mgrid[0:w, 0:w]
    cx = cy = w / 2
    r = w / 2 - 3 * s
    nx = (xx - cx) / r
    ny = (yy - cy) / r
    inside = nx * nx + ny * ny <= 1
    nz = np.sqrt(np.clip(1 - nx * nx - ny * ny, 0, 1))
    lon = np.arctan2(nx, nz)
    lat = np.arcsin(np.clip(ny, -1, 1))
    shade = np.clip(0.35 + 0.75 * (-0.5 * nx - 0.6 * ny + 0.6 * nz), 0.2, 1.25)
    for k in range(n):
        u = ((lon / (2 * np.pi) + 0.5 + k / n) % 1.0) * (tex_w - 1)
        v = ((lat / np.pi) + 0.5) * (w - 1)
        l = land[v.astype(int), u.astype(int)]
        sea = np.array([40, 120, 220.0])
        grn = np.array([90, 190, 80.0])
        col = sea + (grn - sea) * l[..., None]
        col = col * shade[..., None]
        a = np.zeros((w, w, 4))
        a[..., :3] = col
        a[..., 3] = inside * 255.0
        img = d.to_img(a)
        m = img.getchannel("A")
        c = Canvas(W)
        c.img = d.over(c.img, d.shadow(m, (s, 2 * s), 2 * s, (20, 0, 40), 0.5))
        c.img = d.over(c.img, img)
        c.img = d.glossy(c.img, m, m.getbbox(), 0.35, 0.45)
        edge = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(5)))
        c.img = d.over(c.img, d.masked(d.fill(c.w, c.h, (10, 30, 80)), edge))
        frames.append(c.done())
    return encode(frames, [80] * n, MATTE_PAGE)


def owl_wave():
    """Zorik bobbing, waving and blinking: 150 × 250."""
    frames = []
    n = 16
    layers = {}
    for k in range(n):
        blink = k in (5, 6)
        wave = 14 * math.sin(k / n * 2 * math.pi) if k >= 8 else 0.0
        key = (blink, round(wave, 2))
        if key not in layers:
            layers[key] = scenes.owl_layer(blink, wave).img
        owl = layers[key]
        c = Canvas(150, 250)
        bob = 3 * math.sin(k / n * 4 * math.pi)
        c.img.alpha_composite(owl, (-10 * S, int((20 + bob) * S)))
        frames.append(c.done())
    return encode(frames, [110] * n, MATTE_MENU)


def clock():
    """A violet pendulum clock: 150 × 250."""
    n = 16
    frames = []
    body = Canvas(150, 250)
    wood = ((190, 120, 230), (120, 50, 170), (60, 16, 90))
    gold = ((255, 244, 170), (230, 170, 40), (140, 84, 10))
    case = ImageChops.add(body.rrect(30, 30, 120, 236, 10), body.ellipse(22, 6, 128, 110))
    body.paint(case, wood, bevel=4, outline=((30, 6, 40), 1.2))
    body.paint(body.rrect(20, 226, 130, 246, 5), wood, bevel=2, outline=((30, 6, 40), 1))
    window = body.rrect(46, 116, 104, 222, 8)
    body.paint(window, ((70, 30, 100), (40, 12, 60), (20, 4, 30)), shadow=False)
    body.img = d.inner_shadow(body.img, window, 4 * S, (0, 2 * S), (0, 0, 0), 0.8)
    dial = body.ellipse(35, 19, 115, 99)
    body.paint(dial, gold, bevel=3, outline=((80, 40, 0), 1))
    face = body.ellipse(42, 26, 108, 92)
    body.paint(face, ((255, 252, 240), (248, 236, 210), (220, 200, 160)), shadow=False)
    marks = Image.new("L", (body.w, body.h), 0)
    dr = ImageDraw.Draw(marks)
    for i in range(12):
        a = i * math.pi / 6
        r0 = 27 if i % 3 else 24
        x0, y0 = 75 + r0 * math.sin(a), 59 - r0 * math.cos(a)
        x1, y1 = 75 + 31 * math.sin(a), 59 - 31 * math.cos(a)
        dr.line((x0 * S, y0 * S, x1 * S, y1 * S), fill=255, width=int(2.2 * S))
    body.img = d.over(body.img, d.masked(d.fill(body.w, body.h, (70, 20, 90)), marks))
    for k in range(n):
        c = Canvas(150, 250)
        c.img = body.img.copy()
        ang = 11 * math.sin(k / n * 2 * math.pi)
        pend = ImageChops.add(c.lines([(75, 112), (75, 190)], 2.6), c.ellipse(62, 182, 88, 208))
        pend = pend.rotate(-ang, center=(75 * S, 112 * S), resample=Image.BICUBIC)
        pend = ImageChops.multiply(pend, window)
        c.paint(pend, gold, bevel=1.5, shadow=False)
        # hands turn a little each frame
        mins = k / n * 2 * math.pi
        hrs = 1.2 + k / n * 2 * math.pi / 12
        for a, ln, wd in ((hrs, 17, 3.2), (mins, 26, 2.2)):
            hand = c.lines([(75, 59), (75 + ln * math.sin(a), 59 - ln * math.cos(a))], wd)
            c.paint(hand, (40, 10, 50), shadow=False)
        c.paint(c.ellipse(72, 56, 78, 62), gold, shadow=False)
        c.img = d.glossy(c.img, face, face.getbbox(), 0.3, 0.4)
        frames.append(c.done())
    return encode(frames, [90] * n, MATTE_MENU)


def candles():
    """Two candles on a golden stand with flickering flames: 139 × 108."""
    n = 10
    rng = np.random.default_rng(108)
    flick = [(rng.uniform(-1.5, 1.5), rng.uniform(0.85, 1.15)) for _ in range(n * 2)]
    base = Canvas(139, 108)
    gold = ((255, 244, 170), (230, 170, 40), (140, 84, 10))
    stand = ImageChops.add(base.rrect(24, 90, 115, 98, 3), base.rrect(50, 98, 89, 106, 3))
    stand = ImageChops.add(stand, base.arc(30, 60, 109, 100, 0, 180, 4))
    stand = ImageChops.add(stand, base.rrect(66, 70, 73, 92, 2))
    for x in (30, 109):
        stand = ImageChops.add(stand, base.rrect(x - 12, 74, x + 12, 81, 3))
    base.paint(stand, gold, bevel=1.8, outline=((80, 40, 0), 1))
    for x in (30, 109):
        wax = base.rrect(x - 7, 38, x + 7, 76, 3)
        base.paint(wax, ((255, 250, 245), (250, 230, 240), (210, 180, 210)), bevel=2,
                   outline=((120, 80, 120), 0.6))
        base.paint(base.lines([(x, 38), (x, 33)], 1.3), (40, 20, 20), shadow=False)
    frames = []
    for k in range(n):
        c = Canvas(139, 108)
        c.img = base.img.copy()
        for j, x in enumerate((30, 109)):
            dx, sc = flick[2 * k + j]
            h = 20 * sc
            halo = c.ellipse(x - 14, 34 - h - 6, x + 14, 38)
            c.img = d.over(c.img, d.glow(halo, 6 * S, (255, 200, 90), 0.45))
            flame = c.poly([(x - 5, 30), (x + dx, 32 - h), (x + 5, 30)])
            flame = ImageChops.add(flame, c.ellipse(x - 5.5, 24, x + 5.5, 35))
            flame = flame.filter(ImageFilter.GaussianBlur(0.8 * S))
            c.paint(flame, ((255, 255, 220), (255, 200, 60), (240, 110, 20)), shadow=False)
            c.paint(c.ellipse(x - 2.2, 26, x + 2.2, 33), (255, 255, 255), shadow=False)
        frames.append(c.done())
    return encode(frames, [100] * n, MATTE_MENU)


STAR_RAMPS = {"StarR0": "red", "StarY0": "gold", "StarG0": "green"}


def state_star(name):
    """The account state's star, turning and shining: 44 × 44."""
    ramp = RAMPS[STAR_RAMPS[name]]
    n = 12
    frames = []
    for k in range(n):
        c = Canvas(44)
        ph = k / n * 2 * math.pi
        scale = 1.0 + 0.07 * math.sin(ph)
        rot = -90 + 72 * k / n
        st = c.poly(d.star_points(22, 23, 19 * scale, 8 * scale, 5, rot))
        c.img = d.over(c.img, d.glow(st, 3 * S, ramp[1], 0.6 + 0.3 * math.sin(ph)))
        c.paint(st, ramp, bevel=2.2, outline=((30, 6, 40), 0.7))
        if k % 4 == 0:
            _sparkle(c, 14, 14, 5)
        frames.append(c.done())
    return encode(frames, [90] * n, MATTE_RAMKA)


def champions_band():
    """Five stars lighting up in turn under the champions table: 300 × 40."""
    n = 10
    frames = []
    for k in range(n):
        c = Canvas(300, 40)
        laurel = c.lines([(20, 20), (280, 20)], 2)
        c.paint(laurel, ((255, 240, 170), (214, 150, 40), (130, 76, 10)), shadow=False)
        for i, x in enumerate((50, 100, 150, 200, 250)):
            lit = (k // 2) % 5 == i
            r = 15 if lit else 12
            st = c.poly(d.star_points(x, 21, r, r * 0.42, 5, -90))
            if lit:
                c.img = d.over(c.img, d.glow(st, 4 * S, (255, 220, 80), 0.9))
                c.paint(st, ((255, 250, 210), (255, 200, 40), (190, 110, 0)), bevel=1.8,
                        outline=((80, 30, 0), 0.8))
            else:
                c.paint(st, ((230, 200, 250), (170, 120, 210), (100, 50, 140)), bevel=1.5,
                        outline=((50, 10, 70), 0.8))
        frames.append(c.done())
    return encode(frames, [120] * n, MATTE_DIALOG)


def about_tile():
    """A letter tile turning over: 40 × 40."""
    n = 12
    frames = []
    for k in range(n):
        c = Canvas(40)
        t = Canvas(26, 34)
        tm = t.rrect(1, 1, 25, 33, 4)
        t.paint(tm, ((255, 252, 240), (248, 230, 196), (222, 190, 140)), bevel=1.5,
                outline=((110, 70, 40), 0.8), shadow=False)
        letter = "А" if (k // (n // 2)) % 2 == 0 else "Я"
        t.paint(t.text(letter, d.OLD_BOLD, 26, 13, 18.5, stroke=0.6), (60, 12, 80),
                shadow=False)
        wscale = abs(math.cos(k / n * 2 * math.pi))
        ww = max(2, int(t.w * wscale))
        tile = t.img.resize((ww, t.h), Image.LANCZOS)
        c.img.alpha_composite(tile, ((c.w - ww) // 2, 3 * S))
        frames.append(c.done())
    return encode(frames, [90] * n, PEACH_MATTE)


PEACH_MATTE = (255, 219, 200)


def about_letter():
    """An envelope with a heart that beats: 40 × 40."""
    n = 10
    frames = []
    for k in range(n):
        c = Canvas(40)
        env = c.rrect(3, 10, 37, 34, 3)
        c.paint(env, ((255, 255, 255), (240, 236, 250), (200, 190, 220)), bevel=1.2,
                outline=((80, 40, 100), 0.8))
        c.paint(c.lines([(4, 11), (20, 24), (36, 11)], 1.4), (150, 110, 170), shadow=False)
        sc = 1 + 0.18 * max(0.0, math.sin(k / n * 2 * math.pi))
        hx, hy = 28, 10
        heart = ImageChops.add(c.ellipse(hx - 6 * sc, hy - 4 * sc, hx, hy + 2 * sc),
                               c.ellipse(hx, hy - 4 * sc, hx + 6 * sc, hy + 2 * sc))
        heart = ImageChops.add(heart, c.poly([(hx - 5.8 * sc, hy), (hx + 5.8 * sc, hy),
                                              (hx, hy + 7 * sc)]))
        c.paint(heart, "red", bevel=1, outline=((90, 0, 0), 0.6))
        frames.append(c.done())
    return encode(frames, [100] * n, PEACH_MATTE)

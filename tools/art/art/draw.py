"""Drawing helpers shared by the picture generators.

Everything is drawn at a multiple of the final size and reduced with a Lanczos filter, so
edges are smooth without any anti-aliasing of our own. Every random choice comes from a
seeded generator, so a run always gives the same pixels.
"""

import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor for shapes

FONT_DIR = "/usr/share/fonts/truetype"
OLD_BOLD = os.path.join(FONT_DIR, "fonts-oldstandard/OldStandard-Bold.ttf")
OLD_ITALIC = os.path.join(FONT_DIR, "fonts-oldstandard/OldStandard-Italic.ttf")
SANS_BOLD = os.path.join(FONT_DIR, "dejavu/DejaVuSans-Bold.ttf")

# The colour scheme every window shares.
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
PURPLE = (128, 0, 128)
DARK_RED = (100, 30, 5)
PEACH = (255, 219, 200)
MENU_BG = (100, 0, 100)

# Our own palette, chosen around that scheme.
PLUM_DEEP = (38, 8, 52)
PLUM = (78, 22, 102)
VIOLET = (128, 58, 170)
LILAC = (176, 140, 214)
GOLD_DARK = (122, 76, 18)
GOLD = (214, 160, 52)
GOLD_LIGHT = (255, 226, 140)
IVORY = (255, 246, 226)
CREAM = (246, 226, 188)
INK = (46, 14, 58)


def font(path, size):
    return ImageFont.truetype(path, size)


def blank(w, h, color=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), color)


def reduce(img, w, h):
    """The supersampled picture at its final size."""
    return img.resize((w, h), Image.LANCZOS)


def mask_rrect(w, h, box, radius):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def mask_ellipse(w, h, box):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def mask_polygon(w, h, points):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def arr(img):
    return np.asarray(img, dtype=np.float64)


def to_img(a, mode="RGBA"):
    return Image.fromarray(np.clip(np.rint(a), 0, 255).astype(np.uint8), mode)


def gradient(w, h, stops, vertical=True):
    """An opaque gradient through (position 0..1, colour) stops."""
    n = h if vertical else w
    t = np.linspace(0.0, 1.0, n) if n > 1 else np.zeros(1)
    pos = [s[0] for s in stops]
    chans = [np.interp(t, pos, [s[1][c] for s in stops]) for c in range(3)]
    line = np.stack(chans + [np.full(n, 255.0)], axis=-1)
    if vertical:
        a = np.repeat(line[:, None, :], w, axis=1)
    else:
        a = np.repeat(line[None, :, :], h, axis=0)
    return to_img(a)


def radial(w, h, cx, cy, radius, stops):
    """An opaque radial gradient around (cx, cy) through (position, colour) stops."""
    yy, xx = np.mgrid[0:h, 0:w]
    t = np.clip(np.hypot(xx - cx, yy - cy) / radius, 0, 1)
    pos = [s[0] for s in stops]
    chans = [np.interp(t, pos, [s[1][c] for s in stops]) for c in range(3)]
    return to_img(np.stack(chans + [np.full_like(t, 255.0)], axis=-1))


def fill(w, h, color):
    return Image.new("RGBA", (w, h), tuple(color[:3]) + (255,))


def masked(img, mask):
    """img with its alpha multiplied by mask."""
    out = img.copy()
    a = ImageChops.multiply(img.getchannel("A"), mask)
    out.putalpha(a)
    return out


def over(base, layer, pos=(0, 0)):
    """Alpha-composites layer over base at pos; returns the new picture."""
    out = base.copy()
    out.alpha_composite(layer, pos)
    return out


def shadow(mask, offset, blur, color=(0, 0, 0), opacity=0.6):
    """A soft shadow layer of mask, moved by offset."""
    w, h = mask.size
    m = Image.new("L", (w, h), 0)
    m.paste(mask, offset)
    m = m.filter(ImageFilter.GaussianBlur(blur))
    m = m.point(lambda v: int(v * opacity + 0.5))
    layer = Image.new("RGBA", (w, h), tuple(color) + (0,))
    layer.putalpha(m)
    return layer


def glow(mask, blur, color, opacity=1.0):
    return shadow(mask, (0, 0), blur, color, opacity)


def bevel(img, mask, radius, strength=1.0, light=(-0.55, -0.75), depth=1.0,
          highlight=(255, 255, 255), shade=(0, 0, 0)):
    """Lights img as if mask were a raised surface rounded off over radius pixels."""
    h = arr(mask.filter(ImageFilter.GaussianBlur(radius))) / 255.0
    gy, gx = np.gradient(h)
    k = radius * 2.2 * depth
    nx, ny, nz = -gx * k, -gy * k, np.ones_like(h)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly = light
    lz = 1.0
    ln = np.sqrt(lx * lx + ly * ly + lz * lz)
    dot = (nx * lx + ny * ly + nz * lz) / (norm * ln) - lz / ln
    m = arr(mask) / 255.0
    lit = np.clip(dot, 0, None) * strength * 2.2 * m
    dark = np.clip(-dot, 0, None) * strength * 2.2 * m
    a = arr(img)
    rgb = a[..., :3]
    hl = np.array(highlight, dtype=np.float64)
    sh = np.array(shade, dtype=np.float64)
    lit = np.clip(lit, 0, 1)[..., None]
    dark = np.clip(dark, 0, 1)[..., None]
    rgb = rgb + (hl - rgb) * lit
    rgb = rgb + (sh - rgb) * dark
    a[..., :3] = rgb
    return to_img(a)


def inner_shadow(img, mask, blur, offset=(0, 0), color=(0, 0, 0), opacity=0.6):
    """Darkens img just inside the edge of mask, as if the area were sunk."""
    w, h = mask.size
    inv = ImageChops.invert(mask)
    moved = Image.new("L", (w, h), 255)
    moved.paste(inv, offset)
    s = moved.filter(ImageFilter.GaussianBlur(blur))
    s = ImageChops.multiply(s, mask).point(lambda v: int(v * opacity + 0.5))
    layer = Image.new("RGBA", (w, h), tuple(color) + (0,))
    layer.putalpha(s)
    return over(img, layer)


def ring(w, h, box, radius, width):
    """Mask of the band between a rounded rectangle and the same one inset by width."""
    outer = mask_rrect(w, h, box, radius)
    x0, y0, x1, y1 = box
    inner = mask_rrect(w, h, (x0 + width, y0 + width, x1 - width, y1 - width),
                       max(0, radius - width))
    return ImageChops.subtract(outer, inner)


def noise(w, h, seed, cell, octaves=3):
    """Smooth value noise in 0..1 with features about cell pixels wide."""
    rng = np.random.default_rng(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = max(1, cell // (2 ** o))
        gw, gh = w // c + 3, h // c + 3
        g = rng.random((gh, gw)) * 255
        small = Image.fromarray(g.astype(np.float32), "F")
        big = small.resize((gw * c, gh * c), Image.BICUBIC)
        total += amp * arr(big)[c:c + h, c:c + w] / 255.0
        norm += amp
        amp *= 0.5
    return np.clip(total / norm, 0, 1)


def tileable_noise(w, h, seed, cell, octaves=3):
    """Value noise that repeats seamlessly every w × h pixels."""
    rng = np.random.default_rng(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = max(2, cell // (2 ** o))
        gw, gh = max(1, round(w / c)), max(1, round(h / c))
        g = rng.random((gh, gw))
        # periodic bicubic-like interpolation by wrapping the lattice
        ys = np.arange(h) * gh / h
        xs = np.arange(w) * gw / w
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        fy = ys - y0
        fx = xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = g[y0 % gh][:, x0 % gw]
        b = g[y0 % gh][:, (x0 + 1) % gw]
        c_ = g[(y0 + 1) % gh][:, x0 % gw]
        d = g[(y0 + 1) % gh][:, (x0 + 1) % gw]
        top = a + (b - a) * fx[None, :]
        bot = c_ + (d - c_) * fx[None, :]
        total += amp * (top + (bot - top) * fy[:, None])
        norm += amp
        amp *= 0.5
    return total / norm


def tint_by(img, values, dark, light):
    """Colours img by a 0..1 array running from dark to light."""
    d = np.array(dark, dtype=np.float64)
    l = np.array(light, dtype=np.float64)
    a = arr(img)
    a[..., :3] = d + (l - d) * values[..., None]
    return to_img(a)


def text_layer(w, h, text, fnt, fill_color, center, stroke=0, stroke_fill=None, anchor="mm"):
    layer = blank(w, h)
    ImageDraw.Draw(layer).text(center, text, font=fnt, fill=tuple(fill_color),
                               anchor=anchor, stroke_width=stroke,
                               stroke_fill=stroke_fill)
    return layer


def text_mask(w, h, text, fnt, center, stroke=0, anchor="mm"):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).text(center, text, font=fnt, fill=255, anchor=anchor,
                           stroke_width=stroke, stroke_fill=255)
    return m


def fill_mask(mask, color_img):
    """color_img cut out by mask."""
    return masked(color_img, mask)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = np.radians(rot + i * 180.0 / n)
        pts.append((cx + r * np.cos(a), cy + r * np.sin(a)))
    return pts


def glossy(img, mask, box, strength=0.55, cut=0.5):
    """Adds the soft highlight of a glazed surface to the upper part of mask's box."""
    w, h = img.size
    x0, y0, x1, y1 = box
    hh = int((y1 - y0) * cut)
    g = gradient(w, h, [(0, (255, 255, 255)), (1, (255, 255, 255))])
    a = np.zeros((h, w))
    ramp = np.linspace(strength, 0.02, max(1, hh))
    a[y0:y0 + hh, :] = ramp[:, None]
    inset = max(2, (y1 - y0) // 14)
    hm = mask_rrect(w, h, (x0 + inset * 2, y0 + inset, x1 - inset * 2, y0 + hh + inset),
                    radius=max(1, (hh) // 2))
    hm = hm.filter(ImageFilter.GaussianBlur(inset * 0.6))
    alpha = (a * arr(hm) / 255.0 * arr(mask) / 255.0 * 255)
    g.putalpha(Image.fromarray(np.clip(np.rint(alpha), 0, 255).astype(np.uint8), "L"))
    return over(img, g)


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGBA")
    img.save(path, "PNG", optimize=True)


def save_jpeg(img, path, quality=88):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=True,
                            progressive=False, subsampling=0)

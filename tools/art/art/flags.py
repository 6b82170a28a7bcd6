"""The 231 flags (14 × 12), one per row of the six continents' country tables.

Flags come from Debian's famfamfam-flag-png (16 × 11, public domain), reduced to 14 × 12 with
a point filter so they stay sharp. Guernsey, the Isle of Man and Jersey are missing there and
come from npm flag-icons (MIT) through rsvg-convert. Row 0 ("Unknown") of every continent gets
our own neutral flag. The country pickers draw flags with pure red as the transparent colour,
so a pure red pixel is nudged to (254, 0, 0).
"""

import io
import subprocess

from PIL import Image

FAMFAMFAM = "/usr/share/flags/countries/16x11"
W, H = 14, 12

# Continent number, name, then the ISO code of every row from 1 (row 0 is "Unknown").
CONTINENTS = [
    (1, "Europe", "ru al ad at by be ba bg hr cz dk ee fo fi fr de gi gr gg hu is ie im it je "
                  "lv li lt lu mk mt md mc nl no pl pt ro sm cs sk si es se ch ua va gb"),
    (2, "Asia", "af am az bh bd bt io bn kh cn cy tl ge hk in id ir iq il jp jo kz kw kg la lb "
                "mo my mv mn mm np kp om pk ph qa sa sg kr lk sy tw tj th tr tm ae uz vn ye"),
    (3, "North America", "ai ag aw bs bb bz bm vg ca ky cr cu dm do sv gl gd gt ht hn jm mq mx "
                         "ms ni pa pr kn lc pm vc tt tc us vi"),
    (4, "South America", "ar bo br cl co ec fk gy py pe gs sr uy ve"),
    (5, "Oceania", "as au ck fj pf gu ki mh fm nr nz nu nf mp pw pg pn ws sb to tv vu wf"),
    (6, "Africa", "dz ao bj bw bf bi cm cv cf td km cg cd dj eg gq er et ga gm gh gn gw ci ke "
                  "ls lr ly mg mw ml mr mu ma mz na ne ng rw sh st sn sc sl so za sd sz tz tg "
                  "tn ug zm zw"),
]
ROWS = {1: 49, 2: 52, 3: 36, 4: 15, 5: 24, 6: 55}
FROM_SVG = {"gg", "im", "je"}
CONTINENT_NAMES = {number: name for number, name, _ in CONTINENTS}
SVG_DIR = "node_modules/flag-icons/flags/4x3"  # set by the generator


def flag_name(continent, row):
    return "Flag%d-%03d" % (continent, row)


def rows():
    """(continent, row, iso or None) for all 231 rows in order."""
    out = []
    for number, _, codes in CONTINENTS:
        isos = codes.split()
        assert len(isos) + 1 == ROWS[number], (number, len(isos))
        out.append((number, 0, None))
        for i, iso in enumerate(isos, start=1):
            out.append((number, i, iso))
    return out


def _no_pure_red(img):
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            if (r, g, b) == (255, 0, 0):
                px[x, y] = (254, 0, 0, a)
    return img


def unknown_flag():
    """A pale flag with a dark question mark, drawn pixel by pixel."""
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    px = img.load()
    for y in range(H):
        for x in range(W):
            edge = x in (0, W - 1) or y in (0, H - 1)
            shade = 222 - y * 4
            px[x, y] = (120, 110, 140, 255) if edge else (shade, shade - 4, shade + 12, 255)
    mark = ["..##..",
            ".#..#.",
            "....#.",
            "...#..",
            "..#...",
            "......",
            "..#..."]
    for j, line in enumerate(mark):
        for i, ch in enumerate(line):
            if ch == "#":
                px[4 + i, 2 + j] = (70, 40, 110, 255)
    return img


def flag(iso):
    if iso is None:
        return unknown_flag()
    if iso in FROM_SVG:
        png = subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H),
                              "%s/%s.svg" % (SVG_DIR, iso)], check=True,
                             capture_output=True).stdout
        img = Image.open(io.BytesIO(png)).convert("RGBA")
        # the flag fills the picture: make every pixel opaque, as the others are
        bg = Image.new("RGBA", img.size, (255, 255, 255, 255))
        bg.alpha_composite(img)
        img = bg
    else:
        img = Image.open("%s/%s.png" % (FAMFAMFAM, iso)).convert("RGBA")
        img = img.resize((W, H), Image.NEAREST)
    return _no_pure_red(img)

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

# The English names of the rows from 1, for the manifest.
NAMES = {
    1: "Russia; Albania; Andorra; Austria; Belarus; Belgium; Bosnia & Herzegovina; Bulgaria; "
       "Croatia; Czech Republic; Denmark; Estonia; Faroe Islands; Finland; France; Germany; "
       "Gibraltar; Greece; Guernsey; Hungary; Iceland; Ireland; Isle of Man; Italy; Jersey; "
       "Latvia; Liechtenstein; Lithuania; Luxembourg; Macedonia; Malta; Moldova; Monaco; "
       "Netherlands; Norway; Poland; Portugal; Romania; San Marino; Serbia-Montenegro; "
       "Slovakia; Slovenia; Spain; Sweden; Switzerland; Ukraine; Vatican City; United Kingdom",
    2: "Afghanistan; Armenia; Azerbaijan; Bahrain; Bangladesh; Bhutan; British Indian Ocean "
       "Territory; Brunei; Cambodia; China; Cyprus; East Timor; Georgia; Hong Kong; India; "
       "Indonesia; Iran; Iraq; Israel; Japan; Jordan; Kazakhstan; Kuwait; Kyrgyzstan; Laos; "
       "Lebanon; Macau; Malaysia; Maledives; Mongolia; Myanmar; Nepal; North Korea; Oman; "
       "Pakistan; Philippines; Qatar; Saudi Arabia; Singapore; South Korea; Sri-Lanka; Syria; "
       "Taiwan; Tajikistan; Thailand; Turkey; Turkmenistan; United Arab Emirates; Uzbekistan; "
       "Vietnam; Yemen",
    3: "Anguilla; Antigua and Barbuda; Aruba; Bahamas; Barbados; Belize; Bermuda; British "
       "Virgin Islands; Canada; Cayman Islands; Costa Rica; Cuba; Dominica; Dominican Republic; "
       "El Salvador; Greenland; Grenada; Guatemala; Haiti; Honduras; Jamaica; Martinique; "
       "Mexico; Montserrat; Nicaragua; Panama; Puerto Rico; Saint Kitts and Nevis; Saint Lucia; "
       "Saint Pierre and Miquelon; Saint Vincent and the Grenadines; Trinidad and Tobago; "
       "Turks and Caicos Islands; USA; Virgin Islands",
    4: "Argentina; Bolivia; Brazil; Chile; Colombia; Equador; Falkland Islands; Guyana; "
       "Paraquay; Peru; South Georgia; Suriname; Uruquay; Venezuela",
    5: "American Samoa; Australia; Cook Islands; Fiji; French Polynesia; Guam; Kiribati; "
       "Marshall Islands; Micronesia; Nauru; New Zealand; Niue; Norfolk Island; Northern "
       "Mariana Islands; Palau; Papua New Guinea; Pitcairn Islands; Samoa; Solomon Islands; "
       "Tonga; Tuvalu; Vanuatu; Wallis and Futuna",
    6: "Algeria; Angola; Benin; Botswana; Burkina Faso; Burundi; Cameroon; Cape Verde; Central "
       "African Republic; Chad; Comoros; Congo Republic; Congo Democratic Republic; Djibouti; "
       "Egypt; Equatorial Guinea; Eritrea; Ethiopia; Gabon; Gambia; Ghana; Guinea; "
       "Guinea-Bissau; Ivory Coast (Cote Divoire); Kenya; Lesotho; Liberia; Libya; Madagascar; "
       "Malawi; Mali; Mauretania; Mauritius; Morocco; Mozambique; Namibia; Niger; Nigeria; "
       "Rwanda; Saint Helena; Sao Tome and Principe; Senegal; Seychelles; Sierra Leone; "
       "Somalia; South Africa; Sudan; Swaziland; Tanzania; Togo; Tunisia; Uganda; Zambia; "
       "Zimbabwe",
}
FROM_SVG = {"gg", "im", "je"}
CONTINENT_NAMES = {number: name for number, name, _ in CONTINENTS}
SVG_DIR = "node_modules/flag-icons/flags/4x3"  # set by the generator


def flag_name(continent, row):
    return "Flag%d-%03d" % (continent, row)


def rows():
    """(continent, row, iso or None, English name) for all 231 rows in order."""
    out = []
    for number, _, codes in CONTINENTS:
        isos = codes.split()
        names = NAMES[number].split("; ")
        assert len(isos) + 1 == ROWS[number] == len(names) + 1, (number, len(isos))
        out.append((number, 0, None, "Unknown"))
        for i, (iso, name) in enumerate(zip(isos, names), start=1):
            out.append((number, i, iso, name))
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

"""Every resource of the program: its names, file, kind, size, role, users and source.

This list is the single source of resources/MANIFEST.md and resources/zagadrix.qrc. The first
name of an entry is the one registered; the program looks names up without regard to case,
so the other spellings of an entry ("ADVR" for "AdvR") reach the same file.
"""

from dataclasses import dataclass, field
from typing import Callable, Optional

from . import anims, board, buttons, flags, icons, scenes


@dataclass
class Entry:
    names: list
    path: str  # under resources/
    kind: str  # PNG, JPEG, GIF, WAV, MP3, TTF
    size: str  # "W × H" for pictures, the encoding for sounds, the family for the font
    role: str
    used_by: str
    source: str  # key of SOURCES
    make: Optional[Callable] = field(default=None, repr=False)


SOURCES = {
    "drawn": ("drawn by tools/art/art/*.py with Python PIL and NumPy",
              "our own; inputs: python3-pil (HPND), python3-numpy (BSD-3-Clause)"),
    "lettered": ("drawn by tools/art/art/*.py; lettering in Old Standard TT Bold "
                 "(fonts-oldstandard)",
                 "our own; the typeface is SIL OFL 1.0 (resources/font/OFL.txt)"),
    "icon-letters": ("drawn by tools/art/art/icons.py; short labels in DejaVu Sans Bold "
                     "(fonts-dejavu-core)",
                     "our own; DejaVu fonts licence (Bitstream Vera derivative, free)"),
    "famfamfam": ("Debian famfamfam-flag-png 16 × 11 icons, point-filtered to 14 × 12 by "
                  "tools/art/art/flags.py", "public domain (Mark James)"),
    "flag-icons": ("npm flag-icons 7.6.0 SVG (4x3), rendered by rsvg-convert (librsvg2-bin)",
                   "MIT (c) 2013 Panayiotis Lipiridis (pictures/flags/LICENSE-flag-icons.txt)"),
    "flag-own": ("drawn pixel by pixel in tools/art/art/flags.py", "our own"),
    "sox": ("synthesised by tools/art/sound/make_sounds.sh with sox", "our own; sox is GPL-2+"),
    "music": ("our own melody tools/art/music/theme.abc: abc2midi (abcmidi), fluidsynth with "
              "FluidR3_GM (fluid-soundfont-gm), the loop folded by music/fold_loop.py, lame",
              "our own; FluidR3_GM is MIT; abcmidi GPL-2+, fluidsynth LGPL-2.1+, lame LGPL-2+"),
    "font": ("OldStandard-Bold.ttf from Debian fonts-oldstandard, unmodified",
             "SIL Open Font License 1.0, (c) 2006 Alexey Kryukov (resources/font/OFL.txt)"),
}


def _px(w, h):
    return "%d × %d" % (w, h)


def entries():
    out = []

    def add(names, path, kind, size, role, used_by, source, make=None):
        if isinstance(names, str):
            names = [names]
        out.append(Entry(names, path, kind, size, role, used_by, source, make))

    P = "pictures/"
    # quiz button faces
    for prefix, (end, height) in buttons.SETS.items():
        for lit in (False, True):
            for part in ("Left", "Telo", "Right"):
                name = "%s_%s%s" % (prefix, part, "L" if lit else "")
                w = 1 if part == "Telo" else end
                role = "%s %s of the %d-pixel button face%s" % (
                    {"Left": "left end", "Telo": "stretched body", "Right": "right end"}[part],
                    "piece", height + 1, ", lit (mouse over, focused default)" if lit else "")
                add(name, P + "buttons/%s.png" % name, "PNG", _px(w, height), role,
                    "media/KibQuizButton", "drawn",
                    lambda n=name: buttons.piece(n))
    # the game screen
    for i, (name, letter) in enumerate(zip(board.TILE_NAMES, board.LETTERS)):
        add(name, P + "tiles/%s.png" % name, "PNG", _px(125, 175),
            "letter tile %s (code %d)" % (letter, 192 + i), "game/Kib_UQuiz", "lettered",
            lambda l=letter: board.letter_tile(l))
    frames = [("GFrame0", "empty cell", board.frame_empty),
              ("GFrame1", "ordinary letter", board.frame_ordinary),
              ("GFrame2", "correct letter: green and striped, readable without colour",
               board.frame_correct),
              ("GFrame3", "selected letter: bright gold", board.frame_selected)]
    for name, role, fn in frames:
        add(name, P + "board/%s.png" % name, "PNG", _px(95, 130), "tile frame, " + role,
            "game/Kib_UQuiz", "drawn", fn)
    add("GRamka1", P + "board/GRamka1.png", "PNG", _px(1096, 790),
        "the letter frame; 4 × 9 cells of 95 × 130 from (119, 134); plaque for the word number",
        "game/Kib_UQuiz", "drawn", board.ramka_board)
    add("GRamka2", P + "board/GRamka2.png", "PNG", _px(1096, 316),
        "background of the help panel and the two score panels", "game/Kib_UQuiz", "drawn",
        board.ramka_panel)
    for name, what in (("Star1", "gold"), ("Star2", "silver"), ("Star3", "bronze"),
                       ("Star4", "violet")):
        add(name, P + "board/%s.png" % name, "PNG", _px(128, 128),
            "%s star; Star1 is the round badge" % what, "game/Kib_UQuiz", "drawn",
            lambda n=name: board.star(n))
    # titles and portraits
    add("Caption", P + "scenes/Caption.png", "PNG", _px(800, 200), "title picture",
        "game/Kib__Form1 menu, promo/Kib_FAbout", "lettered", scenes.caption)
    add("Logo", P + "scenes/Logo.png", "PNG", _px(64, 64), "emblem: Zorik in a medallion",
        "game/Kib__Form1 intro, promo/Kib_FAbout", "drawn", scenes.logo)
    add("GIcon048", P + "icons/GIcon048.png", "PNG", _px(48, 48), "the game's icon",
        "promo/Kib_FAbout", "lettered", icons.gicon48)
    add("Zorik", P + "scenes/Zorik.png", "PNG", _px(170, 234),
        "portrait: Zorik the owl (an illustration)", "promo/Kib_FAbout", "lettered",
        scenes.zorik)
    add("SvitokSm", P + "scenes/SvitokSm.png", "PNG", _px(663, 488),
        "scroll behind the champions table, the end-of-game text and the World Top Ten",
        "settings/Kib_FTopTen, game/Kib_FEndGame, club/Kib_FServerRead", "drawn",
        scenes.scroll_small)
    add("SvitokWT", P + "scenes/SvitokWT.png", "PNG", _px(315, 400),
        "tall scroll behind the World Top Ten result card", "club/Kib_FServerWrite", "drawn",
        scenes.scroll_tall)
    add("GKibs128", P + "icons/GKibs128.png", "PNG", _px(64, 64), "Kibs coins",
        "game/Kib_FEndGame, club/Kib_FAcc1 page 4", "lettered", icons.kibs64)
    add("GKibsT128", P + "icons/GKibsT128.png", "PNG", _px(128, 128),
        "medallion with a dark centre for the Kibs balance", "club/Kib_FAcc1 page 4", "drawn",
        icons.kibs_treasure128)
    add("Account48", P + "icons/Account48.png", "PNG", _px(48, 48),
        "club account (the lamp goes at 24, 0)",
        "game/Kib__Form1, game/Kib_FCount, game/Kib_FEndGame, club windows", "drawn",
        icons.account48)
    for name, what in (("LampR24", "red: signed out"), ("LampY24", "yellow: signed in"),
                       ("LampG24", "green: rated game")):
        add(name, P + "icons/%s.png" % name, "PNG", _px(24, 24), "lamp, " + what,
            "game/Kib__Form1, club/Kib_FAcc1, club/Kib_FServerInfo", "drawn",
            lambda n=name: icons.lamp(n))
    add(["RamkaAC", "RamkaAc"], P + "icons/RamkaAC.png", "PNG", _px(72, 54),
        "frame of the account state's star (the star at 14, 5)", "club/Kib_FAcc1 page 1",
        "drawn", icons.ramka_ac)
    add("Earth48", P + "icons/Earth48.png", "PNG", _px(48, 48), "World Top Ten icon",
        "game/Kib__Form1, club/Kib_FServerRead, club/Kib_FServerWrite, club/Kib_FServerInfo",
        "drawn", icons.earth48)
    add("GChat048", P + "icons/GChat048.png", "PNG", _px(48, 48), "chat icon",
        "game/Kib__Form1, club/Kib_FChat", "drawn", icons.chat48)
    add(["AdvR", "ADVR"], P + "icons/AdvR.png", "PNG", _px(48, 48), "more games (a gamepad)",
        "game/Kib__Form1, promo/Kib_FAdv", "drawn", icons.adv48)
    add(["AdvEr", "ADVER"], P + "icons/AdvEr.png", "PNG", _px(48, 48),
        "store page (a bag with a play sign)", "game/Kib__Form1", "drawn", icons.store48)
    add("Windows", P + "icons/Windows.png", "PNG", _px(48, 48),
        "desktop edition tab (a monitor)", "club/Kib_FServerRead, club/Kib_FAcc1", "drawn",
        icons.windows48)
    add("Android", P + "icons/Android.png", "PNG", _px(48, 48),
        "mobile edition (a phone)", "game/Kib__Form1, club/Kib_FServerRead, club/Kib_FAcc1",
        "lettered", icons.android48)
    add("BGAdv", P + "icons/BGAdv.png", "PNG", _px(48, 48), "backing of an advert's picture",
        "promo/Kib_FAdv", "drawn", icons.bgadv48)
    for name in icons.GAC_FIELDS:
        src = "icon-letters" if name[3:] in ("OK", "VK", "FaceBook") else (
            "lettered" if name[3:] == "About" else "drawn")
        add(name, P + "card/%s.png" % name, "PNG", _px(32, 32),
            "profile card field icon: %s" % name[3:], "club/Kib_FAcc2, club/Kib_FAcc1 pages 5-6",
            src, lambda n=name: icons.gac(n))
    add("GAcFrame", P + "card/GAcFrame.png", "PNG", _px(240, 290),
        "photo frame, window 200 × 250 at (20, 20)", "club/Kib_FAcc2, club/Kib_FAcc1",
        "drawn", icons.gac_frame)
    add("GAcNoM", P + "card/GAcNoM.png", "PNG", _px(200, 250), "no photo, man",
        "club/Kib_FAcc1 pages 5-6", "lettered", icons.no_photo_man)
    add("GAcNoF", P + "card/GAcNoF.png", "PNG", _px(200, 250), "no photo, woman",
        "club/Kib_FAcc1 pages 5-6", "lettered", icons.no_photo_woman)
    add("FaceMan16", P + "card/FaceMan16.png", "PNG", _px(16, 16), "sex face, man",
        "club/Kib_FServerRead, club/Kib_FServerWrite, club/Kib_FAcc1", "drawn",
        icons.face_man)
    add("FaceWoman16", P + "card/FaceWoman16.png", "PNG", _px(16, 16), "sex face, woman",
        "club/Kib_FServerRead, club/Kib_FServerWrite, club/Kib_FAcc1", "drawn",
        icons.face_woman)
    add("GFree", P + "icons/GFree.png", "PNG", _px(10, 10), "fully transparent blank canvas",
        "media (ResizePngBilinear)", "drawn", icons.gfree)
    # pictures that windows keep for themselves
    for i in range(4):
        add("IntroSprite%d" % i, P + "windows/IntroSprite%d.png" % i, "PNG", _px(60, 70),
            "intro sprite %d (letter %s of ИГРА)" % (i, board.SPRITE_LETTERS[i]),
            "game/Kib__Form1 intro", "lettered", lambda k=i: board.intro_sprite(k))
    popup_roles = {"PopupScore24": "Общий счёт", "PopupMenu24": "Выход в меню",
                   "PopupName24": "Изменить имя", "PopupHelp24": "Помощь",
                   "PopupAbout24": "О Программе", "PopupChat24": "Чат"}
    for name in icons.POPUPS:
        add(name, P + "windows/%s.png" % name, "PNG", _px(24, 24),
            "popup menu icon: %s" % popup_roles[name], "game/Kib__Form1 popup menu",
            "lettered" if name in ("PopupHelp24", "PopupAbout24") else (
                "icon-letters" if name == "PopupScore24" else "drawn"),
            lambda n=name: icons.popup(n))
    add("GHelp48", P + "windows/GHelp48.png", "PNG", _px(48, 48), "help icon (ImHp)",
        "game/Kib__Form1", "lettered", icons.help48)
    add("GStat48", P + "windows/GStat48.png", "PNG", _px(48, 48),
        "world statistics icon (ImSt and the statistics window)",
        "game/Kib__Form1, club/Kib_FStat", "drawn", icons.stat48)
    add("GWarning48", P + "windows/GWarning48.png", "PNG", _px(48, 48),
        "warning picture of the message window", "promo/FLink", "drawn", icons.warning48)
    add("GRefresh", P + "windows/GRefresh.png", "PNG", _px(32, 32),
        "refresh glyph", "club/Kib_FServerRead, club/Kib_FAcc1, promo/Kib_FAdv", "drawn",
        icons.refresh32)
    add("GSend", P + "windows/GSend.png", "PNG", _px(24, 24), "send glyph", "club/Kib_FChat",
        "drawn", icons.send24)
    # JPEG pictures
    add("BG", P + "scenes/BG.jpg", "JPEG", _px(1680, 1050), "main window background",
        "media (MainBackground), game/Kib__Form1, club/Kib_FStat", "lettered",
        scenes.main_background)
    add("Fo", P + "scenes/Fo.jpg", "JPEG", _px(155, 110),
        "dialog background tile, seamless when tiled", "media (PaintDialogBackground)",
        "drawn", scenes.dialog_tile)
    add("BGAccount", P + "scenes/BGAccount.jpg", "JPEG", _px(750, 620),
        "account window background", "club/Kib_FAcc1", "drawn", scenes.account_background)
    # animations
    A = "animations/"
    add("GEndGame", A + "GEndGame.gif", "GIF", _px(160, 225), "cup with confetti",
        "game/Kib_FEndGame", "drawn", anims.end_game)
    add("GGlobusD", A + "GGlobusD.gif", "GIF", _px(64, 64), "turning globe",
        "club/Kib_FAcc1 page 4", "drawn", anims.globe_spin)
    add("GLeft", A + "GLeft.gif", "GIF", _px(150, 250), "Zorik waving (RxGIFAnMan)",
        "game/Kib__Form1 menu", "lettered", anims.owl_wave)
    add("GRight", A + "GRight.gif", "GIF", _px(150, 250), "pendulum clock (RxGIFAnClock)",
        "game/Kib__Form1 menu", "drawn", anims.clock)
    add(["GSv", "GSV"], A + "GSv.gif", "GIF", _px(139, 108), "candles",
        "game/Kib__Form1 menu", "drawn", anims.candles)
    for name, what in (("StarR0", "red: signed out"), ("StarY0", "yellow: signed in"),
                       ("StarG0", "green: rated game")):
        add(name, A + "%s.gif" % name, "GIF", _px(44, 44), "account state star, " + what,
            "club/Kib_FAcc1 page 1", "drawn", lambda n=name: anims.state_star(n))
    add("GChampions", A + "GChampions.gif", "GIF", _px(300, 40),
        "stars lighting in turn under the champions table", "settings/Kib_FTopTen", "drawn",
        anims.champions_band)
    add("GAboutTile", A + "GAboutTile.gif", "GIF", _px(40, 40), "turning letter tile",
        "promo/Kib_FAbout", "lettered", anims.about_tile)
    add("GAboutLetter", A + "GAboutLetter.gif", "GIF", _px(40, 40), "letter with a heart",
        "promo/Kib_FAbout", "drawn", anims.about_letter)
    # flags
    for continent, row, iso, country in flags.rows():
        name = flags.flag_name(continent, row)
        add(name, P + "flags/%s.png" % name, "PNG", _px(14, 12),
            "flag: %s (%s row %d%s)" % (country, flags.CONTINENT_NAMES[continent], row,
                                         "" if iso is None else ", " + iso),
            "club (DrawFlag, country pickers)",
            "flag-own" if iso is None else ("flag-icons" if iso in flags.FROM_SVG
                                            else "famfamfam"),
            lambda i=iso: flags.flag(i))
    # sounds, music, font
    S = "sounds/"
    add("WClick", S + "WClick.wav", "WAV", "8-bit PCM, mono, 22050 Hz",
        "click of buttons, menu entries and letters", "media (PlaySoundResource)", "sox")
    add("WG_Ai", S + "WG_Ai.wav", "WAV", "16-bit PCM, mono, 22050 Hz",
        "skip with a penalty; a letter deselected", "media (PlaySoundResource)", "sox")
    add("WGMil", S + "WGMil.wav", "WAV", "IMA ADPCM 4-bit, mono, 22050 Hz",
        "round solved (chime)", "media (PlaySoundResource)", "sox")
    add("WFGut", S + "WFGut.wav", "WAV", "IMA ADPCM 4-bit, mono, 22050 Hz",
        "end of game with a place 1 to 10 (fanfare)", "media (PlaySoundResource)", "sox")
    add("WFBad", S + "WFBad.wav", "WAV", "IMA ADPCM 4-bit, mono, 22050 Hz",
        "end of game without a place (falling tune)", "media (PlaySoundResource)", "sox")
    add("MMusic", "music/MMusic.mp3", "MP3", "MPEG-1 Layer III, 128 kbit/s, stereo, 44100 Hz",
        "menu music, loops without a gap", "media (PrepareMusic)", "music")
    add("OLDCYRBOLD", "font/OLDCYRBOLD.ttf", "TTF", "family \"Old Standard TT\", Bold",
        "the game font", "media (InstallGameFont)", "font")
    return out

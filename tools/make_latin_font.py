#!/usr/bin/python3
"""Cuts the Latin letters out of the system's Noto Sans CJK SC (Regular and
Bold) into modules/fonts/MarloLatin-*.otf: the same glyphs and metrics the
scene is laid out with, for languages written in Latin letters, without
loading a CJK face of several MB. The family is renamed ("Marlo Latin"), as
the font's licence asks of a modified version. Needs python3-fonttools and
fonts-noto-cjk; run after changing the character set.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto")
SIMPLIFIED_CHINESE = 2  # the face's number in the collection
FAMILY = "Marlo Latin"

# Basic Latin, Latin-1, Latin Extended-A, the usual punctuation, and the
# pointers the English texts use. Other characters fall back to the
# system's fonts as before.
CHARACTERS = (
    list(range(0x20, 0x7F)) + list(range(0xA0, 0x180))
    + [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
       0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193,
       0x25B2, 0x25BA, 0x25BC, 0x25C4]
)


def rename(font, style):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    postscript = FAMILY.replace(" ", "") + "-" + style
    for name_id, text in ((1, FAMILY), (2, style), (3, postscript), (4, f"{FAMILY} {style}"),
                          (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        for key in ("FullName", "FamilyName"):
            if hasattr(top, key):
                setattr(top, key, f"{FAMILY} {style}" if key == "FullName" else FAMILY)


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "modules" / "fonts")
    out.mkdir(parents=True, exist_ok=True)
    for style in ("Regular", "Bold"):
        font = TTFont(SOURCE / f"NotoSansCJK-{style}.ttc", fontNumber=SIMPLIFIED_CHINESE)
        options = subset.Options()
        options.layout_features = ["kern", "liga"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.desubroutinize = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=CHARACTERS)
        subsetter.subset(font)
        rename(font, style)
        target = out / f"MarloLatin-{style}.otf"
        font.save(target)
        print(target, target.stat().st_size, "bytes")
    # The licence travels with the font (its text as Debian ships it).
    notice = font_notice()
    (out / "OFL.txt").write_text(notice, encoding="utf-8")


def font_notice():
    lines = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright").read_text(encoding="utf-8").splitlines()
    start = len(lines) - 1 - lines[::-1].index("License: SIL-1.1")  # the stanza with the text
    text = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        text.append("" if line == " ." else line[1:])
    header = ("Marlo Latin: the Latin letters of Noto Sans CJK SC (Regular, Bold),\n"
              "cut out and renamed by tools/make_latin_font.py.\n"
              "Copyright 2014-2021 Adobe (http://www.adobe.com/), with Reserved Font Name 'Source'.\n\n")
    return header + "\n".join(text) + "\n"


main()

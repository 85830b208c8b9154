#!/usr/bin/python3
"""Cuts the two faces of Noto Sans CJK the game draws with, Japanese and traditional Chinese, down to
the characters the game can show.

The characters are every one that appears in the game's own files (the texts of every scene in its
three languages, the stage files and any other data under content/), the sample the font search
checks a font against, and printable ASCII for numbers and names built at run time. Each cut is then
checked to draw every one of them, so a text added in a script the face lacks stops the build
instead of showing boxes. Run by the browser build whenever those files change.

usage: cut-fonts.py SOURCE_ROOT FONT_PACKAGES_DIR OUTPUT_DIR
"""
import pathlib
import sys

from fontTools import subset

# (the font's file inside its unpacked Debian package, face in the collection, the cut's name)
NOTO = "fonts-noto-cjk/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONTS = [
    (NOTO, 0, "noto-sans-cjk-jp.otf"),
    (NOTO, 3, "noto-sans-cjk-tc.otf"),
]
TEXT_SOURCES = ["content", "game", "engine/ui/FontLocator.h"]


def game_characters(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for source in TEXT_SOURCES:
        paths = [root / source] if (root / source).is_file() else sorted((root / source).rglob("*"))
        for path in paths:
            if not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                continue
            chars.update(c for c in text if ord(c) >= 0xA0)
    return "".join(sorted(chars))


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root, packages, out = (pathlib.Path(a) for a in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    chars = game_characters(root)
    for source, face, name in FONTS:
        options = subset.Options()
        options.font_number = face
        options.hinting = False
        options.notdef_outline = True
        options.name_languages = ["*"]
        font = subset.load_font(str(packages / source), options)
        cutter = subset.Subsetter(options)
        cutter.populate(text=chars)
        cutter.subset(font)
        missing = sorted(c for c in chars if ord(c) not in font.getBestCmap() and not c.isspace())
        if missing:
            print(f"cut-fonts: {name} has no glyph for {' '.join(f'U+{ord(c):04X}' for c in missing)}",
                  file=sys.stderr)
            return 1
        subset.save_font(font, str(out / name), options)
        size = (out / name).stat().st_size
        print(f"cut-fonts: {name}: {len(chars)} characters, {size // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())

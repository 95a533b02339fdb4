#!/usr/bin/env python3
"""Writes the characters that marlet-sim's Chinese font files must hold, as UTF-8 text.

usage: zh_characters.py OUT [LANGUAGE_FILE ...]

The characters of the Chinese language tables given (those that exist) are taken; without a
table, the 3755 characters of GB 2312 level 1 (the common hanzi) stand in, so that any Chinese
table written later draws. CJK punctuation and the full-width forms are always added.
"""
import json
import os
import sys


def table_characters(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        # The texts only, not the JSON syntax around them.
        text = json.dumps(json.loads(text), ensure_ascii=False)
    except ValueError:
        pass
    return {c for c in text if ord(c) > 0x17E}


def gb2312_level1():
    out = set()
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                out.add(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    chars = set()
    tables = [p for p in sys.argv[2:] if os.path.exists(p)]
    for p in tables:
        chars |= table_characters(p)
    if not tables:
        chars |= gb2312_level1()
    chars |= {chr(c) for c in range(0x3000, 0x3020)}   # CJK punctuation
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}   # full-width forms
    chars = {c for c in chars if ord(c) <= 0xFFFF}
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()

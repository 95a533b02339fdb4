#!/usr/bin/env python3
"""Writes an enciphered description file: a 16-byte header, then the body in 128-byte
blocks, each an XXTEA run of its own (a last block of one word stays plain).

usage: btea_file.py OUT KEYINDEX KEYHEX BODYFILE   (KEYHEX "-" leaves the body plain)
"""
import os
import struct
import sys

# The independent XXTEA of the firmware tests' reference vectors.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "..", "firmware-gen1", "runtime"))
from reference_vectors import btea  # noqa: E402


def main():
    out, index, keyhex, bodyfile = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    body = open(bodyfile, "rb").read()
    if keyhex != "-" and len(body) % 4 == 0:
        key = [int(keyhex[i * 8:i * 8 + 8], 16) for i in range(4)]
        parts = []
        for at in range(0, len(body), 128):
            block = body[at:at + 128]
            words = list(struct.unpack("<%dI" % (len(block) // 4), block))
            parts.append(struct.pack("<%dI" % len(words), *btea(words, len(words), key)))
        body = b"".join(parts)
    header = bytes([index, 0x5A]) + struct.pack("<I", 0x01020304) + bytes(10)
    open(out, "wb").write(header + body)


if __name__ == "__main__":
    main()

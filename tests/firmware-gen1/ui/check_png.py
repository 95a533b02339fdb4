#!/usr/bin/env python3
"""Checks that a screenshot is an ordinary PNG: signature, IHDR 320 x 240, depth 8, colour
type 2, no interlace, valid chunk CRCs, image data that inflates to 240 filtered rows, IEND."""
import struct
import sys
import zlib


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return "bad CRC in " + kind.decode()
        chunks.append(kind)
        if kind == b"IHDR":
            w, h, depth, ctype, comp, filt, inter = struct.unpack(">IIBBBBB", body)
            if (w, h, depth, ctype, comp, filt, inter) != (320, 240, 8, 2, 0, 0, 0):
                return "IHDR %r" % ((w, h, depth, ctype, comp, filt, inter),)
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    if chunks[0] != b"IHDR" or chunks[-1] != b"IEND":
        return "chunk order %r" % chunks
    if len(zlib.decompress(idat)) != 240 * (1 + 320 * 3):
        return "image data size"
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1])
    if problem:
        print(problem)
        sys.exit(1)

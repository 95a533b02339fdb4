#!/usr/bin/env python3
"""The terminal device's side of its serial link, written from the frame layout alone.

usage: rvm_peer.py tables
         prints one line per case: name, then the hex of the frame
       rvm_peer.py serve TTY IMAGE [bad]
         answers information-block and read-sector requests from the card image IMAGE;
         with "bad", every read-sector reply first comes with a wrong CRC, then with a wrong
         sequence number, then once stating one sector more than asked, and only then right
"""
import os
import sys
import tty

from kermit import crc16_kermit

INFO_BLOCK = b"RAVLET MAXEL 2.01\0"




def frame2(fsn, data, start=0x3E):
    body = bytes([start, 0x02]) + (len(data) + 7).to_bytes(2, "little") + bytes([fsn & 0x0F]) + data
    c = crc16_kermit(body)
    return body + bytes([c & 0xFF, c >> 8])


def frame1(data, start=0x3C):
    body = bytes([start, 0x01, len(data) + 5]) + data
    c = crc16_kermit(body)
    return body + bytes([c & 0xFF, c >> 8])


def tables():
    cases = [
        ("info_fsn1", frame2(1, b"\x02")),
        ("sectab1_fsn2", frame2(2, b"\x16\x01\x00\x00")),
        ("sectab2_fsn15", frame2(15, b"\x16\x02\x00\x00")),
        ("writesectab2_fsn3", frame2(3, b"\x16\x02\x05\x00" + bytes([1, 2, 3, 4, 5]))),
        ("readsector_fsn4", frame2(4, b"\x16\x10\x06\x00" + (0x12345).to_bytes(4, "little") + (5).to_bytes(2, "little"))),
        ("writesector_fsn5", frame2(5, b"\x16\x20" + (6 + 512).to_bytes(2, "little") + (7).to_bytes(4, "little")
                                    + (1).to_bytes(2, "little") + bytes(i & 0xFF for i in range(512)))),
        ("reply_info_form2_fsn1", frame2(1, b"\x02" + INFO_BLOCK, 0x3C)),
        ("reply_info_form1", frame1(b"\x02" + INFO_BLOCK)),
    ]
    for name, data in cases:
        print(name, data.hex().upper())


def serve(path, image_path, bad):
    image = open(image_path, "rb").read()
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    print("ready", flush=True)
    buf = bytearray()
    tricks = ["crc", "fsn", "count"] if bad else []
    while True:
        data = os.read(fd, 65536)
        if not data:
            break
        buf += data
        while len(buf) >= 5:
            if buf[0] != 0x3E or buf[1] != 0x02:
                del buf[0]
                continue
            n = buf[2] | buf[3] << 8
            if len(buf) < n:
                break
            req = bytes(buf[:n])
            del buf[:n]
            if crc16_kermit(req) != 0:
                continue
            fsn, body = req[4], req[5:-2]
            if body[:1] == b"\x02":
                os.write(fd, frame2(fsn, b"\x02" + INFO_BLOCK, 0x3C))
            elif body[:2] == b"\x16\x10":
                addr = int.from_bytes(body[4:8], "little")
                count = int.from_bytes(body[8:10], "little")
                sectors = image[addr * 512:(addr + count) * 512].ljust(count * 512, b"\0")
                reply = b"\x16\x10" + body[2:8] + count.to_bytes(2, "little") + sectors
                out = b""
                if tricks:
                    trick = tricks.pop(0)
                    if trick == "crc":
                        broken = bytearray(frame2(fsn, reply, 0x3C))
                        broken[20] ^= 0xFF
                        out += bytes(broken)
                    elif trick == "fsn":
                        out += frame2(fsn + 1, reply, 0x3C)
                    else:
                        more = image[addr * 512:(addr + count + 1) * 512].ljust((count + 1) * 512, b"\0")
                        out += frame2(fsn, b"\x16\x10" + body[2:8] + (count + 1).to_bytes(2, "little") + more, 0x3C)
                        os.write(fd, out)
                        continue  # the oversize reply is all this request gets
                out += frame2(fsn, reply, 0x3C)
                os.write(fd, out)


if __name__ == "__main__":
    if sys.argv[1] == "tables":
        tables()
    else:
        serve(sys.argv[2], sys.argv[3], len(sys.argv) > 4 and sys.argv[4] == "bad")

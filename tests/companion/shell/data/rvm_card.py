#!/usr/bin/env python3
"""The extended terminal device with its memory card, written from the card layout alone.

usage: rvm_card.py serve TTY LOG [live] [silent] [held] [bigindex]
  Answers information-block, sector-table and read-sector requests from a card built below.
  With "live", every information-block answer is followed by live frames: telemetry items,
  screen items, a frame with a wrong CRC and a frame whose last item claims more bytes than
  the frame holds. With "silent" nothing is answered. With "held" nothing is answered until a
  line comes on standard input: then what came before it is answered, and all after it. With
  "bigindex" the sensor block's index names more devices than section 0's data area has
  sectors. Every request is written to LOG as one line of hex.
       rvm_card.py image PATH
  Writes the card image to PATH.
"""
import os
import select
import sys
import tty

from kermit import crc16_kermit

SECTOR = 512
# Sections: addrFat1, addrFat2, lenFat, addrData, lenData; the active copy of each FAT.
SECTIONS = [(10, 11, 1, 100, 4), (12, 13, 1, 110, 2), (20, 21, 1, 120, 10), (14, 15, 1, 130, 2), (30, 31, 2, 200, 60)]
ACTIVE = [1, 1, 2, 1, 1]
INFO = b"Ravlet-Maxel".ljust(16, b" ") + b"A\x34\x12" + b"P\x78\x56" + b"H\x03\x02" + b"S\x05\x01" + b"X\x99\x99"


def le16(v):
    return (v & 0xFFFF).to_bytes(2, "little")


def le32(v):
    return (v & 0xFFFFFFFF).to_bytes(4, "little")


def fat_time(year, month, day, hour, minute, second):
    return (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | second // 2


def fat_entry(attr, start, length, name, stamp):
    return le16(attr) + le16(0) + le32(start) + le32(length) + name.ljust(12, b"\0")[:12] + le32(stamp) + le16(0) + le16(0)


def sensor_record(index, label, unit):
    rec = bytes([index + 1, len(label) << 3 | len(unit)]) + label + unit
    return rec.ljust(20, b"\0")


def bus_frame(kind, sensor_id, payload, trailer=True):
    """A bus telemetry frame from its type byte on: type and L, id, an unused byte, payload."""
    body = payload + (b"\0" if trailer else b"")
    L = 5 + len(body)
    return bytes([kind << 6 | (L & 0x3F)]) + le32(sensor_id) + b"\0" + body


def label(sensor_id, param, text, unit=b""):
    return bus_frame(0, sensor_id, bytes([param, len(text) << 3 | len(unit)]) + text + unit, False)


def value16(sensor_id, param, raw):
    return bus_frame(1, sensor_id, bytes([param << 4 | 1]) + le16(raw))


def value8(sensor_id, param, raw):
    return bus_frame(1, sensor_id, bytes([param << 4 | 0, raw]))


def item(source, data, stamp, start=0xF0):
    length = len(data) + 8
    return bytes([start, 0x1F, length, source]) + data + le32(stamp)


REC1 = (item(0xA0, label(0x00C80007, 0, b"Rx"), 1000)
        + item(0xA0, label(0x00C80007, 1, b"Volt", b"V"), 1000)
        + item(0xC0, value16(0x00C80007, 1, 77), 1200)           # not a telemetry source: skipped
        + item(0xB0, value16(0x00C80007, 1, 0x2064), 1000)       # 10.0
        + b"\x00\x11"                                           # noise between items
        + item(0xD0, value16(0x00C80007, 1, 0x2070), 1500, 0xDF)  # 11.2
        + item(0xB0, bus_frame(1, 0x00C80007, bytes([0x18, 0x01]), False)[:-1] + b"\x0f", 1700))  # value cut short
REC2 = (item(0xA0, label(0x00C80008, 0, b"Tx"), 5000)
        + item(0xA0, label(0x00C80008, 2, b"Cur", b"A"), 5000)
        + item(0xB0, value8(0x00C80008, 2, 0x85), 5250))            # -27


def build_image(bigindex=False):
    image = bytearray(SECTOR * 300)

    def put(sector, data):
        image[sector * SECTOR:sector * SECTOR + len(data)] = data

    # Sensor block index (section 0's FAT) and its sectors.
    put(10, le16(0xA401) + le16(0x0001) + le16(0x0000) + le16(0x0002))
    if bigindex:
        put(10, b"".join(le16(0xA401) + le16(d) for d in range(1, 101)))
    put(100, sensor_record(0, b"Voltage", b"V") + sensor_record(1, b"Temp", b"\xb0C")
        + bytes([5, 31 << 3 | 7]).ljust(20, b"A")                   # announces 38 text bytes
        + bytes(20) + bytes([0xFF]).ljust(20, b"\0"))
    put(101, sensor_record(0, b"Alt", b"m"))
    # Sounds: the active copy is the second one; the first holds entries that must not show.
    put(20, fat_entry(0x8000, 0, 5, b"WRONGCOPY", 0))
    put(21, fat_entry(0x8000, 0, 1234, b"hello.wav", 0) + fat_entry(0xC000, 3, 10, b"gone.wav", 0)
        + fat_entry(0x8000, 3, 10, b"beep.wav", 0))
    # Recordings: an invalid entry first, two good ones, one past its data area, one of absurd size.
    stamp1 = fat_time(2026, 12, 14, 10, 30, 20)
    stamp2 = fat_time(2025, 3, 2, 8, 4, 6)
    fat4 = (fat_entry(0xC000, 0, 100, b"OLD", 0)
            + fat_entry(0x8000, 0, len(REC1), b"FLIGHT1", stamp1)
            + fat_entry(0x8000, 4, len(REC2), b"FLIGHT2", stamp2)
            + fat_entry(0x0000, 0, 0, b"", 0)
            + fat_entry(0x8000, 58, 2000, b"BROKEN", stamp2)
            + fat_entry(0x8000, 0, 0xFFFFFFF0, b"HUGE", stamp2))
    put(30, fat4)
    put(31 + 1, b"")  # the FAT's second sector stays empty
    put(200, REC1)
    put(204, REC2)
    return bytes(image)


def sector_tables():
    table = le32(0x0102)
    for s in SECTIONS:
        table += b"".join(le32(v) for v in s)
    return table, bytes(ACTIVE)


def frame2(fsn, data, start=0x3C):
    body = bytes([start, 0x02]) + (len(data) + 7).to_bytes(2, "little") + bytes([fsn & 0x0F]) + data
    c = crc16_kermit(body)
    return body + bytes([c & 0xFF, c >> 8])


def live_frames():
    def live(items):
        body = bytes([0x3B, 0x02]) + (len(items) + 8).to_bytes(2, "little") + bytes([0x07, 0x30]) + items
        c = crc16_kermit(body)
        return body + bytes([c & 0xFF, c >> 8])

    def it(letter, data):
        return bytes([ord(letter)]) + le16(len(data)) + data

    good = live(it("A", b"\x9f" + label(0x00C80009, 0, b"Live"))
                + it("C", b"SCRN")
                + it("B", b"\x9f" + label(0x00C80009, 1, b"Spd", b"m/s"))
                + it("G", b"\x9f" + value16(0x00C80009, 1, 0x2064))
                + it("Z", b"??"))
    broken = bytearray(live(it("A", b"\x9f" + value16(0x00C80009, 1, 0x2065))))
    broken[-3] ^= 0x40
    liar = live(it("G", b"\x9f" + value16(0x00C80009, 1, 0x2070)) + bytes([ord("A"), 200, 0]) + b"\x9f\x01")
    return good + bytes(broken) + liar


def serve(path, log_path, live, silent, bigindex, held=False):
    image = build_image(bigindex)
    table, active = sector_tables()
    log = open(log_path, "w", buffering=1)
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    print("ready", flush=True)
    buf = bytearray()
    waiting = []
    while True:
        if held:
            ready, _, _ = select.select([fd, sys.stdin], [], [])
            if sys.stdin in ready:
                sys.stdin.readline()
                held = False
                for req in waiting:
                    answer(fd, req, image, table, active, live)
                continue
        data = os.read(fd, 65536)
        if not data:
            break
        buf += data
        while len(buf) >= 5:
            if buf[0] != 0x3E or buf[1] != 0x02:
                del buf[0]
                continue
            n = buf[2] | buf[3] << 8
            if n < 7:
                del buf[0]
                continue
            if len(buf) < n:
                break
            req = bytes(buf[:n])
            del buf[:n]
            if crc16_kermit(req) != 0:
                continue
            log.write(req.hex().upper() + "\n")
            if silent:
                continue
            if held:
                waiting.append(req)
                continue
            answer(fd, req, image, table, active, live)


def answer(fd, req, image, table, active, live):
    fsn, body = req[4], req[5:-2]
    if body[:1] == b"\x02":
        os.write(fd, frame2(fsn, b"\x02" + INFO))
        if live:
            os.write(fd, live_frames())
    elif body[:2] in (b"\x16\x01", b"\x16\x02") and len(body) == 4:
        content = table if body[1] == 1 else active
        os.write(fd, frame2(fsn, body[:2] + le16(len(content)) + content))
    elif body[:2] == b"\x16\x10":
        addr = int.from_bytes(body[4:8], "little")
        count = int.from_bytes(body[8:10], "little")
        sectors = image[addr * SECTOR:(addr + count) * SECTOR].ljust(count * SECTOR, b"\0")
        os.write(fd, frame2(fsn, b"\x16\x10" + body[2:8] + le16(count) + sectors))


if __name__ == "__main__":
    if sys.argv[1] == "image":
        open(sys.argv[2], "wb").write(build_image())
    else:
        flags = sys.argv[4:]
        serve(sys.argv[2], sys.argv[3], "live" in flags, "silent" in flags, "bigindex" in flags, "held" in flags)

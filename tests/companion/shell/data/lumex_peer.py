#!/usr/bin/env python3
"""The GPS logger behind the serial adapter, written from the link protocol alone.

usage: lumex_peer.py TTY LOG [flag ...]
  Echoes every byte it receives, as the adapter does, and answers the logger's requests
  (connect and stop recording 0x01, version 0x02, set variable 0x06, recording headers 0x12,
  track items 0x13). Every request is written to LOG as one line of upper-case hex; the rest
  of a request written again is logged as "+" and its hex.
  Flags:
    silent       echo only, answer nothing (no logger on the adapter)
    partialecho  echo only the first three bytes of the first request
    badcrc       one answer of the last recording's first block has a wrong CRC, once
    badblock     nine answers of the last recording's first block have a wrong CRC, once
    missing      item 5 of the first recording always comes without text
    oversize     item 2 of the first recording carries a 97-character text
    norecords    the logger holds no recordings
    many=N       one recording of N items and nothing else
    tracks=N     N recordings of one item each
"""
import os
import sys
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "library"))
from kermit import crc16_kermit  # noqa: E402
from nmea import sentence  # noqa: E402

HW = 0x0A55
FW_MAJOR, FW_MINOR = 0x02, 0x07
ID_LOW, ID_HIGH_LOW_BYTE = 0xA801, 0x12


def le16(v):
    return (v & 0xFFFF).to_bytes(2, "little")


def le32(v):
    return (v & 0xFFFFFFFF).to_bytes(4, "little")


def answer(cmd, body):
    frame = bytes([0x3C, 0x01, len(body) + 6, cmd]) + body
    crc = crc16_kermit(frame)
    return frame + bytes([crc & 0xFF, crc >> 8])


def record_answer(cmd, address, count, text, track=0, value=0, date=(0, 0, 0), spare=(0, 0)):
    body = le32(address) + le32(count) + bytes(spare) + bytes([len(text)]) + le16(track) + le16(value)
    body += bytes(date) + bytes(6) + text
    return answer(cmd, body)


def version_answer():
    # 36 bytes: hardware at 21-22, firmware minor 27 and major 28, identifier halves at 30-31
    # and 33-34 (the last byte of which is the CRC's first).
    body = bytearray(30)
    body[21 - 4:23 - 4] = le16(HW)
    body[27 - 4] = FW_MINOR
    body[28 - 4] = FW_MAJOR
    body[30 - 4:32 - 4] = le16(ID_LOW)
    body[33 - 4] = ID_HIGH_LOW_BYTE
    return answer(0x02, bytes(body))


def track_items(count, start_second, lat, lon, alt):
    items = []
    for i in range(count):
        t = start_second + i
        hhmmss = "%02d%02d%02d" % (t // 3600, t // 60 % 60, t % 60)
        text = sentence("GGA,%s,%.6f,%.6f,8,%.1f" % (hhmmss, lat + i * 0.0001, lon + i * 0.0002, alt + i * 0.5))
        items.append(((text + "\r\n").encode(), (i * 5) & 0xFFFF))
    return items


class Recording:
    def __init__(self, track, address, items, date, header_text):
        self.track, self.address, self.items, self.date, self.header_text = track, address, items, date, header_text


def recordings(flags):
    many = [f for f in flags if f.startswith("many=")]
    if many:
        n = int(many[0][5:])
        items = track_items(n, 8 * 3600, 49.5, 16.2, 300.0)
        return [Recording(1, 0, items, (1, 2, 24), items[0][0][:40])]
    if "norecords" in flags:
        return []
    tracks = [f for f in flags if f.startswith("tracks=")]
    if tracks:
        return [Recording(t + 1, t, track_items(1, 3600 + t, 50.0, 14.0, 100.0), (1, 1, 22), b"")
                for t in range(int(tracks[0][7:]))]
    first = track_items(20, 12 * 3600 + 34 * 60 + 56, 50.0, 14.0, 250.0)
    if "oversize" in flags:
        text = first[2][0]
        first[2] = (text.rstrip(b"\r\n") + b"," * 97)[:95] + b"\r\n", first[2][1]
    second = track_items(3, 9 * 3600, 48.0, 17.0, 100.0)
    third = track_items(40, 15 * 3600, 51.0, 12.0, 500.0)
    return [
        Recording(7, 1000, first, (30, 6, 21), first[0][0][:60]),
        Recording(8, 2000, second, (1, 7, 21), b""),
        Recording(9, 3000, third, (2, 7, 21), third[0][0][:60]),
    ]


def serve(path, log_path, flags):
    recs = recordings(flags)
    log = open(log_path, "w", buffering=1)
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    print("ready", flush=True)
    buf = bytearray()
    head_index = 0
    partial_done = "partialecho" not in flags
    held = None
    rest = bytearray()
    bad_once = {"badcrc": "badcrc" in flags, "badblock": "badblock" in flags}

    def send(frame, corrupt=False):
        if corrupt:
            frame = frame[:-1] + bytes([frame[-1] ^ 0x55])
        os.write(fd, frame)

    def respond(req):
        nonlocal head_index
        cmd = req[3]
        if "silent" in flags:
            return
        if cmd == 0x01:
            if req[4] == 0xFF:
                head_index = 0
            send(answer(0x01, b""))
        elif cmd == 0x02:
            send(version_answer())
        elif cmd == 0x06:
            send(answer(0x06, b""))
        elif cmd == 0x12:
            if head_index < len(recs):
                r = recs[head_index]
                head_index += 1
                send(record_answer(0x12, r.address, len(r.items), r.header_text, r.track, 0, r.date, (0, r.track)))
            else:
                send(record_answer(0x12, 0, 0, b""))
        elif cmd == 0x13:
            address = int.from_bytes(req[4:8], "little")
            count = int.from_bytes(req[8:10], "little")
            rec = None
            for r in recs:
                if r.address <= address < r.address + len(r.items):
                    rec = r
            frames = []
            for i in range(count):
                index = address - (rec.address if rec else 0) + i
                text, value = rec.items[index] if rec and index < len(rec.items) else (b"", 0)
                if "missing" in flags and rec is recs[0] and index == 5:
                    text = b""
                frames.append(record_answer(0x13, address + i, count - i, text, rec.track if rec else 0, value))
            corrupt = set()
            if rec is not None and rec is recs[-1] and address == rec.address and count == 16:
                if bad_once["badcrc"]:
                    bad_once["badcrc"] = False
                    corrupt = {6}
                elif bad_once["badblock"]:
                    bad_once["badblock"] = False
                    corrupt = set(range(1, 10))
            for i, frame in enumerate(frames):
                send(frame, i in corrupt)

    while True:
        data = os.read(fd, 65536)
        if not data:
            break
        if held is not None:
            # The rest of a partly echoed request, written again by the PC.
            os.write(fd, data)
            rest += data
            if len(rest) >= len(held) - 3:
                log.write("+" + bytes(rest).hex().upper() + "\n")
                respond(held)
                held = None
                rest = bytearray()
            continue
        buf += data
        if partial_done:
            os.write(fd, data)
        while len(buf) >= 4:
            if buf[0] != 0x3E or buf[1] != 0x01:
                del buf[0]
                continue
            n = buf[2]
            if n < 6:
                del buf[0]
                continue
            if len(buf) < n:
                break
            req = bytes(buf[:n])
            del buf[:n]
            if crc16_kermit(req) != 0:
                continue
            log.write(req.hex().upper() + "\n")
            if not partial_done:
                partial_done = True
                os.write(fd, req[:3])
                held = req
                continue
            respond(req)


if __name__ == "__main__":
    serve(sys.argv[1], sys.argv[2], sys.argv[3:])

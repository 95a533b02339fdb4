#!/usr/bin/env python3
"""X-Plane's side of the emulator's UDP link, written from the datagram layout alone.

  xplanepeer.py <listen port> <emulator's receive port> <seconds>
      prints "ready"; once the first datagram from the emulator has arrived (its receive port
      is bound by then) sends to that port a good DATA datagram (5 + 72 bytes), one of 5 + 70
      bytes, one that starts "DATB", and 3 stray bytes; collects what arrives on its own port
      for the given time and prints one JSON line:
      {"count": n, "sizes": [...], "records": {"11": [index, v1..v8], "25": [...]}, "bad": n}
"""
import json
import socket
import struct
import sys
import time


def record(index, values):
    return struct.pack("<i8f", index, *values)


def main():
    listen, target, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    rx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    rx.bind(("127.0.0.1", listen))
    rx.settimeout(0.05)
    print("ready", flush=True)
    tx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    good = b"DATA@" + record(3, [1] * 8) + record(17, [2] * 8)
    sent = False
    result = {"count": 0, "sizes": [], "records": {}, "bad": 0}
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            data, _ = rx.recvfrom(2048)
        except socket.timeout:
            continue
        result["count"] += 1
        if not sent:
            for d in (good, good[:-2], b"DATB@" + record(3, [1] * 8), b"DA\x00"):
                tx.sendto(d, ("127.0.0.1", target))
            sent = True
        if len(data) not in result["sizes"]:
            result["sizes"].append(len(data))
        if len(data) != 41 or data[:5] != b"DATA0":
            result["bad"] += 1
            continue
        fields = struct.unpack("<i8f", data[5:])
        result["records"][str(fields[0])] = list(fields)
    print(json.dumps(result), flush=True)


if __name__ == "__main__":
    main()

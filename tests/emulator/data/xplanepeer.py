#!/usr/bin/env python3
"""X-Plane's side of the emulator's UDP link, written from the datagram layout alone.

  xplanepeer.py <listen port> <emulator's receive port> <until>
      prints "ready"; once the first datagram from the emulator has arrived (its receive port
      is bound by then) sends to that port a good DATA datagram (5 + 72 bytes), one of 5 + 70
      bytes, one that starts "DATB", and 3 stray bytes, then prints "sent"; collects what
      arrives on its own port until a line comes on standard input (<until> "stop"; what had
      arrived before it is still read) or until <until> datagrams have come (two minutes at
      most), and prints one JSON line ("seconds": from its start to its end):
      {"count": n, "sizes": [...], "records": {"11": [index, v1..v8], "25": [...]}, "bad": n,
       "seconds": s}
"""
import json
import select
import socket
import struct
import sys
import time


def record(index, values):
    return struct.pack("<i8f", index, *values)


def main():
    listen, target, until = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    rx.bind(("127.0.0.1", listen))
    start = time.monotonic()
    print("ready", flush=True)
    tx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    good = b"DATA@" + record(3, [1] * 8) + record(17, [2] * 8)
    sent = False
    result = {"count": 0, "sizes": [], "records": {}, "bad": 0}
    stop = until == "stop"
    wanted = None if stop else int(until)
    watched = [rx, sys.stdin] if stop else [rx]
    end = start + 120
    stopping = False
    while time.monotonic() < end and (wanted is None or result["count"] < wanted):
        ready, _, _ = select.select(watched, [], [], 0 if stopping else 0.05)
        if sys.stdin in ready:
            sys.stdin.readline()
            watched = [rx]
            stopping = True
            continue
        if not ready:
            if stopping:
                break  # all that had come before the line is read
            continue
        data, _ = rx.recvfrom(2048)
        result["count"] += 1
        if not sent:
            for d in (good, good[:-2], b"DATB@" + record(3, [1] * 8), b"DA\x00"):
                tx.sendto(d, ("127.0.0.1", target))
            sent = True
            print("sent", flush=True)
        if len(data) not in result["sizes"]:
            result["sizes"].append(len(data))
        if len(data) != 41 or data[:5] != b"DATA0":
            result["bad"] += 1
            continue
        fields = struct.unpack("<i8f", data[5:])
        result["records"][str(fields[0])] = list(fields)
    result["seconds"] = time.monotonic() - start
    print(json.dumps(result), flush=True)


if __name__ == "__main__":
    main()

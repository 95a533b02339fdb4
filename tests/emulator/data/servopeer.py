#!/usr/bin/env python3
"""A bus device that reports the servo on one of its pins, for the emulator's tests.

  servopeer.py <tty> <seconds> <id hex> <pin> <protocol> <status hex> <value hex>
      answers every scan it sees with an announcement named "Gear" (a device stays on the
      bus: a reset table finds it again) and from the first on sends an unsolicited report
      ('j', sequence 0) every 60 ms: the id (least significant byte first), the pin, the
      protocol, the status bits and the value bytes given; at the end prints one JSON line
      {"announced": scans answered, "reports": n}
"""
import json
import os
import select
import sys
import time

from buspeer import crc16, frames, reply


def report(device_id, pin, protocol, status, values):
    payload = device_id.to_bytes(4, "little") + bytes([pin, protocol, status]) + values
    return bytes([0x00, ord("j"), len(payload)]) + payload


def main():
    tty, seconds, device_id = sys.argv[1], float(sys.argv[2]), int(sys.argv[3], 16)
    pin, protocol, status = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6], 16)
    values = bytes.fromhex(sys.argv[7])
    fd = os.open(tty, os.O_RDWR | os.O_NOCTTY)
    print("ready", flush=True)
    stream = b""
    announced = 0
    reports = 0
    next_report = 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if announced and time.monotonic() >= next_report:
            os.write(fd, reply(report(device_id, pin, protocol, status, values)))
            reports += 1
            next_report = time.monotonic() + 0.06
        ready, _, _ = select.select([fd], [], [], 0.02)
        if not ready:
            continue
        try:
            stream += os.read(fd, 4096)
        except OSError:
            break
        done, stream = frames(stream)
        for f in done:
            if crc16(f) != 0 or f[0] == 0x3E:
                continue
            message = f[3:-2]
            if message[1] == 0x40:
                # id, hardware 0x0201, protocol 1, no ports, the name.
                packet = bytes([message[0], 0x40, 12]) + device_id.to_bytes(4, "little") + \
                    bytes([1, 2, 1, 0]) + b"Gear"
                os.write(fd, reply(packet))
                announced += 1
    print(json.dumps({"announced": announced, "reports": reports}), flush=True)
    os.close(fd)


if __name__ == "__main__":
    main()

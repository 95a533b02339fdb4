#!/usr/bin/env python3
"""A bus device on the far end of a pseudo-terminal, written from the frame layout alone.

usage: zetabus_peer.py TTY MODE [LOG]
  MODE answer: answer scans and polls as device TESTDEV (id 0x00020001, hardware A415,
               version 1.05) and telemetry requests with a small payload; before the first
               answer, send garbage: a frame with a wrong CRC, a short frame, a frame whose
               length byte lies, and noise.
  MODE registers: as answer, and also a register memory: read requests ('W') are answered
               with the bytes asked for, write requests ('T') are stored and echoed; every
               write is logged as "write ADDR BYTES" (hex). A read of 0x0EE0 gets an
               answer without data, a read of 0x0EEE the failure status 1.
  MODE silent: read only.
  MODE speed:  print the tty's output baud rate (custom rates included) and exit.
Every master frame received is written to LOG as one line of hex.
"""
import fcntl
import os
import struct
import sys
import termios
import tty

from kermit import crc16_kermit

DEVICE_ID = 0x00020001
HW = 0xA415




def device_frame(packet):
    body = bytes([0x3B, 0x01, len(packet) + 5]) + bytes(packet)
    crc = crc16_kermit(body)
    return body + bytes([crc & 0xFF, crc >> 8])


def announcement(seq):
    name = b"TESTDEV".ljust(12, b"\0")
    payload = DEVICE_ID.to_bytes(4, "little") + HW.to_bytes(2, "little") + bytes([1, 0]) + name + bytes([5, 1])
    return bytes([seq, ord("@"), len(payload)]) + payload


def telemetry(seq):
    payload = bytes([0x00, 0x00]) + DEVICE_ID.to_bytes(4, "little") + bytes([0x11, 0x22])
    return bytes([seq, ord(":"), len(payload)]) + payload


# Register memory of the registers mode: address -> byte.
REGISTERS = {16: 0xFD, 40: 0x34, 41: 0x12, 44: 0x00, 45: 0x00, 46: 0x70, 47: 0x40,
             48: 0x07, 49: 0x00, 50: 0xFF, 51: 0xFF}


def register_answer(packet, log):
    """The answer to a read or write request for our device, or None."""
    seq, letter = packet[0], chr(packet[1])
    if len(packet) < 7 or int.from_bytes(packet[3:7], "little") != DEVICE_ID:
        return None
    at = 7 if letter == "W" else 8
    data = b""
    while at + 3 <= len(packet):
        addr = packet[at] | packet[at + 1] << 8
        count = packet[at + 2]
        at += 3
        if letter == "T":
            values = packet[at:at + count]
            at += count
            for i, b in enumerate(values):
                REGISTERS[addr + i] = b
            if log:
                log.write("write %04x %s\n" % (addr, values.hex()))
        data += addr.to_bytes(2, "little") + bytes([count])
        data += bytes(REGISTERS.get(addr + i, 0) for i in range(count))
    status = 0
    if letter == "W" and b"\xe0\x0e" in packet[7:]:
        data = b""
    if letter == "W" and b"\xee\x0e" in packet[7:]:
        status, data = 1, b""
    payload = DEVICE_ID.to_bytes(4, "little") + bytes([status]) + data
    return bytes([seq, ord(letter), len(payload)]) + payload


def garbage():
    bad = bytearray(device_frame(bytes([0x99, ord("@"), 0])))
    bad[4] ^= 0x55
    short = bytes([0x3B, 0x01, 0x05, 0x00, 0x00])
    lying = bytes([0x3C, 0x01, 0xFF, 0x01, 0x02])   # promises 255 bytes, the rest is cut by noise
    noise = bytes(range(0x40, 0x80)) * 5
    return bytes(bad) + short + lying + noise


def packets(frame):
    """The device packet a master frame carries, or None."""
    if len(frame) < 8:
        return None
    if frame[0] == 0x3D:
        return frame[3:-2]
    if frame[0] == 0x3E and frame[3] != 0:
        n = frame[5]
        return bytes([frame[3]]) + frame[6 + n:-2]
    return None


def print_speed(path):
    # struct termios2: four flag words, c_line, 19 control characters, c_ispeed, c_ospeed.
    TCGETS2 = 0x802C542A
    fd = os.open(path, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    raw = fcntl.ioctl(fd, TCGETS2, bytes(44))
    os.close(fd)
    print(struct.unpack_from("<I", raw, 40)[0])


def main():
    path, mode = sys.argv[1], sys.argv[2]
    if mode == "speed":
        print_speed(path)
        return
    log = open(sys.argv[3], "w", buffering=1) if len(sys.argv) > 3 else None
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    termios.tcflush(fd, termios.TCIOFLUSH)
    buf = bytearray()
    sent_garbage = False
    while True:
        data = os.read(fd, 4096)
        if not data:
            break
        buf += data
        while True:
            while buf and buf[0] not in (0x3D, 0x3E):
                del buf[0]
            if len(buf) < 3 or len(buf) < buf[2]:
                break
            n = buf[2]
            if n < 8:
                del buf[0]
                continue
            frame = bytes(buf[:n])
            if crc16_kermit(frame) != 0:
                del buf[0]
                continue
            del buf[:n]
            if log:
                log.write(frame.hex(" ").upper() + "\n")
            if mode not in ("answer", "registers"):
                continue
            packet = packets(frame)
            if not packet or len(packet) < 3:
                continue
            seq, letter = packet[0], chr(packet[1])
            answer = None
            if letter == "@":
                answer = announcement(seq)
            elif letter == "P" and len(packet) >= 8 and int.from_bytes(packet[3:7], "little") == DEVICE_ID:
                answer = announcement(seq)
            elif letter == ":":
                answer = telemetry(seq)
            elif letter in ("W", "T") and mode == "registers":
                answer = register_answer(packet, log)
            if answer is not None:
                out = b""
                if not sent_garbage:
                    out += garbage()
                    sent_garbage = True
                out += device_frame(answer)
                os.write(fd, out)


if __name__ == "__main__":
    main()

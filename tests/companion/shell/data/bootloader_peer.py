#!/usr/bin/env python3
"""A bus device's boot loader behind the serial adapter, on the far end of a pseudo-terminal.

usage: bootloader_peer.py TTY MODE LOG
The adapter echoes every byte; the boot loader answers the connect request with its
acknowledgement, the information request with its identity, and every data packet with the
tag its packet asks for. Data packets of the test images start with 0xC0, their length and
the digit of the expected tag ('8', '6' or '5').
  MODE good:    answer everything.
  MODE badcrc:  answer data packets with a wrong CRC.
  MODE noecho:  as good, without the adapter's echo.
  MODE splitecho: as good, the echo of a longer write in two parts: its first 16 bytes, a
                pause, then the rest.
Every data packet received is written to LOG as one line of hex; connect requests as "connect".
The boot loader's constants are the test constants below, the values the companion uses.
"""
import os
import sys
import termios
import time
import tty

CONNECT = bytes([0x55, 0xAA, 0x5A, 0xA5, 0x01])
ACK = bytes([0x4B, 0x21])
INFO = bytes([ord(c) for c in "KVN-INFO"]) + bytes(range(1, 33))
K = 0x35
IDENTITY = [0x0321, 0x0105, 0x0002, 12345, 678]


def crc16(data, crc=0x7777):
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc


def answer(plain, key, bad_crc=False):
    scrambled = bytes((((b ^ key) - K) & 0xFF) for b in plain)
    body = bytes([0xAD, key, len(plain)]) + scrambled
    crc = crc16(body)
    if bad_crc:
        crc ^= 0x0101
    # The CRC bytes are unscrambled too before the tag check; their sent form is what counts.
    return body + bytes([crc & 0xFF, crc >> 8])


def identity_payload():
    out = bytearray(b"R1") + bytes([0])
    for v in IDENTITY:
        out += bytes([v & 0xFF, v >> 8, 0x2C])
    return bytes(out[:17])


def main():
    path, mode, log_path = sys.argv[1], sys.argv[2], sys.argv[3]
    log = open(log_path, "w", buffering=1)
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    termios.tcflush(fd, termios.TCIOFLUSH)
    print("ready", flush=True)  # the end is open and empty
    buf = bytearray()
    key = 0x11
    while True:
        data = os.read(fd, 4096)
        if not data:
            break
        if mode == "splitecho" and len(data) > 16:
            os.write(fd, data[:16])
            time.sleep(0.2)
            os.write(fd, data[16:])
        elif mode != "noecho":
            os.write(fd, data)
        buf += data
        while buf:
            if buf.startswith(CONNECT):
                del buf[:len(CONNECT)]
                log.write("connect\n")
                os.write(fd, ACK)
            elif buf.startswith(INFO):
                del buf[:len(INFO)]
                key = (key * 7 + 3) & 0xFF
                os.write(fd, answer(identity_payload(), key))
            elif buf[0] == 0xC0:
                if len(buf) < 2 or len(buf) < buf[1]:
                    break
                packet = bytes(buf[:buf[1]])
                del buf[:buf[1]]
                log.write(packet.hex() + "\n")
                key = (key * 7 + 3) & 0xFF
                tag = b"R" + bytes([packet[2]])
                os.write(fd, answer(tag + b"ok", key, bad_crc=(mode == "badcrc")))
            elif len(buf) < max(len(CONNECT), len(INFO)) and (CONNECT.startswith(bytes(buf)) or INFO.startswith(bytes(buf))):
                break
            else:
                del buf[0]


if __name__ == "__main__":
    main()

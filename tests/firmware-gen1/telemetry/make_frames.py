#!/usr/bin/env python3
"""Builds the bus packets of the telemetry tests as a device sends them, without the firmware's
code, and writes them as a C++ header: make_frames.py <out.h>.

A telemetry frame: kind 2, 0x0F, class (bits 6-7) and length (bits 0-5, the packet length
minus 3), the device identifier (4 bytes, little-endian), one reserved byte, the body and a
final byte. Frames of devices whose identifier byte 1 is not 0xA4 are scrambled from byte 2 on:
a one-byte running state absorbs the first six bytes, every later byte is XORed with it."""
import sys

CRYPT_EVEN = [0x3B, 0x91, 0x5E, 0xC7, 0x24, 0xA9, 0x6D, 0xF2]
CRYPT_ODD = [0xD4, 0x17, 0x8A, 0x63, 0xBF, 0x4C, 0xE1, 0x35]

PLAIN = 0x0005A401      # identifier byte 1 = 0xA4: sent as it is
SCRAMBLED = 0x00070203  # sent scrambled
OTHER = 0x00090203      # a second scrambled device


def scramble(data):
    out = list(data)
    state = 0
    for i, b in enumerate(out):
        c = CRYPT_ODD[i & 7] if state & 1 else CRYPT_EVEN[i & 7]
        rot = ((state << 1) | (state >> 7)) & 0xFF
        if i < 6:
            state = rot ^ b ^ c
        else:
            out[i] = b ^ state
            state = (rot + c) & 0xFF
    return out


def frame(dev, cls, body, length_fix=None, scramble_it=None):
    f = [2, 0x0F, 0] + list(dev.to_bytes(4, "little")) + [0x00] + list(body) + [0x5A]
    f[2] = ((len(f) - 3) & 0x3F if length_fix is None else length_fix) | (cls << 6)
    if scramble_it is None:
        scramble_it = f[4] != 0xA4
    if scramble_it:
        f = f[:2] + scramble(f[2:])
    return f


def text(dev, param, label, unit, **kw):
    lb, ub = label.encode("latin-1"), unit.encode("latin-1")
    return frame(dev, 0, [param, (len(lb) << 3) | len(ub)] + list(lb) + list(ub), **kw)


def message(dev, typ, cls, txt, declared=None, **kw):
    tb = txt.encode("latin-1")
    n = len(tb) if declared is None else declared
    return frame(dev, 2, [typ, (cls << 5) | (n & 0x1F)] + list(tb), **kw)


def item(param, typ, raw):
    head = [(param << 4) | typ] if 0 < param <= 15 else [typ, param]
    return head + list(raw)


def data(dev, items, **kw):
    body = []
    for i in items:
        body += i
    return frame(dev, 1, body, **kw)


def hexes(b):
    return ", ".join("0x%02X" % x for x in b)


FRAMES = {
    # Sensor texts.
    "textDevicePlain": text(PLAIN, 0, "Vario", ""),
    "textAltPlain": text(PLAIN, 1, "Altitude", "m"),
    "textClimbPlain": text(PLAIN, 2, "Climb", "m/s"),
    "textDeviceScrambled": text(SCRAMBLED, 0, "Vario", ""),
    "textAltScrambled": text(SCRAMBLED, 1, "Altitude", "m"),
    "textTempScrambled": text(SCRAMBLED, 3, "Temp", "\xb0C"),
    "textAltRenamedScrambled": text(SCRAMBLED, 1, "Height", "m"),
    "textOtherDevice": text(OTHER, 0, "Vario", ""),
    # A 20-character label: the record keeps 14, the unit that follows it is still found.
    "textLongLabel": text(PLAIN, 4, "ABCDEFGHIJKLMNOPQRST", "km"),
    "textBadLabelChar": text(PLAIN, 5, "Bad\x07", "V"),
    "textBadUnitChar": text(PLAIN, 5, "Good", "\x80"),
    # Values, type 1: 0x01 0x80 (sign, value 1) and 0xFF 0xFF (sign, decimals 3).
    "dataAltMinus8191": data(PLAIN, [item(1, 1, [0x01, 0x80])]),
    "dataAltMinus1": data(PLAIN, [item(1, 1, [0xFF, 0xFF])]),
    "dataAlt1234d1": data(PLAIN, [item(1, 1, [0xD2, 0x24])]),  # 1234, decimals 1
    "dataTwoValuesScrambled": data(SCRAMBLED, [item(1, 1, [0x64, 0x00]), item(3, 0, [0x55])]),  # 100; 21 dec 2
    "dataType8Scrambled": data(SCRAMBLED, [item(1, 8, [0x39, 0x30, 0x00, 0x20])]),  # 12345, decimals 1
    "dataType12Plain": data(PLAIN, [item(2, 12, [0x00, 0x00, 0x00, 0x80, 0x40])]),  # INT32_MIN, decimals 2
    # An item whose value runs past the last byte: the body has one byte of a 2-byte value.
    "dataCutItem": data(PLAIN, [item(1, 1, [0x10])]),
    # An item whose sensor index byte would be the final byte.
    "dataCutIndex": data(PLAIN, [[0x01]]),
    # Wrong length byte: one more and one less than the bytes sent.
    "dataLyingLonger": data(PLAIN, [item(1, 1, [0x05, 0x00])], length_fix=0x0F),
    "dataLyingShorter": data(PLAIN, [item(1, 1, [0x05, 0x00])], length_fix=0x05),
    # Device messages.
    "messageKnown": message(PLAIN, 4, 2, "Low battery"),
    "messageScrambled": message(SCRAMBLED, 1, 0, "Hello"),
    # Says 17 characters, carries 5.
    "messageLying": message(PLAIN, 4, 2, "Short", declared=17),
    "messageLong": message(PLAIN, 4, 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", declared=31),
    # Alarm requests: Morse letter 'C', vario tone 7.
    "morseC": [2, 0x01, 0x23, 0x43],
    "vario7": [2, 0x01, 0x10, 0x07],
    "morseShort": [2, 0x01, 0x23],
    # Device parameter packets (kind 6): sequence 0, 'j', payload length, payload.
    "deviceParam": [6, 0x00, ord("j"), 11] + list(0x11223344.to_bytes(4, "little")) + [0x02, 0x01, 0x00, 0x34, 0x12, 0x78, 0x56],
    "deviceParamShort": [6, 0x00, ord("j"), 11] + list(0x11223344.to_bytes(4, "little")) + [0x02, 0x01, 0x00],
}


def main():
    out = ["// Made by make_frames.py: bus packets as devices send them.", "#pragma once", "",
           "#include <stdint.h>", "", "#include <vector>", "", "namespace gen1frames {", "",
           "constexpr uint32_t kPlain = 0x%08X;" % PLAIN,
           "constexpr uint32_t kScrambled = 0x%08X;" % SCRAMBLED,
           "constexpr uint32_t kOther = 0x%08X;" % OTHER, ""]
    for name, b in FRAMES.items():
        out.append("const std::vector<uint8_t> %s = {%s};" % (name, hexes(b)))
    out += ["", "}  // namespace gen1frames", ""]
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()

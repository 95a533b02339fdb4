#!/usr/bin/env python3
"""Unsolicited servo reports of a bus device, written from the packet layout alone.

  servoreport.py full <id hex> <pin> <protocol> <status hex> [<size>:<value>|raw:<hex>]...
      prints the bus packet (sequence 0, letter 'j', payload length, payload) as hex: the
      payload is the device id (4 bytes, least significant first), the pin, the protocol,
      the status bits and the values, each in <size> bytes least significant first
      (negative values in two's complement)
  servoreport.py short <id hex> <pin> [<protocol>]
      prints the packet of a short report (device id and pin, optionally the protocol)
  servoreport.py batch
      reads one set of the arguments above a line from standard input and prints one packet a
      line
"""
import sys


def packet(payload):
    if len(payload) > 30:
        raise SystemExit("payload too long")
    return bytes([0x00, ord("j"), len(payload)]) + payload


def value_bytes(spec):
    kind, text = spec.split(":", 1)
    if kind == "raw":
        return bytes.fromhex(text)
    size = int(kind)
    return (int(text, 0) % (1 << (8 * size))).to_bytes(size, "little")


def encode(args):
    device = int(args[1], 16).to_bytes(4, "little")
    if args[0] == "full":
        head = device + bytes([int(args[2]), int(args[3]), int(args[4], 16)])
        body = b"".join(value_bytes(v) for v in args[5:])
        return packet(head + body).hex()
    elif args[0] == "short":
        head = device + bytes([int(args[2])])
        if len(args) > 3:
            head += bytes([int(args[3])])
        return packet(head).hex()
    raise SystemExit("unknown kind " + args[0])


def main():
    if sys.argv[1] == "batch":
        for line in sys.stdin:
            print(encode(line.split()))
    else:
        print(encode(sys.argv[1:]))


if __name__ == "__main__":
    main()

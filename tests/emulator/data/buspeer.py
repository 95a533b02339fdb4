#!/usr/bin/env python3
"""A device on the serial bus for the emulator's tests, written from the frame layout alone.

  buspeer.py frame <message hex>   prints the master write for the message ("-" for none)
  buspeer.py peer <tty> <seconds> <id hex> [split] [flip] [regs] [mem=<addr>:<hex>,...]
      reads master frames for the given time, checks each CRC with its own CRC-16, answers
      each hand-out of the first scan with a 22-byte announcement of the id (split across two
      writes with "split"; the ring takes the first, the second finds no request), sends one
      reply with a flipped bit with "flip" before the first, and prints one JSON line
      ("drain": what waits in the line when the peer opens is read and dropped first;
      "gate": from its start on, everything that comes is read and dropped until a line comes
      on standard input, then the time starts: a peer started before the master keeps the
      line flowing; "stop": a line on standard input ends the peer before its time, once
      what was sent before it has been read; a line "stop <n>" once n channel frames have
      come, however long the master's last frames take to reach it; "frames=<n>": the peer
      ends once n channel frames have come, its time only a limit; "seconds" in the JSON line
      is how long it counted; "say": each message is also told as it comes, as a line
      "message <frame> <hex>"):
      {"frames": n, "bad": n, "messages": ["hex of each carried message", ...],
       "at": [the number of the channel frame that carried each message, from 0, ...],
       "length": length byte of the last channel frame, "channels": [its channel values]}
      With "regs" the peer also keeps register memory (bytes from "mem=", decimal addresses):
      it answers every scan and presence polls to its id with its announcement, register reads ('W') with the bytes asked for and
      register writes ('T') by storing them and answering with what it then holds, all with
      status 0; the JSON line adds "memory": {"<address>": byte, ...}; the first poll answered
      is told as a line "polled", each register write when it is stored as a line
      "stored <address> <hex>".
      With "files=<name>:<hex>,..." (and "regs") the device also offers file transfer: its
      announcement carries the file feature, and it answers listings ('a'), file reads ('b'),
      their acknowledgements ('e') and the finishing handshake ('h'), serving 20 bytes a chunk.
"""
import json
import os
import select
import sys
import time


def crc16(data, crc=0):
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc


def with_crc(body):
    c = crc16(body)
    return bytes(body) + bytes([c & 0xFF, c >> 8])


def master_write(message):
    channels = bytes([0x31, 4, 0xE0, 0x2E, 0xE0, 0x2E])
    if not message:
        return with_crc(bytes([0x3E, 1, 12, 0]) + channels)
    if message[1] in (0x40, 0x3A):
        first = with_crc(bytes([0x3E, 3, 12, 0]) + channels)
        second = with_crc(bytes([0x3D, 1, len(message) + 5]) + message)
        return first + second
    body = bytes([0x3E, 1, 12 + len(message) - 1, message[0]]) + channels + message[1:]
    return with_crc(body)


def reply(packet):
    return with_crc(bytes([0x3B, 1, len(packet) + 5]) + packet)


def frames(stream):
    """Splits complete frames off the front of the stream: (frames, rest)."""
    out = []
    i = 0
    while i < len(stream):
        if stream[i] not in (0x3D, 0x3E):
            i += 1
            continue
        if i + 3 > len(stream):
            break
        n = stream[i + 2]
        if n < 8 or stream[i + 1] not in (1, 3):
            i += 1
            continue
        if i + n > len(stream):
            break
        out.append(stream[i:i + n])
        i += n
    return out, stream[i:]


def announcement(seq, device_id, with_files=False):
    """22 bytes: id, hardware 0x0102, protocol 1, no ports, an 11-byte name; a device with
    files adds a 12th name byte, version 1.0 and the file feature (4)."""
    if with_files:
        return (bytes([seq, 0x40, 23]) + device_id.to_bytes(4, "little") + bytes([2, 1, 1, 0]) +
                b"Peer device\0" + bytes([0, 1, 4]))
    return bytes([seq, 0x40, 19]) + device_id.to_bytes(4, "little") + bytes([2, 1, 1, 0]) + b"Peer device"


class FileServer:
    """The device side of a file transfer: a listing or a file, chunk by chunk."""

    def __init__(self, files):
        self.files = files
        self.chunks = []

    @staticmethod
    def packet(seq, letter, payload):
        return bytes([seq, letter, len(payload)]) + payload

    def answer(self, message):
        seq, letter, payload = message[0], message[1], message[3:]
        if letter == ord("a"):
            self.chunks = [len(data).to_bytes(4, "little") + name.encode() + b"\0"
                           for name, data in sorted(self.files.items())]
            return self.chunk(seq, 1)
        if letter == ord("b"):
            name = payload[4:].split(b"\0")[0].decode(errors="replace")
            if name not in self.files:
                return self.packet(seq, ord("f"), b"")
            data = self.files[name]
            self.chunks = [data[i:i + 20] for i in range(0, len(data), 20)]
            return self.chunk(seq, 1)
        if letter == ord("e"):
            return self.chunk(seq, (payload[0] if payload else 0) + 1)
        if letter == ord("h"):
            return self.packet(seq, ord("h"), payload[:4] + b"\0")
        return None

    def chunk(self, seq, number):
        """Chunk `number` (from 1) of what is being served; an empty one ends it."""
        body = self.chunks[number - 1] if number - 1 < len(self.chunks) else b""
        return self.packet(seq, ord("d"), bytes([number & 0xFF]) + body)


polled = []


def register_answer(message, device_id, memory, server=None):
    """The answer of a register device to one carried message, or None."""
    if server and len(message) >= 3 and message[1] in b"abeh":
        # File transfer packets: the acknowledgements carry no id.
        if message[1] == ord("e") or int.from_bytes(message[3:7], "little") == device_id:
            return server.answer(message)
    if len(message) < 7 or int.from_bytes(message[3:7], "little") != device_id:
        return None
    seq, letter = message[0], message[1]
    if letter == 0x50:
        # A device answers its poll with its announcement: that makes it active.
        if not polled:
            print("polled", flush=True)
            polled.append(True)
        return announcement(seq, device_id, server is not None)
    runs = b""
    if letter == 0x57:
        for at in range(7, len(message) - 2, 3):
            addr = int.from_bytes(message[at:at + 2], "little")
            count = message[at + 2]
            runs += message[at:at + 3] + bytes(memory.get(addr + i, 0) for i in range(count))
    elif letter == 0x54 and len(message) >= 8:
        at = 8
        while at + 3 <= len(message):
            addr = int.from_bytes(message[at:at + 2], "little")
            count = message[at + 2]
            at += 3
            data = message[at:at + count]
            for i, b in enumerate(data):
                memory[addr + i] = b
            print("stored %d %s" % (addr, data.hex()), flush=True)
            at += count
            runs += bytes([addr & 0xFF, addr >> 8, len(data)]) + bytes(memory.get(addr + i, 0) for i in range(len(data)))
    else:
        return None
    return bytes([seq, letter, 5 + len(runs)]) + device_id.to_bytes(4, "little") + b"\x00" + runs


def wait_for_line(fd):
    """Reads and drops what comes on the tty until a line (or the end) comes on stdin."""
    while True:
        ready, _, _ = select.select([fd, sys.stdin], [], [])
        if sys.stdin in ready:
            sys.stdin.readline()
            return
        os.read(fd, 4096)


def peer(tty, seconds, device_id, split, flip, drain, memory=None, gate=False, stop=False, server=None,
         wanted=None, say=False):
    fd = os.open(tty, os.O_RDWR | os.O_NOCTTY)
    if gate:
        print("open", flush=True)
        wait_for_line(fd)
    if drain:
        # Up to the first gap between two ticks' frames: the backlog, then counting starts
        # at a frame boundary.
        while select.select([fd], [], [], 0.012)[0]:
            os.read(fd, 4096)
    print("ready", flush=True)
    stream = b""
    result = {"frames": 0, "bad": 0, "messages": [], "at": []}

    def got(message, frame):
        result["messages"].append(message.hex())
        result["at"].append(frame)
        if say:
            print("message", frame, message.hex(), flush=True)

    scan_seq = None
    flipped = False
    start = time.monotonic()
    end = start + seconds
    watched = [fd, sys.stdin] if stop else [fd]
    stopping = False
    awaited = None
    while time.monotonic() < end and (wanted is None or result["frames"] < wanted):
        ready, _, _ = select.select(watched, [], [], 0.05)
        if sys.stdin in ready:
            words = sys.stdin.readline().split()
            watched = [fd]
            stopping = True
            if len(words) > 1:
                # The master tells how many frames it sent: all of them are awaited.
                awaited = int(words[1])
                end = min(end, time.monotonic() + 120)
            else:
                # What the master wrote before the line is still read, for half a second at
                # most (a master that goes on sending never leaves a gap).
                end = min(end, time.monotonic() + 0.5)
            continue
        if not ready:
            # Stopped: once the line is quiet (and, when told, the frames have all come, the
            # last one whole).
            if stopping and (awaited is None or (result["frames"] >= awaited and not stream)):
                break
            continue
        try:
            stream += os.read(fd, 4096)
        except OSError:
            break
        done, stream = frames(stream)
        for f in done:
            if crc16(f) != 0:
                result["bad"] += 1
                continue
            if f[0] == 0x3E:
                result["frames"] += 1
                block_end = 6 + f[5]
                result["length"] = f[2]
                result["channels"] = [int.from_bytes(f[i:i + 2], "little") for i in range(6, block_end, 2)]
                if f[1] == 1 and len(f) > block_end + 2:
                    carried = bytes([f[3]]) + f[block_end:-2]
                    got(carried, result["frames"] - 1)
                    answer = register_answer(carried, device_id, memory, server) if memory is not None else None
                    if answer:
                        os.write(fd, reply(answer))
                continue
            message = f[3:-2]
            got(message, result["frames"])
            answer = register_answer(message, device_id, memory, server) if memory is not None else None
            if answer:
                os.write(fd, reply(answer))
            # A register device stays on the bus: it answers every scan (a reset table finds
            # it again); the others answer the hand-outs of the first scan only.
            if message[1] == 0x40 and (memory is not None or scan_seq in (None, message[0])):
                scan_seq = message[0]
                if flip and not flipped:
                    bad = bytearray(reply(bytes([message[0], 0x65, 0])))
                    bad[4] ^= 0x10
                    os.write(fd, bytes(bad))
                    flipped = True
                data = reply(announcement(message[0], device_id, server is not None))
                if split:
                    os.write(fd, data[:9])
                    time.sleep(0.03)  # about one tick: the halves come in two reads
                    os.write(fd, data[9:])
                else:
                    os.write(fd, data)
    result["flipped"] = flipped
    result["seconds"] = time.monotonic() - start
    if memory is not None:
        result["memory"] = {str(a): b for a, b in sorted(memory.items())}
    print(json.dumps(result), flush=True)
    os.close(fd)


def main():
    if sys.argv[1] == "frame":
        message = b"" if sys.argv[2] == "-" else bytes.fromhex(sys.argv[2])
        print(master_write(message).hex())
    elif sys.argv[1] == "peer":
        options = sys.argv[5:]
        memory = None
        server = None
        wanted = None
        for o in options:
            if o.startswith("frames="):
                wanted = int(o[7:])
            if o.startswith("files="):
                server = FileServer({name: bytes.fromhex(data) for name, data in
                                     (item.split(":") for item in o[6:].split(","))})
        if "regs" in options:
            memory = {}
            for o in options:
                if o.startswith("mem="):
                    for item in o[4:].split(","):
                        addr, data = item.split(":")
                        for i, b in enumerate(bytes.fromhex(data)):
                            memory[int(addr) + i] = b
        peer(sys.argv[2], float(sys.argv[3]), int(sys.argv[4], 16), "split" in options,
             "flip" in options, "drain" in options, memory, "gate" in options, "stop" in options, server,
             wanted, "say" in options)


if __name__ == "__main__":
    main()

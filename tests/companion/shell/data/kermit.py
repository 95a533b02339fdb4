"""CRC-16/KERMIT (reflected polynomial 0x8408, start 0, no final XOR), bit by bit."""


def crc16_kermit(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc

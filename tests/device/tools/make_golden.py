#!/usr/bin/env python3
"""Golden bytes for the device image tests, worked out from the image rules
alone (not from the program's code):

  headers.txt              header bytes 0..9 of the program image of every
                           device type that has a memory layout
  empty_program_area.txt   per offered device type: checksummed range of the
                           program area of an empty project, its checksum
                           (one's complement of the byte sum) and its
                           CRC-16/X-25
  empty_area_<type>.hex    those bytes, 32 to a line

Run from anywhere: python3 make_golden.py; it writes into ../data/.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data")

# Device types per layout class.
CLASSES = {
    1: [1, 2, 3, 4, 18, 20, 41, 42, 49],
    2: [53, 54, 56, 57, 68, 69],
    3: [10, 11, 12, 13, 14, 27, 28, 29, 30, 74, 75],
    4: [63, 64, 72, 73],
    5: [23, 24, 25, 26, 31, 32, 51, 70],
    6: [58, 59, 71],
    7: [37, 45],
    8: [5, 6, 7, 8, 9, 33, 34, 35, 43],
    9: [38, 39, 46, 47],
    10: [40],
}
MAX_VERSION = {1: 1, 2: 1}
PROG_START = {1: 408, 2: 408, 3: 664, 4: 664, 5: 774, 6: 774, 8: 2937, 9: 1432, 10: 1200}
OFFERED = [68, 69, 46, 47, 72, 73, 70, 71, 43]
# Type 43: eight channels, the extension byte is fixed at 1 by the device.
CLASS8_CHANNELS = {43: 8}


def class_of(t):
    for k, types in CLASSES.items():
        if t in types:
            return k
    return 0


def channels_and_slots(t):
    k = class_of(t)
    if k == 7:
        return 100, 200
    if k == 8:
        return (2, 0) if t in (5, 6) else (8, 800)
    if t == 26:
        return 0, 0
    return 2, 84


def not_sum(data):
    return (~sum(data)) & 0xFF


def crc_x25(data):
    reg = 0xFFFF
    for byte in data:
        for _ in range(8):
            if (reg ^ byte) & 1:
                reg = (reg >> 1) ^ 0x8408
            else:
                reg >>= 1
            byte >>= 1
    return 0xFFFF - reg


def record(link, program=0x3F):
    return [link & 0xFF, link >> 8, program, 0, 0, 0, 0, 0, 0, 0]


def empty_program_area(channels, slots):
    """Channel heads end at once, the free chain holds every other slot."""
    out = []
    for _ in range(channels):
        out += record(0xFFFF)
    out += record(channels + 1)  # free chain head
    last = slots + channels
    for s in range(channels + 1, last + 1):
        out += record(0xFFFF if s == last else s + 1)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "headers.txt"), "w") as f:
        f.write("# type b0 .. b9 (hex)\n")
        for t in sorted(x for v in CLASSES.values() for x in v):
            k = class_of(t)
            h = [0xFF] * 5 + [0x82, 0x82, MAX_VERSION.get(k, 0), (t - 1) & 0xFF]
            h.append(not_sum(h[5:9]))
            f.write("%d %s\n" % (t, " ".join("%02X" % b for b in h)))

    with open(os.path.join(OUT, "empty_program_area.txt"), "w") as f:
        f.write("# type class start length checksum crc16 (hex for the last two)\n")
        for t in OFFERED:
            k = class_of(t)
            channels, slots = channels_and_slots(t)
            area = empty_program_area(channels, slots)
            if k == 8:
                # Extension byte, function and signalling bytes of the
                # channels, empty channel names, the program area and the
                # unused rest up to the checksum byte.
                start = 2816
                block = [1] + [0] * (2 * CLASS8_CHANNELS[t]) + [0xFF] * (2937 - 2833)
                block += area
                block += [0xFF] * (11070 + 1 - 2937 - len(area))
            else:
                start = PROG_START[k]
                block = area
            f.write("%d %d %d %d %02X %04X\n" % (t, k, start, len(block), not_sum(block), crc_x25(block)))
            with open(os.path.join(OUT, "empty_area_%d.hex" % t), "w") as h:
                for i in range(0, len(block), 32):
                    h.write("".join("%02X" % b for b in block[i:i + 32]) + "\n")
    # The published check value of CRC-16/X-25 keeps the routine above honest.
    assert crc_x25(b"123456789") == 0x906E


if __name__ == "__main__":
    main()

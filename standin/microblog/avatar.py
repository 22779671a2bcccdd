"""Account pictures: a small square PNG, its colour drawn from the account id."""

import hashlib
import struct
import zlib

SIDE = 50


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def rgb_png(width, height, pixel):
    """A truecolour PNG of width x height whose pixel (x, y) has the colour pixel(x, y) = (r, g, b)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows))
            + _chunk(b"IEND", b""))


def avatar_png(path):
    colour = tuple(hashlib.md5(path.encode("utf-8")).digest()[:3])
    return rgb_png(SIDE, SIDE, lambda x, y: colour)

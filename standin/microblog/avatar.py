"""Account pictures: a small square PNG, its colour drawn from the account id."""

import hashlib
import struct
import zlib

SIDE = 50


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def avatar_png(path):
    red, green, blue = hashlib.md5(path.encode("utf-8")).digest()[:3]
    row = b"\x00" + bytes((red, green, blue)) * SIDE
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(row * SIDE))
            + _chunk(b"IEND", b""))

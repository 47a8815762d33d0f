"""The files the word processor shares in the demo: two pictures and a document."""

import struct
import zlib


def write_png(path, width, height, colour):
    """A PNG of one colour fading to white downwards, written without any imaging package."""
    rows = bytearray()
    for y in range(height):
        fade = y / max(height - 1, 1)
        pixel = bytes(int(c + (255 - c) * fade) for c in colour)
        rows += b"\x00" + pixel * width

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    return path


def write_document(path):
    text = ("Annual Report 2026\n\nRevenue grew in every quarter.\n"
            + "".join("Quarter %d: results and outlook.\n" % q for q in range(1, 5)))
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path

#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/PngFuzz.cpp (fuzz/corpus/PngFuzz/): small PNG files of every kind
the decoder handles or refuses, made here with Python's zlib so that they depend on nothing else.
Run from the repository root: python3 tests/graphics/png/make_fuzz_seeds.py"""
import os
import struct
import zlib

OUT = "fuzz/corpus/PngFuzz"
SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def header(width, height, depth=8, colour=2, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))


def rows(width, height, bpp, filter_of_row):
    data = bytearray()
    for y in range(height):
        data.append(filter_of_row(y))
        data.extend((x * 29 + y * 53 + 7) & 0xFF for x in range(width * bpp))
    return bytes(data)


def png(chunks, with_signature=True):
    return (SIGNATURE if with_signature else b"") + b"".join(chunks) + chunk(b"IEND", b"")


def raw_deflate(data):
    compressor = zlib.compressobj(6, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    seeds["truecolour_filters"] = png([header(5, 5), chunk(b"IDAT", zlib.compress(rows(5, 5, 3, lambda y: y)))])
    seeds["alpha_paeth"] = png([header(4, 3, colour=6), chunk(b"IDAT", zlib.compress(rows(4, 3, 4, lambda y: 4)))])
    palette = bytes(range(48))
    seeds["palette_trns"] = png([header(6, 4, colour=3), chunk(b"PLTE", palette), chunk(b"tRNS", b"\x00\x80"),
                                 chunk(b"IDAT", zlib.compress(rows(6, 4, 1, lambda y: y % 5)))])
    seeds["cgbi"] = png([chunk(b"CgBI", b"\x50\x00\x20\x06"), header(3, 2, colour=6),
                         chunk(b"IDAT", raw_deflate(rows(3, 2, 4, lambda y: 1)))])
    data = zlib.compress(rows(7, 6, 3, lambda y: 3), 9)
    seeds["split_idat"] = png([header(7, 6)] + [chunk(b"IDAT", data[i:i + 9]) for i in range(0, len(data), 9)])
    seeds["greyscale_black"] = png([header(3, 3, colour=0), chunk(b"IDAT", zlib.compress(rows(3, 3, 1, lambda y: 0)))])
    seeds["sixteen_bit"] = png([header(2, 2, depth=16), chunk(b"IDAT", zlib.compress(rows(2, 2, 6, lambda y: 0)))])
    seeds["interlaced"] = png([header(2, 2, interlace=1), chunk(b"IDAT", zlib.compress(rows(2, 2, 3, lambda y: 0)))])
    seeds["no_signature"] = png([header(2, 2), chunk(b"IDAT", zlib.compress(rows(2, 2, 3, lambda y: 2)))], False)
    seeds["huge_sides"] = png([header(0xF8FF0FFC, 0xFFFFFF08), chunk(b"IDAT", zlib.compress(b"\0" * 8))])
    seeds["truncated"] = seeds["palette_trns"][:100]
    for name, content in seeds.items():
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()

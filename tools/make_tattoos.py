#!/usr/bin/env python3
"""Writes the tattoos the editor ships (data/tattoos/*.tat) in the tattoo file
format: CR LF lines, an "Info" section, then one "BallN" key per spot with
diameter, direction x, y, z (5 decimals), colour, outline colour, fuzz,
outline, group and texture."""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "tattoos")


def unit(x, y, z):
    n = math.sqrt(x * x + y * y + z * z)
    return (x / n, y / n, z / n)


def fixed(v):
    s = "%.5f" % v
    return s[1:] if s.startswith("-") and s.strip("-0.") == "" else s


def write(name, description, spots):
    lines = ["[Info]", "Author=Furloom", "Website=", "Description=" + description, "Version=1", "[Data]"]
    for i, (d, (x, y, z), colour, fuzz) in enumerate(spots):
        fields = [str(d), fixed(x), fixed(y), fixed(z), str(colour), "-1", str(fuzz), "-1", "-1", "-1"]
        lines.append("Ball%d=%s" % (i, ",".join(fields)))
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def spots():
    # Spread evenly over the sphere on a golden-angle spiral, sizes varying.
    out = []
    n = 12
    for k in range(n):
        y = 1 - 2 * (k + 0.5) / n
        r = math.sqrt(1 - y * y)
        a = k * math.pi * (3 - math.sqrt(5))
        out.append((18 + (k * 7) % 14, unit(r * math.cos(a), y, r * math.sin(a)), 39, 1))
    return out


def stripes():
    # Five bands from pole to pole, each bending a little like a tiger's.
    out = []
    for band in range(5):
        base = band * 2 * math.pi / 5
        for step in range(9):
            phi = math.radians(35 + step * 13.75)
            theta = base + 0.35 * math.sin(phi * 2)
            out.append((16, unit(math.cos(theta) * math.sin(phi), math.cos(phi), math.sin(theta) * math.sin(phi)), 59, 2))
    return out


def star():
    # A five-pointed star facing +z: its outline sampled along the ten edges,
    # then a filled centre.
    corners = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 0.55 if k % 2 == 0 else 0.22
        corners.append((r * math.cos(a), r * math.sin(a)))
    out = []
    for k in range(10):
        (x0, y0), (x1, y1) = corners[k], corners[(k + 1) % 10]
        for s in range(3):
            t = s / 3
            out.append((12, unit(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 1), 60, 0))
    out.append((30, (0.0, 0.0, 1.0), 60, 0))
    for k in range(5):
        a = math.pi / 2 + k * 2 * math.pi / 5
        out.append((16, unit(0.3 * math.cos(a), 0.3 * math.sin(a), 1), 60, 0))
    return out


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("Spots.tat", "Twelve round spots all over the ball", spots())
    write("Stripes.tat", "Five curved stripes from pole to pole", stripes())
    write("Star.tat", "A five-pointed star", star())

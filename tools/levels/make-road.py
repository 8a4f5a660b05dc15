#!/usr/bin/env python3
"""Writes assets/data/Map/level_pos.txt: the 100 level buttons along a winding road.

Units are % of the window width W in map space (the map is W wide and 12 W tall,
y from its bottom). The road is a serpentine: horizontal runs joined by half-circle
turns whose reach varies a little from row to row (a fixed table, no randomness, so
the file is stable). Buttons sit at equal distances along the road.
The road keeps right of x = 27: the round corner buttons fill the window's left
sixth (up to x = 18.3) at every scroll, and a button with its stars and label
reaches 5.6 either side of its centre. Its far end bends right, clear of the
fruit counters (x < 30) under the top bar, where the map rests on the last levels.
`candytrail-levels check` proves the result: centres 17 apart, margins, corner buttons.
Run: python3 tools/levels/make-road.py > assets/data/Map/level_pos.txt
"""
import math

LEVELS = 100
X_MIN, X_MAX = 27.0, 88.0
Y_START, Y_END = 10.0, 1175.0
ROWS = 26                     # horizontal runs, about three per map picture
GAP = (Y_END - Y_START) / (ROWS - 1)
R = GAP / 2                   # radius of every turn
FIRST_X = 40.0                # level 1
LAST_X = 44.0                 # the last level, clear of the fruit counters
# How far each turn stays inside its side's limit (turn j joins run j to run j + 1).
INSET = [0, 1.5, 2.5, 0.5, 1, 3, 0, 2, 1.5, 0, 3, 1, 0.5, 2.5, 0, 1.5, 2, 0.5, 3, 0, 1, 2.5, 1.5, 0, 2]


def road():
    """The road as a dense polyline of (x, y) points."""
    pts = [(FIRST_X, Y_START)]
    x = FIRST_X
    for j in range(ROWS - 1):
        y = Y_START + j * GAP
        right = j % 2 == 0
        end = (X_MAX - R - INSET[j]) if right else (X_MIN + R + INSET[j])
        for i in range(1, 41):
            pts.append((x + (end - x) * i / 40, y))
        for i in range(1, 41):
            t = math.pi * i / 40
            s = 1 if right else -1
            pts.append((end + s * R * math.sin(t), y + R - R * math.cos(t)))
        x = end
    last = LAST_X if (ROWS - 1) % 2 else X_MAX - 20
    for i in range(1, 41):
        pts.append((x + (last - x) * i / 40, Y_END))
    return pts


def main():
    pts = road()
    seg = [math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    step = sum(seg) / (LEVELS - 1)
    out, acc, target = [pts[0]], 0.0, step
    for k, length in enumerate(seg):
        while acc + length >= target - 1e-9 and len(out) < LEVELS:
            f = (target - acc) / length
            (px, py), (qx, qy) = pts[k], pts[k + 1]
            out.append((px + (qx - px) * f, py + (qy - py) * f))
            target += step
        acc += length
    while len(out) < LEVELS:
        out.append(pts[-1])
    for x, y in out:
        print(f"{x:.1f}\t{y:.1f}")


if __name__ == "__main__":
    main()

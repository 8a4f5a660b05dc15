#!/usr/bin/env python3
"""Writes the scripted tour of the whole game that bench/run plays in a real
window: a returning player (every lesson done, level 20 the furthest open)
starts the game, plays level 20 and wins it, looks at every popup and store
on the way, turns pages both ways, and takes Home, Next and Replay.

    make-tour.py GAME ASSETS FOLDER

Writes FOLDER/save (the player's save, to copy before each run),
FOLDER/tour.txt and beside it FOLDER/tour.sections (each stretch of the
script by its first and last line); and for the frames of an 8 x 8 level
while the finger drags, FOLDER/assets (the game's assets with an 8 x 8 snake
as level 8), FOLDER/level-save and FOLDER/level.txt with its sections. The winning path is worked out from the board the game
shows, so a level made again still gets a path."""
import json
import os
import subprocess
import sys

OPEN_LEVEL = 20
LEVEL_BUTTON = (370, 330)  # level 20 on the map as it opens for this player
PLAY = (220, 147)          # Play on the preparation popup
PAUSE = (37, 630)          # the pause button of a level
CLOSE = (377, 506)         # the close button of a store over the map


def write_save(folder, open_level=OPEN_LEVEL):
    # The life timer's stamp lies a day after the scripted clock's start, so
    # no life is refilled during a run in any time zone.
    stamp = [0, 0, 0, 2, 0, 126]
    record = [10] + stamp + [0, 0] + stamp + [1, 50, 1, 50, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1]
    os.makedirs(os.path.join(folder, "Map"), exist_ok=True)
    with open(os.path.join(folder, "database.txt"), "w") as f:
        f.write("\n".join(map(str, record)))
    with open(os.path.join(folder, "Map", "level.txt"), "w") as f:
        f.write("\n".join("3" if l < open_level else "0" if l == open_level else "-1" for l in range(1, 101)))
    with open(os.path.join(folder, "Achiev_Data.txt"), "w") as f:
        f.write("\n".join("1" if i in (0, 1, 2, 3, 7, 8) else "0" for i in range(17)))


def look(game, assets, folder, script, save=None, arguments=()):
    """Runs the game headless on a copy of the save; returns the dump it wrote."""
    work = os.path.join(folder, "look")
    subprocess.run(["rm", "-rf", work], check=True)
    subprocess.run(["cp", "-r", save or os.path.join(folder, "save"), work], check=True)
    with open(os.path.join(folder, "look.txt"), "w") as f:
        f.write(script + "dump " + os.path.join(folder, "look.json") + "\nquit\n")
    subprocess.run([game, "--headless", "--assets", assets, "--writable", work, "--script",
                    os.path.join(folder, "look.txt")] + list(arguments), check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder, "look.json")) as f:
        return json.load(f)


def find(node, test):
    if test(node):
        return node
    for child in node.get("children", []):
        found = find(child, test)
        if found:
            return found
    return None


def centre(node):
    box = node["box"]
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def winning_path(dump):
    gaming = find(dump["scene"], lambda n: n.get("name") == "gaming")
    cells, candies = [], set()
    for node in gaming["children"]:
        kind, image = node["type"], node.get("image") or ""
        if kind.startswith("Cell"):
            cells.append((kind, node["x"], node["y"]))
        elif node["z"] == 3 and image.startswith("images/object_"):
            candies.add((node["x"], node["y"]))
    xs = sorted({c[1] for c in cells})
    ys = sorted({c[2] for c in cells})
    board = {(ys.index(y), xs.index(x)): (kind, x, y) for kind, x, y in cells}
    start = next(at for at, cell in board.items() if cell[0] == "CellReady")
    total = sum(1 for cell in board.values() if (cell[1], cell[2]) in candies)
    path, used = [start], {start}

    def search(left):
        r, c = path[-1]
        if board[(r, c)][0] == "CellFinish":
            return left == 0
        for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
            nxt = (r + dr, c + dc)
            if nxt in used or nxt not in board or board[nxt][0] not in ("CellNormal", "CellFinish"):
                continue
            path.append(nxt)
            used.add(nxt)
            if search(left - ((board[nxt][1], board[nxt][2]) in candies)):
                return True
            used.discard(nxt)
            path.pop()
        return False

    if not search(total):
        sys.exit("the level has no path through every candy")
    return [(board[at][1], board[at][2]) for at in path]


class Script:
    """A script with named stretches, so that frames can be told by where they happened."""

    def __init__(self):
        self.lines, self.sections = [], []

    def add(self, section, text):
        first = len(self.lines) + 1
        self.lines += [line for line in text.strip().split("\n")]
        self.sections.append((section, first, len(self.lines)))

    def write(self, folder, name):
        with open(os.path.join(folder, name + ".txt"), "w") as f:
            f.write("\n".join(self.lines) + "\n")
        with open(os.path.join(folder, name + ".sections"), "w") as f:
            f.write("".join("%s %d %d\n" % each for each in self.sections))


def tap(point, frames):
    return "tap %d %d\nwait %d\n" % (point[0], point[1], frames)


def drag(points, frames_between=1):
    down = "down %g %g\nwait %d\n" % (points[0] + (frames_between,))
    moves = "".join("move %g %g\nwait %d\n" % (p + (frames_between,)) for p in points[1:])
    return down + moves + "up %g %g\n" % points[-1]


def map_scroll():
    """A slow drag of the map up and back, held still before each lift so that it does not fling."""
    up = [(220, 150 + 6 * i) for i in range(60)]
    return drag(up) + "wait 20\n" + drag(list(reversed(up))) + "wait 40\n"


def tour(path):
    script = Script()
    script.add("start", "wait 60")
    for store in ((94, 634), (385, 634), (246, 634)):
        script.add("store", tap(store, 40) + tap(CLOSE, 30))
    script.add("options", tap((44, 46), 40) + tap(CLOSE, 30))
    script.add("map", map_scroll())
    script.add("first-play", tap(LEVEL_BUTTON, 40) + tap(PLAY, 90))
    # With no hammer in stock the hammer opens the shop over the paused level.
    script.add("shop", tap((37, 56), 40) + tap(CLOSE, 40))
    script.add("win", drag(path, 2) + "wait 360")
    # Next opens the next level's preparation popup over the map; its Play
    # turns the page into that level.
    script.add("next", tap((276, 146), 90) + tap(PLAY, 90))
    # Replay turns the page to the map with the level's popup open again.
    script.add("replay", tap(PAUSE, 40) + tap((121, 167), 90))
    # Its Play turns the page into the level, and Home turns it back to the map.
    script.add("home", tap(PLAY, 90) + tap(PAUSE, 40) + tap((319, 167), 120))
    script.add("map-again", map_scroll())
    script.add("end", "quit")
    return script


SNAKE_LEVEL = 8
SNAKE_SIDE = 8


def snake_level():
    """An 8 x 8 board of our own: the start bottom left, the destination where
    a snake through every row ends (top left), a few bonuses among the candies."""
    rows = []
    for r in range(SNAKE_SIDE):
        cells = []
        for c in range(SNAKE_SIDE):
            end = c == 0 and r in (0, SNAKE_SIDE - 1)
            cells.append("1" if end else "2" if (r * SNAKE_SIDE + c) % 9 == 4 else "0")
        rows.append("\t".join(cells))
    return "\n".join(rows) + "\n"


def snake_path(dump):
    gaming = find(dump["scene"], lambda n: n.get("name") == "gaming")
    cells = [(n["x"], n["y"]) for n in gaming["children"] if n["type"].startswith("Cell")]
    xs = sorted({x for x, _ in cells})
    ys = sorted({y for _, y in cells})
    path = []
    for r, y in enumerate(ys):
        path += [(x, y) for x in (xs if r % 2 == 0 else list(reversed(xs)))]
    return path


def level_run(game, folder):
    """The snake played in its window: the finger through all 64 cells, then
    the boy walking it, every candy bursting."""
    assets = os.path.join(folder, "assets")
    with open(os.path.join(assets, "Map", "%d.txt" % SNAKE_LEVEL), "w") as f:
        f.write(snake_level())
    save = os.path.join(folder, "level-save")
    write_save(save, SNAKE_LEVEL)
    with open(os.path.join(save, "Map", "level.txt")) as f:
        progress = f.read()
    with open(os.path.join(assets, "Map", "level.txt"), "w") as f:
        f.write(progress)
    path = snake_path(look(game, assets, folder, "wait 30\n", save, ["--level", str(SNAKE_LEVEL)]))
    script = Script()
    script.add("start", "wait 60")
    script.add("dragging", drag(path, 2))
    script.add("walking", "wait 300")
    script.add("end", "quit")
    script.write(folder, "level")


def main():
    game, shipped, folder = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    # The tour plays the shipped levels; the level run a copy of the assets
    # with the snake as level 8.
    assets = os.path.join(folder, "assets")
    subprocess.run(["rm", "-rf", assets], check=True)
    subprocess.run(["cp", "-r", shipped, assets], check=True)
    level_run(game, folder)
    write_save(os.path.join(folder, "save"))
    to_level = "wait 30\ntap %d %d\nwait 30\ntap %d %d\nwait 60\n" % (LEVEL_BUTTON + PLAY)
    path = winning_path(look(game, shipped, folder, to_level))
    tour(path).write(folder, "tour")


if __name__ == "__main__":
    main()

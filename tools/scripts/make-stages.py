#!/usr/bin/env python3
"""Writes the eight stage scenes (assets/scenes/Stage1/Stage1.xml .. Stage8/Stage8.xml) and the ground recolours they use.

All stages share one plan: the coast, the five ponds, the roads, the anchors of machines, piles, areas,
vehicles, manager cats and guide arrows (docs/stage-map.md). Each stage has its own palette and scenery:
recoloured ground tiles, its own trees and props, a wiggle of its own in the far coast and islands.

Cells are the map's isometric cells (cx, cy): cell (cx, cy) lies at world (cx - cy, (cx + cy) / 2), y up.
The engine's tile layer counts its cells the other way round, so map cell (cx, cy) is tile cell (-cy, -cx)
of the layers under the "Grid" node, which stands at (0, 0.5).

Run it from the repository root after changing the plan: python3 tools/scripts/make-stages.py
"""

import math
import sys
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"
ART = ROOT / "assets" / "art"

# The view reaches 20 units above and below the camera and about 13 to each side on a wide window;
# the camera's centre stays inside x -75..65, y 5..78, so the ground must cover this box.
WORLD_X = (-90.0, 80.0)
WORLD_Y = (-18.0, 100.0)


def world(cx, cy):
    return (cx - cy, (cx + cy) / 2.0)


def cell_of(x, y):
    # Inverse of world(): cx - cy = x, cx + cy = 2y.
    return ((2 * y + x) / 2.0, (2 * y - x) / 2.0)


def in_view(cx, cy, margin=1.5):
    x, y = world(cx, cy)
    return WORLD_X[0] - margin <= x <= WORLD_X[1] + margin and WORLD_Y[0] - margin <= y <= WORLD_Y[1] + margin


CELLS = [(cx, cy) for cx in range(-70, 150) for cy in range(-60, 150) if in_view(cx, cy)]

# ---------------------------------------------------------------------------------------------
# The shared plan, in cells.

PONDS = [((3 + 11 * i, 43 + 3 * i), (11 + 11 * i, 61 + 3 * i)) for i in range(5)]

# Roads: straight runs of cells, (cx0, cy0, cx1, cy1) with one coordinate fixed.
ROADS = [
    (6, 33, 48, 33),    # H, the coast road behind line 3, from the pier's yard
    (6, 8, 6, 33),      # P, the pier cart's road past the debarkers' inputs
    (-5, 8, -5, 30),    # W, west of the debarkers, past their outputs
    (-5, 14, 17, 14),   # S, past the washer yard
    (17, 8, 17, 33),    # A, the west trunk past the washers' inputs
    (17, 17, 47, 17),   # B, in front of line 1
    (17, 22, 47, 22),   # C, in front of line 2
    (17, 27, 47, 27),   # D, in front of line 3
    (47, 3, 47, 33),    # E, the east trunk
    (-62, 8, 96, 8),    # F, the south road, off the map both ways
    (71, 8, 71, 26),    # G, past the workshop
    (71, 26, 130, 26),  # the road inland, off the map
    (6, -40, 6, 8),     # the road south, off the map
]
# The ship's pier and the ad ship's jetty, each from the shore cell out over the water.
PIERS = [(8, 36), (8, 37), (8, 38), (24, 36), (24, 37), (24, 38)]

# The machines' belts run down-left, so each line flows from 2xx on the right to 4xx on the left, and
# every pile sits on the road side of its machine. Each line stands five cells up and five cells
# across from the one before, straight above it on the screen, so that the three lines fit one
# upright view together.
LINE_ROWS = {1: 19.5, 2: 24.5, 3: 29.5}
LINE_SHIFT = 5


def column(group, line):
    return {4: 22, 3: 27, 2: 32}[group] + LINE_SHIFT * (line - 1)


# The debarkers stand by the pier, one below the other, between road W (outputs) and road P (inputs).
MACHINES = {101: (0.5, 29.5), 102: (0.5, 24.5)}
for group in (2, 3, 4):
    for line, cy in LINE_ROWS.items():
        MACHINES[group * 100 + line] = (column(group, line), cy)

def needed_stage(machine):
    """The first stage on which the machine can stand: line n of the washers, cutters and smokers opens on stage n."""
    return 1 if machine < 200 else machine % 10


# Pile anchors: _1 the input, _2 the output (at the end of the belt). Machines 301-403 read the output
# pile of the machine before them.
PILES = {101: {1: (3.6, 30.1), 2: (-2.4, 28.6)}, 102: {1: (3.6, 25.1), 2: (-2.4, 23.6)}}
for line, cy in LINE_ROWS.items():
    for group in (2, 3, 4):
        PILES[group * 100 + line] = {2: (column(group, line) - 2.7, cy - 0.9)}
    PILES[200 + line][1] = (column(2, line) + 2.3, cy - 1.0)

AREAS = {6: (9.6, 34.9), 11: (14.0, 11.5), 30: (42.0, 5.0)}
WORKSHOP = cell_of(41.22, 37.65)
# The building's site, its construction and the open restaurant stand this many cells from the building's
# anchor, seven units to the right and two up, so that the cooking camera looks straight into the dining room.
# The workshop's entity files (assets/entities/workshop.xml, workshopInstallBubble.xml) place their art by the
# same offset.
RESTAURANT_SHIFT = (5.5, -1.5)
WORKSHOP_ISLAND = (WORKSHOP[0] + RESTAURANT_SHIFT[0], WORKSHOP[1] + RESTAURANT_SHIFT[1])
# Where a new game opens (world): the first pond's corner, the ship's way to the pier, the pier's yard
# and the two debarkers in one view.
CAMERA_START = (-30, 20)
COOKING = cell_of(48.0, 37.0)
VIP_HOUSE = (52.0, 30.0)
DRONE_PAD = (52.0, 5.0)
WORKSHOP_STORAGE = (68.5, 11.5)


def ship_routes():
    take = [(7 + 11 * k, 40.7 + 3 * k) for k in range(5)]
    lane = [(10, 41.0), (19, 42.4), (22.5, 43.4), (25.5, 44.4), (28.5, 45.2), (33.5, 46.4), (39, 47.9),
            (45, 49.7), (50, 51.0), (44.5, 48.8), (38.5, 47.0), (33, 45.5), (28, 44.2), (24, 43.0),
            (20.5, 41.8), (15.5, 41.2), (6.5, 41.4), (5.2, 40.2), (10.8, 40.3), (3.8, 39.4), (12.6, 39.6)]
    unload = [(6.8, 39.3), (9.3, 39.3)]
    sleep = [(3.2, 38.8), (13.4, 38.9)]
    return [take, lane, unload, sleep]


def routes():
    """Point lists of the eight vehicles, in cells: take points, lane, put points, sleep spots."""
    r = {1001: ship_routes()}
    # Cars that drive home straight from anywhere on their lane park on it; the others park in a bay
    # one cell off the road beside the lane point they leave by, so that every leg runs along a road.
    r[1002] = [[(9.6, 33)], [(6, 33), (6, 31.6), (6, 26.6)], [(6, 30.1), (6, 25.1)], [(6, 28.3)]]
    r[1003] = [[(-5, 28.6), (-5, 23.6)], [(-5, 27.2), (-5, 22.2), (-2.6, 14)], [(13.2, 14)], [(-5, 14)]]
    puts = [(PILES[200 + line][1][0], LINE_ROWS[line] - 2.5) for line in (1, 2, 3)]
    r[1004] = [[(17, 10.4), (17, 11.5), (17, 12.6)],
               [(17, 17), (17, 9.4), (17, 22), (17, 9.9), (17, 27), (17, 13.6), (17, 30.2), (17, 31.2),
                (17, 32.2)],
               puts,
               [(16, 17), (16, 27), (16, 32.2)]]
    takes = []
    for group in (2, 3, 4):
        for line in (1, 2, 3):
            pile = PILES[group * 100 + line][2]
            takes.append((pile[0], LINE_ROWS[line] - 2.5))
    r[1005] = [takes,
               [(47, 17), (47, 8.4), (47, 22), (47, 8.1), (47, 27), (47, 7.8), (47, 24.6), (47, 29.6),
                (47, 31.0)],
               [(40.6, 8), (42.0, 8), (43.4, 8)],
               [(48, 17), (48, 27), (48, 31)]]
    r[1006] = [[(38.6, 8)], [(54, 8)], [(52, 8)], [(55.4, 9.4)]]
    r[1007] = [[(37.4, 8)], [(37.0, 8), (50, 8), (68.6, 8), (71, 8), (71, 9.9), (71, 13.5)], [(71, 11.5)],
               [(69.8, 9.4)]]
    r[1008] = [[(25.3, 39.4), (22.7, 39.4)], [(66, 54), (42, 46.4), (30, 42.6), (24, 40.6), (23.6, 40.9)], [], []]
    return r


def manager_points():
    """Two points per manager card (1-38) and the ad cat's route (-1), in cells."""
    pts = {}
    for mid in range(1, 12):
        machine = (101, 102, 201, 202, 203, 301, 302, 303, 401, 402, 403)[mid - 1]
        cx, cy = MACHINES[machine]
        # A line's worker stands at the machine's left, clear of its tool, its belt and both piles.
        pts[mid] = [(cx - 1.2, cy + 1.0), (cx - 0.6, cy + 1.6)] if machine >= 200 else \
                   [(cx + 0.6, cy - 2.2), (cx + 2.0, cy - 1.5)]
    pts[12] = [(11.8, 35.7), (13.6, 35.2)]   # the ship's manager on the quay
    pts[13] = [(49.6, 4.4), (49.6, 6.4)]     # the order car's, by the drone pad
    pts[14] = [(6.6, 35.4), (4.8, 34.6)]     # beside the dock
    pts[15] = [(66.7, 10.5), (68.1, 13.1)]   # the workshop car's
    # The others stroll on the beach promenade and round the VIP house.
    spots = [(27 + 2.6 * i, 35.0 + 0.6 * (i % 2)) for i in range(9)] + \
            [(49.5 + 1.8 * (i % 4), 27.0 + 1.6 * (i // 4)) for i in range(8)] + \
            [(26 + 3.2 * i, 11.6 + 0.8 * (i % 2)) for i in range(6)]
    for k, mid in enumerate(range(16, 39)):
        x, y = spots[k % len(spots)]
        pts[mid] = [(x, y), (x + 1.2, y - 0.9)]
    land, walk = routes()[1008][0][1], [(23.2, 37.2), (22.0, 35.6), (20.0, 35.8), (23.8, 37.0), (22.7, 39.4)]
    pts[-1] = [land] + walk
    return pts


RESTAURANT_ORIGIN = (56.55 + RESTAURANT_SHIFT[0], 14.05 + RESTAURANT_SHIFT[1])  # table 2, the plan's origin


def restaurant_plan():
    """The open workshop's restaurant, in map cells: the chefs' and the guests' way-points.

    Plan coordinates (u, v) count cells from table 2: u runs up-right (north-east), v up-left
    (north-west). Three rows of tables run along u: tables 1-3 at the front (by the gate), 4-5 and
    6-7 behind them on either side of the central aisle u = -1. Seats sit 0.55 cells off their
    table: seat 4t-3 north-east, 4t-2 north-west, 4t-1 south-west, 4t south-east, as the guests'
    poses face. The kitchen with its two stoves stands north-east of the tables, its door at the
    front of its south-west wall; a chef serves table t from the table's corner nearest its way.
    """
    origin = RESTAURANT_ORIGIN
    tables = [(2.0, 0.0), (0.0, 0.0), (-2.0, 0.0), (0.0, 2.2), (-2.0, 2.2), (0.0, 4.4), (-2.0, 4.4)]
    seat_offsets = [(0.55, 0.0), (0.0, 0.55), (-0.55, 0.0), (0.0, -0.55)]
    seats = [(u + du, v + dv) for (u, v) in tables for (du, dv) in seat_offsets]
    # Front-row tables are served from their far (north) corner, the others from their east corner.
    serving = [(u + 0.5, v + 0.5) if v == 0.0 else (u + 0.5, v - 0.5) for (u, v) in tables]
    homes = [(4.2, 1.9), (5.3, 3.6)]
    kitchen_path = [(3.3, 1.3), (2.95, 2.3), (-0.9, 1.2), (2.9, 3.35), (1.1, 1.2), (1.15, 3.35), (-0.85, 3.35)]
    walkway = [(-1.0, -2.4), (-1.0, -1.3), (1.0, -0.8), (3.1, -0.9), (1.0, 0.8), (-1.0, -0.7), (-3.1, -1.0),
               (-1.0, 0.55), (-1.0, 2.2), (-1.0, 4.95), (1.0, 0.0), (2.0, -1.2), (-1.0, 0.0), (-2.0, -1.2),
               (-3.1, 0.0), (-3.1, 2.2), (-3.1, 4.4), (-1.0, 1.65), (-1.0, 2.75), (-1.0, 3.85), (-1.0, 4.4),
               (-1.0, 1.1), (1.4, 1.05), (-1.0, 3.25), (1.4, 3.25)]
    stoves = [(homes[0][0] + 0.6, homes[0][1]), (homes[1][0] - 0.6, homes[1][1])]

    def cells(points):
        return [(origin[0] + u, origin[1] + v) for (u, v) in points]

    return dict(homes=cells(homes), kitchen_path=cells(kitchen_path), serving=cells(serving),
                walkway=cells(walkway), seats=cells(seats), tables=cells(tables), stoves=cells(stoves))


def on_restaurant(c):
    """Whether a map cell lies on the restaurant's floor or in the margin in front of it."""
    u, v = c[0] - RESTAURANT_ORIGIN[0], c[1] - RESTAURANT_ORIGIN[1]
    return -5.5 <= u <= 6.6 and -4.2 <= v <= 6.0


GUIDE_ARROWS = [
    [(8, 35.6), (7, 40.0), (0.5, 33.2)],            # gold: pond, pier and the first debarker
    [(34.3, 21.0), (27, 21.1), (22, 21.1)],          # green: along line 1
    [(42.0, 9.6), (52.0, 7.0), (63.9, 11.5)],        # green: order storage, drone pad, workshop
]

# ---------------------------------------------------------------------------------------------
# The stages: palette and scenery.

THEMES = {
    1: dict(name="Pebble Cove", grass=None, sand=None, sea=None,
            trees=["prop_tree"] * 5 + ["prop_tree_orange", "prop_pine"], shrubs=["prop_bush", "prop_rock_small"],
            beach=["prop_palm", "prop_parasol", "prop_rock", "prop_shell", "prop_starfish"], forest=0.45,
            houses=["prop_house", "prop_house", "prop_house_blue"]),
    2: dict(name="Mistwillow Bay", grass=("AEEB62", "93DC5E", "55B653"), sand=None, sea=None,
            trees=["prop_tree", "prop_tree", "prop_pine", "prop_pine", "prop_tree_pink"],
            shrubs=["prop_bush", "prop_bush", "prop_flowers"],
            beach=["prop_rock", "prop_shell", "prop_parasol_green", "prop_pallet"], forest=0.55,
            houses=["prop_house_green", "prop_house_green", "prop_house_green"]),
    3: dict(name="Coral Lantern Reef", grass=("B5E07A", "AEEB62", "93DC5E"), sand=("FFF0C4", "F9E1A6"),
            sea=None,
            trees=["prop_palm", "prop_palm", "prop_tree_pink", "prop_tree"], shrubs=["prop_bush", "prop_flowers"],
            beach=["prop_palm", "prop_parasol_blue", "prop_parasol_yellow", "prop_starfish", "prop_shell"],
            forest=0.35,
            houses=["prop_house", "prop_house_green", "prop_house_blue"]),
    4: dict(name="Saltwind Cliffs", grass=("B5E07A", "86C25A", "439A2C"), sand=("DCD6CE", "B5ADA5"),
            sea=("42A9F5", "2C7BD1"),
            trees=["prop_pine", "prop_pine", "prop_pine", "prop_tree"], shrubs=["prop_rock", "prop_rock_small", "prop_bush"],
            beach=["prop_rock", "prop_rock", "prop_rock_small", "prop_barrel"], forest=0.5,
            houses=["prop_house_slate", "prop_house_blue", "prop_house_slate"]),
    5: dict(name="Amber Dune Shore", grass=("FFF0C4", "F5C585", "DC9A55"), sand=("FFF0C4", "F9E1A6"), sea=None,
            trees=["prop_palm", "prop_palm", "prop_tree_orange"], shrubs=["prop_rock", "prop_rock_small", "prop_crate"],
            beach=["prop_palm", "prop_parasol_yellow", "prop_parasol", "prop_starfish"], forest=0.3,
            houses=["prop_house_green", "prop_house_green", "prop_house"]),
    6: dict(name="Frostfin Fjord", grass=("F4F8FB", "E6FBFF", "AEE8FA"), sand=("DCD6CE", "B5ADA5"),
            sea=("42A9F5", "2C7BD1"),
            trees=["prop_pine"] * 4, shrubs=["prop_rock", "prop_rock_small", "prop_barrel"],
            beach=["prop_rock", "prop_rock_small", "prop_crate", "prop_barrel"], forest=0.5,
            houses=["prop_house_slate", "prop_house", "prop_house_blue"]),
    7: dict(name="Volcano Steam Harbor", grass=("B5E07A", "86C25A", "439A2C"), sand=("C4BBC4", "8F879E"), sea=None,
            trees=["prop_palm", "prop_pine", "prop_tree"], shrubs=["prop_rock", "prop_rock", "prop_rock_small"],
            beach=["prop_rock", "prop_rock", "prop_barrel", "prop_crate"], forest=0.4,
            houses=["prop_house_slate", "prop_house", "prop_house_slate"]),
    8: dict(name="Starfall Lagoon", grass=("B5E07A", "93DC5E", "55B653"), sand=None, sea=("58BDF0", "2490D6"),
            trees=["prop_tree_pink", "prop_tree_pink", "prop_tree", "prop_palm"],
            shrubs=["prop_flowers", "prop_bush", "prop_flowers"],
            beach=["prop_palm", "prop_parasol_blue", "prop_shell", "prop_starfish"], forest=0.4,
            houses=["prop_house_blue", "prop_house_blue", "prop_house_blue"]),
}

GRASS_TILES = ["grass_1", "grass_2", "grass_3"]
DECOR_GRASS = ["flowers", "flowers_2", "dark_grass", "dark_grass_2"]
SAND_TILES = ["sand", "sand_2"]
SHORE_TILES = ["shore_ne", "shore_se", "shore_sw", "shore_nw", "shore_ne_se", "shore_se_sw", "shore_sw_nw",
               "shore_nw_ne", "shore_in_n", "shore_in_e", "shore_in_s", "shore_in_w"]
SEA_TILES = ["sea", "sea_2", "sea_3"]
DEEP_TILES = ["deep_sea", "deep_sea_2"]


def variant_lines(stage, theme):
    """Recolour lines of this stage's ground, by atlas."""
    out = {"TileMap_1": [], "TileMap_2": [], "TileMap_3": []}
    s = f"_s{stage}"
    if theme["grass"]:
        c1, c2, c3 = theme["grass"]
        for t in GRASS_TILES:
            classes = f"c1=#{c1},c2=#{c2}" if t == "grass_2" else f"c2=#{c2}"
            out["TileMap_1"].append(f"{t}{s}\t{t}\t{classes}")
        out["TileMap_3"].append(f"flowers{s}\tflowers\tc1=#{c1},c2=#{c2}")
        out["TileMap_3"].append(f"flowers_2{s}\tflowers_2\tc2=#{c2}")
        out["TileMap_3"].append(f"dark_grass{s}\tdark_grass\tc3=#{c3}")
        out["TileMap_3"].append(f"dark_grass_2{s}\tdark_grass_2\tc2=#{c2},c3=#{c3}")
    if theme["sand"]:
        s2, s3 = theme["sand"]
        for t in SAND_TILES:
            out["TileMap_1"].append(f"{t}{s}\t{t}\ts2=#{s2},s3=#{s3}")
    if theme["sand"] or theme["sea"]:
        parts = []
        if theme["sand"]:
            parts.append(f"s2=#{theme['sand'][0]}")
        if theme["sea"]:
            parts.append(f"w2=#{theme['sea'][0]}")
        for t in SHORE_TILES:
            extra = parts[:]
            if theme["sand"] and t in ("shore_ne", "shore_se", "shore_sw", "shore_nw"):
                extra.append(f"s3=#{theme['sand'][1]}")
            out["TileMap_2"].append(f"{t}{s}\t{t}\t{','.join(extra)}")
    if theme["sea"]:
        for t in SEA_TILES:
            out["TileMap_2"].append(f"{t}{s}\t{t}\tw2=#{theme['sea'][0]}")
        for t in DEEP_TILES:
            out["TileMap_2"].append(f"{t}{s}\t{t}\tw3=#{theme['sea'][1]}")
    return out


def tile_name(atlas, stem, stage, theme):
    recoloured = {
        "grass": theme["grass"] is not None, "sand": theme["sand"] is not None,
        "shore": theme["sand"] is not None or theme["sea"] is not None, "sea": theme["sea"] is not None,
    }
    kind = ("grass" if stem in GRASS_TILES or stem in DECOR_GRASS else "sand" if stem in SAND_TILES else
            "shore" if stem in SHORE_TILES else "sea" if stem in SEA_TILES or stem in DEEP_TILES else None)
    if kind and recoloured[kind]:
        return f"{atlas}/{stem}_s{stage}"
    return f"{atlas}/{stem}"


# ---------------------------------------------------------------------------------------------
# Ground.

def noise(seed, x, y, scale):
    """Smooth value noise in 0..1."""
    def h(i, j):
        n = (i * 374761393 + j * 668265263 + seed * 982451653) & 0xFFFFFFFF
        n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
        return (n & 0xFFFF) / 65535.0
    x, y = x / scale, y / scale
    i, j = math.floor(x), math.floor(y)
    fx, fy = x - i, y - j
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = h(i, j) + (h(i + 1, j) - h(i, j)) * fx
    b = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * fx
    return a + (b - a) * fy


def road_cells():
    cells = set()
    for cx0, cy0, cx1, cy1 in ROADS:
        for cx in range(min(cx0, cx1), max(cx0, cx1) + 1):
            for cy in range(min(cy0, cy1), max(cy0, cy1) + 1):
                cells.add((cx, cy))
    return cells


def pond_cells(frame=1):
    cells = set()
    for (x0, y0), (x1, y1) in PONDS:
        for cx in range(x0 - frame, x1 + frame + 1):
            for cy in range(y0 - frame, y1 + frame + 1):
                cells.add((cx, cy))
    return cells


def land_mask(stage):
    """True for land. The coast near the plan is fixed; farther away each stage has its own line and islands."""
    rnd = random.Random(stage * 7919)
    phase, amp = rnd.uniform(0, 6.28), 1.0 + 0.25 * (stage % 3)
    ponds = pond_cells(2)

    def coast(cx):
        if -4 <= cx <= 60:
            return 37
        w = amp * math.sin(cx / 6.5 + phase) + 0.8 * math.sin(cx / 2.9 + 2 * phase)
        return 37 + int(round(w))

    islands = []
    for _ in range(4):
        while True:
            cx, cy = rnd.uniform(-40, 110), rnd.uniform(60, 140)
            if in_view(cx, cy, -6) and all(not (x0 - 6 <= cx <= x1 + 6 and y0 - 6 <= cy <= y1 + 6)
                                           for (x0, y0), (x1, y1) in PONDS) and cx - cy < -8:
                break
        islands.append((cx, cy, rnd.uniform(2.2, 4.2)))
    land = {}
    for cx, cy in CELLS:
        is_land = cy < coast(cx)
        for ix, iy, r in islands:
            if (cx - ix) ** 2 + (cy - iy) ** 2 < r * r * (0.8 + 0.4 * noise(stage, cx, cy, 2.0)):
                is_land = True
        if (cx, cy) in ponds:
            is_land = False
        land[(cx, cy)] = is_land
    return land, islands


SIDES = {"ne": (1, 0), "nw": (0, 1), "sw": (-1, 0), "se": (0, -1)}
CORNERS = {"n": (1, 1), "e": (1, -1), "s": (-1, -1), "w": (-1, 1)}
PAIR_NAMES = {frozenset(("ne", "se")): "ne_se", frozenset(("se", "sw")): "se_sw",
              frozenset(("sw", "nw")): "sw_nw", frozenset(("nw", "ne")): "nw_ne"}
CORNER_SIDES = {"n": ("ne", "nw"), "e": ("ne", "se"), "s": ("se", "sw"), "w": ("sw", "nw")}


def is_land(land, c):
    return land.get(c, True if c[1] < 30 else False)


def shore_tile(land, c):
    """The shore tile of a land cell, '' for an inland cell, None when no tile fits (the cell turns to sea)."""
    cx, cy = c
    sea = [s for s, (dx, dy) in SIDES.items() if not is_land(land, (cx + dx, cy + dy))]
    corners = [k for k, (dx, dy) in CORNERS.items() if not is_land(land, (cx + dx, cy + dy))]
    if not sea and not corners:
        return ""
    if len(sea) == 1:
        stray = [k for k in corners if sea[0] not in CORNER_SIDES[k]]
        return None if stray else "shore_" + sea[0]
    if len(sea) == 2:
        name = PAIR_NAMES.get(frozenset(sea))
        if not name:
            return None
        stray = [k for k in corners if not set(CORNER_SIDES[k]) & set(sea)]
        return None if stray else "shore_" + name
    if not sea and len(corners) == 1:
        return "shore_in_" + corners[0]
    return None


def settle_coast(land, keep):
    """Turns land cells that no shore tile fits into sea until every coast cell has one."""
    for _ in range(20):
        changed = False
        for c in CELLS:
            if land[c] and c not in keep and shore_tile(land, c) is None:
                land[c] = False
                changed = True
        if not changed:
            return
    raise SystemExit("the coast does not settle")


def road_tile(roads, c):
    cx, cy = c
    sides = [s for s, (dx, dy) in SIDES.items() if (cx + dx, cy + dy) in roads]
    if len(sides) == 4:
        return "road_cross"
    if len(sides) == 3:
        return "road_t_" + [s for s in SIDES if s not in sides][0]
    if len(sides) == 2:
        if set(sides) == {"ne", "sw"}:
            return "road_y"
        if set(sides) == {"nw", "se"}:
            return "road_x"
        return "road_bend_" + PAIR_NAMES[frozenset(sides)]
    if len(sides) == 1:
        return "road_end_" + sides[0]
    return "road_x"


# ---------------------------------------------------------------------------------------------
# Writing.

def fmt(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pos_of(c):
    x, y = world(*c)
    return f"{fmt(x)} {fmt(y)}"


def tiles_xml(name, tiles, layer, indent="      "):
    """A tile layer node; tiles maps map cells to sprite names."""
    rows = {}
    for (cx, cy), sprite in tiles.items():
        rows.setdefault(-cx, {})[-cy] = sprite
    lines = [f'{indent}<node name="{name}">', f'{indent}  <tiles sorting-layer="{layer}">']
    for ty in sorted(rows):
        row = rows[ty]
        x0, x1 = min(row), max(row)
        cells = " ".join(row.get(tx, ".") for tx in range(x0, x1 + 1))
        lines.append(f'{indent}    <row y="{ty}" x="{x0}">{cells}</row>')
    lines += [f"{indent}  </tiles>", f"{indent}</node>"]
    return lines


class Keepout:
    """Cells that props must leave free: roads, anchors, buildings and paths."""

    def __init__(self):
        self.cells = {}

    def add(self, c, r):
        cx, cy = c
        for x in range(int(math.floor(cx - r)), int(math.ceil(cx + r)) + 1):
            for y in range(int(math.floor(cy - r)), int(math.ceil(cy + r)) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5:
                    self.cells[(x, y)] = True

    def __contains__(self, c):
        return (int(round(c[0])), int(round(c[1]))) in self.cells


def build_stage(stage, theme):
    rnd = random.Random(1000 + stage)
    land, islands = land_mask(stage)
    roads = road_cells()
    keep = {c for c in roads if c in land} | {(cx, cy) for cx in range(-10, 70) for cy in range(-40, 37)
                                              if (cx, cy) in land}
    for c in keep:
        land[c] = True
    settle_coast(land, set())

    def near_sea(c, d):
        cx, cy = c
        return any(not is_land(land, (cx + dx, cy + dy)) for dx in range(-d, d + 1) for dy in range(-d, d + 1))

    sea_tiles, land_tiles, kerb_tiles, lane_tiles, decor_tiles = {}, {}, {}, {}, {}
    ponds = pond_cells(0)
    frames = pond_cells(1)
    for c in CELLS:
        cx, cy = c
        if not land[c]:
            if c in ponds:
                stem = "deep_sea"
            else:
                far = cy - 0.35 * cx > 62 + 8 * noise(stage + 13, cx, cy, 9.0)
                n = noise(stage + 11, cx, cy, 3.0)
                stem = (DEEP_TILES[int(n * 2) % 2] if far else
                        "sea_2" if n > 0.7 else "sea_3" if n < 0.2 else "sea")
            sea_tiles[c] = tile_name("TileMap_2", stem, stage, theme)
            continue
        shore = shore_tile(land, c)
        if shore:
            land_tiles[c] = tile_name("TileMap_2", shore, stage, theme)
        elif near_sea(c, 2) and c not in roads:
            stem = "sand_2" if noise(stage + 3, cx, cy, 1.5) > 0.6 else "sand"
            land_tiles[c] = tile_name("TileMap_1", stem, stage, theme)
        else:
            n = noise(stage + 5, cx, cy, 1.2)
            stem = "grass_2" if n > 0.72 else "grass_3" if n < 0.16 else "grass_1"
            land_tiles[c] = tile_name("TileMap_1", stem, stage, theme)
            d = noise(stage + 7, cx, cy, 4.0)
            if c not in roads and d > 0.8:
                decor_tiles[c] = tile_name("TileMap_3", "dark_grass_2" if d > 0.86 else "dark_grass", stage, theme)
            elif c not in roads and d < 0.14:
                decor_tiles[c] = tile_name("TileMap_3", "flowers" if (cx + cy) % 2 else "flowers_2", stage, theme)
    for c in roads:
        if c in land_tiles:
            t = road_tile(roads, c)
            kerb_tiles[c] = f"TileMap_1/{t}/kerb"
            lane_tiles[c] = f"TileMap_1/{t}/lane"
    for c in PIERS:
        lane_tiles[c] = "TileMap_2/pier_y"
    # Buoys round every pond, as the level draws them for an open pond.
    for (x0, y0), (x1, y1) in PONDS:
        for i in range(x0 - 1, x1 + 2):
            for j in range(y0 - 1, y1 + 2):
                if (i in (x0 - 1, x1 + 1) and (j - y0) % 2 == 0) or (i == x0 and j == y1 + 1) or \
                        (j == y1 + 1 and (i - x0) % 2 == 0):
                    lane_tiles[(i, j)] = "TileMap_2/buoy"
    # Yards under the areas and the drone pad, parking bays under the sleep spots.
    for (cx, cy), (w, h) in [(AREAS[6], (3, 2)), (AREAS[11], (4, 3)), (AREAS[30], (5, 4)), (DRONE_PAD, (2, 2)),
                             (WORKSHOP_STORAGE, (2, 2))]:
        for x in range(int(cx - w / 2), int(cx + w / 2) + 1):
            for y in range(int(cy - h / 2), int(cy + h / 2) + 1):
                if (x, y) not in roads and land.get((x, y)):
                    decor_tiles[(x, y)] = "TileMap_3/plaza" if (x + y) % 2 else "TileMap_3/plaza_2"
    r = routes()
    for vid, lists in r.items():
        if vid != 1001 and vid != 1008 and lists[3]:
            for p in lists[3]:
                c = (int(round(p[0])), int(round(p[1])))
                if c not in roads:
                    decor_tiles[c] = "TileMap_3/plaza_2"

    # Keep-out for props.
    ko = Keepout()
    for c in roads:
        ko.add(c, 1.0)
    for c in PIERS:
        ko.add(c, 1.2)
    # A line opens on the stage of its number, so a stage leaves the ground of its later lines to trees.
    for m, c in MACHINES.items():
        if needed_stage(m) <= stage:
            ko.add(c, 2.6)
            for p in PILES[m].values():
                ko.add(p, 1.6)
    for a, c in AREAS.items():
        ko.add(c, {6: 2.2, 11: 2.8, 30: 3.4}[a])
    for c, rr in [(WORKSHOP_ISLAND, 6.5), (COOKING, 4.0), (VIP_HOUSE, 3.0), (DRONE_PAD, 2.2), (WORKSHOP_STORAGE, 2.0)]:
        ko.add(c, rr)
    for lists in r.values():
        for lst in lists:
            for p in lst:
                ko.add(p, 1.0)
    mp = manager_points()
    for lst in mp.values():
        for p in lst:
            ko.add(p, 0.9)
    for group in GUIDE_ARROWS:
        for p in group:
            ko.add(p, 0.8)

    # Houses first, so that trees keep off them: a village on the meadow between the pier cart's road
    # and the west trunk, and hamlets wherever this stage's noise gathers them on the open land.
    buildings = []

    def free(c, r):
        return all((x, y) not in roads and land.get((x, y)) and (x, y) not in ko and
                   not land_tiles.get((x, y), "").startswith("TileMap_2/shore")
                   for x in range(int(math.floor(c[0] - r)), int(math.ceil(c[0] + r)) + 1)
                   for y in range(int(math.floor(c[1] - r)), int(math.ceil(c[1] + r)) + 1))

    def build(c, sprite):
        buildings.append((c, sprite))
        ko.add(c, 1.9)
        for x in range(int(c[0]) - 1, int(c[0]) + 2):
            for y in range(int(c[1]) - 1, int(c[1]) + 2):
                decor_tiles.pop((x, y), None)

    village = [(cx + 0.5, cy + 0.5) for cx in (8, 11, 14) for cy in (16, 19, 22, 25, 28, 31)]
    sites = village + [(cx + 0.5 * (cy % 2), cy) for cx in range(-40, 100, 4) for cy in range(-34, 34, 3)
                       if noise(stage + 29, cx, cy, 9.0) > 0.6]
    for k, c in enumerate(sites):
        if in_view(*c, -1) and free(c, 1.4):
            build(c, theme["houses"][(k + stage) % len(theme["houses"])])

    # Props: trees in clumps, shrubs, beach things; fewer but still some among the production line.
    props = []
    centre = cell_of(7, 28)
    for c in CELLS:
        if not land[c] or c in ko or c in roads:
            continue
        cx, cy = c
        dist = math.hypot(*(a - b for a, b in zip(world(*c), world(*centre))))
        if land_tiles[c].startswith("TileMap_2/shore"):
            if rnd.random() < 0.05:
                props.append((c, rnd.choice(["prop_shell", "prop_starfish", "prop_rock_small"])))
            continue
        beach = "sand" in land_tiles[c]
        f = noise(stage + 17, cx, cy, 5.0)
        jitter = (rnd.uniform(-0.3, 0.3), rnd.uniform(-0.3, 0.3))
        p = (cx + jitter[0], cy + jitter[1])
        if beach:
            if rnd.random() < 0.10:
                props.append((p, rnd.choice(theme["beach"])))
        elif f > 1 - theme["forest"] * (0.85 if dist < 30 else 1.0):
            if rnd.random() < (0.34 if dist > 30 else 0.24):
                props.append((p, rnd.choice(theme["trees"])))
            elif rnd.random() < 0.12:
                props.append((p, rnd.choice(theme["shrubs"])))
        elif rnd.random() < 0.06:
            props.append((p, rnd.choice(theme["shrubs"] + ["prop_bush"])))
    # Fences along the south road near the line, crates and barrels by the areas.
    extras = [((a[0] + 2.6, a[1] - 1.4), "prop_crate") for a in AREAS.values()] + \
             [((a[0] + 2.2, a[1] + 1.8), "prop_barrel") for a in AREAS.values()] + \
             [((DRONE_PAD[0] + 1.6, DRONE_PAD[1] - 1.2), "prop_pallet")]
    for m, (cx, cy) in MACHINES.items():
        if needed_stage(m) > stage:
            # The ground of a later line: a copse with a bush and flowers at its feet.
            extras += [((cx + 0.6, cy + 0.9), theme["trees"][m % len(theme["trees"])]),
                       ((cx - 0.9, cy - 0.2), theme["trees"][(m + 1) % len(theme["trees"])]),
                       ((cx + 1.1, cy - 0.9), theme["shrubs"][m % len(theme["shrubs"])]),
                       ((cx - 0.2, cy - 1.2), "prop_flowers")]
            continue
        extras.append(((cx - 1.6, cy + 2.3), theme["shrubs"][m % len(theme["shrubs"])]))
        extras.append(((cx + 0.4, cy + 2.6), "prop_bush" if m % 2 else "prop_barrel"))
    for line, cy in LINE_ROWS.items():
        if line > stage:
            continue
        for cx in (column(4, line) - 2.5, column(4, line) + 2.5, column(3, line) + 2.5, column(2, line) + 2.5):
            extras.append(((cx, cy + 1.9), "prop_flowers"))
    for is_x, (ix, iy, rr) in enumerate(islands):
        props.append(((ix, iy), theme["beach"][0] if theme["beach"][0] == "prop_palm" else theme["trees"][0]))
        props.append(((ix + 1.0, iy - 1.0), "prop_rock"))

    # Moving water: wavelets over the sea at their own speeds.
    waves = []
    for c in CELLS:
        if not land[c] and c not in frames and rnd.random() < 0.07:
            waves.append((c, rnd.uniform(0.6, 1.2)))
    # Sea rocks, well clear of the ship's paths.
    sea_rocks = []
    for c in CELLS:
        cx, cy = c
        if not land[c] and c not in frames and cy > 60 and rnd.random() < 0.004 and c not in ko:
            sea_rocks.append(c)

    # The restaurant's floor stays clear, and so does a margin in front of it, where a tree would hide the guests.
    props = [(c, sprite) for (c, sprite) in props if not on_restaurant(c)]

    # Nor does anything stand just in front of the drone pad, where a tree would hide the drone on it.
    def before_pad(c):
        dx, dy = c[0] - DRONE_PAD[0], c[1] - DRONE_PAD[1]
        return dx + dy < 0 and dx * dx + dy * dy <= 3.6 ** 2

    props = [(c, sprite) for (c, sprite) in props if not before_pad(c)]
    return dict(sea=sea_tiles, land=land_tiles, kerb=kerb_tiles, lane=lane_tiles, decor=decor_tiles,
                props=props, buildings=buildings, extras=extras, waves=waves, sea_rocks=sea_rocks)


def scene_xml(stage, theme, g):
    L = [f'<scene name="Stage{stage}">',
         f'  <!-- {theme["name"]}: written by tools/scripts/make-stages.py from the shared plan (docs/stage-map.md). -->',
         '  <node name="LevelManager">',
         '    <node name="Grid" pos="0 0.5">']
    L += tiles_xml("sea_layer", g["sea"], -10)
    L += tiles_xml("land_layer", g["land"], -9)
    L += tiles_xml("tree_layer", g["decor"], -8)
    L += tiles_xml("kerb_layer", g["kerb"], -7)
    L += tiles_xml("road_layer", g["lane"], -6)
    L.append("    </node>")

    L.append('    <node name="machinePoint">')
    for m, c in MACHINES.items():
        L.append(f'      <node name="machine_{m}">')
        L.append(f'        <point name="cunchu_Machine_pos_{m}" pos="{pos_of(c)}"/>')
        for k, p in sorted(PILES[m].items()):
            L.append(f'        <point name="cunchu_MachineCommodity_pos_{m}_{k}" pos="{pos_of(p)}"/>')
        L.append("      </node>")
    L.append('      <node name="areas">')
    for a, c in AREAS.items():
        L.append(f'        <point name="cunchu_BigArea_pos_{a}" pos="{pos_of(c)}"/>')
    L.append("      </node>")
    L.append("    </node>")

    L.append('    <node name="carPoint">')
    for vid, lists in routes().items():
        L.append(f'      <node name="car_{vid}">')
        for i, lst in enumerate(lists):
            if not lst:
                L.append(f'        <node name="car_{vid}_list_{i}"/>')
                continue
            L.append(f'        <node name="car_{vid}_list_{i}">')
            for j, p in enumerate(lst):
                L.append(f'          <point name="car_{vid}_{i}_{j}" pos="{pos_of(p)}"/>')
            L.append("        </node>")
        L.append("      </node>")
    L.append("    </node>")

    L.append('    <node name="catManagerPoint">')
    for mid, lst in manager_points().items():
        L.append(f'      <node name="manager_{mid}">')
        for j, p in enumerate(lst):
            L.append(f'        <point name="manager_{mid}_{j}" pos="{pos_of(p)}"/>')
        L.append("      </node>")
    L.append("    </node>")

    L.append('    <node name="JianTouPoint">')
    for k, group in enumerate(GUIDE_ARROWS):
        L.append(f'      <node name="jiantou_{k}">')
        for j, p in enumerate(group):
            L.append(f'        <point name="jiantou_{k}_{j}" pos="{pos_of(p)}"/>')
        L.append("      </node>")
    L.append("    </node>")

    L.append('    <node name="FishPoint">')
    for k in range(5):
        (x0, y0), (x1, y1) = PONDS[k]
        L.append(f'      <point name="fish_{k + 1}" pos="{pos_of(((x0 + x1) / 2, (y0 + y1) / 2))}"/>')
    L.append("    </node>")
    L.append('    <node name="WorkShopPoint">')
    # The restaurant's way-points come first: the chefs' groups, then the guests'.
    plan = restaurant_plan()
    for owner, groups in [("chushi", ["homes", "kitchen_path", "serving"]), ("guke", ["walkway", "seats"])]:
        L.append(f'      <node name="{owner}">')
        for group in groups:
            L.append(f'        <node name="{owner}_{group}">')
            for j, p in enumerate(plan[group]):
                L.append(f'          <point name="{owner}_{group}_{j}" pos="{pos_of(p)}"/>')
            L.append("        </node>")
        L.append("      </node>")
    L.append(f'      <point name="workshop" pos="{pos_of(WORKSHOP)}"/>')
    L.append(f'      <point name="cooking" pos="{pos_of(COOKING)}"/>')
    L.append("    </node>")
    L.append(f'    <node name="viphouse" pos="{pos_of(VIP_HOUSE)}"><sprite sprite="Scene/vip_house"/>'
             '<collider size="3.2 3.4" offset="0 1.3"/></node>')
    # The delivery drone waits on its pad between deliveries.
    L.append(f'    <point name="wurenji_point" pos="{pos_of(DRONE_PAD)}"/>')

    L.append('    <node name="other">')
    for k in range(5):
        (x0, y0), (x1, y1) = PONDS[k]
        front = ((x0 + x1) / 2, y0 - 1)
        L.append(f'      <point name="fishond_warehouse_pos_{k + 1}" pos="{pos_of(front)}"/>')
    for k in range(5):
        (x0, y0), (x1, y1) = PONDS[k]
        mid = ((x0 + x1) / 2, (y0 + y1) / 2)
        L.append(f'      <node name="fishpond_lock_{k + 1}" pos="{pos_of(mid)}" active="false">'
                 f'<sprite sprite="Icon/icon_lock" order="5"/></node>')
    L.append("    </node>")

    L.append('    <node name="scenery">')
    for k, (c, sprite) in enumerate(sorted(g["buildings"] + g["extras"] + g["props"],
                                          key=lambda e: -world(*e[0])[1])):
        L.append(f'      <node name="s{k}" pos="{pos_of(c)}"><sprite sprite="Scene/{sprite}"/></node>')
    for k, c in enumerate(g["sea_rocks"]):
        L.append(f'      <node name="sea_rock_{k}" pos="{pos_of(c)}"><sprite sprite="Scene/prop_rock"/></node>')
    L.append("    </node>")
    L.append('    <node name="water">')
    for k, (c, speed) in enumerate(g["waves"]):
        L.append(f'      <node name="w{k}" pos="{pos_of(c)}"><skeleton file="waves" animation="idle" '
                 f'time-scale="{speed:.2f}" sorting-layer="-5"/></node>')
    L.append("    </node>")
    L.append("  </node>")
    for name, (x, y) in [("camera_production", (7, 28)), ("camera_ponds", (-41, 28)), ("camera_cooking", (48, 37)),
                         ("camera_start", CAMERA_START)]:
        L.append(f'  <point name="{name}" pos="{fmt(x)} {fmt(y)}"/>')
    L.append("</scene>")
    return "\n".join(L) + "\n"


def write_variants(all_lines):
    for atlas, lines in all_lines.items():
        path = ART / atlas / "variants.tsv"
        head = "# Ground recolours of the stages, written by tools/scripts/make-stages.py.\n"
        path.write_text(head + "\n".join(lines) + "\n")


def preview_xml(text):
    """The scene with what the level shows on it at run time, for looking at the map."""
    kinds = {1: "debarker", 2: "sawmill", 3: "cutting", 4: "sanding"}
    colours = {1: "yellow", 2: "blue", 3: "red"}
    goods_in = {1: "good_frozen", 2: "good_peeled"}
    goods_out = {1: "good_peeled", 2: "good_steak", 3: "good_fillet", 4: "good_can"}
    L = ['  <node name="preview">']
    for m, c in MACHINES.items():
        group, line = m // 100, m % 10
        colour = colours[3 if m == 102 else line]
        look = ["", "_evo", "_evo2"][(line - 1) % 3]
        L.append(f'    <node name="ps{m}" pos="{pos_of(c)}"><sprite sprite="TileMap_3/machine_site" sorting-layer="-4"/></node>')
        for k, p in PILES[m].items():
            L.append(f'    <node name="px{m}_{k}" pos="{pos_of(p)}"><sprite sprite="TileMap_3/xuxian_cunchu" '
                     f'sorting-layer="-4" flip-x="{str(m < 200).lower()}"/></node>')
        L.append(f'    <node name="pm{m}" pos="{pos_of(c)}"><skeleton file="machine_{kinds[group]}{look}" '
                 f'animation="work-{colour}"/></node>')
        for k, p in PILES[m].items():
            sprite = goods_in[group] if k == 1 else goods_out[group]
            for n in range(4):
                q = (p[0] + 0.3 * (n % 2), p[1] - 0.3 * (n % 2))
                x, y = world(*q)
                L.append(f'    <node name="pg{m}_{k}_{n}" pos="{fmt(x)} {fmt(y + 0.32 * (n // 2))}">'
                         f'<sprite sprite="Scene/{sprite}" order="{n}"/></node>')
    for a, c in AREAS.items():
        L.append(f'    <node name="pf{a}" pos="{pos_of(c)}"><sprite sprite="TileMap_3/caozuofanwei" sorting-layer="-4"/></node>')
    L.append('    <node name="pbuild" pos="-30 12"><sprite sprite="TileMap_3/machine_build_spot"/></node>')
    for a, c in AREAS.items():
        sprite = {6: "good_frozen", 11: "good_peeled", 30: "good_can"}[a]
        for n in range(6):
            q = (c[0] - 0.8 + 0.8 * (n % 3), c[1] - 0.5 + 0.9 * (n // 3))
            L.append(f'    <node name="pa{a}_{n}" pos="{pos_of(q)}"><sprite sprite="Scene/{sprite}"/></node>')
    r = routes()
    for vid in (1002, 1003, 1004, 1005, 1006, 1007):
        file = {1006: "order_car", 1007: "supply_car"}.get(vid, "car")
        for k, p in enumerate(r[vid][3]):
            L.append(f'    <node name="pc{vid}_{k}" pos="{pos_of(p)}"><skeleton file="{file}" animation="idle"/></node>')
    L.append(f'    <node name="pship" pos="{pos_of(r[1001][2][0])}"><skeleton file="ship" animation="idle"/></node>')
    L.append(f'    <node name="pship2" pos="{pos_of(r[1001][1][5])}"><skeleton file="ship" animation="sail"/></node>')
    for mid, lst in manager_points().items():
        if mid > 0:
            L.append(f'    <node name="pcat{mid}" pos="{pos_of(lst[0])}"><skeleton file="cat" animation="idle"/></node>')
    L.append(f'    <node name="pworkshop" pos="{pos_of(WORKSHOP_ISLAND)}"><sprite sprite="Scene/restaurant"/></node>')
    L.append(f'    <node name="pdrone" pos="{pos_of(DRONE_PAD)}"><skeleton file="drone" animation="hover"/></node>')
    L.append("  </node>")
    return text.replace("</scene>\n", "\n".join(L) + "\n</scene>\n")


def main():
    variants = {"TileMap_1": [], "TileMap_2": [], "TileMap_3": []}
    for stage, theme in THEMES.items():
        for atlas, lines in variant_lines(stage, theme).items():
            variants[atlas] += lines
        g = build_stage(stage, theme)
        folder = SCENES / f"Stage{stage}"
        folder.mkdir(exist_ok=True)
        text = scene_xml(stage, theme, g)
        (folder / f"Stage{stage}.xml").write_text(text)
        if len(sys.argv) > 2 and sys.argv[1] == "--preview":
            (Path(sys.argv[2]) / f"Stage{stage}_preview.xml").write_text(preview_xml(text))
        print(f"Stage{stage}: {len(g['sea'])} sea, {len(g['land'])} land, {len(g['lane'])} road tiles, "
              f"{len(g['props'])} props, {len(g['waves'])} wavelets")
    write_variants(variants)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Lays out the level scenes, assets/scenes/Level1.json .. Level3.json, and the level list.

The scene files are what this script makes, byte for byte: a change to the levels (a new
prop, a different camera, a HUD badge) is an edit of its tables and one run,
python3 scripts/make_levels.py, and the scenes it writes are committed with it. A hand edit
of a scene would be lost at the next run, so the tests run it with --check, which makes the
files in a temporary folder and fails naming each committed file that differs.

  python3 scripts/make_levels.py                  write assets/scenes/Level*.json, assets/levels/LevelList.json
  python3 scripts/make_levels.py --check          compare them with what it would write; exit 1 when one differs
  python3 scripts/make_levels.py --assets FOLDER  write (or, with --check, compare with) FOLDER/scenes and FOLDER/levels

Each scene holds the figure, the follow camera, the HUD, the effect pools, the damage
numbers, the cheat keys, a post-processing volume and four layouts. A layout is a track
along +z (x between -2 and 2) with rows of hazards in three lanes (x = -1.4, 0, 1.4), each
row leaving at least one lane free, and a finish line 110 to 170 m ahead: 22 to 34 s at the
figure's 5 m/s.
"""

import json
import sys

sys.dont_write_bytecode = True  # a run leaves no cache beside the scripts
import made_assets  # noqa: E402

HAZARDS = {"W": "Water", "P": "Lighting", "F": "Fire", "G": "Gas", "C": "Car", "X": "Window"}
TRACK_START = -12.0
TRACK_END = 190.0

THEMES = [
    {  # Level1: a suburb street on a sunny day
        "scene": "Level1",
        "music": "music_level1",
        "sky": [0.53, 0.7, 0.86, 1],
        "skyTop": [0.2, 0.42, 0.8, 1],
        "side": [0.36, 0.62, 0.33, 1],
        "track": [0.46, 0.47, 0.52, 1],
        "lane": [0.92, 0.92, 0.88, 1],
        "curbA": [0.86, 0.22, 0.2, 1],
        "curbB": [0.96, 0.96, 0.96, 1],
        "props": "suburb",
        "light": 1.0,
    },
    {  # Level2: a dockside yard in the afternoon
        "scene": "Level2",
        "music": "music_level2",
        "sky": [0.93, 0.76, 0.55, 1],
        "skyTop": [0.42, 0.55, 0.8, 1],
        "side": [0.55, 0.5, 0.42, 1],
        "track": [0.38, 0.37, 0.36, 1],
        "lane": [0.98, 0.8, 0.18, 1],
        "curbA": [0.98, 0.8, 0.18, 1],
        "curbB": [0.16, 0.16, 0.18, 1],
        "props": "yard",
        "light": 1.05,
    },
    {  # Level3: a city avenue at dusk
        "scene": "Level3",
        "music": "music_level3",
        "sky": [0.3, 0.3, 0.5, 1],
        "skyTop": [0.07, 0.07, 0.2, 1],
        "side": [0.3, 0.32, 0.38, 1],
        "track": [0.22, 0.23, 0.28, 1],
        "lane": [0.35, 0.85, 0.95, 1],
        "curbA": [0.95, 0.35, 0.75, 1],
        "curbB": [0.85, 0.85, 0.9, 1],
        "props": "city",
        "light": 0.9,
    },
]

# The twelve layouts in the order they are played: stored level n shows scene n % 3 and,
# inside it, layout n % 4, so entry n of PLAYS becomes layout n % 4 of scene n % 3 and the
# difficulty rises level by level. Rows are (z, "LCR"): one letter per lane x = -1.4, 0, 1.4,
# "." for none. Letters: W water, P power line, F fire, G gas, C car, X window, M a car that
# comes down its lane once the runner is near. Movers are extra hazards that slide:
# (z, letter, x from, x to, speed, start distance, ping-pong). Combos: W and P, F and G (either
# order), W then X, F then C.
#
# Every layout obeys three rules, checked by the game's tests, which play them:
# running straight down the middle (no input) reaches the finish alive, so the level is lost;
# steering into hazards kills the figure, so it is won; steering around them reaches the
# finish alive. Early layouts are wide and forgiving; later ones need a chain of quick moves,
# moving hazards and combos on the line that finds them.
PLAYS = [
    {  # 1. First steps: a puddle in the middle, pairs of everything on both sides
        "goal": 104,
        "rows": [(16, ".W."), (26, "F.F"), (34, "G.G"), (44, "W.W"), (52, "P.P"), (62, "X.X"),
                 (70, "F.F"), (78, "C.C"), (90, "G.G")],
    },
    {  # 2. From side to side: one hazard a row, the sides worth more than the middle
        "goal": 112,
        "rows": [(14, "W.."), (22, "P.."), (30, ".G."), (38, "..F"), (46, "..C"), (56, "X.W"),
                 (64, "..P"), (72, ".F."), (80, "G.."), (88, "F.."), (98, "..C")],
    },
    {  # 3. The oncoming car, and the combos spelled out
        "goal": 120,
        "rows": [(18, ".W."), (28, "P.W"), (36, "..X"), (46, "G.."), (54, "F.."), (64, ".M."),
                 (74, "..F"), (82, "..C"), (94, "W.G"), (104, "P.F")],
    },
    {  # 4. Slalom: the side lanes in turn, with the middle left for the idle
        "goal": 128,
        "rows": [(14, "W.F"), (22, "P.G"), (30, ".W."), (40, "F.W"), (48, "C.P"), (58, "G.X"), (66, "F.."),
                 (74, "..W"), (84, ".G."), (94, "X.C"), (104, "W.F"), (114, "P.G")],
    },
    {  # 5. A fork: the left route of combos, the right one of single knocks
        "goal": 132,
        "rows": [(14, ".G."), (24, "W.G"), (30, "P.."), (38, "W.F"), (44, "X.."), (54, "F.W"),
                 (60, "C.."), (70, "W.G"), (76, "P.."), (86, ".F."), (96, "F.G"), (102, "C.."),
                 (114, "W.W")],
    },
    {  # 6. Sliding barrels across the middle
        "goal": 136,
        "rows": [(14, "F.."), (24, "..W"), (50, "W.."), (56, "..P"), (80, "C.F"), (96, ".W."),
                 (104, "X.."), (120, "..G")],
        "movers": [(36, "G", -1.4, 1.4, 2.4, 18, True), (66, "F", 1.4, -1.4, 2.6, 16, True),
                   (88, "P", -1.4, 1.4, 2.8, 16, True), (112, "F", 1.4, -1.4, 3.0, 15, True)],
    },
    {  # 7. Traffic: cars down the lanes and across the road
        "goal": 140,
        "rows": [(14, ".F."), (26, "M.."), (34, "..F"), (44, "..M"), (54, "W.."), (62, "X.."),
                 (74, "F.M"), (86, "G.."), (98, "..W"), (106, "..X"), (120, "M.F")],
        "movers": [(50, "C", -3.2, 3.2, 3.5, 14, False), (92, "C", 3.2, -3.2, 3.5, 14, False)],
    },
    {  # 8. Quick zig-zags: single hazards four metres apart
        "goal": 144,
        "rows": [(14, "..W"), (30, "F.."), (34, "..G"), (38, "F.."), (54, "W.."), (58, "..P"),
                 (62, "W.."), (66, "..P"), (82, ".G."), (98, "F.."), (102, "..C"), (118, "..W"),
                 (122, "X..")],
    },
    {  # 9. Walls: rows across the whole track, and the combos waiting between them
        "goal": 150,
        "rows": [(14, ".W."), (24, "G.."), (32, "..P"), (44, "FWC"), (56, "G.W"), (62, "F.X"),
                 (76, "W.."), (82, "X.P"), (94, "GPF"), (110, "F.W"), (116, "C.P"), (132, "X.G")],
        "movers": [(100, "G", -1.4, 1.4, 2.6, 14, True)],
    },
    {  # 10. A chain that only pays with its combos
        "goal": 156,
        "rows": [(14, ".G."), (26, "W.."), (30, "..P"), (46, "F.."), (50, "..G"), (66, "..W"),
                 (70, "X.."), (86, "F.."), (90, "..C"), (104, ".W."), (118, "W.."), (122, "..P"),
                 (136, "G.F")],
        "movers": [(58, "C", 3.2, -3.2, 3.5, 12, False), (112, "F", -1.4, 1.4, 2.8, 14, True)],
    },
    {  # 11. Rush hour: oncoming cars, sliding fire and a wall of windows
        "goal": 162,
        "rows": [(14, ".W."), (24, "M.."), (36, "W.."), (40, "..X"), (52, "X.X"), (64, "F.M"),
                 (76, "..G"), (80, "F.."), (96, "M.W"), (108, "WXW"), (122, "..F"), (126, "C.."),
                 (144, "M.M")],
        "movers": [(88, "F", 1.4, -1.4, 3.0, 14, True), (116, "P", -1.4, 1.4, 3.0, 13, True),
                   (134, "C", -3.2, 3.2, 4.0, 12, False)],
    },
    {  # 12. The gauntlet: every trick at once
        "goal": 170,
        "rows": [(14, ".W."), (24, "F.."), (28, "..G"), (32, "F.."), (44, "W.G"), (56, "..W"),
                 (60, "P.."), (64, "..W"), (68, "X.."), (84, "FMF"), (96, "G.."), (100, "..F"),
                 (104, "C.."), (122, "P.P"), (138, "W.."), (142, "..X"), (156, "G.G")],
        "movers": [(50, "F", 1.4, -1.4, 3.0, 14, True), (76, "C", -3.2, 3.2, 4.0, 12, False),
                   (112, "G", -1.4, 1.4, 3.2, 14, True), (148, "P", 1.4, -1.4, 3.2, 13, True)],
    },
]
LANE_X = (-1.4, 0.0, 1.4)


def layouts_of(scene_index):
    """The four layouts of a scene, in their order in the scene."""
    found = [(n % 4, data) for n, data in enumerate(PLAYS) if n % len(THEMES) == scene_index]
    return [data for _, data in sorted(found, key=lambda pair: pair[0])]


def cube(name, position, scale, color, mesh="Cube", rotation=None, static=False, shadows=True):
    """A primitive. `static`: it never moves once loaded, so the renderer merges it with the
    scenery of its colour; `shadows` False: flat on the ground, it casts no shadow worth a draw."""
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if static:
        renderer["isStatic"] = True
    if not shadows:
        renderer["castShadows"] = False
    obj = {"name": name, "position": position, "scale": scale, "components": [renderer]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def text_mesh(name, position, text, size, color):
    return {"name": name, "position": position,
            "components": [{"type": "TextMesh", "text": text, "fontSize": size, "color": color}]}


def ui(name, rect, components, children=None, ident=None, active=True):
    obj = {"name": name, "rect": rect, "components": components}
    if children:
        obj["children"] = children
    if ident:
        obj["id"] = ident
    if not active:
        obj["active"] = False
    return obj


def hazard(letter, x, z):
    if letter == "M":  # a car that comes down its lane once the runner is near
        car = {"name": "Car", "prefab": "prefabs/hazards/Car.json", "position": [0, 0, 0]}
        return {"name": "OncomingCar", "position": [x, 0, z],
                "components": [{"type": "MovingHazard", "velocity": [0, 0, -3], "distance": 6, "target": "figure",
                                "startDistance": 28}],
                "children": [car]}
    return {"name": HAZARDS[letter], "prefab": "prefabs/hazards/%s.json" % HAZARDS[letter],
            "position": [x, 0, z]}


def mover(z, letter, x_from, x_to, speed, start, ping_pong):
    """A hazard sliding across the track once the runner is `start` metres away."""
    direction = 1 if x_to > x_from else -1
    inner = {"name": HAZARDS[letter], "prefab": "prefabs/hazards/%s.json" % HAZARDS[letter], "position": [0, 0, 0]}
    if letter == "C":  # a car crossing the road faces where it goes
        inner["rotation"] = [0, 90 * direction, 0]
    return {"name": "Sliding" + HAZARDS[letter], "position": [x_from, 0, z],
            "components": [{"type": "MovingHazard", "velocity": [direction * speed, 0, 0],
                            "distance": abs(x_to - x_from), "target": "figure", "startDistance": start,
                            "pingPong": ping_pong}],
            "children": [inner]}


def ground(theme):
    length = TRACK_END - TRACK_START
    mid = (TRACK_END + TRACK_START) / 2
    children = [
        cube("Sides", [0, -0.02, 0], [60, 0.04, length], theme["side"], static=True, shadows=False),
        cube("Track", [0, 0.005, 0], [4.2, 0.01, length], theme["track"], static=True, shadows=False),
    ]
    # Dashed lane lines between the three lanes.
    z = TRACK_START + 2
    while z < TRACK_END - 2:
        for x in (-0.7, 0.7):
            children.append(cube("LaneLine", [x, 0.012, z - mid], [0.08, 0.01, 1.6], theme["lane"], static=True,
                                 shadows=False))
        z += 4
    # Curbs along both edges, in alternating colours.
    z = TRACK_START
    i = 0
    while z < TRACK_END:
        color = theme["curbA"] if i % 2 == 0 else theme["curbB"]
        for x in (-2.25, 2.25):
            children.append(cube("Curb", [x, 0.06, z + 1 - mid], [0.3, 0.12, 2.0], color, static=True))
        z += 2
        i += 1
    children.extend(dict(prop, components=[dict(prop["components"][0], isStatic=True)])
                    for prop in scenery(theme, mid))
    return {"name": "Ground", "position": [0, 0, mid],
            "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [20, 1, length]}],
            "children": children}


def scenery(theme, mid):
    """Props beside the track, so that speed and distance read on screen."""
    props = []
    z = TRACK_START + 6
    i = 0
    while z < TRACK_END:
        for side in (-1, 1):
            x = side * (4.2 + (i % 3) * 0.8)
            local = z - mid
            if theme["props"] == "suburb":
                if (i + (side > 0)) % 2 == 0:
                    props.append(cube("Trunk", [x, 0.6, local], [0.25, 0.6, 0.25], [0.45, 0.3, 0.18, 1], "Cylinder"))
                    props.append(cube("Crown", [x, 1.7, local], [1.4, 1.4, 1.4], [0.2, 0.5, 0.22, 1], "Sphere"))
                else:
                    props.append(cube("House", [x + side * 1.2, 1.0, local], [2.2, 2.0, 2.6], [0.92, 0.86, 0.74, 1]))
                    props.append(cube("Roof", [x + side * 1.2, 2.25, local], [2.4, 0.5, 2.8], [0.7, 0.3, 0.25, 1]))
            elif theme["props"] == "yard":
                colors = [[0.8, 0.3, 0.2, 1], [0.2, 0.45, 0.7, 1], [0.25, 0.6, 0.35, 1]]
                props.append(cube("Container", [x + side * 1.0, 1.1, local], [2.0, 2.2, 4.5], colors[i % 3]))
                if i % 2 == 0:
                    props.append(cube("Crate", [x - side * 0.6, 0.35, local + 2.6], [0.7, 0.7, 0.7], [0.65, 0.48, 0.28, 1]))
            else:
                height = 3 + (i * 7 + (side > 0) * 3) % 6
                props.append(cube("Tower", [x + side * 1.6, height / 2, local], [3.0, height, 3.4],
                                  [0.35 + 0.05 * (i % 3), 0.36, 0.45, 1]))
                props.append(cube("Windows", [x + side * 0.05, height * 0.6, local], [0.05, height * 0.5, 2.4],
                                  [0.95, 0.85, 0.45, 1]))
                props.append(cube("Lamp", [side * 2.7, 1.4, local + 3], [0.08, 1.4, 0.08], [0.2, 0.2, 0.22, 1], "Cylinder"))
                props.append(cube("Bulb", [side * 2.7, 2.85, local + 3], [0.3, 0.3, 0.3], [1.0, 0.9, 0.55, 1], "Sphere"))
        z += 9
        i += 1
    return props


def finish(z):
    tiles = []
    for row in range(2):
        for col in range(8):
            dark = (row + col) % 2 == 0
            tiles.append(cube("Tile", [-1.75 + col * 0.5, 0.02, -0.25 + row * 0.5], [0.5, 0.02, 0.5],
                              [0.1, 0.1, 0.12, 1] if dark else [0.97, 0.97, 0.97, 1], static=True, shadows=False))
    arch = [
        cube("PostLeft", [-2.5, 1.6, 0], [0.25, 3.2, 0.25], [0.95, 0.82, 0.15, 1], static=True),
        cube("PostRight", [2.5, 1.6, 0], [0.25, 3.2, 0.25], [0.95, 0.82, 0.15, 1], static=True),
        cube("Banner", [0, 3.1, 0], [5.25, 0.6, 0.2], [0.95, 0.82, 0.15, 1], static=True),
        text_mesh("Label", [0, 3.1, -0.2], "FINISH", 0.5, [0.15, 0.12, 0.1, 1]),
    ]
    return {"name": "Goal", "position": [0, 0, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [6, 2, 1]},
                           {"type": "GoalArea"}],
            "children": tiles + arch}


def start_marks(theme):
    """Arrows and a "GO!" sign on the track that switch themselves off after the start."""
    marks = []
    for i, z in enumerate((3.0, 5.0, 7.0)):
        marks.append(cube("Arrow", [0, 0.02, z], [0.5, 0.02, 0.9], theme["lane"], rotation=[0, 45, 0]))
    marks.append(text_mesh("Go", [0, 2.6, 9], "GO!", 0.9, [1.0, 0.95, 0.3, 1]))
    return {"name": "StartMarks", "components": [{"type": "AutoTurnOff", "time": 2.5}], "children": marks}


def layout(scene, index, data, theme):
    ident = "layout%d" % (index + 1)
    children = [start_marks(theme)]
    for z, row in data["rows"]:
        for lane, letter in enumerate(row):
            if letter != ".":
                children.append(hazard(letter, LANE_X[lane], z))
    for mover_args in data.get("movers", []):
        children.append(mover(*mover_args))
    children.append(finish(data["goal"]))
    return {"id": ident, "name": "Layout%d" % (index + 1), "active": index == 0, "children": children}


def hud(theme):
    no_ray = {"raycastTarget": False}
    label = ui("LevelBadge", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                              "anchoredPosition": [0, -24], "sizeDelta": [380, 84]},
               [dict({"type": "Image", "color": [0.08, 0.08, 0.14, 0.6]}, **no_ray)],
               children=[ui("LevelLabel", {"stretch": True},
                            [dict({"type": "Text", "text": "LEVEL 1", "fontSize": 60, "color": [1, 1, 1, 1]},
                                  **no_ray)], ident="levelLabel")])
    bar = ui("HealthBar", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -172], "sizeDelta": [640, 44]},
             [dict({"type": "Image", "color": [0.12, 0.12, 0.16, 0.85]}, **no_ray),
              {"type": "HealPointsUI", "fillImage": "healthFill", "healPoints": "figure"}],
             children=[ui("Fill", {"stretch": True},
                          [dict({"type": "Image", "color": [0.95, 0.3, 0.25, 1], "imageType": "Filled"},
                                **no_ray)],
                          ident="healthFill")])
    # The speaker button in the corner and the small settings panel it opens.
    settings = {"name": "Settings", "prefab": "prefabs/ui/SettingsPanel.json"}
    # The panel itself is transparent: only the badge, the bar and the speaker cover the view.
    # The panel and the hint stay clear of a notch or a system bar (--safe-area).
    panel = ui("Panel", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 236],
                         "safeArea": True},
               [], children=[label, bar, settings], ident="hudPanel")
    hint = ui("Hint", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, 90], "sizeDelta": [820, 200], "safeArea": True},
              [dict({"type": "Image", "color": [0.05, 0.05, 0.1, 0.55]}, **no_ray),
               {"type": "DeactivateOnPressTap", "toDeactivate": ["hint"]}],
              children=[
                  # The text fills the hint above the arrows' 70 units at its bottom.
                  ui("Text", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, -70]},
                     [dict({"type": "Text", "text": "Drag left and right to steer into hazards",
                            "fontSize": 44, "color": [1, 1, 1, 1]}, **no_ray)]),
                  ui("Arrows", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "anchoredPosition": [0, 10], "sizeDelta": [600, 50]},
                     [dict({"type": "Text", "text": "<   <   <      >   >   >", "fontSize": 44,
                            "color": [1.0, 0.85, 0.3, 1]}, **no_ray)]),
              ], ident="hint")
    banner = ui("ComboBanner", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, -236], "sizeDelta": [820, 190]},
                [dict({"type": "Image", "color": [0.35, 0.08, 0.3, 0.8]}, **no_ray)],
                children=[ui("Text", {"stretch": True},
                             [dict({"type": "Text", "text": "COMBO", "fontSize": 66, "color": [1.0, 0.86, 0.25, 1]},
                                   **no_ray)], ident="comboText")],
                ident="comboBanner", active=False)
    # "Paused", shown by the HUD manager while Pause Game holds the game and the menu is closed;
    # outside the sliding panel, which stays where it is while game time stands still.
    paused = ui("Paused", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -236], "sizeDelta": [300, 84], "safeArea": True},
                [dict({"type": "Image", "color": [0.08, 0.08, 0.14, 0.75]}, **no_ray)],
                children=[ui("Text", {"stretch": True},
                             [dict({"type": "Text", "text": "Paused", "fontSize": 54, "color": [1.0, 0.85, 0.3, 1]},
                                   **no_ray)])],
                ident="pausedBadge", active=False)
    return {"name": "HUD", "rect": {"stretch": True},
            # minTouchTarget: the settings panel's switches, its smallest touch targets, stay 7 mm;
            # fitSize: the HUD stays whole on a small or sideways screen, where fitting wins over it.
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                            "sortingOrder": 0, "minTouchTarget": 92, "fitSize": [860, 860]},
                           {"type": "HUDManager", "pausedBadge": "pausedBadge", "levelText": "levelLabel",
                            "hudTransform": "hudPanel"}],
            "children": [panel, hint, banner, paused]}


def confetti():
    """Three bursts in front of the camera, in three colours, played at a win."""
    systems = []
    for ident, x, start, end in (("confettiGold", -0.8, [1.0, 0.82, 0.2, 1], [1.0, 0.6, 0.1, 0]),
                                 ("confettiPink", 0.0, [1.0, 0.35, 0.6, 1], [0.9, 0.2, 0.8, 0]),
                                 ("confettiBlue", 0.8, [0.3, 0.8, 1.0, 1], [0.4, 1.0, 0.6, 0])):
        systems.append({"id": ident, "name": "Confetti", "position": [x, -1.2, 4.5],
                        "components": [{"type": "ParticleSystem", "burst": 45, "emissionRate": 0, "duration": 0.1,
                                        "startLifetime": 2.6, "startSpeed": 3.6, "startSize": 0.07, "spread": 0.45,
                                        "gravity": 2.5, "startColor": start, "endColor": end}]})
    return systems


def scene(theme):
    name = theme["scene"]
    objects = [
        {"id": "camera", "name": "Main Camera", "position": [0, 5.5, -6], "rotation": [24, 0, 0],
         # The sky fades from the horizon ("sky") to "skyTop"; far track melts into the
         # horizon past 40 m, so hazards 40 m ahead still read clearly.
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": theme["sky"],
                         "skyColor": theme["skyTop"], "fogStart": 40, "fogEnd": 150, "fogDensity": 0.8},
                        {"type": "CameraMovement", "camera": "camera", "cameraTarget": "figure/Pelvis",
                         "customPositionOffset": [0, 4.6, -6], "customRotationOffset": [24, 0, 0],
                         "customFovOffset": 60, "smoothTime": 0.25},
                        {"type": "CameraShake", "amplitude": 0.3, "seconds": 0.35}],
         "children": confetti()},
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": theme["light"], "shadows": True, "shadowStrength": 0.6,
                         "shadowDistance": 22, "skyFill": 0.35, "rimLight": 0.35}]},
        {"name": "PostProcessing", "components": [
            # One profile for every level: the game's tuning page sets its saturation and contrast.
            {"type": "Volume", "sharedProfile": "postprocessing/LevelProfile.json"}]},
        {"name": "Gameplay", "components": [
            {"type": "GameplayManager", "player": "figure", "levels": ["layout1", "layout2", "layout3", "layout4"],
             "win": "resources/Popups/Prefabs/LevelCompletePopup.json",
             "lose": "resources/Popups/Prefabs/LevelFailPopup.json"},
            {"type": "InputCheats"},
            # Hit, combo, collapse and outcome sounds and vibrations, and the scene's music.
            {"type": "LevelFeedback"},
            {"type": "MusicLoop", "clip": theme["music"]}]},
        {"name": "Feedback", "components": [
            {"type": "HitFeedback", "cameraShake": "camera", "figure": "figure/Pelvis", "comboBanner": "comboText",
             "comboBannerRoot": "comboBanner"},
            {"type": "CollapseFeedback", "followCamera": "camera", "collapsePositionOffset": [1.2, 1.9, -3.4],
             "collapseRotationOffset": [8, -16, 0], "collapseFov": 56,
             "confetti": ["confettiGold", "confettiPink", "confettiBlue"], "hideAtGameOver": ["hint"]}]},
        {"id": "fxs", "name": "Effects", "components": [{"type": "FxsManager"}]},
        {"name": "DamageNumbers", "components": [
            {"type": "DamageMessageUI", "normalDamageText": "prefabs/fx/DamageNumber.json",
             "comboDamageText": "prefabs/fx/ComboDamageNumber.json", "playerMessagePivot": "figure",
             "offset": [0, 2.3, 0]}]},
        ground(theme),
        {"id": "figure", "name": "Figure", "prefab": "prefabs/Figure.json", "position": [0, 0, 0]},
    ]
    for i, data in enumerate(layouts_of(THEMES.index(theme))):
        objects.append(layout(name, i, data, theme))
    objects.append(hud(theme))
    return {"name": name, "objects": objects}


def made_files():
    """Every file the script makes, as {path under assets/: text}."""
    files = {}
    for theme in THEMES:
        files["scenes/%s.json" % theme["scene"]] = json.dumps(scene(theme), indent=1) + "\n"
    files["levels/LevelList.json"] = json.dumps(
        {"type": "LevelDefinitionScriptable",
         "fields": {"definitions": [{"sceneToLoad": t["scene"]} for t in THEMES]}}, indent=2) + "\n"
    return files


def main(argv):
    return made_assets.run(argv, "Lays out the level scenes and the level list under assets/.", made_files,
                           "scripts/make_levels.py", "scenes", "scenes/ and levels/")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

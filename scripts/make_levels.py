#!/usr/bin/env python3
"""Lays out the level scenes: assets/scenes/Level1.json .. Level3.json.

The scene files are the game's data and may be edited by hand; this script is how their
tracks were first laid out, so that a change to every level (a new prop, a different
camera) is one edit here and one run:  python3 scripts/make_levels.py

Each scene holds the figure, the follow camera, the HUD, the effect pools, the damage
numbers, the cheat keys, a post-processing volume and four layouts. A layout is a track
along +z (x between -2 and 2) with rows of hazards in three lanes (x = -1.4, 0, 1.4), each
row leaving at least one lane free, and a finish line 110 to 170 m ahead: 22 to 34 s at the
figure's 5 m/s.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
LANES = {"L": -1.4, "C": 0.0, "R": 1.4}
HAZARDS = {"W": "Water", "P": "Lighting", "F": "Fire", "G": "Gas", "C": "Car", "X": "Window"}
TRACK_START = -12.0
TRACK_END = 190.0

THEMES = [
    {  # Level1: a suburb street on a sunny day
        "scene": "Level1",
        "sky": [0.53, 0.7, 0.86, 1],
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
        "sky": [0.93, 0.76, 0.55, 1],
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
        "sky": [0.3, 0.3, 0.5, 1],
        "side": [0.3, 0.32, 0.38, 1],
        "track": [0.22, 0.23, 0.28, 1],
        "lane": [0.35, 0.85, 0.95, 1],
        "curbA": [0.95, 0.35, 0.75, 1],
        "curbB": [0.85, 0.85, 0.9, 1],
        "props": "city",
        "light": 0.9,
    },
]

# Rows of hazards: (z, {lane: hazard}). Letters: W water, P power line, F fire, G gas,
# C car, M a car coming down its lane, X window. Combos: W then P, G then F, W then X, F then C.
# "random" rows choose one of two arrangements at the start (RandomAccident).
LAYOUTS = {
    "Level1": [
        {  # first steps: single hazards, the puddle and the power line
            "goal": 112,
            "rows": [(14, {"C": "W"}), (24, {"C": "P"}), (34, {"L": "G", "R": "F"}), (44, {"L": "F"}),
                     (54, {"R": "W", "L": "X"}), (64, {"R": "X"}), (74, {"C": "F", "L": "W"}),
                     (84, {"C": "M"}), (96, {"R": "G", "L": "P"})],
            "random": [(104, {"C": "F"}, {"L": "W", "R": "G"})],
        },
        {
            "goal": 126,
            "rows": [(14, {"L": "W", "R": "G"}), (24, {"L": "P", "R": "F"}), (34, {"C": "X"}),
                     (44, {"L": "F", "R": "W"}), (54, {"L": "C", "R": "X"}), (66, {"C": "G"}),
                     (76, {"C": "F"}), (86, {"L": "W", "R": "P"}), (96, {"R": "W"}), (106, {"R": "X", "L": "F"})],
            "random": [(116, {"C": "C"}, {"L": "P", "R": "F"})],
        },
        {
            "goal": 140,
            "rows": [(14, {"C": "G"}), (24, {"C": "F", "R": "W"}), (34, {"L": "W", "C": "C"}),
                     (44, {"L": "P", "R": "G"}), (54, {"R": "F"}), (64, {"R": "C", "L": "W"}),
                     (74, {"L": "X"}), (86, {"C": "W", "R": "F"}), (96, {"C": "P"}), (106, {"L": "G", "R": "W"}),
                     (116, {"L": "F", "R": "X"})],
            "random": [(128, {"L": "C"}, {"R": "C"})],
        },
        {
            "goal": 150,
            "rows": [(14, {"R": "W"}), (22, {"R": "P", "L": "G"}), (32, {"L": "F", "C": "W"}),
                     (42, {"C": "X"}), (52, {"L": "F", "R": "G"}), (62, {"L": "C", "R": "F"}),
                     (72, {"C": "W"}), (82, {"C": "P", "R": "W"}), (92, {"R": "X"}), (104, {"L": "G", "C": "F"}),
                     (114, {"L": "F"}), (124, {"L": "C", "R": "W"})],
            "random": [(136, {"C": "X"}, {"C": "P"})],
        },
    ],
    "Level2": [
        {
            "goal": 118,
            "rows": [(14, {"L": "G", "R": "G"}), (24, {"L": "F", "R": "F"}), (34, {"C": "W"}),
                     (44, {"C": "X"}), (54, {"L": "F", "R": "W"}), (64, {"L": "C", "R": "P"}),
                     (76, {"C": "G"}), (86, {"C": "F", "L": "W"}), (98, {"L": "X", "R": "C"})],
            "random": [(108, {"C": "W"}, {"L": "F", "R": "G"})],
        },
        {
            "goal": 132,
            "rows": [(14, {"C": "F"}), (24, {"C": "M"}), (34, {"L": "W", "R": "G"}), (44, {"L": "P", "R": "F"}),
                     (54, {"C": "W"}), (64, {"C": "X", "R": "G"}), (74, {"R": "F"}), (84, {"R": "C", "L": "W"}),
                     (96, {"L": "P"}), (106, {"C": "G", "L": "F"}), (116, {"C": "F"})],
            "random": [(124, {"L": "X", "R": "X"}, {"C": "C"})],
        },
        {
            "goal": 146,
            "rows": [(14, {"L": "W"}), (22, {"L": "X", "R": "F"}), (32, {"R": "C"}), (42, {"C": "G"}),
                     (52, {"C": "F", "L": "W"}), (62, {"L": "P", "R": "G"}), (72, {"R": "F"}),
                     (82, {"R": "W", "L": "C"}), (92, {"R": "X"}), (104, {"C": "W"}), (114, {"C": "P", "R": "F"}),
                     (126, {"L": "G", "R": "C"})],
            "random": [(136, {"L": "F"}, {"R": "F"})],
        },
        {
            "goal": 160,
            "rows": [(14, {"C": "W", "R": "G"}), (24, {"C": "P", "R": "F"}), (34, {"L": "F"}),
                     (44, {"L": "C", "R": "W"}), (54, {"R": "X"}), (64, {"C": "G", "L": "W"}),
                     (74, {"C": "F", "L": "X"}), (84, {"R": "F"}), (94, {"R": "C"}), (104, {"L": "W", "C": "G"}),
                     (114, {"L": "P", "C": "F"}), (126, {"R": "W"}), (136, {"R": "X", "L": "C"})],
            "random": [(148, {"C": "G"}, {"L": "P", "R": "W"})],
        },
    ],
    "Level3": [
        {
            "goal": 124,
            "rows": [(14, {"C": "F"}), (24, {"C": "C", "L": "W"}), (34, {"L": "P"}), (44, {"R": "G"}),
                     (54, {"R": "F", "L": "W"}), (64, {"L": "X", "C": "G"}), (74, {"C": "F"}), (84, {"C": "M"}),
                     (96, {"L": "W", "R": "W"}), (106, {"L": "P", "R": "X"})],
            "random": [(116, {"C": "F"}, {"L": "G", "R": "G"})],
        },
        {
            "goal": 138,
            "rows": [(14, {"L": "G", "C": "W"}), (24, {"L": "F", "C": "P"}), (34, {"R": "W"}), (44, {"R": "X"}),
                     (54, {"C": "F", "L": "G"}), (64, {"C": "C", "L": "F"}), (76, {"R": "W"}), (86, {"R": "P", "C": "G"}),
                     (96, {"C": "F"}), (106, {"L": "W", "R": "F"}), (116, {"L": "X", "R": "C"})],
            "random": [(128, {"L": "C"}, {"C": "W", "R": "P"})],
        },
        {
            "goal": 154,
            "rows": [(14, {"R": "F"}), (22, {"R": "C", "L": "G"}), (32, {"L": "F"}), (42, {"C": "W", "L": "W"}),
                     (52, {"C": "X", "L": "P"}), (62, {"R": "G"}), (72, {"R": "F", "C": "W"}), (82, {"C": "P"}),
                     (92, {"L": "F", "R": "W"}), (104, {"L": "C", "R": "X"}), (114, {"C": "G"}), (124, {"C": "F", "R": "W"}),
                     (136, {"L": "W", "R": "C"})],
            "random": [(144, {"L": "X"}, {"R": "X"})],
        },
        {
            "goal": 168,
            "rows": [(14, {"C": "W"}), (22, {"C": "X", "R": "G"}), (32, {"R": "F", "L": "F"}), (42, {"L": "C"}),
                     (52, {"C": "W", "R": "G"}), (62, {"C": "P", "R": "F"}), (72, {"L": "W"}), (82, {"L": "X", "R": "F"}),
                     (92, {"R": "C"}), (104, {"C": "G", "L": "W"}), (114, {"C": "F", "L": "P"}), (126, {"R": "F"}),
                     (136, {"R": "C", "L": "G"}), (148, {"C": "W"})],
            "random": [(158, {"C": "P"}, {"L": "F", "R": "G"})],
        },
    ],
}


def cube(name, position, scale, color, mesh="Cube", rotation=None):
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}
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


def hazard(letter, lane, z):
    if letter == "M":  # a car that comes down its lane once the runner is near
        car = {"name": "Car", "prefab": "prefabs/hazards/Car.json", "position": [0, 0, 0]}
        return {"name": "OncomingCar", "position": [LANES[lane], 0, z],
                "components": [{"type": "MovingHazard", "velocity": [0, 0, -3], "distance": 6, "target": "figure",
                                "startDistance": 28}],
                "children": [car]}
    return {"name": HAZARDS[letter], "prefab": "prefabs/hazards/%s.json" % HAZARDS[letter],
            "position": [LANES[lane], 0, z]}


def ground(theme):
    length = TRACK_END - TRACK_START
    mid = (TRACK_END + TRACK_START) / 2
    children = [
        cube("Sides", [0, -0.02, 0], [60, 0.04, length], theme["side"]),
        cube("Track", [0, 0.005, 0], [4.2, 0.01, length], theme["track"]),
    ]
    # Dashed lane lines between the three lanes.
    z = TRACK_START + 2
    while z < TRACK_END - 2:
        for x in (-0.7, 0.7):
            children.append(cube("LaneLine", [x, 0.012, z - mid], [0.08, 0.01, 1.6], theme["lane"]))
        z += 4
    # Curbs along both edges, in alternating colours.
    z = TRACK_START
    i = 0
    while z < TRACK_END:
        color = theme["curbA"] if i % 2 == 0 else theme["curbB"]
        for x in (-2.25, 2.25):
            children.append(cube("Curb", [x, 0.06, z + 1 - mid], [0.3, 0.12, 2.0], color))
        z += 2
        i += 1
    children.extend(scenery(theme, mid))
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
                              [0.1, 0.1, 0.12, 1] if dark else [0.97, 0.97, 0.97, 1]))
    arch = [
        cube("PostLeft", [-2.5, 1.6, 0], [0.25, 3.2, 0.25], [0.95, 0.82, 0.15, 1]),
        cube("PostRight", [2.5, 1.6, 0], [0.25, 3.2, 0.25], [0.95, 0.82, 0.15, 1]),
        cube("Banner", [0, 3.1, 0], [5.25, 0.6, 0.2], [0.95, 0.82, 0.15, 1]),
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
        for lane, letter in sorted(row.items()):
            children.append(hazard(letter, lane, z))
    for k, (z, group_a, group_b) in enumerate(data["random"]):
        ids_a, ids_b, objects = [], [], []
        for tag, group, ids in (("a", group_a, ids_a), ("b", group_b, ids_b)):
            for lane, letter in sorted(group.items()):
                obj = hazard(letter, lane, z)
                obj["id"] = "%s_random%d%s_%s" % (ident, k, tag, lane)
                ids.append(obj["id"])
                objects.append(obj)
        children.append({"name": "RandomAccident", "components": [
            {"type": "RandomAccident", "groupA": ids_a, "groupB": ids_b}], "children": objects})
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
                           "anchoredPosition": [0, -118], "sizeDelta": [640, 44]},
             [dict({"type": "Image", "color": [0.12, 0.12, 0.16, 0.85]}, **no_ray),
              {"type": "HealPointsUI", "fillImage": "healthFill", "healPoints": "figure"}],
             children=[ui("Fill", {"stretch": True},
                          [dict({"type": "Image", "color": [0.95, 0.3, 0.25, 1], "imageType": "Filled"},
                                **no_ray)],
                          ident="healthFill")])
    # The panel itself is transparent: only the badge and the bar cover the view.
    panel = ui("Panel", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 220]},
               [], children=[label, bar], ident="hudPanel")
    hint = ui("Hint", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, 260], "sizeDelta": [900, 200]},
              [dict({"type": "Image", "color": [0.05, 0.05, 0.1, 0.55]}, **no_ray),
               {"type": "DeactivateOnPressTap", "toDeactivate": ["hint"]}],
              children=[
                  ui("Text", {"stretch": True},
                     [dict({"type": "Text", "text": "Drag left and right to steer into hazards",
                            "fontSize": 44, "color": [1, 1, 1, 1]}, **no_ray)]),
                  ui("Arrows", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "anchoredPosition": [0, 10], "sizeDelta": [600, 50]},
                     [dict({"type": "Text", "text": "<   <   <      >   >   >", "fontSize": 44,
                            "color": [1.0, 0.85, 0.3, 1]}, **no_ray)]),
              ], ident="hint")
    return {"name": "HUD", "rect": {"stretch": True},
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                            "sortingOrder": 0},
                           {"type": "HUDManager", "levelText": "levelLabel", "hudTransform": "hudPanel"}],
            "children": [panel, hint]}


def scene(theme):
    name = theme["scene"]
    objects = [
        {"id": "camera", "name": "Main Camera", "position": [0, 5.5, -6], "rotation": [24, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": theme["sky"]},
                        {"type": "CameraMovement", "camera": "camera", "cameraTarget": "figure/Pelvis",
                         "customPositionOffset": [0, 4.6, -6], "customRotationOffset": [24, 0, 0],
                         "customFovOffset": 60, "smoothTime": 0.25}]},
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": theme["light"]}]},
        {"name": "PostProcessing", "components": [
            # One profile for every level: the game's tuning page sets its saturation and contrast.
            {"type": "Volume", "sharedProfile": "postprocessing/LevelProfile.json"}]},
        {"name": "Gameplay", "components": [
            {"type": "GameplayManager", "player": "figure", "levels": ["layout1", "layout2", "layout3", "layout4"],
             "win": "resources/Popups/Prefabs/LevelCompletePopup.json",
             "lose": "resources/Popups/Prefabs/LevelFailPopup.json"},
            {"type": "InputCheats"}]},
        {"id": "fxs", "name": "Effects", "components": [{"type": "FxsManager"}]},
        {"name": "DamageNumbers", "components": [
            {"type": "DamageMessageUI", "normalDamageText": "prefabs/fx/DamageNumber.json",
             "comboDamageText": "prefabs/fx/ComboDamageNumber.json", "playerMessagePivot": "figure",
             "offset": [0, 2.3, 0]}]},
        ground(theme),
        {"id": "figure", "name": "Figure", "prefab": "prefabs/Figure.json", "position": [0, 0, 0]},
    ]
    for i, data in enumerate(LAYOUTS[name]):
        objects.append(layout(name, i, data, theme))
    objects.append(hud(theme))
    return {"name": name, "objects": objects}


def main():
    for theme in THEMES:
        path = os.path.join(ROOT, "scenes", theme["scene"] + ".json")
        with open(path, "w") as out:
            json.dump(scene(theme), out, indent=1)
            out.write("\n")
    with open(os.path.join(ROOT, "levels", "LevelList.json"), "w") as out:
        json.dump({"type": "LevelDefinitionScriptable",
                   "fields": {"definitions": [{"sceneToLoad": t["scene"]} for t in THEMES]}}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()

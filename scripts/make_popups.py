#!/usr/bin/env python3
"""Makes the popup templates and their animators:
assets/resources/Popups/Prefabs/{LevelCompletePopup,LevelFailPopup,TapToStartPopup}.json and
assets/animators/{WinPopup,LosePopup,TitlePopup}.json.

These files are what this script makes, byte for byte: a change to a popup is an edit of its
tables and one run, and the files it writes are committed with it. A hand edit of one would be
lost at the next run, so the tests run it into a temporary folder and compare.

  python3 scripts/make_popups.py                  write the six files under assets/
  python3 scripts/make_popups.py --check          compare them with what it would write; exit 1 when one differs
  python3 scripts/make_popups.py --assets FOLDER  write (or, with --check, compare with) them under FOLDER
                                                  (resources/Popups/Prefabs and animators) instead

The end-of-level popups are opened by the level the moment it ends; their opening animation
waits first, so the collapse (win) or the finish (loss) is seen before the panel comes in:
0.8 s of game time for the win (the slow motion at the death stretches that to about 1.3 s
on the clock), 0.35 s for the loss. Canvas units are those of the 1080 x 1920 reference; a
landscape screen is 1080 units tall, so every panel fits in that height.
"""

import json
import sys

sys.dont_write_bytecode = True  # a run leaves no cache beside the scripts
import made_assets  # noqa: E402

NAVY = [0.11, 0.12, 0.2, 0.97]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.8, 0.22, 1]
NO_RAY = {"raycastTarget": False}


def text(name, position, size, value, font, color, ident=None):
    obj = {"name": name, "rect": {"anchoredPosition": position, "sizeDelta": size},
           "components": [dict({"type": "Text", "text": value, "fontSize": font, "color": color}, **NO_RAY)]}
    if ident:
        obj["id"] = ident
    return obj


def image(name, rect, color, children=None, ident=None, ray=False):
    obj = {"name": name, "rect": rect, "components": [dict({"type": "Image", "color": color}, **({} if ray else NO_RAY))]}
    if children:
        obj["children"] = children
    if ident:
        obj["id"] = ident
    return obj


def button(ident, name, position, size, color, caption):
    return {"id": ident, "name": name, "rect": {"anchoredPosition": position, "sizeDelta": size},
            "components": [{"type": "Image", "color": color}, {"type": "Button"}],
            "children": [{"name": "Label", "rect": {"stretch": True},
                          "components": [dict({"type": "Text", "text": caption, "fontSize": 72, "color": WHITE},
                                              **NO_RAY)]}]}


DIM = 0.45  # light enough that the fallen figure (or the finish) reads behind an end popup


def safe_rect(position, size):
    # Panels and the title's call to tap lay out in the safe area, clear of a notch or a system
    # bar; the dim behind them still covers the whole screen.
    return {"safeArea": True, "anchoredPosition": position, "sizeDelta": size}


def dim():
    # Takes the taps that miss the panel, so nothing reaches the level behind a popup.
    return image("Dim", {"stretch": True}, [0, 0, 0, DIM], ray=True)


def end_popup(name, component, controller, band, title, title_color, lines, the_button):
    panel_children = [image("Band", {"anchoredPosition": [0, 340], "sizeDelta": [900, 180]}, band,
                            children=[text("Title", [0, 0], [860, 170], title, 76, title_color, "title")])]
    panel_children += lines
    panel_children.append(the_button)
    return {"name": name, "rect": {"stretch": True},
            "components": [{"type": "Animator", "controller": controller}, component],
            # Above the middle, so the fallen figure (or the finish) stays in view below it.
            "children": [dim(), image("Panel", safe_rect([0, 100], [900, 860]), NAVY,
                                      children=panel_children)]}


def win_popup():
    lines = [
        text("Celebration", [0, 180], [860, 130], "DOWN IN STYLE!", 92, WHITE),
        text("Stats", [0, 60], [860, 100], "", 54, WHITE, "stats"),
        text("Note", [0, -50], [860, 100], "The fall is the win. On to the next one!", 44, [0.78, 0.82, 0.95, 1]),
    ]
    return end_popup("LevelCompletePopup",
                     {"type": "LevelCompletePopup", "text": "title", "nextLevelButton": "button", "statsText": "stats"},
                     "animators/WinPopup.json", [0.2, 0.23, 0.38, 1], "Level Completed!", GOLD, lines,
                     button("button", "ContinueButton", [0, -270], [600, 180], [0.27, 0.72, 0.38, 1], "Continue"))


def lose_popup():
    lines = [
        text("What", [0, 180], [860, 130], "You reached the finish alive", 64, WHITE),
        text("Hint", [0, 30], [820, 150], "Steer into the hazards: the level is won by falling, not by finishing.",
             46, [0.78, 0.82, 0.95, 1]),
    ]
    return end_popup("LevelFailPopup", {"type": "LevelFailPopup", "text": "title", "retryButton": "button"},
                     "animators/LosePopup.json", [0.36, 0.16, 0.2, 1], "Level Failed", [1.0, 0.6, 0.42, 1], lines,
                     button("button", "RetryButton", [0, -270], [600, 180], [0.93, 0.42, 0.25, 1], "Retry"))


def title_popup():
    panel = image("Panel", safe_rect([0, 40], [940, 960]), NAVY, children=[
        # The name's box ends above the tagline's.
        text("Name", [0, 360], [900, 170], "TUMBLEKIN", 150, GOLD),
        text("Tagline", [0, 230], [900, 80], "a ragdoll runner", 54, [0.78, 0.82, 0.95, 1]),
        text("Rule1", [0, 120], [860, 90], "Steer into the hazards.", 60, WHITE),
        text("Rule2", [0, 25], [860, 90], "Fall, and you WIN the level.", 60, GOLD),
        text("Rule3", [0, -70], [860, 90], "Reach the finish alive, and you lose.", 50, WHITE),
        text("Steer", [0, -195], [860, 140],
             "Hold a finger on the screen and drag left or right: the runner follows your finger's movement.",
             42, [0.78, 0.82, 0.95, 1]),
    ])
    tap = {"id": "tap", "name": "TapAnywhere", "rect": {"stretch": True},
           "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button"}],
           # The call to tap, at the foot of the panel (the button itself is the whole screen).
           "children": [{"name": "Label", "rect": safe_rect([0, -340], [800, 130]),
                         "components": [dict({"type": "Text", "text": "Tap to play", "fontSize": 96, "color": WHITE},
                                             **NO_RAY)]}]}
    return {"name": "TapToStartPopup", "rect": {"stretch": True},
            "components": [{"type": "Animator", "controller": "animators/TitlePopup.json"},
                           {"type": "TapToStartPopup", "tapAnywhereButton": "tap"}],
            "children": [dim(), panel, tap]}


def controller(delay, shown_tracks, celebrate=None):
    """Open: wait `delay` s, then dim in and pop the panel; Shown: a gentle loop; Close: 0.7 s."""
    d = delay
    open_tracks = [
        {"target": "Dim", "property": "alpha", "keys": [[0, 0], [d, 0], [d + 0.25, DIM]]},
        {"target": "Panel", "property": "scale", "keys": [[0, 0], [d, 0], [d, 0.5], [d + 0.25, 1.06], [d + 0.4, 1.0]]},
    ]
    duration = d + 0.45
    if celebrate:
        open_tracks.append({"target": celebrate, "property": "scale",
                            "keys": [[0, 0], [d + 0.25, 0], [d + 0.45, 1.35], [d + 0.65, 1.0]]})
        duration = d + 0.7
    return {
        "parameters": [{"name": "DoTransitionOut", "type": "trigger"}],
        "entry": "Open",
        "states": [
            {"name": "Open", "duration": round(duration, 3), "tracks": open_tracks},
            {"name": "Shown", "duration": 1.2, "loop": True, "tracks": shown_tracks},
            {"name": "Close", "duration": 0.7, "tracks": [
                {"target": "Panel", "property": "scale", "keys": [[0, 1.0], [0.12, 1.06], [0.4, 0.0]]},
                {"target": "Dim", "property": "alpha", "keys": [[0, DIM], [0.4, 0]]}]},
        ],
        "transitions": [{"from": "Open", "to": "Shown", "exitTime": True},
                        {"from": "any", "to": "Close", "when": [{"parameter": "DoTransitionOut"}]}],
    }


def pulse(target, size):
    return {"target": target, "property": "scale", "keys": [[0, 1.0], [0.6, size], [1.2, 1.0]]}


def dumped(data):
    return json.dumps(data, indent=2) + "\n"


def made_files():
    """Every file the script makes, as {path under assets/: text}."""
    files = {}
    for name, data in (("LevelCompletePopup", win_popup()), ("LevelFailPopup", lose_popup()),
                       ("TapToStartPopup", title_popup())):
        files["resources/Popups/Prefabs/%s.json" % name] = dumped(data)
    title = controller(0.0, [pulse("TapAnywhere/Label", 1.12)])
    # The title's call to tap leaves with the panel.
    title["states"][2]["tracks"].append({"target": "TapAnywhere/Label", "property": "scale", "keys": [[0, 1], [0.3, 0]]})
    for name, data in (("WinPopup", controller(0.8, [pulse("Panel/Celebration", 1.1)], "Panel/Celebration")),
                       ("LosePopup", controller(0.35, [pulse("Panel/RetryButton", 1.05)])),
                       ("TitlePopup", title)):
        files["animators/%s.json" % name] = dumped(data)
    return files


def main(argv):
    return made_assets.run(argv, "Makes the title, win and loss popups and their animators under assets/.",
                           made_files, "scripts/make_popups.py", "popup files",
                           "resources/Popups/Prefabs/ and animators/ popup files")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

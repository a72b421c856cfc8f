#!/usr/bin/env python3
"""Writes the menu scenes' content: the title and level-select scene "FirstScene" with its three
pages of level buttons (one world each), the settings panel in English and Persian, the loading
screen and the intro; the garage's stand-in scene "PrepairingPage"; the page animation; and the
menu sprites (SVG, in the style of tools/make_sprites.py). Run it again after changing anything
below; the generated files are committed.

    python3 tools/make_menu_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUTLINE = "#1d1b24"
MARK = "#f2d04b"
PANEL = "#1d1b24e6"
WORLDS = ["desert", "canyon", "city"]  # pages 1, 2 and 3
PER_PAGE, COLUMNS = 30, 6
BUTTON, GAP_X, GAP_Y = 130, 46, 22  # level buttons, canvas units
GRID_Y = 30  # the grid's centre above the screen's middle


def write(path, data, comment):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write("// " + comment + "\n// Written by tools/make_menu_content.py; edit the script, not this file.\n")
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- sprites ------------------------------------------------------------------------------

def svg(path, w, h, body, note):
    full = os.path.join(ROOT, "sprites", "menus", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                "<!-- %s -->\n%s\n</svg>\n" % (w, h, w, h, note, body))


def sprites():
    grad = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>')
    svg("level_button.svg", 130, 130, grad % ("#ffe98a", "#f2b632") +
        '<rect x="4" y="4" width="122" height="122" rx="24" fill="url(#g)" stroke="%s" stroke-width="4"/>'
        '<rect x="14" y="12" width="102" height="22" rx="11" fill="#ffffff" opacity="0.35"/>'
        '<rect x="10" y="104" width="110" height="14" rx="7" fill="#c98a1c" opacity="0.6"/>' % OUTLINE,
        "a level button, number drawn over it; greyed when locked")
    svg("lock.svg", 56, 64, '<path d="M14 30 V20 a14 14 0 0 1 28 0 V30" fill="none" stroke="%s" stroke-width="9"/>'
        '<path d="M14 30 V20 a14 14 0 0 1 28 0 V30" fill="none" stroke="#b9b9c2" stroke-width="4"/>'
        '<rect x="5" y="28" width="46" height="32" rx="7" fill="#8a8a94" stroke="%s" stroke-width="4"/>'
        '<circle cx="28" cy="42" r="5" fill="%s"/><rect x="26" y="44" width="4" height="9" fill="%s"/>'
        % (OUTLINE, OUTLINE, OUTLINE, OUTLINE), "padlock shown on a locked level button")
    svg("dot_on.svg", 50, 50, '<circle cx="25" cy="25" r="21" fill="%s" stroke="%s" stroke-width="4"/>'
        '<circle cx="19" cy="18" r="6" fill="#ffffff" opacity="0.5"/>' % (MARK, OUTLINE), "page dot, page shown")
    svg("dot_off.svg", 50, 50, '<circle cx="25" cy="25" r="21" fill="#ffffff" opacity="0.75" stroke="%s" '
        'stroke-width="4"/>' % OUTLINE, "page dot, page not shown")
    for name, flip in (("arrow_left.svg", True), ("arrow_right.svg", False)):
        pts = "38,22 80,55 38,88" if not flip else "72,22 30,55 72,88"
        svg(name, 110, 110, '<circle cx="55" cy="55" r="50" fill="%s" stroke="%s" stroke-width="4"/>'
            '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            % (PANEL[:7], OUTLINE, pts, OUTLINE), "page arrow")
    svg("play_button.svg", 260, 260, grad % ("#5fe08f", "#1f9a55") +
        '<circle cx="130" cy="130" r="122" fill="url(#g)" stroke="%s" stroke-width="6"/>'
        '<circle cx="130" cy="130" r="104" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.4"/>'
        '<polygon points="100,72 196,130 100,188" fill="#ffffff" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>' % (OUTLINE, OUTLINE), "the title's play button")
    teeth = "".join('<rect x="47" y="4" width="16" height="24" rx="4" fill="#e6e6ee" stroke="%s" stroke-width="3" '
                    'transform="rotate(%d 55 55)"/>' % (OUTLINE, a) for a in range(0, 360, 45))
    svg("gear.svg", 110, 110, teeth + '<circle cx="55" cy="55" r="34" fill="#e6e6ee" stroke="%s" stroke-width="4"/>'
        '<circle cx="55" cy="55" r="13" fill="%s"/>' % (OUTLINE, OUTLINE), "settings button")
    svg("close.svg", 90, 90, '<circle cx="45" cy="45" r="40" fill="#e8412c" stroke="%s" stroke-width="4"/>'
        '<path d="M29 29 L61 61 M61 29 L29 61" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'
        % OUTLINE, "close button of a panel")
    svg("road_stripe.svg", 600, 40, '<rect x="0" y="6" width="600" height="28" rx="14" fill="#4a4a52" '
        'stroke="%s" stroke-width="4"/>' % OUTLINE + "".join(
            '<rect x="%d" y="17" width="50" height="6" rx="3" fill="%s"/>' % (x, MARK) for x in range(30, 580, 90)),
        "the loading screen's road")


# ---- widgets ------------------------------------------------------------------------------

def ui(name, anchor, position, size, components=(), children=(), pivot=(0.5, 0.5), active=True):
    o = {"name": name, "position": [position[0], position[1], 0], "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "size": list(size)}] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def band(name, y, height, components=(), children=()):
    """Full width, `height` tall, its centre `y` above the bottom edge."""
    return {"name": name, "position": [0, y, 0], "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
         "size": [0, height]}] + list(components), "children": list(children)}


def stretch(name, components=(), children=(), active=True):
    o = {"name": name, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "size": [0, 0]}] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, color="#ffffff", raycast=False, aspect=True):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = aspect
    return c


def text(value, size=48, color="#ffffff", bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "font": "fonts/InterfaceBold.json" if bold else "fonts/Interface.json"}


def call(operation, component="LevelManager", target="GameController"):
    return {"target": target, "component": component, "operation": operation}


def button(handlers, interactable=True):
    b = {"type": "Button", "onClick": handlers}
    if not interactable:
        b["interactable"] = False
    return b


def world_backdrop(world):
    """The world's own layers, stretched across the screen (centres as the level scene frames them)."""
    base = "sprites/world/%s/" % world
    return [stretch("Sky", [image(base + "sky.svg", aspect=False)])] + [
        band(layer.capitalize(), y, h, [image(base + layer + ".svg", aspect=False)])
        for (layer, y, h) in [("far", 660, 420), ("near", 590, 300), ("land", 450, 200), ("road", 285, 130),
                              ("verge", 110, 220)]]


# ---- the level pages ----------------------------------------------------------------------

def level_button(number):
    i = (number - 1) % PER_PAGE
    row, col = divmod(i, COLUMNS)
    x = (col - (COLUMNS - 1) / 2) * (BUTTON + GAP_X)
    y = ((5 - 1) / 2 - row) * (BUTTON + GAP_Y)
    return ui("Level%02d" % number, (0.5, 0.5), (x, y), (BUTTON, BUTTON), [
        image("sprites/menus/level_button.svg", raycast=True),
        button([], interactable=False),
        {"type": "LevelButton"}], [
        # Child 0 is the number the button stands for.
        ui("Label", (0.5, 0.5), (0, 4), (BUTTON, BUTTON), [text(str(number), 60, OUTLINE, bold=True)]),
        ui("Lock", (1, 0), (-16, 18), (44, 50), [image("sprites/menus/lock.svg")])])


def page(index):
    first = index * PER_PAGE + 1
    grid_w = COLUMNS * BUTTON + (COLUMNS - 1) * GAP_X + 60
    grid_h = 5 * BUTTON + 4 * GAP_Y + 50
    name = "Page%d" % (index + 1)
    return {"name": name, "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "BoxCollider2D", "size": [4000, 1080]},
        {"type": "Animator", "controller": "anim/menus/page.controller.json"},
        {"type": "LevelPanel", "manager": "GameController"}],
        "children": world_backdrop(WORLDS[index]) + [
            ui("Grid", (0.5, 0.5), (0, GRID_Y), (grid_w, grid_h), [image(color="#1d1b2499")],
               [level_button(n) for n in range(first, first + PER_PAGE)])]}


# ---- the settings panel -------------------------------------------------------------------

SETTINGS = {
    False: {"title": "Settings", "language": "Language", "english": "English", "persian": "فارسی"},
    True: {"title": "تنظیمات", "language": "زبان", "english": "English", "persian": "فارسی"},
}


def settings_panel(persian, garage_manager=None):
    t = SETTINGS[persian]
    name = "SettingsPersian" if persian else "SettingsEnglish"
    side = -1 if persian else 1  # the Persian panel is the English one mirrored
    chosen, other = "#f2d04b", "#ffffff"
    sound_rows, setting_panel, ops = sound_switch(persian, "Canvas/" + name, garage_manager)
    lang_buttons = [("English", t["english"], ops["english"], other if persian else chosen),
                    ("Persian", t["persian"], ops["persian"], chosen if persian else other)]
    if persian:
        lang_buttons.reverse()
    rows = [
        ui("Title", (0.5, 1), (0, -90), (940, 110),
           [text(t["title"], 80, MARK, bold=True, align="MiddleRight" if persian else "MiddleLeft")]),
        ui("Close", (0.5, 1), (side * 470, -90), (90, 90), [
            image("sprites/menus/close.svg", raycast=True), button([ops["close"]])]),
        ui("Accent", (0.5, 1), (0, -160), (940, 6), [image(color=MARK)]),
        ui("LanguageLabel", (0.5, 0.5), (side * -250, -110), (420, 90),
           [text(t["language"], 56, "#ffffff", align="MiddleRight" if persian else "MiddleLeft")]),
    ] + sound_rows
    for k, (key, label, op, colour) in enumerate(lang_buttons):
        rows.append(ui(key + "Button", (0.5, 0.5), (side * (80 + k * 280), -110), (250, 100), [
            image(color=colour, raycast=True), button([op])], [
            ui("Label", (0.5, 0.5), (0, 0), (250, 100), [text(label, 48, OUTLINE, bold=True)])]))
    return stretch(name, [
        image(color="#00000099", raycast=True),
        # The pop-up's own area: a touch that begins outside it closes it.
        {"type": "BoxCollider2D", "size": [1100, 700]},
        {"type": "PanelTouchControl", "Panel": "Canvas/" + name},
        setting_panel], [
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(color=PANEL)], rows)], active=False)


# ---- the settings panel's sound switch ----------------------------------------------------------

SOUND = {False: "Sound", True: "صدا"}


def sound_switch(persian, panel_path, garage_manager=None):
    """The sound switch of a settings panel and the SettingPanel behaviour that runs the panel (to go
    on the panel's root object, `panel_path` from the scene's root). On the level select it hands the
    language buttons to the LevelManager on "GameController"; in the garage (`garage_manager`: the
    path of the object carrying PrepairingUiManager) to the garage's controller. Returns the switch's
    rows for the panel, the behaviour, and the bindings for the close and language buttons."""
    side = -1 if persian else 1
    toggle_path = panel_path + "/Panel/Sound"
    rows = [ui("Sound", (0.5, 0.5), (0, 60), (940, 100), [
        {"type": "Toggle", "isOn": True, "graphic": toggle_path + "/Box/Check",
         "onValueChanged": [call("toggleSound", "SettingPanel", panel_path)]}], [
        ui("Label", (0.5, 0.5), (side * -250, 0), (420, 90),
           [dict(text(SOUND[persian], 56, "#ffffff", align="MiddleRight" if persian else "MiddleLeft"),
                 raycastTarget=True)]),
        ui("Box", (0.5, 0.5), (side * 80, 0), (90, 90), [image(color="#ffffff", raycast=True)], [
            ui("Check", (0.5, 0.5), (0, 0), (62, 62), [image(color=MARK)])])])]
    behaviour = {"type": "SettingPanel", "toggle": toggle_path, "SettingsPanel": panel_path,
                 "audioMixer": "sounds/GameMixer.mixer.json"}
    if garage_manager:
        behaviour["manager"] = garage_manager
        language = ("changeToEnglish", "changeToPersian")
    else:
        behaviour["managerLevel"] = "GameController"
        language = ("changeToEnglishLvl", "changeToPersianLvl")
    ops = {"close": call("settingsClose", "SettingPanel", panel_path),
           "english": call(language[0], "SettingPanel", panel_path),
           "persian": call(language[1], "SettingPanel", panel_path)}
    return rows, behaviour, ops


def garage_settings_panel(persian, garage_manager="GameController"):
    """The settings panel for the garage screen: the same panel, its language buttons handed to the
    garage's controller. Put it under the scene's "Canvas" and open it with SettingPanel.settingsOpen
    on "Canvas/SettingsEnglish" or "Canvas/SettingsPersian"."""
    return settings_panel(persian, garage_manager)


# ---- the scenes ---------------------------------------------------------------------------

def title_screen():
    car = "sprites/cars/car1_hatchback/"
    return [
        *world_backdrop("desert"),
        ui("Car", (0.5, 0), (330, 300), (320, 130), [image(car + "body.svg")], [
            ui("WheelFront", (0.5, 0.5), (-90, -36), (52, 52), [image(car + "wheel_front.svg")]),
            ui("WheelRear", (0.5, 0.5), (90, -36), (52, 52), [image(car + "wheel_rear.svg")])]),
    ]


def first_scene():
    pages = [page(i) for i in range(3)]
    dots = [ui("Dot%d" % (i + 1), (0.5, 0.5), ((i - 1) * 80, 0), (50, 50) if i == 0 else (30, 30),
               [image("sprites/menus/dot_on.svg" if i == 0 else "sprites/menus/dot_off.svg")]) for i in range(3)]
    canvas = title_screen() + [
        # The play button carries the title above it, so both leave together.
        ui("PlayButton", (0.5, 0.5), (0, -150), (260, 260), [
            image("sprites/menus/play_button.svg", raycast=True), button([call("onPlayButtonClick")])], [
            ui("Shadow", (0.5, 0.5), (8, 382), (1400, 240), [text("ROADGUN", 230, OUTLINE, bold=True)]),
            ui("Logo", (0.5, 0.5), (0, 390), (1400, 240), [text("ROADGUN", 230, MARK, bold=True)])]),
        *pages,
        ui("Prev", (0.5, 0.5), (-640, GRID_Y), (110, 110), [
            image("sprites/menus/arrow_left.svg", raycast=True), button([call("prevPanel")])], active=False),
        ui("Next", (0.5, 0.5), (640, GRID_Y), (110, 110), [
            image("sprites/menus/arrow_right.svg", raycast=True), button([call("nextPanel")])], active=False),
        ui("Indicators", (0.5, 0), (0, 60), (260, 60), [], dots, active=False),
        ui("SettingsButton", (1, 1), (-80, -80), (110, 110), [
            image("sprites/menus/gear.svg", raycast=True), button([call("openSettings")])]),
        settings_panel(False),
        settings_panel(True),
    ]
    intro = [
        stretch("Intro", [
            image(color="#000000", raycast=True),  # takes every touch while the intro plays
            {"type": "VideoPlayer", "clip": "video/Intro.webm"},
            {"type": "AudioSource", "clip": "video/Intro.ogg", "volume": 0.9, "loop": False,
             "playOnAwake": False, "output": "sounds/GameMixer.mixer.json#Music"}], active=False),
        stretch("Loading", [image(color=OUTLINE, raycast=True)], [
            ui("Road", (0.5, 0.5), (0, -60), (600, 40), [image("sprites/menus/road_stripe.svg")]),
            ui("Car", (0.5, 0.5), (0, 20), (192, 104), [image("sprites/hud/car_icon.svg")])], active=False),
    ]
    manager = {
        "type": "LevelManager",
        "video": "IntroCanvas/Intro",
        "loadingScreen": "IntroCanvas/Loading",
        "firstGun": "catalogue/weapons/gun0.json",
        "firstCar": "catalogue/cars/car0.json",
        "audioMixer": "sounds/GameMixer.mixer.json",
        "indicatordeactie": "sprites/menus/dot_off.svg",
        "indicatoraactive": "sprites/menus/dot_on.svg",
        "panel": "Canvas/Page1", "panel1": "Canvas/Page2", "panel2": "Canvas/Page3",
        "prev": "Canvas/Prev", "next": "Canvas/Next", "indicators": "Canvas/Indicators",
        "setpanelen": "Canvas/SettingsEnglish", "setpanelper": "Canvas/SettingsPersian",
        "indic": "Canvas/Indicators/Dot1", "indic1": "Canvas/Indicators/Dot2", "indic2": "Canvas/Indicators/Dot3",
        "playButton": "Canvas/PlayButton",
        "levels": ["catalogue/levels/level%02d.json" % n for n in range(1, 91)],
    }
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#8fd3ff"}]},
        {"name": "Level_Holder", "components": [{"type": "Level_HolderObject"}]},
        {"name": "BackGroundMusic", "template": "templates/audio/BackGroundMusic.json"},
        {"name": "AudioManager", "template": "templates/audio/AudioManager.json"},
        {"name": "GameController", "tag": "GameController", "components": [manager]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas},
        {"name": "IntroCanvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": intro},
    ]
    write("scenes/FirstScene.json", {"objects": objects},
          "The title and level select: the shared-state holder, the menu music, the scene's sounds, three "
          "pages of thirty level buttons (desert, canyon, city), the settings panel in English and Persian, "
          "the intro and the loading screen.")
    write("anim/menus/page.controller.json", {
        "parameters": [{"name": "Pop", "type": "trigger"}],
        "defaultState": "Rest",
        "states": [
            {"name": "Rest", "clip": {"length": 1}},
            {"name": "Pop", "clip": {"length": 0.35, "curves": [
                {"property": "scale.x", "keys": [[0, 0.7], [0.22, 1.05], [0.35, 1]]},
                {"property": "scale.y", "keys": [[0, 0.7], [0.22, 1.05], [0.35, 1]]}],
                "events": [{"time": 0.35, "function": "turnOffAnimator"}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Pop", "conditions": [{"parameter": "Pop"}]},
            {"from": "Pop", "to": "Rest", "exitTime": 1},
        ],
    }, "A level page pops in when the level pages first open, then turns its animator off.")


def prepairing_page():
    canvas = [
        *world_backdrop("desert"),
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(color=PANEL)], [
            ui("Garage", (0.5, 1), (0, -110), (900, 120), [text("GARAGE", 96, MARK, bold=True)]),
            ui("LevelText", (0.5, 0.5), (0, 20), (400, 200), [text("1", 160, "#ffffff", bold=True)]),
            ui("Back", (0.5, 0), (-220, 120), (300, 120), [
                image("sprites/menus/arrow_left.svg", raycast=True),
                button([call("back", "PrepairingPlaceholder", "Garage")])]),
            ui("Play", (0.5, 0), (220, 120), (160, 160), [
                image("sprites/menus/play_button.svg", raycast=True),
                button([call("play", "PrepairingPlaceholder", "Garage")])])]),
    ]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#8fd3ff"}]},
        {"name": "BackGroundMusic", "template": "templates/audio/BackGroundMusic.json"},
        {"name": "AudioManager", "template": "templates/audio/AudioManager.json"},
        {"name": "Garage", "components": [
            {"type": "PrepairingPlaceholder", "levelText": "Canvas/Panel/LevelText"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas},
    ]
    write("scenes/PrepairingPage.json", {"objects": objects},
          "Stands in for the garage until it is built: the chosen level's number, play and back.")


def main():
    sprites()
    first_scene()
    prepairing_page()


if __name__ == "__main__":
    main()

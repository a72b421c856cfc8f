#!/usr/bin/env python3
"""Writes the menu scenes' content: the title and level-select scene "FirstScene" with its three
pages of level buttons (one world each), the settings panel in English and Persian, the loading
screen and the intro; the garage scene "PrepairingPage" in English and Persian; the page and fuel
animations; and the menu and garage sprites (SVG, in the style of tools/make_sprites.py). Run it again after changing anything
below; the generated files are committed.

    python3 tools/make_menu_content.py
"""
import os

from contentkit import camel, generated_header, object_paths, write_json, write_text, write_widgets

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUTLINE = "#1d1b24"
MARK = "#f2d04b"
PANEL = "#1d1b24e6"
POPUP = PANEL[:7]  # pop-up panels are opaque: the cards behind them must not read through
WORLDS = ["desert", "canyon", "city"]  # pages 1, 2 and 3
PER_PAGE, COLUMNS = 30, 6
BUTTON, GAP_X, GAP_Y = 130, 46, 22  # level buttons, canvas units
GRID_Y = 30  # the grid's centre above the screen's middle


def write(path, data, comment):
    write_json(ROOT, path, data, generated_header(comment, "make_menu_content.py"))


# ---- sprites ------------------------------------------------------------------------------

def svg(path, w, h, body, note):
    write_text(os.path.join(ROOT, "sprites", "menus", path),
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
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


def button(handlers, interactable=True, back=False, pointer=True, default=False):
    """A button; back: the screen's Back, which Escape and a pad's B press; pointer=False: its
    touches are read by its own behaviour, so only the keyboard's or a pad's focus presses it;
    default: where the focus starts when a key or pad first shows it."""
    b = {"type": "Button", "onClick": handlers}
    if default:
        b["isDefault"] = True
    if not pointer:
        b["takesPointer"] = False
    if not interactable:
        b["interactable"] = False
    if back:
        b["isBack"] = True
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
        ui("Lock", (1, 0), (-12, 13), (40, 46), [image("sprites/menus/lock.svg")])])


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


def settings_panel(persian):
    t = SETTINGS[persian]
    name = "SettingsPersian" if persian else "SettingsEnglish"
    side = -1 if persian else 1  # the Persian panel is the English one mirrored
    chosen, other = "#f2d04b", "#ffffff"
    sound_rows, setting_panel, ops = sound_switch(persian, "Canvas/" + name)
    lang_buttons = [("English", t["english"], ops["english"], other if persian else chosen),
                    ("Persian", t["persian"], ops["persian"], chosen if persian else other)]
    if persian:
        lang_buttons.reverse()
    rows = [
        ui("Title", (0.5, 1), (0, -90), (940, 110),
           [text(t["title"], 80, MARK, bold=True, align="MiddleRight" if persian else "MiddleLeft")]),
        ui("Close", (0.5, 1), (side * 470, -90), (90, 90), [
            image("sprites/menus/close.svg", raycast=True), button([ops["close"]], back=True)]),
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
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(color=POPUP)], rows)], active=False)


# ---- the settings panel's sound switch ----------------------------------------------------------

SOUND = {False: "Sound", True: "صدا"}
# The switch's state in words beside its box.
SOUND_STATE = {False: ("On", "Off"), True: ("روشن", "خاموش")}


def sound_switch(persian, panel_path, y=60, garage=False):
    """The sound switch of a settings panel and the SettingPanel behaviour that runs the panel.
    `panel_path` is the panel's root object from the scene's root (the behaviour goes on it, the rows
    into its "Panel" child, the switch's row centred `y` above the panel's middle). On the level
    select the language buttons go to the LevelManager on "GameController"; with `garage` to the
    garage's PrepairingUiManager there, e.g. for the English garage:

        rows, behaviour, ops = sound_switch(False, "Canvas/GarageEnglish/Settings", y=..., garage=True)

    Returns the switch's rows, the behaviour, and the bindings for the close and language buttons
    (each plays "Button" and then hands over to the screen's controller)."""
    side = -1 if persian else 1
    toggle_path = panel_path + "/Panel/Sound"
    rows = [ui("Sound", (0.5, 0.5), (0, y), (940, 100), [
        {"type": "Toggle", "isOn": True, "graphic": toggle_path + "/Box/Check", "onState": toggle_path + "/On",
         "offState": toggle_path + "/Off", "onValueChanged": [call("toggleSound", "SettingPanel", panel_path)]}], [
        ui("Label", (0.5, 0.5), (side * -250, 0), (420, 90),
           [dict(text(SOUND[persian], 56, "#ffffff", align="MiddleRight" if persian else "MiddleLeft"),
                 raycastTarget=True)]),
        ui("Box", (0.5, 0.5), (side * 80, 0), (90, 90), [image(color="#ffffff", raycast=True)], [
            ui("Check", (0.5, 0.5), (0, 0), (62, 62), [image(color=MARK)])])] + [
        ui(key, (0.5, 0.5), (side * 255, 0), (220, 90),
           [dict(text(word, 48, colour, bold=True, align="MiddleRight" if persian else "MiddleLeft"),
                 raycastTarget=True)], active=key == "On")
        for key, word, colour in (("On", SOUND_STATE[persian][0], MARK), ("Off", SOUND_STATE[persian][1], "#c9c9d6"))])]
    behaviour = {"type": "SettingPanel", "toggle": toggle_path, "SettingsPanel": panel_path,
                 "audioMixer": "sounds/GameMixer.mixer.json"}
    if garage:
        behaviour["manager"] = "GameController"
        language = ("changeToEnglish", "changeToPersian")
    else:
        behaviour["managerLevel"] = "GameController"
        language = ("changeToEnglishLvl", "changeToPersianLvl")
    ops = {"close": call("settingsClose", "SettingPanel", panel_path),
           "english": call(language[0], "SettingPanel", panel_path),
           "persian": call(language[1], "SettingPanel", panel_path)}
    return rows, behaviour, ops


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
            image("sprites/menus/play_button.svg", raycast=True), button([call("onPlayButtonClick")], default=True)], [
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
        "skipHint": "SkipCanvas/Picture/SkipHint",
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
        # Over the playing intro: the key or pad button that skips it, under the video's own skip
        # mark (top right of the picture, which is 16:9 and letterboxed).
        {"name": "SkipCanvas", "components": [{"type": "Canvas", "sortingOrder": 11, "overVideo": True}], "children": [
            ui("Picture", (0.5, 0.5), (0, 0), (1920, 1080), [], [
                ui("SkipHint", (1, 1), (-128, -178), (150, 56), [image(color=PANEL),
                                                                {"type": "DeviceHint", "keys": "Enter", "pad": "A"}], [
                    ui("Label", (0.5, 0.5), (0, 0), (150, 56), [text("", 34, MARK, bold=True)])], active=False)])]},
    ]
    first_scene.objects = objects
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


# ---- the garage ---------------------------------------------------------------------------
# The garage scene "PrepairingPage": an English and a Persian panel with the same controls (the
# Persian one mirrored), each with the car, weapon and ability tabs, coins, fuel, play and back.

GARAGE = "sprites/menus/garage/"
HUD = "sprites/hud/"
GREEN, BLUE, GAIN = "#27b56b", "#2d7de0", "#7dff9a"
# Display cars: sprite folder, turret foot (px in the body picture); the seventh car carries its
# missile launcher where the others have a turret.
GARAGE_CARS = [("car1_hatchback", (176, 20)), ("car2_muscle", (182, 29)), ("car3_pickup", (156, 13)),
               ("car4_sports", (190, 48)), ("car5_offroader", (232, 11)), ("car6_rally", (176, 23)),
               ("car7_armoured", (140, 18))]
CAR_SCALE = 1.75
# The gunner's six weapons by gun_id: picture, English and Persian names.
GARAGE_GUNS = [("gun0_pistol", "Pistol", "کلت"), ("gun1_shotgun", "Shotgun", "شاتگان"),
               ("gun3_smg", "SMG", "مسلسل دستی"), ("gun2_rifle", "Rifle", "تفنگ"),
               ("gun4_machine_gun", "Machine Gun", "مسلسل"), ("gun2_rifle", "Sniper", "تک‌تیرانداز")]
# The ability tab: selector operation, counter field, cost field, price, icon, names. One of each
# costs more than the first levels pay and a tenth of the last ones': a stock is a choice early,
# and a stock of a few medkits and shields is still worth weighing at the end.
ABILITIES = [("buyMed", "med", "medCost", 150, "ability_medkit", "Medkit", "جعبه کمک"),
             ("buyDynamite", "dyn", "dynCost", 100, "ability_dynamite", "Dynamite", "دینامیت"),
             ("buyNitro", "nit", "nitCost", 60, "ability_nitro", "Nitro", "نیترو"),
             ("buyShield", "shield", "shieldCost", 150, "ability_shield", "Shield", "سپر"),
             ("buyFlashbang", "flash", "flashCost", 100, "ability_flashbang", "Flashbang", "نارنجک نور"),
             ("buyTurret", "turret", "turretCost", 120, "ability_turret", "Turret", "برجک")]
WORDS = {
    False: {"garage": "Garage", "buy": "Buy", "upgrade": "Upgrade", "equip": "Equip", "turret": "Turret",
            "damage": "Damage", "range": "Range", "accuracy": "Accuracy", "rof": "Fire rate", "clip": "Magazine",
            "fuel": "Fuel", "fuelHint": "A lost level takes one unit of fuel.", "more": "+5 fuel",
            "ad": "Watch a video", "adMore": "+2 fuel", "settings": "Settings", "language": "Language",
            "play": "Play", "hp": "", "speed": ""},
    True: {"garage": "گاراژ", "buy": "خرید", "upgrade": "ارتقاء", "equip": "مجهز کن", "turret": "برجک",
           "damage": "آسیب", "range": "برد", "accuracy": "دقت", "rof": "شلیک", "clip": "خشاب",
           "fuel": "سوخت", "fuelHint": "هر باخت یک واحد سوخت می‌گیرد.", "more": "\u2066+5\u2069 سوخت",
           "ad": "تماشای ویدیو", "adMore": "\u2066+2\u2069 سوخت", "settings": "تنظیمات", "language": "زبان",
           "play": "بازی", "hp": "سلامت", "speed": "سرعت"},
}


def svg_size(path):
    head = open(os.path.join(ROOT, path)).read(400)
    import re
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def garage_sprites():
    star = "M30 4 L37.6 21.5 L56 23.2 L42 35.6 L46.2 54 L30 44.2 L13.8 54 L18 35.6 L4 23.2 L22.4 21.5 Z"
    svg("garage/star_off.svg", 60, 60, '<path d="%s" fill="#3a3744" stroke="%s" stroke-width="3" '
        'stroke-linejoin="round"/>' % (star, OUTLINE), "upgrade star, not reached")
    svg("garage/star_on.svg", 60, 60, '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M22 24 L30 10 L33 22 Z" fill="#ffffff" opacity="0.5"/>' % (star, MARK, OUTLINE),
        "upgrade star, reached (laid over the empty one)")
    grad = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>')
    for name, top, bottom, note in (("button_buy.svg", "#5fe08f", "#1f9a55", "buy button face"),
                                    ("button_upgrade.svg", "#6fb4ff", "#1f5fb8", "upgrade button face")):
        svg("garage/" + name, 340, 110, grad % (top, bottom) +
            '<rect x="4" y="4" width="332" height="102" rx="26" fill="url(#g)" stroke="%s" stroke-width="4"/>'
            '<rect x="16" y="12" width="308" height="20" rx="10" fill="#ffffff" opacity="0.3"/>' % OUTLINE, note)
    svg("garage/plus.svg", 76, 76, '<circle cx="38" cy="38" r="34" fill="%s" stroke="%s" stroke-width="4"/>'
        '<path d="M38 20 V56 M20 38 H56" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
        % (GREEN, OUTLINE), "the fuel counter's button: opens the fuel panel")
    icons = {
        "car": '<path d="M30 112 L40 86 Q46 74 60 72 L92 70 Q104 70 112 78 L128 94 L150 98 Q160 100 160 112 '
               'L160 124 L30 124 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
               '<circle cx="60" cy="126" r="14" fill="%s" stroke="#e6e6ee" stroke-width="4"/>'
               '<circle cx="132" cy="126" r="14" fill="%s" stroke="#e6e6ee" stroke-width="4"/>'
               '<path d="M64 78 L90 76 L104 92 L58 92 Z" fill="#8fd3ff" opacity="0.9"/>',
        "weapon": '<path d="M28 80 L132 80 L150 72 L158 80 L158 96 L100 96 L96 112 L84 136 L64 136 L72 108 '
                  'L70 96 L28 96 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                  '<rect x="106" y="64" width="22" height="16" fill="%s"/>',
        "ability": '<path d="M104 28 L52 102 L88 102 L76 156 L134 78 L98 78 L112 28 Z" fill="%s" stroke="%s" '
                   'stroke-width="5" stroke-linejoin="round"/>',
    }
    for tab, body in icons.items():
        for on in (False, True):
            fill, ring = (MARK, MARK) if on else ("#e6e6ee", "#5a5766")
            shape = body % ((fill, OUTLINE) + ((OUTLINE, OUTLINE) if tab == "car" else
                                               (OUTLINE,) if tab == "weapon" else ()))
            svg("garage/tab_%s%s.svg" % (tab, "_on" if on else ""), 184, 184,
                '<rect x="6" y="6" width="172" height="172" rx="34" fill="%s" stroke="%s" stroke-width="%d"/>'
                % (PANEL[:7], ring, 8 if on else 5) + shape,
                "garage tab: %s, %s" % (tab, "selected" if on else "not selected"))
    svg("garage/backdrop.svg", 1920, 1080,
        '<defs><linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b4658"/>'
        '<stop offset="1" stop-color="#232a36"/></linearGradient>'
        '<radialGradient id="l" cx="0.5" cy="0.35" r="0.5"><stop offset="0" stop-color="#fff2c0" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#fff2c0" stop-opacity="0"/></radialGradient></defs>'
        '<rect width="1920" height="1080" fill="url(#w)"/>' +
        "".join('<rect x="%d" y="60" width="%d" height="600" fill="#2d3543" opacity="0.8"/>' % (x, 12)
                for x in range(120, 1920, 240)) +
        "".join('<rect x="0" y="%d" width="1920" height="6" fill="#1d1b24" opacity="0.35"/>' % y
                for y in range(90, 660, 60)) +
        '<rect x="0" y="660" width="1920" height="420" fill="#4a4a52"/>'
        '<rect x="0" y="656" width="1920" height="12" fill="%s"/>' % MARK +
        "".join('<path d="M%d 1080 L%d 668" stroke="#5a5a64" stroke-width="4"/>' % (x, 960 + (x - 960) // 3)
                for x in range(-480, 2400, 240)) +
        '<ellipse cx="960" cy="380" rx="900" ry="420" fill="url(#l)"/>',
        "the garage's back wall and floor, stretched behind both panels")


def garage_controls(persian):
    """Mirrors a layout for the Persian panel: x and horizontal anchors flip, text aligns right."""
    side = -1 if persian else 1

    def at(anchor, position, size):
        return ((1 - anchor[0], anchor[1]) if persian else anchor), (side * position[0], position[1]), size

    def place(name, anchor, position, size, components=(), children=(), active=True):
        a, p, s = at(anchor, position, size)
        return ui(name, a, p, s, components, children, active=active)

    def align(left):
        return ("MiddleRight" if persian else "MiddleLeft") if left else "MiddleCenter"

    return side, place, align


def words_font(persian):
    return "fonts/Interface.json"


def caption(value, size, color="#ffffff", bold=False, align="MiddleCenter"):
    return text(value, size, color, bold, align)


def stat_row(place, align, label, name, y, value_x, label_x, gain_x):
    return [place(name + "Label", (0.5, 0.5), (label_x, y), (150, 50), [caption(label, 30, "#c9c9d6", align=align(True))]),
            place(name, (0.5, 0.5), (value_x, y), (120, 50), [caption("0", 34, "#ffffff", True, align(True))], [
                place("Gain", (0.5, 0.5), (gain_x, 0), (90, 50), [caption("", 30, GAIN, True, align(True))])])]


def car_display(index, folder, foot, place):
    base = "sprites/cars/%s/" % folder
    w, h = svg_size(base + "body.svg")
    k = CAR_SCALE
    note = open(os.path.join(ROOT, base + "body.svg")).read(600)
    import re
    (fx, fy), (rx, ry) = [(float(a), float(b)) for a, b in re.findall(r"\(([0-9.]+),([0-9.]+)\)", note)[:2]]
    px = lambda x, y: ((x - w / 2) * k, (h / 2 - y) * k)
    wheels = []
    for wname, (x, y) in (("WheelFront", (fx, fy)), ("WheelRear", (rx, ry))):
        ww, wh = svg_size(base + wname.replace("Wheel", "wheel_").lower().replace("wheel_front", "wheel_front") + ".svg"
                          if False else base + ("wheel_front.svg" if wname == "WheelFront" else "wheel_rear.svg"))
        cx, cy = px(x, y)
        wheels.append(ui(wname, (0.5, 0.5), (round(cx, 1), round(cy, 1)), (ww * k, wh * k),
                         [image(base + ("wheel_front.svg" if wname == "WheelFront" else "wheel_rear.svg"))]))
    mount = "missile_launcher.svg" if index == 6 else "turret.svg"
    mw, mh = svg_size(base + mount)
    mfoot = (70, 68) if index == 6 else (55, 58)
    fxp, fyp = px(*foot)
    centre = (round(fxp + (mw / 2 - mfoot[0]) * k, 1), round(fyp + (mfoot[1] - mh / 2) * k, 1))
    return {"name": "Car%d" % index, "active": index == 0, "position": [0, -10, 0], "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "size": [w * k, h * k]},
        {"type": "UiCar", "disabledTurret": "%s/NoTurret", "enabledTurret": "%s/Turret"}],
        # Mount first, so the body covers its foot.
        "children": [
            ui("NoTurret", (0.5, 0.5), centre, (mw * k, mh * k), [image(base + mount, color="#1d1b2455")]),
            ui("Turret", (0.5, 0.5), centre, (mw * k, mh * k), [image(base + mount)], active=False),
            ui("Body", (0.5, 0.5), (0, 0), (w * k, h * k), [image(base + "body.svg")]),
        ] + wheels}


def stars_row(place, name, position, size, gap):
    slots = [place("Star%d" % k, (0.5, 0.5), ((k - 2) * gap, 0), (size, size), [image(GARAGE + "star_off.svg")], [
        ui("Lit", (0.5, 0.5), (0, 0), (size, size), [image(GARAGE + "star_on.svg")])]) for k in range(5)]
    return place(name, (0.5, 0.5), position, (5 * gap, size), [], slots)


def garage_panel(persian):
    w = WORDS[persian]
    side, place, align = garage_controls(persian)
    root = "Canvas/" + ("GaragePersian" if persian else "GarageEnglish")
    me = lambda path: root + "/" + path
    on_panel = lambda op, component: call(op, component, root)

    # -- car tab --
    cars = [car_display(i, folder, foot, place) for i, (folder, foot) in enumerate(GARAGE_CARS)]
    for i, c in enumerate(cars):
        c["components"][1]["disabledTurret"] = me("Cars/Car%d/NoTurret" % i)
        c["components"][1]["enabledTurret"] = me("Cars/Car%d/Turret" % i)
    # The name rides with the display, so it leaves with the car tab.
    name = place("CarName", (0.5, 0.5), (0, 195), (620, 80), [caption("Sparrow", 64, MARK, True)])
    car_display_obj = place("Cars", (0.5, 0.5), (10, 160), (640, 300), [
        image(color="#00000000", raycast=False), {"type": "BoxCollider2D", "size": [640, 300]}], cars + [name])
    arrows = [
        place("PrevHolder", (0.5, 0.5), (-390, 160), (110, 110), [], [
            ui("Arrow", (0.5, 0.5), (0, 0), (110, 110), [
                image("sprites/menus/arrow_%s.svg" % ("right" if persian else "left"), raycast=True),
                {"type": "BoxCollider2D", "size": [110, 110]},
                button([call("previousCar", "CarSelector", me("CarShop"))], pointer=False)], active=False)]),
        place("NextHolder", (0.5, 0.5), (410, 160), (110, 110), [], [
            ui("Arrow", (0.5, 0.5), (0, 0), (110, 110), [
                image("sprites/menus/arrow_%s.svg" % ("left" if persian else "right"), raycast=True),
                {"type": "BoxCollider2D", "size": [110, 110]},
                button([call("nextCar", "CarSelector", me("CarShop"))], pointer=False)])]),
    ]
    if persian:
        hp_rows = [place("HpLabel", (0.5, 0.5), (-310, 40), (150, 60), [caption(w["hp"], 40, "#c9c9d6", align=align(True))]),
                   place("Hp", (0.5, 0.5), (-190, 40), (120, 60), [caption("100", 44, "#ffffff", True, align(True))]),
                   place("HpPlus", (0.5, 0.5), (-70, 40), (110, 60), [caption("", 40, GAIN, True, align(True))]),
                   place("SpeedLabel", (0.5, 0.5), (-310, -40), (150, 60), [caption(w["speed"], 40, "#c9c9d6", align=align(True))]),
                   place("Speed", (0.5, 0.5), (-190, -40), (120, 60), [caption("12", 44, "#ffffff", True, align(True))]),
                   place("SpeedPlus", (0.5, 0.5), (-70, -40), (110, 60), [caption("", 40, GAIN, True, align(True))])]
    else:
        hp_rows = [place("Hp", (0.5, 0.5), (-235, 40), (300, 60), [caption("Hp : 100", 44, "#ffffff", True, align(True))]),
                   place("HpPlus", (0.5, 0.5), (-60, 40), (110, 60), [caption("", 40, GAIN, True, align(True))]),
                   place("Speed", (0.5, 0.5), (-235, -40), (300, 60), [caption("Speed : 12", 44, "#ffffff", True, align(True))]),
                   place("SpeedPlus", (0.5, 0.5), (-60, -40), (110, 60), [caption("", 40, GAIN, True, align(True))])]
    caption_font = "fonts/PersianLegacy.json" if persian else "fonts/InterfaceBold.json"
    main_button = place("MainButton", (0.5, 0.5), (210, 40), (340, 120), [
        image(GARAGE + "button_upgrade.svg", raycast=True, aspect=False), button([call("buy", "CarSelector", me("CarShop"))])], [
        place("Caption", (0.5, 0.5), (0, 27), (320, 50),
              [dict(caption("Buy :", 34, "#ffffff", True), font=caption_font, wrap=False)]),
        place("Coin", (0.5, 0.5), (-60, -24), (40, 40), [image(HUD + "coin.svg")]),
        place("Text", (0.5, 0.5), (62, -24), (190, 50), [dict(caption("0", 38, "#ffffff", True, align(True)), wrap=False)])])
    turret_button = place("TurretButton", (0.5, 0.5), (210, -85), (340, 100), [
        image(color="#3a3744", raycast=True), button([call("buyTurret", "CarSelector", me("CarShop"))])], [
        place("Icon", (0.5, 0.5), (-124, 4), (80, 44), [image("sprites/cars/car1_hatchback/turret.svg")]),
        place("Label", (0.5, 0.5), (-26, 0), (100, 60), [caption(w["turret"], 32, "#ffffff", True)]),
        place("Coin", (0.5, 0.5), (50, 0), (40, 40), [image(HUD + "coin.svg")]),
        place("Text", (0.5, 0.5), (124, 0), (84, 70), [caption("0", 36, "#ffffff", True, align(True))]),
        # Shown instead of the coin and the price once the car shown has its turret.
        place("Fitted", (0.5, 0.5), (100, 0), (136, 70),
              [dict(caption("نصب شده" if persian else "Fitted", 28, GAIN, True), wrap=False)], active=False)])
    car_panel = place("CarPanel", (0.5, 0.5), (10, -175), (820, 320), [image(color=PANEL)], [
        stars_row(place, "Stars", (0, 115), 56, 66)] + hp_rows + [main_button, turret_button])
    car_selector = {
        "type": "CarSelector", "UpgradeButton": GARAGE + "button_upgrade.svg", "normButton": GARAGE + "button_buy.svg",
        "stars": me("CarPanel/Stars"), "uiName": me("Cars/CarName"), "uiFunction": me("CarPanel/MainButton/Caption"),
        "uiHp": me("CarPanel/Hp"), "uiHpplus": me("CarPanel/HpPlus"), "uiSpeed": me("CarPanel/Speed"),
        "uiSpeedplus": me("CarPanel/SpeedPlus"), "uiButton": me("CarPanel/MainButton"),
        "turretbuybutton": me("CarPanel/TurretButton"), "next": me("NextHolder/Arrow"),
        "previous": me("PrevHolder/Arrow"), "playButton": me("Play"), "touchArea": me("Cars"),
        "cars": [me("Cars/Car%d" % i) for i in range(7)],
        "car_Data": ["catalogue/cars/car%d.json" % i for i in range(7)]}

    # -- weapon tab --
    panels = []
    PAGE_GAP = 20
    # Two pages of three: equipping weapon 1, 3 or 5 scrolls the list to its right end, where
    # those three are, and 0, 2 and 4 stay in view at the left. Both languages keep this order.
    # The view is one page wide at every ratio, so the list opens on 0, 2 and 4 alone: a weapon
    # the list scrolls to is never bought from the opening view, nor jumps under the finger there.
    # The pages stand a little further apart than the panels, so no stat label peeks across.
    order = [0, 2, 4, 1, 3, 5]
    for slot, gun in enumerate(order):
        picture, en, fa = GARAGE_GUNS[gun]
        gw, gh = svg_size("sprites/gunner/%s.svg" % picture)
        k = min(2.6, 280 / gw)
        x = 20 + 370 * slot + 175 + (PAGE_GAP if slot >= 3 else 0)
        path = "Weapons/Scroll/Content/Weapon%d" % gun
        stats = []
        for row, (label, field) in enumerate((("damage", "Dmg"), ("range", "Rng"), ("accuracy", "Acc"),
                                              ("rof", "Rof"), ("clip", "Clip"))):
            stats += stat_row(place, align, w[label], field, 40 - 55 * row, 40, -92, 95)
        panels.append({"name": "Weapon%d" % gun, "position": [x, 0, 0], "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0.5, 0.5],
             "size": [350, 600]},
            image(color="#000000", raycast=True),
            {"type": "WeaponPanel", "gundata": "catalogue/weapons/gun%d.json" % gun,
             "dmg": me(path + "/Dmg"), "rng": me(path + "/Rng"), "acc": me(path + "/Acc"), "rof": me(path + "/Rof"),
             "clip": me(path + "/Clip"), "stars": me(path + "/Stars"), "buybtn": me(path + "/Buy"),
             "equipbtn": me(path + "/Equip"), "upgradebtn": me(path + "/Upgrade"), "selector": me("Weapons")}],
            "children": [
                place("Name", (0.5, 0.5), (0, 260), (320, 60), [caption(fa if persian else en, 44, MARK, True)]),
                {"name": "Picture", "position": [0, 180, 0], "scale": [-1 if persian else 1, 1], "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                     "size": [round(gw * k), round(gh * k)]}, image("sprites/gunner/%s.svg" % picture)]},
                stars_row(place, "Stars", (0, 105), 44, 54)] + stats + [
                place("Buy", (0.5, 0.5), (0, -245), (310, 84), [
                    image(GARAGE + "button_buy.svg", raycast=True, aspect=False),
                    button([call("buy", "WeaponPanel", me(path))])], [
                    place("Price", (0.5, 0.5), (97, 0), (116, 70), [caption("0", 36, "#ffffff", True, align(True))]),
                    place("Label", (0.5, 0.5), (-85, 0), (130, 70), [caption(w["buy"], 36, "#ffffff", True)]),
                    place("Coin", (0.5, 0.5), (0, 0), (42, 42), [image(HUD + "coin.svg")])]),
                place("Upgrade", (0.5, 0.5), (-80, -245), (150, 84), [
                    image(GARAGE + "button_upgrade.svg", raycast=True, aspect=False),
                    button([call("upgrade", "WeaponPanel", me(path))])], [
                    place("Price", (0.5, 0.5), (0, -17), (150, 40), [caption("0", 30, "#ffffff", True)]),
                    place("Label", (0.5, 0.5), (0, 18), (150, 40), [caption(w["upgrade"], 26, "#ffffff", True)])]),
                place("Equip", (0.5, 0.5), (80, -245), (150, 84), [
                    image(GARAGE + "button_buy.svg", raycast=True, aspect=False),
                    button([call("equip", "WeaponPanel", me(path))])], [
                    place("Label", (0.5, 0.5), (0, 0), (150, 70), [caption(w["equip"], 32, "#ffffff", True)])])]})
    content_w = 20 + 370 * 6 + PAGE_GAP
    page_w = 20 + 370 * 3
    weapons = {"name": "Weapons", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "WeaponSelector"}], "children": [
        {"name": "Scroll", "position": [side * 110, 50, 0], "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "size": [page_w, 620]},
            image(color="#1d1b2466", raycast=True), {"type": "RectMask"},
            # No start position of its own: the equipped weapon's panel decides where the list rests.
            {"type": "ScrollView", "content": me("Weapons/Scroll/Content"), "horizontal": True}], "children": [
            {"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                 "size": [content_w, 620]}], "children": panels}]}]}

    # -- ability tab --
    cards = []
    selector = {"type": "AbilitySelector"}
    for n, (op, counter, cost_field, price, icon, en, fa) in enumerate(ABILITIES):
        row, col = divmod(n, 3)
        selector[counter] = me("Abilities/%s/Count" % en)
        selector[cost_field] = price
        cards.append(place(en, (0.5, 0.5), ((col - 1) * 330 + 20, 170 - row * 315), (300, 290), [image(color=PANEL)], [
            place("Icon", (0.5, 0.5), (0, 60), (120, 120), [image(HUD + icon + ".svg")]),
            place("Badge", (0.5, 0.5), (88, 108), (112, 64), [image(color=MARK)]),
            place("Count", (0.5, 0.5), (88, 108), (112, 64), [caption("1", 36, OUTLINE, True)]),
            place("Name", (0.5, 0.5), (0, -28), (280, 50), [caption(fa if persian else en, 36, "#ffffff", True)]),
            place("Buy", (0.5, 0.5), (0, -95), (240, 80), [
                image(GARAGE + "button_buy.svg", raycast=True, aspect=False),
                button([call(op, "AbilitySelector", me("Abilities"))]),
                {"type": "AbilityButton", "cost": price, "selector": me("Abilities")}], [
                place("Coin", (0.5, 0.5), (-55, 0), (44, 44), [image(HUD + "coin.svg")]),
                place("Text", (0.5, 0.5), (30, 0), (120, 70), [caption(str(price), 40, "#ffffff", True)])])]))
    abilities = {"name": "Abilities", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, selector],
        "children": cards}

    # -- top bar, tabs, play --
    tabs = [place("Tab" + t.capitalize(), (0, 0.5), (130, 215 - 200 * i), (184 if i == 0 else 142,) * 2, [
        image(GARAGE + "tab_%s%s.svg" % (t, "_on" if i == 0 else ""), raycast=True),
        {"type": "BoxCollider2D", "size": [184, 184]},
        button([call(t + "Tab", "TabChanger", root)], pointer=False)]) for i, t in enumerate(("car", "weapon", "ability"))]
    top = [
        place("Back", (0, 1), (85, -80), (110, 110), [
            image("sprites/menus/arrow_%s.svg" % ("right" if persian else "left"), raycast=True),
            button([on_panel("Back", "PrepairingUiPlayBtn")], back=True)]),
        place("Title", (0, 1), (330, -80), (340, 90), [caption(w["garage"], 64, MARK, True, align(True))]),
        place("Coins", (1, 1), (-680, -80), (340, 90), [image(color=PANEL)], [
            place("Icon", (0.5, 0.5), (-130, 0), (64, 64), [image(HUD + "coin.svg")]),
            place("Count", (0.5, 0.5), (35, 0), (250, 80), [caption("0", 48, "#ffffff", True)])]),
        place("Fuel", (1, 1), (-345, -80), (300, 90), [
            image(color=PANEL),
            {"type": "FuelSystem", "manager": "GameController", "playBtn": me("Play"), "text": me("Fuel/Count"),
             "image": me("Fuel/Icon")}], [
            place("Icon", (0.5, 0.5), (-108, 0), (72, 72), [
                image(HUD + "fuel.svg"), {"type": "Animator", "controller": "anim/menus/fuel.controller.json"}]),
            place("Count", (0.5, 0.5), (-3, 0), (126, 80), [caption("5", 48, "#ffffff", True)]),
            place("Add", (0.5, 0.5), (102, 0), (76, 76), [
                image(GARAGE + "plus.svg", raycast=True), button([call("open", "Gasoline", me("FuelPanel"))])])]),
        place("SettingsButton", (1, 1), (-80, -80), (110, 110), [
            image("sprites/menus/gear.svg", raycast=True), button([call("openSettings", "PrepairingUiManager")])]),
        place("Play", (1, 0), (-160, 150), (200, 200), [
            image("sprites/menus/play_button.svg", raycast=True),
            button([on_panel("play", "PrepairingUiPlayBtn")], default=True)], [
            ui("Label", (0.5, 0.5), (0, 128), (240, 60), [caption(w["play"], 44, "#ffffff", True)])]),
    ]

    # -- pop-ups --
    # A pop-up is closed whole, its dim with it, by a touch outside its own area (the collider).
    fuel_panel = stretch("FuelPanel", [
        image(color="#00000099", raycast=True),
        {"type": "BoxCollider2D", "size": [1100, 700]},
        {"type": "PanelTouchControl", "Panel": me("FuelPanel")},
        {"type": "Gasoline", "buyButton": me("FuelPanel/Panel/Buy"), "rescue": me("FuelPanel/Panel/Rescue"),
         "fuelsystem": me("Fuel"), "manager": "GameController"}], [
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(color=POPUP, raycast=True)], [
            place("Title", (0.5, 1), (0, -90), (900, 110), [caption(w["fuel"], 80, MARK, True, align(True))]),
            place("Close", (0.5, 1), (470, -90), (90, 90), [
                image("sprites/menus/close.svg", raycast=True), button([call("close", "Gasoline", me("FuelPanel"))], back=True)]),
            place("Accent", (0.5, 1), (0, -160), (940, 6), [image(color=MARK)]),
            place("Icon", (0.5, 0.5), (0, 100), (130, 130), [image(HUD + "fuel.svg")]),
            place("Hint", (0.5, 0.5), (0, 0), (940, 60), [caption(w["fuelHint"], 36, "#c9c9d6")]),
            place("Buy", (0.5, 0.5), (-230, -170), (420, 200), [
                image(color=GREEN, raycast=True), button([call("buyGas", "Gasoline", me("FuelPanel"))])], [
                place("More", (0.5, 0.5), (0, 45), (400, 70), [caption(w["more"], 52, "#ffffff", True)]),
                place("Coin", (0.5, 0.5), (-70, -45), (56, 56), [image(HUD + "coin.svg")]),
                place("Price", (0.5, 0.5), (30, -45), (160, 70), [caption("1000", 52, "#ffffff", True)])]),
            place("WatchAd", (0.5, 0.5), (230, -170), (420, 200), [
                image(color=BLUE, raycast=True), button([call("requestad", "Gasoline", me("FuelPanel"))])], [
                place("More", (0.5, 0.5), (0, 45), (400, 70), [caption(w["adMore"], 52, "#ffffff", True)]),
                place("Label", (0.5, 0.5), (0, -45), (400, 70), [caption(w["ad"], 40, "#ffffff", True)])]),
            # The last resort of a player with no fuel, too few coins for a refill and no ad to
            # watch: over the icon and the hint, one unit for all the coins left.
            place("Rescue", (0.5, 0.5), (0, 60), (960, 230), [image(color=OUTLINE)], [
                place("Note", (0.5, 0.5), (0, 72), (940, 60), [caption(
                    "ویدیویی در دسترس نیست: یک واحد سوخت با همه سکه‌هایت" if persian
                    else "No video right now: one unit of fuel for all your coins", 34, "#c9c9d6")]),
                place("Take", (0.5, 0.5), (0, -38), (520, 120), [
                    image(color=GREEN, raycast=True), button([call("buyRescue", "Gasoline", me("FuelPanel"))])], [
                    place("More", (0.5, 0.5), (-110, 0), (260, 70), [caption("+1 سوخت" if persian else "+1 fuel", 48, "#ffffff", True)]),
                    place("Coin", (0.5, 0.5), (60, 0), (52, 52), [image(HUD + "coin.svg")]),
                    place("Price", (0.5, 0.5), (165, 0), (150, 70), [caption("0", 48, "#ffffff", True)])])],
                  active=False)])],
        active=False)
    # The sound switch and the panel's behaviour; its close and language buttons play "Button"
    # and hand over to the garage's controller.
    sound_rows, setting_panel, ops = sound_switch(persian, me("Settings"), y=60, garage=True)
    lang = [("English", "English", ops["english"], not persian), ("Persian", "فارسی", ops["persian"], persian)]
    if persian:
        lang.reverse()
    settings = stretch("Settings", [
        image(color="#00000099", raycast=True), {"type": "BoxCollider2D", "size": [1100, 700]},
        {"type": "PanelTouchControl", "Panel": me("Settings")}, setting_panel], [
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(color=POPUP, raycast=True)], [
            place("Title", (0.5, 1), (0, -90), (900, 110), [caption(w["settings"], 80, MARK, True, align(True))]),
            place("Close", (0.5, 1), (470, -90), (90, 90), [
                image("sprites/menus/close.svg", raycast=True), button([ops["close"]], back=True)]),
            place("Accent", (0.5, 1), (0, -160), (940, 6), [image(color=MARK)]),
            place("LanguageLabel", (0.5, 0.5), (-250, -110), (420, 90),
                  [caption(w["language"], 56, align=align(True))])] + sound_rows + [
            place(key + "Button", (0.5, 0.5), (80 + k * 280, -110), (250, 100), [
                image(color=MARK if chosen else "#ffffff", raycast=True),
                button([op])], [
                ui("Label", (0.5, 0.5), (0, 0), (250, 100), [caption(label, 48, OUTLINE, True)])])
            for k, (key, label, op, chosen) in enumerate(lang)])], active=False)

    tab_changer = {
        "type": "TabChanger",
        "weaponNorm": GARAGE + "tab_weapon.svg", "weaponSelected": GARAGE + "tab_weapon_on.svg",
        "carNorm": GARAGE + "tab_car.svg", "carSelected": GARAGE + "tab_car_on.svg",
        "abilityNorm": GARAGE + "tab_ability.svg", "abilitySelected": GARAGE + "tab_ability_on.svg",
        "cars": me("Cars"), "carspanel": me("CarPanel"), "weaponpanel": me("Weapons"), "abilitypanel": me("Abilities"),
        "prev": me("PrevHolder"), "next": me("NextHolder"),
        "carbtn": me("TabCar"), "weaponbtn": me("TabWeapon"), "abilitybtn": me("TabAbility")}
    shop = {"name": "CarShop", "components": [car_selector]}
    return stretch(root.split("/")[1], [tab_changer, {"type": "PrepairingUiPlayBtn", "manager": "GameController"}],
                   [shop, car_display_obj] + arrows + [car_panel, weapons, abilities] + tabs + top +
                   [fuel_panel, settings], active=False)


def prepairing_page():
    garage_sprites()
    write("anim/menus/fuel.controller.json", {
        "parameters": [{"name": "Shake", "type": "trigger"}],
        "defaultState": "Rest",
        "states": [
            {"name": "Rest", "clip": {"length": 1}},
            {"name": "Shake", "clip": {"length": 0.6, "curves": [
                {"property": "rotation", "keys": [[0, 0], [0.08, 18], [0.2, -18], [0.32, 14], [0.44, -10], [0.6, 0]]},
                {"property": "scale.x", "keys": [[0, 1], [0.3, 1.25], [0.6, 1]]},
                {"property": "scale.y", "keys": [[0, 1], [0.3, 1.25], [0.6, 1]]}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Shake", "conditions": [{"parameter": "Shake"}]},
            {"from": "Shake", "to": "Rest", "exitTime": 1},
        ],
    }, "The fuel icon shakes when the tank is empty.")
    canvas = [stretch("Backdrop", [image(GARAGE + "backdrop.svg", aspect=False)]),
              garage_panel(False), garage_panel(True)]
    overlay = [stretch("Loading", [image(color=OUTLINE, raycast=True)], [
        ui("Road", (0.5, 0.5), (0, -60), (600, 40), [image("sprites/menus/road_stripe.svg")]),
        ui("Car", (0.5, 0.5), (0, 20), (192, 104), [image("sprites/hud/car_icon.svg")])], active=False)]
    manager = {"type": "PrepairingUiManager", "persianpanel": "Canvas/GaragePersian",
               "englishpanel": "Canvas/GarageEnglish", "uiCoin": "Canvas/GarageEnglish/Coins/Count",
               "puiCoin": "Canvas/GaragePersian/Coins/Count", "loadingScreen": "Overlay/Loading",
               "setpanelen": "Canvas/GarageEnglish/Settings", "setpanelper": "Canvas/GaragePersian/Settings",
               "audioMixer": "sounds/GameMixer.mixer.json"}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#232a36"}]},
        {"name": "BackGroundMusic", "template": "templates/audio/BackGroundMusic.json"},
        {"name": "AudioManager", "template": "templates/audio/AudioManager.json"},
        {"name": "GameController", "tag": "GameController", "components": [manager]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": overlay},
    ]
    prepairing_page.objects = objects
    write("scenes/PrepairingPage.json", {"objects": objects},
          "The garage: the English and the Persian panel, each with the car, weapon and ability tabs, coins, "
          "fuel and its panel, settings, play and back; the loading screen.")


# ---- the widgets found by name -----------------------------------------------------------------

# The settings panel's children by path ("" the panel itself), as the title and the garage have it.
SETTINGS_CHILDREN = ["Panel", "Panel/Close", "Panel/Sound", "Panel/Sound/Box", "Panel/Sound/Label",
                     "Panel/EnglishButton", "Panel/PersianButton"]
# The garage panel's children by path.
GARAGE_CHILDREN = [
    "Title", "Back", "Play", "SettingsButton", "TabCar", "TabWeapon", "TabAbility", "CarShop", "Cars", "Cars/CarName",
    "PrevHolder", "PrevHolder/Arrow", "NextHolder", "NextHolder/Arrow", "CarPanel", "CarPanel/MainButton",
    "CarPanel/MainButton/Text", "CarPanel/MainButton/Caption", "CarPanel/TurretButton", "CarPanel/Stars",
    "CarPanel/Hp", "CarPanel/HpPlus", "Weapons", "Weapons/Scroll", "Weapons/Scroll/Content", "Abilities",
    "Coins", "Coins/Count", "Coins/Icon", "Fuel", "Fuel/Add", "Fuel/Count", "Fuel/Icon", "FuelPanel",
    "FuelPanel/Panel", "FuelPanel/Panel/Close", "FuelPanel/Panel/Buy", "FuelPanel/Panel/WatchAd",
    "FuelPanel/Panel/Rescue", "FuelPanel/Panel/Rescue/Take", "Settings"] + ["Settings/" + c for c in SETTINGS_CHILDREN]


def widgets():
    """game/data/MenuWidgets.hpp: the menus' widgets by name, for the bot, the app and the tests."""
    title = object_paths(first_scene.objects)
    garage = object_paths(prepairing_page.objects)
    weapon = "Weapons/Scroll/Content/Weapon%d"
    guns = range(len(GARAGE_GUNS))
    ability_children = [(camel("Abilities/%s%s" % (a[5], c)), "Abilities/%s%s" % (a[5], c))
                        for a in ABILITIES for c in ("", "/Buy", "/Buy/Text", "/Count")]
    write_widgets(
        os.path.join(ROOT, ".."), "game/data/MenuWidgets.hpp", "make_menu_content.py",
        "The menus' widgets by name: the title and level select, its settings panel, and the garage.",
        {"FirstScene": title, "PrepairingPage": garage}, [
            ("names", "title", "FirstScene", "FirstScene: the title, the level pages and the intro.", [
                ("playButton", "Canvas/PlayButton"), ("playButtonLogo", "Canvas/PlayButton/Logo"),
                ("settingsButton", "Canvas/SettingsButton"), ("prev", "Canvas/Prev"), ("next", "Canvas/Next"),
                ("car", "Canvas/Car"), ("carWheelFront", "Canvas/Car/WheelFront"),
                ("indicators", "Canvas/Indicators"),
                ("dots", ["Canvas/Indicators/Dot%d" % (i + 1) for i in range(3)]),
                ("pages", ["Canvas/Page%d" % (i + 1) for i in range(3)]),
                ("grids", ["Canvas/Page%d/Grid" % (i + 1) for i in range(3)]),
                # Level n's button is levels[n - 1].
                ("levels", ["Canvas/Page%d/Grid/Level%02d" % ((n - 1) // PER_PAGE + 1, n) for n in range(1, 91)]),
                ("intro", "IntroCanvas/Intro"), ("loading", "IntroCanvas/Loading"),
                ("skipHint", "SkipCanvas/Picture/SkipHint")]),
            ("panels", "SettingsWidgets", "settings", "FirstScene",
             "The title's settings panel, English then Persian (settings[persian]).",
             ["Canvas/SettingsEnglish", "Canvas/SettingsPersian"], [(camel(c), c) for c in SETTINGS_CHILDREN]),
            ("panels", "GarageWidgets", "garage", "PrepairingPage",
             "The garage, English then Persian (garage[persian]); weapon[k] and its buttons are the list's "
             "k-th weapon, the catalogue's weapon k.",
             ["Canvas/GarageEnglish", "Canvas/GaragePersian"],
             [(camel(c), c) for c in GARAGE_CHILDREN] + ability_children + [
                 ("weapon", [weapon % g for g in guns]), ("weaponBuy", [weapon % g + "/Buy" for g in guns]),
                 ("weaponUpgrade", [weapon % g + "/Upgrade" for g in guns]),
                 ("weaponEquip", [weapon % g + "/Equip" for g in guns])]),
        ], "menuWidgets")


def main():
    sprites()
    first_scene()
    prepairing_page()
    widgets()


if __name__ == "__main__":
    main()

"""The three bosses, one per world, larger and meaner than the enemies they drive like (face left):
the desert's armoured war rig, the canyon's rocket half-track, the city's armoured limousine. Their
bodies share the enemy vehicles' drawing (dusty, dark outline, light from the top left); the boss
badge marks their health bar."""
from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403
from sprites.enemies import mesh, rivets, rust, save_vehicle, spikes

# Desert: sun-bleached sand and rust; canyon at dusk: a dusky oxblood; city at night: gunmetal black.
RIG_SAND, TRACK_RED, LIMO_BLACK = "#7a6446", "#5e3a36", "#2c2c36"

BOSS_VEHICLES = []


def boss_vehicle(**V):
    V["dusty"] = True
    BOSS_VEHICLES.append(V)
    return V


def plates(xs, y0, y1, col):
    """Bolted armour plates over the flank."""
    return lambda s, w: g([shape(rpoly([(x, y0, 2), (x + 46, y0, 2), (x + 46, y1, 2), (x, y1, 2)]),
                                 dark(col, 0.12), 2) for x in xs])


def plough(x, y0, y1, n=4):
    """A ram of steel teeth at the front."""
    def draw(s, w):
        out = [shape(rpoly([(x + 26, y0, 3), (x, y0 + 10, 3), (x, y1 - 4, 3), (x + 26, y1, 3)]), "#55524c", 2.5)]
        step = (y1 - y0) / n
        out += [shape("M%s %s L%s %s L%s %s Z" % (f(x + 2), f(y0 + k * step + 4), f(x - 16), f(y0 + (k + 0.5) * step),
                                                 f(x + 2), f(y0 + (k + 1) * step - 2)), "#9a958c" if not w else "#222", 1.5)
                for k in range(n)]
        return g(out)
    return draw


# The war rig: a cab-over truck with an armoured box, a shotgunner at the box's door and a
# grenadier on its roof behind a sandbag nest.
boss_vehicle(
    name="war_rig", model="armoured desert war rig", w=560, h=230, color=RIG_SAND, seed=201,
    body=[(10, 196, 6), (6, 120, 8), (22, 100, 10), (60, 92, 12), (84, 34, 14), (176, 30, 10), (184, 56, 6),
          (548, 52, 8), (554, 64, 6), (556, 196, 6)],
    bottom=196, wheels=[(86, 190, 38, "steel"), (390, 190, 38, "steel")],
    windows=[[(92, 92, 3), (104, 44, 6), (168, 42, 4), (168, 92, 3)]],
    paint=[paint_strip([(200, 150, 2), (540, 150, 2), (540, 160, 2), (200, 160, 2)], "#3b2f24"),
           rust(260, 176, 18, 7), rust(500, 100, 12, 9), rust(140, 150, 10, 6)],
    shoulder=[(24, 101), (60, 93)],
    head=(16, 116, 8, 7), tail=(546, 80, 8, 26),
    details=[plates((204, 372, 428, 484), 64, 140, RIG_SAND),
             # The box's open side door, where the shotgunner stands.
             lambda s, w: shape(rpoly([(262, 192, 3), (262, 64, 4), (352, 64, 4), (352, 192, 3)]),
                                s.lin([(0, "#0f0e12"), (1, "#2a262a")], 0, 0, 1, 0), 2.5),
             lambda s, w: line([(264, 68), (350, 68)], "#77736b", 3),
             rivets(range(210, 540, 14), (70, 134), "#2f2a22"),
             mesh(104, 44, 168, 92, 9),
             lambda s, w: line([(184, 56), (548, 52)], "#2a2630", 4),
             lambda s, w: g([ellipse(430 + 22 * k, 44, 13, 8, "#a39670", 1.8) for k in range(4)]),
             lambda s, w: g([ellipse(441 + 22 * k, 36, 13, 8, "#b0a27a", 1.8) for k in range(3)]),
             lambda s, w: line([(190, 30), (190, 0), (198, 0), (198, 30)], "#2e2c33", 5),
             plough(0, 130, 196),
             spikes(230, (176, 188), length=14)],
    panel=(200, 64, 540, 180), attach={"shooter": (306, 188), "grenader": (430, 52)}, embers=[(300, 120), (460, 110)])

# The half-track: tracks at the rear, a cab in front, a twin-rocket rack and a rifleman on the bed.
boss_vehicle(
    name="half_track", model="rocket half-track", w=520, h=210, color=TRACK_RED, seed=202, flares=True,
    body=[(8, 174, 6), (6, 118, 8), (24, 100, 12), (132, 94, 14), (166, 36, 14), (264, 34, 10), (272, 86, 4),
          (510, 84, 6), (514, 174, 6)],
    bottom=174, wheels=[(86, 166, 36, "steel"), (408, 166, 36, "steel")],
    windows=[[(142, 96, 3), (168, 44, 6), (212, 42, 3), (212, 96, 3)],
             [(220, 96, 3), (220, 42, 3), (256, 41, 4), (262, 96, 3)]],
    paint=[rust(190, 156, 14, 6), rust(480, 110, 10, 8)],
    shoulder=[(26, 101), (132, 96)],
    head=(14, 112, 8, 7), tail=(504, 96, 8, 20),
    details=[mesh(168, 44, 212, 96, 9), mesh(220, 42, 256, 96, 9),
             # The track run round the rear wheels.
             lambda s, w: shape(rpoly([(300, 140, 24), (514, 140, 24), (514, 204, 24), (300, 204, 24)]),
                                "#26242b", 3),
             lambda s, w: g([circle(324 + 34 * k, 182, 14, "#4a4650", 2) for k in range(6)]),
             lambda s, w: g([line([(306 + 16 * k, 142), (306 + 16 * k, 148)], "#6f6a62", 3) for k in range(13)]),
             plates(range(280, 480, 56), 96, 134, TRACK_RED),
             rivets(range(286, 500, 14), (100, 130), "#2f2226"),
             lambda s, w: line([(276, 88), (506, 88)], dark(TRACK_RED, 0.45), 2),
             plough(0, 118, 172, 3)],
    panel=(140, 102, 500, 160), attach={"body": (440, 118), "shooter": (340, 118)}, embers=[(220, 130), (400, 120)])

# The limousine: long, low and armoured, tinted glass, a roof hatch for the sniper.
boss_vehicle(
    name="limousine", model="armoured limousine", w=600, h=180, color=LIMO_BLACK, seed=203, tinted=True,
    body=[(8, 150, 6), (6, 104, 8), (20, 90, 10), (120, 82, 14), (160, 36, 14), (500, 32, 10), (540, 48, 10),
          (590, 62, 8), (594, 150, 6)],
    bottom=150, wheels=[(96, 142, 34, "steel"), (500, 142, 34, "steel")],
    windows=[[(134, 84, 3), (164, 42, 6), (232, 41, 3), (232, 84, 3)],
             [(240, 84, 3), (240, 41, 3), (340, 40, 3), (340, 84, 3)],
             [(348, 84, 3), (348, 40, 3), (440, 38, 3), (440, 84, 3)],
             [(448, 84, 3), (448, 38, 3), (500, 36, 6), (530, 84, 3)]],
    paint=[paint_strip([(130, 112, 2), (580, 112, 2), (580, 118, 2), (130, 118, 2)], "#8d8f98", 0.8),
           rust(560, 130, 8, 5)],
    shoulder=[(22, 91), (120, 84)],
    head=(14, 100, 8, 6), tail=(584, 78, 8, 24),
    details=[lambda s, w: line([(180, 26), (490, 26)], "#1b1a20", 4),
             door(236, 86, 138, LIMO_BLACK), door(344, 86, 138, LIMO_BLACK), door(444, 86, 138, LIMO_BLACK),
             handle(214, 92, LIMO_BLACK), handle(322, 92, LIMO_BLACK), handle(424, 92, LIMO_BLACK),
             rivets(range(140, 590, 18), (124, 142), "#16151a"),
             strip([(0, 108, 3), (18, 104, 3), (18, 136, 3), (0, 136, 3)], "#9ea2ab"),
             lambda s, w: g([line([(2, y), (18, y)], "#2a2630", 2) for y in (112, 120, 128)]),
             lambda s, w: g([line([(30, 30), (30, 90)], "#77736b", 2), rect(24, 20, 14, 10, "#3a3a48", 1.5)])],
    panel=(140, 90, 580, 136), attach={"sniper": (300, 86)}, embers=[(260, 110), (460, 110)])


def boss_badge_svg():
    """The mark at the left end of a boss's health bar: a horned skull on a dark shield."""
    s = Svg(64, 64, "the boss mark beside a boss's health bar")
    s.add(shape("M32 3 L59 12 L55 42 L32 61 L9 42 L5 12 Z", "#2a2630", 3))
    s.add(shape("M32 8 L54 15 L51 40 L32 55 L13 40 L10 15 Z", s.lin([(0, "#e8412c"), (1, "#7a1d14")]), 0))
    s.add(shape("M20 16 L14 6 L24 14 Z", "#e9e2d0", 1.5))
    s.add(shape("M44 16 L50 6 L40 14 Z", "#e9e2d0", 1.5))
    s.add(shape("M32 16 C43 16 47 24 46 31 C45 36 42 38 41 42 L23 42 C22 38 19 36 18 31 C17 24 21 16 32 16 Z",
                "#e9e2d0", 2))
    s.add(circle(26, 30, 4.5, "#2a2630", 0))
    s.add(circle(38, 30, 4.5, "#2a2630", 0))
    s.add(g([line([(x, 40), (x, 46)], "#2a2630", 2) for x in (27, 32, 37)]))
    return s


def make_bosses():
    for V in BOSS_VEHICLES:
        save_vehicle("bosses", V, "boss")
    save("bosses/badge.svg", boss_badge_svg())

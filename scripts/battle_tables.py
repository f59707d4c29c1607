"""scripts/battle_tables.py: the numbers and names the battle game's content is made of.

scripts/make-battle-content writes the content from these tables; change a table here and run
it. Data only: what the tables mean for the game is explained in the README section it writes.
"""

# --- World and board ----------------------------------------------------------------------

LAYER_GROUND = 6
LAYER_UNIT = 8
LAYER_GRID = 9
LAYER_PROJECTILE = 10
ARENA = {"minX": -14.0, "maxX": 7.7, "minZ": -13.0, "maxZ": 26.0}
BOARD_COLUMNS_X = [-11.15, -7.15, -3.15, 0.85, 4.85]  # 5 columns, spacing 4, centred at -3.15
BOARD_ROWS_Z = [-10.0, -6.0, -2.0]  # back row first: cells 10..14 are the front row
CELL_SIZE = 3.6
OPPONENT_ROWS_Z = [10.0, 14.0, 18.0, 22.0]  # spot k: row k // 5, column k % 5 (front row first)
STARTING_ARMY = [("StartArcher", "archar", 0, 2), ("StartSword", "sword", 0, 7)]  # name, kind, gen, cell

CAMERA_PITCH = 45.0
CAMERA_SET_TIME = 0.6

# --- Units ----------------------------------------------------------------------------------

GENERATIONS = 8  # 0..7 for every kind
GEN_FACTOR = 2.2  # health and damage grow by this per generation
GEN_SIZE_STEP = 0.07  # the model grows by this per generation
UNIT_SCALE = 1.35  # every unit's size over the models' own unit height of about 2
GEN_COLOURS = ["#D9D4C7", "#6BBF59", "#3C8DD9", "#8E5CD6", "#F08A24", "#D64541", "#E8C33A",
               "#2E2E38"]
PLAYER_BONUS = 1.1  # the damage rules add 10 % to every hit of a player unit
PAUSE_MEAN = 0.175  # mean of the pause drawn in [0.1, 0.25] before each attack
MIN_MERGE_CHARACTER_LEVEL = 2  # a purchase gives the kind's highest generation on the board - 2

# kind: handler, shape, gen-0 health, gen-0 damage per hit, attack cycle (s), distance to stand
# at (min, max), runSpeed, model size, accent colour
KINDS = {
    "sword":   ("TavikSwordHandler",         "melee",  100, 20, 1.00, (1.8, 2.4), 200, 1.00, "#C0392B"),
    "archar":  ("TavikBowHandler",           "ranged",  70, 14, 1.00, (9.0, 12.0), 180, 0.95, "#27AE60"),
    "shield":  ("TavikSwordShieldHandler",   "melee",  160, 16, 1.00, (1.8, 2.4), 170, 1.05, "#2C3E99"),
    "club":    ("TavikClubberHandler",       "melee",  130, 26, 1.00, (1.9, 2.5), 170, 1.10, "#8E5B2B"),
    "berserk": ("TavikBreskerHandler",       "melee",  110, 24, 1.60, (1.8, 2.4), 230, 1.00, "#E74C3C"),
    "bomb":    ("TavikBombManHandler",       "melee",   90, 30, 1.15, (1.6, 2.1), 190, 0.95, "#34495E"),
    "spear":   ("TavikSpearManHandler",      "ranged",  90, 18, 1.00, (5.0, 7.0), 190, 1.00, "#D35400"),
    "balloon": ("TavikBalloonArcharHandler", "ranged",  60, 12, 1.00, (8.0, 11.0), 160, 0.90, "#E84393"),
    "stone":   ("TavikStoneThrowerHandler",  "ranged",  80, 22, 1.00, (7.0, 10.0), 160, 1.05, "#7F8C8D"),
    "poison":  ("TavikPoisonThrowerHandler", "ranged",  75, 16, 1.00, (6.0, 9.0), 170, 0.95, "#8E44AD"),
    "giant":   ("TavikGiantHandler",         "stub",   400,  0, 1.00, (2.0, 2.6), 150, 1.45, "#95A5A6"),
    "magic":   ("TavikMagicHandler",         "stub",    60,  0, 1.00, (6.0, 9.0), 160, 0.90, "#1ABC9C"),
}
CATALOGUE_ORDER = ["archar", "sword", "shield", "club", "berserk", "bomb", "spear", "balloon",
                   "stone", "poison", "giant", "magic"]
THROWER_RELEASE = {"stone": 0.5, "poison": 0.6}  # customWaitTimeTillShoot
STUB_SOAK_DPS = 3.0  # a stub deals nothing but draws fire: counted as this little damage
PROJECTILE_CURVE = -6.0  # world height of the arc's centre: below both ends, so arcs rise

# --- Levels ---------------------------------------------------------------------------------

# Per level index: the kinds of its opponents (their order is the spot order, front row first
# from the left) and how strong they are against the player's expected army (the share of the
# player's strength, see README). The environment cycles every four levels.
LEVELS = [
    (["sword", "magic"], 0.55),
    (["sword", "sword"], 0.60),
    (["sword", "sword", "archar"], 0.65),
    (["shield", "sword", "archar", "archar"], 0.70),
    (["club", "sword", "sword", "archar"], 0.72),
    (["sword", "shield", "sword", "spear", "archar"], 0.74),
    (["giant", "sword", "sword", "archar", "archar"], 0.75),
    (["club", "club", "spear", "spear", "archar"], 0.76),
    (["berserk", "sword", "shield", "balloon", "archar", "archar"], 0.77),
    (["bomb", "sword", "sword", "stone", "archar", "archar"], 0.78),
    (["shield", "shield", "club", "poison", "spear", "archar"], 0.78),
    (["giant", "berserk", "sword", "balloon", "balloon", "archar", "magic"], 0.79),
    (["club", "bomb", "shield", "stone", "spear", "archar", "archar"], 0.80),
    (["berserk", "berserk", "sword", "poison", "archar", "archar", "spear"], 0.80),
    (["giant", "shield", "club", "stone", "stone", "balloon", "archar", "magic"], 0.80),
    (["bomb", "bomb", "sword", "sword", "spear", "spear", "archar", "archar"], 0.81),
    (["shield", "club", "berserk", "poison", "poison", "balloon", "archar", "archar"], 0.81),
    (["giant", "giant", "sword", "club", "stone", "spear", "archar", "archar", "magic"], 0.82),
    (["berserk", "bomb", "shield", "shield", "balloon", "stone", "archar", "archar", "spear"], 0.82),
    (["club", "club", "sword", "sword", "poison", "spear", "spear", "archar", "archar", "archar"], 0.82),
    (["giant", "berserk", "bomb", "shield", "stone", "poison", "balloon", "archar", "archar", "magic"], 0.83),
    (["shield", "shield", "club", "berserk", "spear", "spear", "stone", "archar", "archar", "archar", "balloon"], 0.83),
    (["giant", "bomb", "bomb", "sword", "sword", "poison", "poison", "archar", "archar", "archar", "magic"], 0.84),
    (["giant", "giant", "berserk", "club", "shield", "stone", "stone", "spear", "balloon", "archar", "archar", "archar"], 0.85),
]
ENVIRONMENTS = ["none", "desert", "steppe"]  # LevelEnvType order; EnvPerfabs by this index
LEVEL_IMAGES = {"none": "arena_none", "desert": "arena_desert",  # menu pictures (sprites)
                "steppe": "arena_steppe"}

# environment: (ground material, far land material)
ENV_GROUNDS = {"none": ("battle_env_grass", "battle_env_grass_far"),
               "desert": ("battle_env_sand", "battle_env_sand_far"),
               "steppe": ("battle_env_steppe", "battle_env_steppe_far")}
# Where the decorations stand (x, z): outside the arena only, left and right of it.
DECORATION_SPOTS = [(-20, -8), (-22, 4), (-19, 16), (-23, 28), (13, -6), (15, 8), (12, 20),
                    (16, 30), (-28, 12), (22, 16)]

# The game's own charts (they fill these in code; the model reads the same values).
BASE_DAMAGE_CHART = [1, 1, 16, 24, 18, 36, 31, 80, 72, 69, 156, 301, 490, 512, 590, 1500, 2000,
                     2500, 4500, 4500]
PRICE_DELTA_CHART = [128, 128, 128, 128, 128, 648, 648, 2048, 2048, 2048, 5000, 5000, 5000,
                     10000, 10000, 10000, 20000, 20000, 20000, 20000, 30000, 30000]

# --- Particles ------------------------------------------------------------------------------

PLAYER_TINT = "#4FC3F7"
OPPONENT_TINT = "#FF7043"
# slot: (base colour, burst count, speed, size)
PARTICLE_SLOTS = {
    "regularArcharGotHitParticle":    ("#FFF59D", 10, 3.0, 0.25),
    "spearManGotHitParticle":         ("#FFCC80", 12, 3.5, 0.28),
    "spearManDoHitParticle":          ("#FFE0B2", 8, 2.5, 0.22),
    "balloonShooterParticle":         ("#F8BBD0", 16, 4.0, 0.30),
    "rockThrowerParticle":            ("#BCAAA4", 18, 30.0, 3.0),
    "poisionThrowerParticle":         ("#B9F6CA", 16, 3.0, 0.35),
    "clubberParticle":                ("#FFECB3", 14, 3.5, 0.35),
    "normalSwordParticle":            ("#FFFFFF", 10, 2.5, 0.18),
    "swordWithShieldParticle":        ("#E3F2FD", 10, 2.5, 0.18),
    "swordWithShieldDefenceParticle": ("#90CAF9", 14, 2.0, 0.40),
    "berskerParticle":                ("#FF8A80", 12, 3.0, 0.20),
    "bombManParticle":                ("#FFAB40", 20, 5.0, 0.45),
}

# --- Materials ------------------------------------------------------------------------------

# Materials besides the generation and kind colours: name: fields.
MATERIALS = {
    "battle_skin": {"color": "#F1C27DFF"},
    "battle_steel": {"color": "#C8CED6FF"},
    "battle_wood": {"color": "#8D6E4AFF"},
    "battle_leather": {"color": "#6D4C33FF"},
    "battle_string": {"color": "#F5F5F5FF"},
    "battle_stone": {"color": "#8A8A8AFF"},
    "battle_poison": {"color": "#76FF03FF", "unlit": True},
    "battle_bottle": {"color": "#B388FFFF"},
    "battle_balloon": {"color": "#FF5252FF"},
    "battle_bomb": {"color": "#263238FF"},
    "battle_cell": {"color": "#FFFFFF59"},
    "battle_cell_plain": {"color": "#E8E2C8FF"},
    "battle_cell_selected": {"color": "#8FE388FF"},
    "battle_cell_merge": {"color": "#FFD54FFF"},
    "battle_glow_yellow": {"color": "#FFEB3BFF", "unlit": True},
    "battle_glow_green": {"color": "#76FF03FF", "unlit": True},
    "battle_particle": {"color": "#FFFFFFFF", "unlit": True},
    "battle_slash_player": {"color": PLAYER_TINT + "FF", "unlit": True},
    "battle_slash_opponent": {"color": OPPONENT_TINT + "FF", "unlit": True},
    "battle_env_grass": {"color": "#7CB85AFF"},
    "battle_env_grass_far": {"color": "#5E9A46FF"},
    "battle_env_sand": {"color": "#E3C27AFF"},
    "battle_env_sand_far": {"color": "#CFA960FF"},
    "battle_env_steppe": {"color": "#B5B86AFF"},
    "battle_env_steppe_far": {"color": "#969A55FF"},
    "battle_env_edge": {"color": "#8B6F4EFF"},
    "battle_rock": {"color": "#9E9E9EFF"},
    "battle_leaves": {"color": "#3E8E41FF"},
    "battle_trunk": {"color": "#6B4F33FF"},
    "battle_cactus": {"color": "#4CAF50FF"},
    "battle_dry_grass": {"color": "#C9B458FF"},
}

# --- The kept services and the sound service ------------------------------------------------

# field of SoundManager: (child name, clip, loop, playOnAwake, volume). Only the sources the
# game plays or fades; the gameplay music starts by itself with the first scene.
SOUNDS = [
    ("button", "Button", "click", False, False, 1.0),
    ("popUp", "PopUp", "whoosh", False, False, 0.8),
    ("celebrate", "Celebrate", "win", False, False, 1.0),
    ("notEnoughVC", "NotEnoughVC", "lose", False, False, 0.8),
    ("unlock", "Unlock", "perfect", False, False, 1.0),
    ("menuBG", "MenuMusic", "music_battle", True, False, 0.6),
    ("gameplayBG", "GameplayMusic", "music_battle", True, True, 0.6),
]
SERVICES_LOADING_TIME = 0.4  # seconds of each half of the reload's fade
# Level numbers of the milestone events: the general one, the Korean ones, the Asian list.
MILESTONE_LEVELS = {"LevelSendEventNum": 10, "LevelSendEventNumKo": 70,
                    "LevelSendEventNumHighKo": 100, "LevelSendEventNumAsia": [20, 30, 50]}
RATER_LAUNCHES = {"initialLaunchCount": 5, "remindLaterLaunchCount": 15}
NET_CHECK_INTERVAL = 0.5  # seconds between two reads of the network state

"""The demo world's automap: where each room lies and the map records the
client draws from (map, areaname, walkfail).

A map record's payload is the movement letter, then four blocks of lines and
the rooms, every character standing for its value plus 64:
  12 rows of 11 north-south links, 11 rows of 12 east-west links,
  12 rows of 12 first diagonal values, 12 rows of 12 second diagonal values,
  11 rows of 11 rooms of four characters (terrain, flags, id, spare).
Link values: 0 open, 2 green door, 3 red door, 4 wall. Room flags: 1 marker,
2 road, 4 trail, 8 stairs up, 16 stairs down. The player is always the centre.
"""

# room: (x, y, level, terrain, flags, id, area)
ROOM_PLACES = {
    "square": (0, 0, 0, 10, 2 | 16, 1, "Vellmoor Town"),
    "gate": (0, -1, 0, 11, 2 | 4, 2, "Vellmoor Town"),
    "bakery": (1, 0, 0, 2, 0, 3, "Vellmoor Town"),
    "tavern": (-1, 0, 0, 26, 8, 4, "Vellmoor Town"),
    "loft": (-1, 0, 1, 26, 16, 5, "The Drowned Lantern"),
    "cellar": (0, 0, -1, 22, 8, 6, "Under the Square"),
    "moor": (1, -2, 0, 13, 4, 7, "The Vell Moors"),
}
# Buildings have walls wherever they have no exit; their doors are green.
BUILDINGS = {"bakery", "tavern", "loft", "cellar"}

STEPS = {"north": (0, -1), "east": (1, 0), "south": (0, 1), "west": (-1, 0),
         "northeast": (1, -1), "southeast": (1, 1), "southwest": (-1, 1), "northwest": (-1, -1)}
# Movement letters and walkfail numbers share this order.
DIRECTION_ORDER = ["north", "east", "south", "west", "northeast", "southeast", "southwest", "northwest"]


def record(tag, payload=""):
    return f";s{tag};{payload};e{tag};"


def code(value):
    return chr(64 + value)


def map_payload(room, rooms, moved=None):
    """The map around `room` for the player who just went `moved` (or nowhere)."""
    px, py, level = ROOM_PLACES[room][:3]
    north_south = [[0] * 11 for _ in range(12)]
    east_west = [[0] * 12 for _ in range(11)]
    first = [[4] * 12 for _ in range(12)]
    second = [[4] * 12 for _ in range(12)]
    cells = [[None] * 11 for _ in range(11)]
    for name, (x, y, lv, terrain, flags, room_id, _) in ROOM_PLACES.items():
        gx, gy = 5 + x - px, 5 + y - py
        if lv != level or not (0 <= gx < 11 and 0 <= gy < 11):
            continue
        cells[gy][gx] = (terrain, flags, room_id)
        exits = rooms[name][2]
        # Links on the four sides: open through an exit (a door in a building),
        # a wall around buildings elsewhere.
        for direction, (dx, dy) in STEPS.items():
            if dx and dy:
                continue
            if direction in exits:
                value = 2 if name in BUILDINGS or exits[direction] in BUILDINGS else 0
            else:
                value = 4 if name in BUILDINGS else 0
            if dy:
                row, col = gy + (1 if dy > 0 else 0), gx
                north_south[row][col] = max(north_south[row][col], value)
            else:
                row, col = gy, gx + (1 if dx > 0 else 0)
                east_west[row][col] = max(east_west[row][col], value)
        # A diagonal exit opens the corner between the two rooms.
        for direction, (dx, dy) in STEPS.items():
            if dx and dy and direction in exits:
                cx, cy = gx + (1 if dx > 0 else 0), gy + (1 if dy > 0 else 0)
                first[cy][cx] = second[cy][cx] = 0
    out = code(DIRECTION_ORDER.index(moved) + 1) if moved in DIRECTION_ORDER else "@"
    for block in (north_south, east_west, first, second):
        for row in block:
            out += "".join(code(v) for v in row) + "\n"
    for row in cells:
        out += "".join("@@@@" if c is None else code(c[0]) + code(c[1]) + code(c[2]) + "@" for c in row) + "\n"
    return out


def map_records(room, rooms, moved=None):
    """The map and the area name, sent with every look."""
    return record("map", map_payload(room, rooms, moved)) + record("areaname", ROOM_PLACES[room][6])


def walkfail_record(direction):
    """The bump of a walk into a wall; nothing for up and down."""
    if direction not in DIRECTION_ORDER:
        return ""
    return record("walkfail", str(DIRECTION_ORDER.index(direction)))

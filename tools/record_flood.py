"""A paced flood of coloured game text with every tagged record kind the client
handles spread through it, and the traces those records leave in the client's
files. Used by bench/record_flood_bench.py and the end-to-end tests.

make_blocks gives the writes for the test server's "send_paced" step (one
every 20 ms); effects_missing lists what a client that quit after the flood's
login record failed to keep.
"""

import os
import re

import demo_map
from demo_server import ROOMS

WRITES_PER_SECOND = 50  # the server writes one block every 20 ms
POPUPS = ["board", "notes", "help"]
NAME = "Flood"


def record(tag, payload=""):
    return ";s%s;%s;e%s;" % (tag, payload, tag)


# The config record's switches and their flags in the status report ("sklstatus " + flags).
SWITCHES = [("automap", 13), ("hint_buttons", 3), ("fkey_buttons", 4), ("status_bar", 8), ("popup_buttons", 10),
            ("direction_buttons", 2), ("exp_bar", 7)]


def switch_of(block):
    word = SWITCHES[block % len(SWITCHES)][0]
    return word, "enable" if (block // len(SWITCHES)) % 2 else "disable"


def uuid_of(block):
    return "%032x" % (0xF100D0000 + block)


def block_records(n):
    """One record of every handled kind (a few come in pairs), different from block to block."""
    room = sorted(ROOMS)[n % len(ROOMS)]
    popup = POPUPS[n % len(POPUPS)]
    return [
        record("hp", "%d 500 %d 100 %d 210" % (100 + n % 400, n % 100, n % 210)),
        record("xpp", "%d %d %d" % (n % 1000, (n * 7) % 1000, (n * 13) % 1000)),
        record("enemyhp", "%d a fat grey rat" % (n % 101)),
        record("combat"),
        record("skystate", "%d1%d 1 %d %d:%02d am" % (n % 2, n % 2, n % 1440, n % 12 + 1, n % 60)),
        record("icons", format(n % 32, "05b")),
        record("dirs", "on " + chr(ord("A") + n % 32) + chr(ord("A") + (n * 3) % 32)),
        demo_map.map_records(room, ROOMS),  # map and areaname
        demo_map.walkfail_record(demo_map.DIRECTION_ORDER[n % 8]),
        record("sound", "demo/door"),
        ";tbclear;" + record("b1", "Look\nlook %d" % n) + record("b2", "Rest\nrest"),
        record("bf%d" % (n % 4 + 1), "Key %d" % n),
        record("event", "colorflash 600000 000000 4 300000 000000 20"),
        record("event", "skpong"),
        record("window_create", "%s\n%s window\n48 8\nread %s\n\n" % (popup, popup.title(), popup)),
        record("divert", popup) + "Line %d of the %s.\n" % (n, popup) + ";tundivert;",
        record("append", popup) + "More for the %s.\n" % popup + ";tunappend;",
        record("chdiv", "gossip") + "Someone gossips: block %d\n" % n + ";tchudiv;",
        record("ncombat"),
        record("uuid", uuid_of(n)),
        record("config", "%s %s" % switch_of(n)),
        record("group", "380 400 150 150 90 100 Arwen the ranger\n%d 500 80 100 210 210 Flood\n"
                        "45 60 0 0 120 120 .Bramble" % (100 + n % 400)),
    ]


def records_in(text):
    return len(re.findall(r";s[a-z0-9_]+;", text)) + len(re.findall(r";t[a-z]+;", text))


def coloured_line(seed, colours):
    """One line of about 80 columns, a colour from colours every four words; and the next seed."""
    words = ["the", "goblin", "swings", "at", "you", "with", "a", "rusty", "blade", "and", "misses",
             "north", "gate", "of", "Vellmoor", "stands", "open", "wind"]
    text, visible, word = "", 0, 0
    while visible < 72:
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        if word % 4 == 0:
            text += colours[(seed >> 8) % len(colours)]
        word += 1
        w = words[(seed >> 16) % 18]
        text += w + " "
        visible += len(w) + 1
    return text + "\x1b[0m\r\n", seed


def block_text(size, seed):
    """Coloured 80-column lines, about size bytes of them."""
    # One parameter per sequence, as the game sends them.
    colours = ["\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[1m\x1b[31m", "\x1b[36m"]
    lines, total = [], 0
    while total < size:
        line, seed = coloured_line(seed, colours)
        lines.append(line)
        total += len(line)
    return lines


def make_blocks(seconds, mebibytes, records_per_second):
    """The writes of the flood, each with its share of text and records spread through
    it; also the records sent, the text lines sent and what the records should leave
    behind (for effects_missing)."""
    writes = int(seconds * WRITES_PER_SECOND)
    text_per_write = int(mebibytes * 1024 * 1024) // writes
    records_per_write = max(1, round(records_per_second / WRITES_PER_SECOND))
    blocks, record_count, text_lines, kind = [], 0, 0, 0
    expected = {"uuid": None, "switches": {}}
    for block in range(writes):
        lines = block_text(text_per_write, 12345 + block)
        text_lines += len(lines)
        entries, count = [], 0
        kinds = block_records(block)
        while count < records_per_write:
            entry = kinds[kind % len(kinds)]
            kind += 1
            entries.append(entry)
            count += records_in(entry)
            if entry.startswith(";suuid;"):
                expected["uuid"] = uuid_of(block)
            if entry.startswith(";sconfig;"):
                word, value = switch_of(block)
                expected["switches"][word] = value
        record_count += count
        step = max(1, len(lines) // len(entries))
        parts = []
        for index, line in enumerate(lines):
            parts.append(line)
            if index % step == step - 1 and entries:
                parts.append(entries.pop(0))
        parts.extend(entries)
        blocks.append("".join(parts))
    return blocks, record_count, text_lines, expected


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("latin-1")
    except FileNotFoundError:
        return ""


def effects_missing(root, expected):
    """What the records should have left behind and did not: root is the client's
    private directory, with what the server received in received.txt."""
    config = os.path.join(root, "config", "Vellmoor")
    missing = []
    if expected["uuid"][:33] not in read_text(os.path.join(config, "settings.conf")):
        missing.append("the last installation id in settings.conf")
    reports = [line for line in read_text(os.path.join(root, "received.txt")).splitlines()
               if line.startswith("sklstatus ")]
    flags = reports[-1][len("sklstatus "):] if reports else ""
    for word, value in sorted(expected["switches"].items()):
        index = dict(SWITCHES)[word]
        if flags[index:index + 1] != ("1" if value == "enable" else "0"):
            missing.append("%s %s in the status report %r" % (word, value, reports[-1] if reports else None))
    character = read_text(os.path.join(config, "char_configs", NAME + ".cfg"))
    if not character:
        missing.append("the character file")
    for popup in POPUPS:
        if "<name>%s</name>" % popup not in character:
            missing.append("popup window %s in the character file" % popup)
    if "<curr_config>%s</curr_config>" % NAME not in read_text(os.path.join(config, "vellmoor.cfg")):
        missing.append("the character as the current one in vellmoor.cfg")
    return missing

#!/usr/bin/env python3
"""A small Vellmoor demo game server for trying Skiff without the real game.

It listens with TLS on a loopback port and plays a tiny game: a coloured welcome,
a name and a password prompt (echo switched off and on by telnet negotiation),
a login record, a handful of rooms with exits, health and experience records that
change as the player walks, rests and fights, gossip, ooc and tell channels, a
companion to follow (a group), the ping answer and
a clean logoff on "quit".

    tools/demo_server.py [--port N] [--cert-dir DIR]
    tools/demo_server.py --run-client build/release/skiff -- [client args]

With --run-client it starts the server on a free port, starts the client pointed at
it (SKIFF_SERVER_HOST, SKIFF_SERVER_PORT, SKIFF_CA_FILE) and stops when the client
exits. The certificate authority and server certificate are made with the openssl
command on first use and kept in a per-user directory, never in the repository.
"""

import argparse
import os
import socket
import ssl
import subprocess
import sys
import random
import threading
import time
import uuid

import demo_map

ESC = "\x1b"
IAC, DONT, DO, ECHO = 0xFF, 0xFE, 0xFD, 0x01


def colour(code, text):
    # The client understands one parameter per sequence, so bold and a colour are two.
    codes = "".join(f"{ESC}[{part}m" for part in code.split(";"))
    return f"{codes}{text}{ESC}[0m"


def record(tag, payload=""):
    return f";s{tag};{payload};e{tag};"


def game_text(text):
    # A literal semicolon in display text is written twice.
    return text.replace(";", ";;")


EXIT_BITS = {"north": 1, "northeast": 2, "east": 4, "southeast": 8, "south": 16,
             "southwest": 32, "west": 64, "northwest": 128, "up": 256, "down": 512}
ABBREVIATIONS = {"n": "north", "ne": "northeast", "e": "east", "se": "southeast", "s": "south",
                 "sw": "southwest", "w": "west", "nw": "northwest", "u": "up", "d": "down"}

ROOMS = {
    "square": ("Town Square",
               "Cobbles worn smooth by a thousand boots ring the old well. A notice board "
               "leans against the fountain; the smell of bread drifts in from the east.",
               {"north": "gate", "east": "bakery", "west": "tavern", "down": "cellar"}),
    "gate": ("North Gate",
             "The great timber gate stands open. Beyond it the road winds into the Vell "
             "moors, grey under a low sky.",
             {"south": "square", "northeast": "moor"}),
    "bakery": ("Bakery",
               "Warm loaves cool on racks along the wall. The baker nods at you and goes back "
               "to his kneading.",
               {"west": "square"}),
    "tavern": ("The Drowned Lantern",
               "A low room of smoke and laughter. Someone is playing a lute badly in the corner.",
               {"east": "square", "up": "loft"}),
    "loft": ("Tavern Loft",
             "Straw pallets and a single shuttered window. It is quiet up here.",
             {"down": "tavern"}),
    "cellar": ("Damp Cellar",
               "Barrels, cobwebs and the scratching of something small. A rat watches you.",
               {"up": "square"}),
    "moor": ("Open Moor",
             "Heather to the horizon. The wind tugs at your cloak; far off, a bird cries.",
             {"southwest": "gate"}),
}


# --- Sounds of the demo soundpack (tools/sounds; scripts/run --demo installs it) ---
INDOORS = {"bakery", "tavern", "loft", "cellar"}


def sound(name):
    return record("sound", "demo/" + name)


def move_sound(origin, destination):
    """A door creaks and shuts when the player steps into or out of a building."""
    return sound("door") if (origin in INDOORS) != (destination in INDOORS) else ""


def exits_word(exits):
    mask = 0
    for direction in exits:
        mask |= EXIT_BITS[direction]
    return chr(ord("A") + (mask >> 5)) + chr(ord("A") + (mask & 31))


# --- Buttons and popups: hint buttons for the room, function keys, the notice board ---

NOTICE_BOARD = "board"
FKEY_COMMANDS = {"f01": "look", "f02": "rest", "f03": "score", "f04": "help"}


def hint_button_records(room):
    """A bclear, then hint buttons with the commands that make sense here."""
    buttons = [("Look", "look"), ("Rest", "rest"), ("Score", "score")]
    if room == "cellar":
        buttons.append(("Kill rat", "kill rat"))
    return ";tbclear;" + "".join(record(f"b{i}", f"{label}\n{command}")
                                 for i, (label, command) in enumerate(buttons, start=1))


def login_button_records():
    """Function keys, the notice board popup, and the button panels switched on."""
    keys = "".join(record(f"bf{i}", label) for i, label in
                   enumerate(["Look", "Rest", "Score", "Help"], start=1))
    board = record("window_create", f"{NOTICE_BOARD}\nNotice Board\n48 8\nread board\n\n")
    shown = record("config", "direction_buttons enable") + record("config", "fkey_buttons enable")
    return keys + board + shown


def notice_board_records():
    lines = [colour("1;33", "Town notices"),
             "* The baker seeks a brave soul to clear the cellar of rats.",
             "* Travellers: the north gate closes at dusk.",
             "* Lost: one lute, badly tuned. Ask at the Drowned Lantern."]
    return record("divert", NOTICE_BOARD) + game_text("\n".join(lines)) + "\n" + ";tundivert;"


class Player:
    def __init__(self, name):
        self.name = name
        self.room = "square"
        self.hp, self.max_hp = 412, 500
        self.mana, self.max_mana = 80, 100
        self.moves, self.max_moves = 210, 210
        # Thousandths of a level.
        self.xp_shares = [400, 250, 100]
        self.rat_hp = 0

    def hp_record(self):
        return record("hp", f"{self.hp} {self.max_hp} {self.mana} {self.max_mana} "
                            f"{self.moves} {self.max_moves}")

    def xpp_record(self):
        return record("xpp", " ".join(str(x) for x in self.xp_shares))


# --- Status panels: health on every prompt, the enemy in fights, experience after
# a kill, the status icons and a sky whose clock turns ---------------------------

# Game minutes per real second: a game day passes in two minutes.
GAME_MINUTES_PER_SECOND = 12
SKY_UPDATE_SECONDS = 2
# Rooms under a roof; the cellar has no window at all.
ROOFED_ROOMS = {"bakery", "tavern", "loft"}
WINDOWLESS_ROOMS = {"cellar"}
SPELLS = {"burning": 2, "shocking": 3, "sickening": 4}


def game_time_text(minute):
    hour, rest = divmod(minute, 60)
    return f"{(hour + 11) % 12 + 1}:{rest:02d} {'am' if hour < 12 else 'pm'}"


class StatusFeed:
    """The records behind the status display, the status bar and the sky bar."""

    def init_status_feed(self):
        self.clock_start = time.monotonic()
        self.wielding = False
        self.resting = False
        self.spells = set()
        self.overcast = False
        self.weather_hour = -1
        self.sky_stop = threading.Event()

    def game_minute(self):
        return int((time.monotonic() - self.clock_start) * GAME_MINUTES_PER_SECOND + 6 * 60) % 1440

    def icons_record(self):
        flags = ["0"] * 5
        flags[0] = "0" if self.wielding else "1"
        flags[1] = "1" if self.resting else "0"
        for index in self.spells:
            flags[index] = "1"
        return record("icons", "".join(flags))

    def skystate_record(self):
        minute = self.game_minute()
        # The weather turns every three game hours; one spell in three is overcast.
        if minute // 180 != self.weather_hour:
            self.weather_hour = minute // 180
            self.overcast = random.random() < 0.35
        room = self.player.room
        outdoors = "0" if room in ROOFED_ROOMS or room in WINDOWLESS_ROOMS else "1"
        visible = "0" if room in WINDOWLESS_ROOMS else "1"
        overcast = "1" if self.overcast else "0"
        return record("skystate", f"{outdoors}{visible}{overcast} 1 {minute} {game_time_text(minute)}")

    def start_status_feed(self):
        self.send(self.icons_record() + self.skystate_record())

        def turn_the_sky():
            while not self.sky_stop.wait(SKY_UPDATE_SECONDS):
                self.send(self.skystate_record())
        threading.Thread(target=turn_the_sky, daemon=True).start()

    def stop_status_feed(self):
        self.sky_stop.set()

    def status_prompt_records(self):
        return self.player.hp_record()

    def wake_up(self):
        """Any command but rest ends a rest; returns the records that say so."""
        if not self.resting:
            return ""
        self.resting = False
        return "You wake and stand up.\n" + self.icons_record()

    def status_command(self, verb, rest):
        """Handles wield, remove, rest and cast; False for any other verb."""
        p = self.player
        if verb == "wield":
            self.wielding = True
            self.send("You wield a notched short sword.\n" + self.icons_record())
        elif verb == "remove":
            self.wielding = False
            self.send("You put your sword away.\n" + self.icons_record())
        elif verb == "rest":
            p.hp, p.mana, p.moves = p.max_hp, p.max_mana, p.max_moves
            self.resting = True
            self.send("You lie down and doze off. You feel refreshed.\n" + self.icons_record())
        elif verb == "cast":
            spell = rest.split()[0].lower() if rest.split() else ""
            if spell not in SPELLS:
                self.send("Cast what? burning, shocking or sickening.\n")
            elif p.mana < 10:
                self.send("You are too drained to cast.\n")
            else:
                p.mana -= 10
                self.spells ^= {SPELLS[spell]}
                state = "flows through your hands" if SPELLS[spell] in self.spells else "fades"
                self.send(f"The {spell} spell {state}.\n" + self.icons_record())
        else:
            return False
        self.prompt()
        return True

    def fight_records(self, percent, killed):
        if not killed:
            return record("enemyhp", f"{percent} a fat grey rat")
        return record("enemyhp", f"{percent} a fat grey rat") + self.player.xpp_record() + record("ncombat")


# --- Channels and a companion ------------------------------------------------
# Chatter on the gossip, ooc and tell channels arrives on a timer, each line
# framed by chdiv and chudiv so the client shows it in its channel window.
# Wren waits in the square: "follow wren" joins her group (a group record
# lists its members with their bars), "unfollow" leaves it (an empty group).
CHATTER_SECONDS = 9
COMPANION = "Wren"
COMPANION_ROOM = "square"
CHATTER = [
    ("gossip", "Old Tam", "Anyone seen the rat in the cellar? It bit me twice."),
    ("ooc", "Pell", "brb, tea"),
    ("tell", COMPANION, "Care to walk with me? Type 'follow wren'."),
    ("gossip", "Marda", "Fresh bread at the bakery, two coppers a loaf!"),
    ("ooc", "Old Tam", "the map on the left is handy"),
    ("tell", COMPANION, "The moors are quiet tonight."),
]


def channel_record(channel, text):
    return record("chdiv", channel) + text + "\n;tchudiv;"


def chatter_line(channel, speaker, text, listener):
    if channel == "tell":
        return channel_record("tell", colour("1;35", f"{speaker} tells you '{text}'"))
    labels = {"gossip": "1;34", "ooc": "1;32"}
    return channel_record(channel, colour(labels.get(channel, "1;37"), f"[{channel}] {speaker}: ") + text)


class ChannelFeed:
    """Timed chatter and the companion's group; mixed into Session."""

    def init_channel_feed(self):
        self.chatter_stop = threading.Event()
        self.following = False

    def start_channel_feed(self):
        def chatter():
            turn = 0
            while not self.chatter_stop.wait(CHATTER_SECONDS):
                channel, speaker, text = CHATTER[turn % len(CHATTER)]
                self.send(chatter_line(channel, speaker, text, self))
                turn += 1
        threading.Thread(target=chatter, daemon=True).start()

    def stop_channel_feed(self):
        self.chatter_stop.set()

    def group_record(self):
        if not self.following:
            return record("group", "")
        p = self.player
        return record("group", f"380 400 150 150 90 100 {COMPANION} the ranger\n"
                                f"{p.hp} {p.max_hp} {p.mana} {p.max_mana} {p.moves} {p.max_moves} {p.name}\n"
                                "45 60 0 0 120 120 .Bramble\n"
                                "8 20 0 0 30 30 -a wisp of light")

    def group_prompt_records(self):
        return self.group_record() if self.following else ""

    def companion_command(self, verb, rest):
        """follow, unfollow, tell and ooc; False for any other verb."""
        p = self.player
        if verb == "follow":
            if rest.lower() not in ("", COMPANION.lower()):
                self.send("You see no one by that name here.\n")
            elif self.following:
                self.send(f"You already follow {COMPANION}.\n")
            elif p.room != COMPANION_ROOM:
                self.send(f"{COMPANION} waits in the Town Square.\n")
            else:
                self.following = True
                self.send(f"You now follow {COMPANION}.\n" +
                          channel_record("tell", colour("1;35", f"{COMPANION} tells you 'Welcome along!'")))
        elif verb == "unfollow":
            if self.following:
                self.following = False
                self.send(f"You stop following {COMPANION}.\n" + self.group_record())
            else:
                self.send("You follow no one.\n")
        elif verb == "tell":
            words = rest.split(None, 1)
            if len(words) < 2:
                self.send("Tell whom what?\n")
            else:
                self.send(channel_record("tell", colour("1;35", f"You tell {words[0].capitalize()} "
                                                                f"'{game_text(words[1])}'")))
        elif verb == "ooc":
            if not rest:
                self.send("Ooc what?\n")
            else:
                line = colour("1;32", f"[ooc] {p.name}: ") + game_text(rest)
                with Session.clients_lock:
                    listeners = list(Session.clients)
                for session in listeners:
                    session.send(channel_record("ooc", line))
        else:
            return False
        self.prompt()
        return True


class Session(StatusFeed, ChannelFeed, threading.Thread):
    clients = []
    clients_lock = threading.Lock()

    def __init__(self, conn, address):
        super().__init__(daemon=True)
        self.conn = conn
        self.address = address
        self.buffer = b""
        self.player = None
        self.send_lock = threading.Lock()
        self.init_status_feed()
        self.init_channel_feed()

    def send(self, text):
        data = text.encode("latin-1", "replace") if isinstance(text, str) else text
        # Other sessions (chat) and the sky clock send too.
        with self.send_lock:
            try:
                self.conn.sendall(data)
            except OSError:
                pass

    def read_line(self):
        while b"\n" not in self.buffer:
            try:
                chunk = self.conn.recv(4096)
            except OSError:
                return None
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("latin-1").rstrip("\r")

    def read_command(self):
        # Status reports and pings are the client's housekeeping, not commands.
        while True:
            line = self.read_line()
            if line is None:
                return None
            if line.startswith("sklstatus "):
                continue
            if line == "skping":
                self.send(record("event", "skpong"))
                continue
            if line.startswith("sklwindow "):
                continue
            return FKEY_COMMANDS.get(line.strip(), line)

    def run(self):
        try:
            self.play()
        finally:
            self.stop_status_feed()
            self.stop_channel_feed()
            with Session.clients_lock:
                if self in Session.clients:
                    Session.clients.remove(self)
            try:
                self.conn.close()
            except OSError:
                pass

    def play(self):
        ident = self.read_line()
        if ident is None:
            return
        # A client still using its self-made id gets one from the server, as the game does.
        words = ident.split()
        if len(words) >= 2 and words[1].startswith("DFLT"):
            self.send(record("uuid", uuid.uuid4().hex))
        self.send(colour("1;36", "\n      Welcome to VELLMOOR\n") +
                  colour("33", "   a demo realm for the Skiff client\n\n"))
        self.send("By what name are you known? ")
        name = self.read_command()
        if name is None:
            return
        if name.strip().lower() == "new":
            name = create_character(self)
            if name is None:
                return
        name = "".join(c for c in name.strip() if c.isalnum())[:20].capitalize() or "Wanderer"
        self.send("\nPassword: ")
        self.send(bytes([IAC, DONT, ECHO]))
        if self.read_command() is None:
            return
        self.send(bytes([IAC, DO, ECHO]))
        self.player = Player(name)
        with Session.clients_lock:
            Session.clients.append(self)
        self.send(record("login", name))
        self.send(colour("1;32", f"\nWelcome, {name}!") + " Type " + colour("1;33", "help") +
                  " for the commands of this little world.\n\n")
        self.send(self.player.hp_record() + self.player.xpp_record())
        self.send(login_button_records())
        self.start_status_feed()
        self.start_channel_feed()
        self.look()
        while True:
            line = self.read_command()
            if line is None:
                return
            if not self.command(line.strip()):
                return

    def prompt(self):
        p = self.player
        self.send(self.status_prompt_records() + self.group_prompt_records() +
                  colour("32", f"<{p.hp}hp {p.mana}m {p.moves}mv> "))

    def look(self, moved=None):
        title, description, exits = ROOMS[self.player.room]
        self.send(demo_map.map_records(self.player.room, ROOMS, moved))
        self.send(record("dirs", "on " + exits_word(exits)) + hint_button_records(self.player.room))
        self.send(colour("1;37", title) + "\n" + game_text(description) + "\n" +
                  colour("36", "Exits: " + ", ".join(exits) + ".") + "\n")
        if self.player.room == "cellar" and self.player.rat_hp <= 0:
            self.send("A fat grey rat is here.\n")
        if self.player.room == COMPANION_ROOM and not self.following:
            self.send(f"{COMPANION} the ranger leans on the well, waiting for company.\n")
        self.prompt()

    def command(self, line):
        # Each answer starts on a line of its own, below the client's echo of the command.
        self.send("\n")
        p = self.player
        words = line.split()
        if not words:
            self.prompt()
            return True
        verb = words[0].lower()
        rest = line[len(words[0]):].strip()
        verb = ABBREVIATIONS.get(verb, verb)
        if verb != "rest":
            self.send(self.wake_up())
        if leave_command(self, verb, rest) or self.status_command(verb, rest) or self.companion_command(verb, rest):
            pass
        elif verb in EXIT_BITS:
            exits = ROOMS[p.room][2]
            if verb not in exits:
                self.send(demo_map.walkfail_record(verb) + "Alas, you cannot go that way.\n")
                self.prompt()
            elif p.moves < 5:
                self.send("You are too exhausted. Try to " + colour("1;33", "rest") + ".\n")
                self.prompt()
            else:
                origin, p.room = p.room, exits[verb]
                p.moves -= 5
                self.send(move_sound(origin, p.room) + p.hp_record())
                self.look(moved=verb)
        elif verb in ("look", "l"):
            self.look()
        elif verb == "read" and rest == "board":
            self.send(notice_board_records() if p.room == "square" else "There is no board here.\n")
            self.prompt()
        elif verb in ("kill", "k"):
            self.fight()
        elif verb in ("say", "gossip"):
            self.chat(verb, rest)
        elif verb == "help":
            self.send("Commands: look, north/east/south/west/up/down (n e s w u d ne nw se sw), "
                      "rest, kill rat, read board, wield, remove, cast burning/shocking/sickening, "
                      "say <text>, gossip <text>, ooc <text>, tell <name> <text>, follow wren, unfollow, "
                      "score, quit.\n")
            self.prompt()
        elif verb == "score":
            self.send(f"You are {p.name}, an adventurer of modest repute.\n"
                      f"Health {p.hp}/{p.max_hp}, mana {p.mana}/{p.max_mana}, "
                      f"movement {p.moves}/{p.max_moves}.\n")
            self.prompt()
        elif verb == "quit":
            self.send("Farewell, " + p.name + ". The moors will remember you.\n")
            self.send(record("event", "logoff"))
            return False
        else:
            self.send("Huh?\n")
            self.prompt()
        return True

    def fight(self):
        p = self.player
        if p.room != "cellar":
            self.send("There is nothing here to fight.\n")
            self.prompt()
            return
        if p.rat_hp <= 0:
            p.rat_hp = 3
        p.rat_hp -= 1
        p.hp = max(1, p.hp - 17)
        percent = p.rat_hp * 100 // 3
        self.send(sound("hit"))
        if p.rat_hp > 0:
            self.send(self.fight_records(percent, False) + colour("31", "The rat bites you hard!") +
                      " You strike back.\n" + hit_flash(17) + low_health_warning(p))
        else:
            p.xp_shares[0] = min(1000, p.xp_shares[0] + 70)
            self.send(colour("1;31", "The rat squeaks its last.") + " You feel more experienced.\n" +
                      self.fight_records(percent, True))
        self.prompt()

    def chat(self, channel, text):
        if not text:
            self.send(f"{channel.capitalize()} what?\n")
            self.prompt()
            return
        text = game_text(text)
        if channel == "say":
            self.send(colour("1;35", f"You say '{text}'") + "\n")
            self.prompt()
            return
        line = colour("1;34", f"[gossip] {self.player.name}: ") + text + "\n"
        with Session.clients_lock:
            listeners = list(Session.clients)
        for session in listeners:
            session.send(record("chdiv", "gossip") + line + ";tchudiv;" + sound("chime"))
        self.prompt()


# --- Leaving the game and the colour flash ---------------------------------
# A name of "new" starts a character in creation (until the password is
# given, the client warns before quitting); "quit -check" only answers, "recall" takes the player to
# the square, and a hard hit flashes the scrollback red.
HARD_HIT = 15


def low_health_warning(player):
    """The server steers the client's panels: the health bars blink while health is low."""
    if player.hp * 4 >= player.max_hp * 3:
        return ""
    return record("config", "status_bar flash")


def hit_flash(damage):
    if damage < HARD_HIT:
        return ""
    return record("event", "colorflash 600000 000000 4 300000 000000 20")


def create_character(session):
    session.send(record("event", "newcreate"))
    session.send(colour("1;33", "\nA new character! ") + "Choose a name for your hero: ")
    return session.read_command()


def leave_command(session, verb, rest):
    if verb == "quit" and rest.lower() == "-check":
        session.send("You may quit safely here; the moors will keep your character.\n")
        session.prompt()
        return True
    if verb == "recall":
        session.player.room = "square"
        session.send("You pray for a recall, and the world blurs around you.\n")
        session.look()
        return True
    return False


def cert_dir_default():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "skiff", "demo-server")


def ensure_certificates(directory):
    ca_cert = os.path.join(directory, "ca.pem")
    cert = os.path.join(directory, "server.pem")
    key = os.path.join(directory, "server.key")
    if all(os.path.exists(p) for p in (ca_cert, cert, key)):
        return ca_cert, cert, key
    os.makedirs(directory, mode=0o700, exist_ok=True)
    ca_key = os.path.join(directory, "ca.key")
    csr = os.path.join(directory, "server.csr")
    ext = os.path.join(directory, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")

    def run(*args):
        subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca_cert,
        "-days", "3650", "-subj", "/CN=Skiff demo CA")
    run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=localhost")
    run("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
        "-out", cert, "-days", "825", "-extfile", ext)
    return ca_cert, cert, key


def serve(listener, context, stop):
    listener.settimeout(0.5)
    while not stop.is_set():
        try:
            conn, address = listener.accept()
        except socket.timeout:
            continue
        except OSError:
            return
        try:
            conn.settimeout(None)
            tls = context.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError):
            conn.close()
            continue
        Session(tls, address).start()


def main():
    parser = argparse.ArgumentParser(description="Vellmoor demo game server")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: any free port)")
    parser.add_argument("--cert-dir", default=cert_dir_default())
    parser.add_argument("--run-client", metavar="SKIFF", help="start this client against the server")
    parser.add_argument("client_args", nargs="*")
    args = parser.parse_args()

    ca_cert, cert, key = ensure_certificates(args.cert_dir)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(8)
    port = listener.getsockname()[1]
    stop = threading.Event()
    server = threading.Thread(target=serve, args=(listener, context, stop), daemon=True)
    server.start()

    if not args.run_client:
        print(f"demo server listening on localhost:{port} (CA certificate {ca_cert})", flush=True)
        try:
            server.join()
        except KeyboardInterrupt:
            pass
        return 0

    env = dict(os.environ, SKIFF_SERVER_HOST="localhost", SKIFF_SERVER_PORT=str(port), SKIFF_CA_FILE=ca_cert)
    client = subprocess.run([args.run_client, *args.client_args], env=env)
    stop.set()
    listener.close()
    return client.returncode


if __name__ == "__main__":
    sys.exit(main())

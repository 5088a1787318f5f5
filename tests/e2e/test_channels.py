"""The channel window and the group display of the real client, fed by a scripted server."""

import subprocess
import unittest

from e2e_lib import E2ETest
from test_session import IDENT, login_steps
from test_status_panels import Picture, StatusPanelsTest, record

# Tom shows the channel window and keeps channel text out of the main scrollback.
TOM = ("<single_config>\n  <name>Tom</name>\n  <channel_window_enable>1</channel_window_enable>\n"
       "  <channel_window_dupe>0</channel_window_dupe>\n</single_config>\n")
FILES = {"config/Vellmoor/char_configs/Tom.cfg": TOM}
# Bright green and bright yellow glyphs at full coverage (colour x 255 / 256) and as given.
GREEN = [(84, 254, 84), (85, 255, 85)]
YELLOW = [(254, 254, 84), (255, 255, 85)]
UNREAD_LABEL = [(254, 0, 0), (255, 0, 0)]
GROUP_HEALTH_TOP = (255, 64, 128)


def green(text):
    return "\x1b[1m\x1b[32m" + text + "\x1b[0m"


def yellow(text):
    return "\x1b[1m\x1b[33m" + text + "\x1b[0m"


def find_any(picture, colours):
    return [p for c in colours for p in picture.find(c)]


class ChannelsTest(E2ETest):
    log_in = StatusPanelsTest.log_in
    wait_picture = StatusPanelsTest.wait_picture

    def test_gossip_shows_in_its_tab_and_all_but_not_the_main_scrollback(self):
        steps = login_steps() + [
            {"send": yellow("MAIN TEXT HERE") + "\n" + record("chdiv", "gossip") +
             green("GOSSIP GOSSIP GOSSIP") + "\n;tchudiv;"},
            {"wait_close": 60},
        ]
        s = self.start(steps, files=FILES)
        self.log_in(s)
        picture = self.wait_picture(s, "gossip-all", lambda p: find_any(p, GREEN) and find_any(p, YELLOW))
        gossip, main = find_any(picture, GREEN), find_any(picture, YELLOW)
        self.assertTrue(gossip, "the gossip line is not on screen")
        # Sent after the main text, it would sit below it in the main scrollback.
        self.assertLess(max(y for _, y in gossip), min(y for _, y in main),
                        "the gossip line is not above the main scrollback")
        rows = [y for _, y in gossip]
        self.assertLess(max(rows) - min(rows), 20, "the gossip line is shown more than once")
        # "(all)" is the selected tab; the gossip tab reads unread (red label). A click selects it.
        label = find_any(picture, UNREAD_LABEL)
        self.assertTrue(label, "no unread tab")
        self.assertLess(max(y for _, y in label), min(y for _, y in gossip))
        x, y = label[len(label) // 2]
        subprocess.run(["xdotool", "mousemove", "--window", s.find_window(), str(x), str(y)], check=True)
        subprocess.run(["xdotool", "click", "1"], check=True)
        picture = self.wait_picture(s, "gossip-tab", lambda p: not find_any(p, UNREAD_LABEL) and find_any(p, GREEN))
        self.assertFalse(find_any(picture, UNREAD_LABEL), "the gossip tab still reads unread")
        in_tab = find_any(picture, GREEN)
        self.assertTrue(in_tab, "the gossip tab does not show the line")
        self.assertLess(max(y for _, y in in_tab), min(y for _, y in find_any(picture, YELLOW)))

    def test_cclear_during_a_diversion_leaves_later_game_text_visible(self):
        long_name = "n" * 60
        steps = login_steps() + [
            {"send": "".join(record("chdiv", long_name) + green("LONG") + "\n" for _ in range(10)) +
             record("chdiv", "gossip") + green("STILL DIVERTED") + "\n"},
            {"expect": "^look$", "timeout": 30},
            {"send": yellow("AFTER THE CLEAR") + "\n"},
            {"wait_close": 60},
        ]
        s = self.start(steps, files=FILES)
        self.log_in(s)
        self.wait_picture(s, "diverted", lambda p: find_any(p, GREEN))
        s.type_line("//cclear")
        s.type_line("look")
        picture = self.wait_picture(s, "after-clear", lambda p: find_any(p, YELLOW) and not find_any(p, GREEN))
        self.assertTrue(find_any(picture, YELLOW), "game text after //cclear was dropped")
        self.assertFalse(find_any(picture, GREEN), "the channels were not cleared")

    def test_group_record_shows_member_bars(self):
        steps = login_steps() + [
            {"send": record("group", "100 200 50 50 30 30 Wren\n40 40 0 0 9 9 .Bramble") + "Wren joins you.\n"},
            {"expect": "^leave$", "timeout": 30},
            {"send": record("group", "") + "You are alone.\n"},
            {"wait_close": 60},
        ]
        s = self.start(steps, files=FILES)
        self.log_in(s)
        picture = self.wait_picture(s, "group", lambda p: p.find(GROUP_HEALTH_TOP))
        self.assertTrue(picture.find(GROUP_HEALTH_TOP), "no member health bar")
        s.type_line("leave")
        picture = self.wait_picture(s, "no-group", lambda p: not p.find(GROUP_HEALTH_TOP))
        self.assertFalse(picture.find(GROUP_HEALTH_TOP), "the group display stayed after an empty record")


if __name__ == "__main__":
    unittest.main()

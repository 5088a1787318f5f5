"""A short paced flood of coloured text with every record kind in it: the real
client keeps up and every record leaves its mark (bench/record_flood_bench.py
runs the long one and measures it)."""

import os
import sys
import unittest

from e2e_lib import E2ETest, SOURCE_DIR
from test_session import IDENT

sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
from record_flood import NAME, WRITES_PER_SECOND, effects_missing, make_blocks, record  # noqa: E402


class RecordFloodTest(E2ETest):
    def test_every_record_of_a_paced_flood_leaves_its_mark(self):
        blocks, _, _, expected = make_blocks(seconds=3, mebibytes=2, records_per_second=1000)
        s = self.start([{"expect": IDENT, "timeout": 30},
                        {"send_paced": blocks, "per_second": WRITES_PER_SECOND, "count": len(blocks)},
                        {"send": record("login", NAME)},
                        {"wait_close": 60}])
        s.wait_received(IDENT)
        s.wait_received(r"^sklstatus ", timeout=60)
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(30), 0)
        self.assertEqual(effects_missing(s.root, expected), [])


if __name__ == "__main__":
    unittest.main()

// The dirs record: the direction buttons on or off and the exits of the room.
#pragma once

struct brel_dirs_record {
  int enable = -1;      // 1 "on", 0 "off", -1 any other first word
  int exits_mask = -1;  // -1 when there is no second word
};

brel_dirs_record read_dirs_record(const char *payload);

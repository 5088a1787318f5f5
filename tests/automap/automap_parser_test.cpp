/*
 * Checks how a map payload turns into grid cells, what is logged for malformed lines, and that
 * truncated or split input gives consistent results. One table of payloads serves two tests: each
 * is parsed whole against expected fields, then cut at each length and compared with its own full
 * result. The last test sends a record through the stream parser into a model, split at each
 * position, and expects the grid that direct parsing gives. Rooms sit at odd coordinates, corners
 * at even ones, and links where one coordinate is odd and the other even.
 */
#include "automap/automap_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automap/brel_automap_model.h"
#include "automap/map_text.h"
#include "net/brel_stream_parser.h"
#include "support/test_env.h"

namespace {

struct field_check {
  int x, y;
  // Pointer to the cell member to compare, so one table can check different fields in a single
  // loop.
  int32_t automap_cell::*field;
  int32_t value;
};

struct parse_case {
  const char *name;
  std::string payload;
  std::vector<field_check> fields;
  char movement;
  // The zoom letter minus 64 gives the mode: 'A' is 1 and starts at step 1, 'B' is 2 and starts at
  // step 9, and 'C' is 3 with step 0.
  int zoom_mode, zoom_step;
  const char *logged;  // expected debug log text, null for nothing
};

constexpr auto T = &automap_cell::terrain;
constexpr auto F = &automap_cell::flags;
constexpr auto I = &automap_cell::room_id;
constexpr auto L = &automap_cell::link;

std::vector<parse_case> parse_cases() {
  const std::string full = map_text()
                               .movement('C')
                               .room(11, 11, 3, 2, 7)
                               .room(13, 11, 4, 4, 8)
                               .room(1, 21, 34, 31, 60)
                               .link(11, 10, 4)
                               .link(12, 11, 2)
                               .link(21, 22, 3)
                               .corner(12, 12, 4, 2)
                               .corner(22, 0, 3, 4)
                               .str();
  // The first 'A' is the movement letter. The links then fill x = 1, 3, up to 21 with 1 to 11, and
  // the twelfth, 'L', is reported by its character code 76.
  std::string long_line = std::string("A") + "ABCDEFGHIJKL\n";  // twelve links in a row of eleven
  std::string blank_lines = map_text().room(11, 11, 3, 0, 5).str();
  // Blank lines between the north-south and east-west blocks and inside the rooms.
  blank_lines.insert(1 + 12 * 12, "\n\n");
  std::string unterminated = map_text().room(21, 21, 1, 0, 9).str();
  // Without the final newline the parser meets the terminating zero where the line end should be.
  // That explains the '0' in the expected message, while the room itself has already been stored.
  unterminated.pop_back();
  std::string cut_room = map_text().room(1, 1, 2, 0, 3).room(3, 1, 2, 0, 4).str();
  // The second room of the first room row loses its last two characters.
  const size_t rooms_start = 1 + 12 * 12 + 11 * 13 + 24 * 13;
  // A room line is 11 rooms of 4 characters and a newline, 45 in total. Erasing offsets 6 to 43
  // keeps the first room, half of the second and the newline at offset 44, so the line ends in the
  // middle of a room.
  cut_room.erase(rooms_start + 6, 38);
  std::string odd_bytes = map_text().room(11, 11, 0, 0, 1).str();
  odd_bytes[rooms_start + 5 * 45 + 20] = '!';          // terrain of room (11, 11): '!' - 64
  // Offset 44 held the newline. The cast makes the byte negative where char is signed, yet the log
  // has to show it as 255.
  odd_bytes[rooms_start + 10 * 45 + 44] = (char)0xFF;  // the last room row is too long by one byte
  return {
      {"MovementOnly", "A", {{11, 11, I, 0}}, 'A', 0, 0, nullptr},
      {"Empty", "", {}, 0, 0, 0, nullptr},
      {"FullMap",
       full,
       {{11, 11, T, 3}, {11, 11, F, 2}, {11, 11, I, 7}, {13, 11, T, 4}, {13, 11, F, 4}, {13, 11, I, 8},
        {1, 21, T, 34}, {1, 21, F, 31}, {1, 21, I, 60}, {11, 10, L, 4}, {12, 11, L, 2}, {21, 22, L, 3},
        {12, 12, L, 4 | (2 << 16)}, {22, 0, L, 3 | (4 << 16)}, {9, 9, I, 0}, {11, 12, L, 0}},
       'C', 0, 0, nullptr},
      {"TwelveLinksInARowOfEleven",
       long_line,
       {{1, 0, L, 1}, {21, 0, L, 11}},
       'A', 0, 0, "bogus char '76' found in section 1.\n"},
      {"BlankLinesAreNotRows", blank_lines, {{11, 11, I, 5}, {11, 11, T, 3}}, '@', 0, 0, nullptr},
      {"LastRoomLineUnterminated", unterminated, {{21, 21, I, 9}}, '@', 0, 0, "bogus char '0' found in section 3.\n"},
      {"RoomCutShortIsIgnored", cut_room, {{1, 1, I, 3}, {3, 1, I, 0}, {3, 1, T, 0}}, '@', 0, 0, nullptr},
      {"BytesOutsideTheAlphabet",
       odd_bytes,
       {{11, 11, T, '!' - 64}, {11, 11, I, 1}},
       '@', 0, 0, "bogus char '255' found in section 3.\n"},
      {"ZoomGrowing", map_text().zoom('A').str(), {}, '@', 1, 1, nullptr},
      {"ZoomShrinking", map_text().zoom('B').str(), {}, '@', 2, 9, nullptr},
      {"ZoomOtherLetter", map_text().zoom('C').str(), {}, '@', 3, 0, nullptr},
  };
}

// GoogleTest finds this by argument lookup and prints the case name instead of a dump of the
// object's bytes.
void PrintTo(const parse_case &c, std::ostream *os) { *os << c.name; }

class MapParser : public testing::TestWithParam<parse_case> {};

TEST_P(MapParser, FillsTheGridAndLogsBadLines) {
  const parse_case &c = GetParam();
  skiff_test::debug_level_guard level;
  set_debug_level(2);
  const std::string log = skiff_test::capture_debug_log();
  automap_grid grid;
  // No payload in the table fills cell (9, 9), so the check for 0 below holds even for the empty
  // payload and shows that the grid is cleared first.
  grid.at(9, 9).room_id = 99;  // a map replaces whatever was there
  const automap_parse_result result = parse_map_payload(c.payload.c_str(), grid);
  EXPECT_EQ(result.movement, c.movement);
  EXPECT_EQ(result.zoom_mode, c.zoom_mode);
  EXPECT_EQ(result.zoom_step, c.zoom_step);
  EXPECT_EQ(grid.at(9, 9).room_id, 0);
  for (const field_check &f : c.fields) EXPECT_EQ(grid.at(f.x, f.y).*f.field, f.value) << "(" << f.x << "," << f.y << ")";
  const std::string written = skiff_test::read_file(log);
  if (c.logged) {
    EXPECT_NE(written.find(std::string("Error in brel_automap_renderer::display_socket_data() - ") + c.logged),
              std::string::npos)
        << written;
  } else {
    // Clean payloads must not log a complaint; the search is for the one word that the expected
    // messages share.
    EXPECT_EQ(written.find("bogus"), std::string::npos) << written;
  }
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MapParser, testing::ValuesIn(parse_cases()),
                         [](const testing::TestParamInfo<parse_case> &info) { return std::string(info.param.name); });

// Every prefix of a payload is a map too: each field is either what the whole
// payload gives or still 0 (a corner may have its first value only).
TEST(MapParserPrefixes, EveryPrefixKeepsWhatItRead) {
  for (const parse_case &c : parse_cases()) {
    SCOPED_TRACE(c.name);
    automap_grid whole;
    parse_map_payload(c.payload.c_str(), whole);
    // Runs from the empty prefix to the complete payload, with a fresh grid each time so nothing
    // carries over between cuts.
    for (size_t cut = 0; cut <= c.payload.size(); cut++) {
      const std::string prefix = c.payload.substr(0, cut);
      automap_grid part;
      parse_map_payload(prefix.c_str(), part);
      for (int y = 0; y < automap_grid_cells; y++)
        for (int x = 0; x < automap_grid_cells; x++) {
          const automap_cell &p = part.at(x, y), &w = whole.at(x, y);
          // The four values of a room are stored together or not at all, so a mixture of old and
          // new fields is an error.
          const bool room_ok = (p.terrain == w.terrain && p.flags == w.flags && p.room_id == w.room_id &&
                                p.spare == w.spare) ||
                               (p.terrain == 0 && p.flags == 0 && p.room_id == 0 && p.spare == 0);
          // A corner keeps its first value in the low bits and its second from bit 16 up: 4 and 2
          // give 4 | (2 << 16). Masking with 63 leaves the 4, the state of a corner whose second
          // value was cut off.
          const bool link_ok = p.link == w.link || p.link == 0 || p.link == (w.link & 63);
          ASSERT_TRUE(room_ok && link_ok) << "cut " << cut << " cell (" << x << "," << y << ")";
        }
    }
  }
}

// Map records through the stream parser, split into two reads at every byte,
// end in the same grid as the record read at once.
class map_record_sink : public brel_stream_sink {
 public:
  brel_automap_model model;
  void begin_chunk() override {}
  void end_chunk() override {}
  void route_display_text(const char *, int) override {}
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    // Only map records reach the model; the other callbacks do nothing because the surrounding
    // text does not matter here.
    if (std::string(tag) == "map") model.map_record(payload, length);
  }
  void set_masked() override {}
  void set_unmasked() override {}
  void system_beep() override {}
};

bool same_grid(const automap_grid &a, const automap_grid &b) {
  for (int y = 0; y < automap_grid_cells; y++)
    for (int x = 0; x < automap_grid_cells; x++) {
      const automap_cell &p = a.at(x, y), &q = b.at(x, y);
      if (p.terrain != q.terrain || p.flags != q.flags || p.room_id != q.room_id || p.spare != q.spare ||
          p.link != q.link)
        return false;
    }
  return true;
}

TEST(MapParserStream, RecordSplitAtEveryByte) {
  const std::string payload = map_text().room(11, 11, 3, 2, 7).link(11, 12, 4).corner(10, 10, 2, 3).str();
  const std::string stream = "text before;smap;" + payload + ";emap;text after";
  automap_grid expected;
  parse_map_payload(payload.c_str(), expected);
  for (size_t cut = 0; cut <= stream.size(); cut++) {
    // A new sink and parser for each cut keep the model idle, so the record is shown at once
    // instead of waiting behind an earlier one.
    map_record_sink sink;
    brel_stream_parser parser(sink);
    parser.process_socket_data((const unsigned char *)stream.data(), (int)cut);
    // The cut may fall inside a marker or the payload, so the parser has to carry its state over
    // from the first call. At either end of the range one of the two reads is empty.
    parser.process_socket_data((const unsigned char *)stream.data() + cut, (int)(stream.size() - cut));
    ASSERT_TRUE(same_grid(sink.model.grid(), expected)) << "cut at " << cut;
  }
}

}  // namespace

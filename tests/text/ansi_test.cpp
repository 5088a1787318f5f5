// The escape interpreter, colour schemes, render list and suspended updates of
// an ANSI display, driven without a window. Every stream is fed whole, byte by
// byte and split at every offset; all three must show the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/debug_log.h"
#include "support/test_env.h"
#include "text/ansi_color_schemes.h"
#include "text/ansi_interpreter.h"
#include "text/textctrl_fixture.h"

using namespace text_test;

namespace {

std::string hex(rgb_color c) {
  char out[8];
  snprintf(out, sizeof out, "%06X", (unsigned)c.to_rgb24());
  return out;
}

// The shown lines with their colours: "[RRGGBB]text" per colour run, runs of
// the same colour merged, lines separated by '|'.
std::string shown(const brel_textctrl_model &model) {
  std::string out;
  for (int line = 0; line <= model.last_line(); ++line) {
    if (line > 0) out += '|';
    // Forgotten at each new line, so a non-empty line starts with its colour even when the colour
    // runs on from the line above.
    std::string last;
    model.layout().for_each_segment(line, [&](std::string_view text, rgb_color color) {
      if (hex(color) != last) out += "[" + (last = hex(color)) + "]";
      out.append(text);
    });
  }
  return out;
}

struct Display {
  // model is declared before ansi, so it is already built when the interpreter is bound to it.
  Display() : ansi(model) {
    set_fixed_metrics(model);
    model.set_client_size(1000, 100);  // ten visible lines
  }
  brel_textctrl_model model;
  brel_ansi_interpreter ansi;
};

// Feeds the stream to fresh displays whole, byte by byte and split at every
// offset; checks that all agree and returns what they show plus the background.
std::string feed_every_way(const std::string &stream) {
  std::string whole;
  {
    Display d;
    d.ansi.receive_text(stream.data(), (int)stream.size());
    whole = shown(d.model) + " bg " + hex(d.model.background());
  }
  {
    Display d;
    for (char c : stream) d.ansi.receive_text(&c, 1);
    EXPECT_EQ(shown(d.model) + " bg " + hex(d.model.background()), whole) << "byte by byte";
  }
  // Runs from 1 to size - 1, since a split at 0 or at the end would repeat the whole feed.
  for (size_t split = 1; split < stream.size(); ++split) {
    Display d;
    d.ansi.receive_text(stream.data(), (int)split);
    d.ansi.receive_text(stream.data() + split, (int)(stream.size() - split));
    EXPECT_EQ(shown(d.model) + " bg " + hex(d.model.background()), whole) << "split at " << split;
  }
  return whole;
}

// Each stream is paired with the text it must show and the final background. In the case with
// control bytes, carriage return, 0x01 and 0x7F vanish, 0xE9 and 0xFF become dots, and the tab
// after six characters becomes two spaces. Codes 30 and 41 leave the colour as it was, so x and y
// share one run.
TEST(AnsiInterpreter, EscapeSequencesGiveTheSchemeColours) {
  struct Case {
    const char *stream;
    const char *expected;
  } cases[] = {
      {"\x1b[1m\x1b[31mhot", "[FF5555]hot bg 000000"},
      {"plain", "[A0A0A0]plain bg 000000"},
      {"\x1b[31mred\x1b[0mplain", "[AA0000]red[A0A0A0]plain bg 000000"},
      {"\x1b[2m\x1b[37mdim", "[606060]dim bg 000000"},
      {"\x1b[1mA\x1b[2mB\x1b[22mC", "[FFFFFF]A[606060]B[A0A0A0]C bg 000000"},  // replaced, not combined
      {"\x1b[1m\x1b[1;31mtext", "[FFFFFF]31mtext bg 000000"},  // one parameter only: ';' ends it
      {"\x1b[30mx\x1b[41my", "[A0A0A0]xy bg 000000"},            // no black, no backgrounds
      {"\x1b[7mrev", "[A0A0A0]rev bg 404040"},                  // reverse darkens the whole control
      {"\x1b[5m\x1b[36mblink", "[0080AA]blink bg 000000"},     // blink shows as normal
      {"\x1b[34m\x1b[1mB\x1b[33mY\x1b[32mG\x1b[35mP", "[5050FF]B[FFFF55]Y[55FF55]G[FF40FF]P bg 000000"},
      {"a\rb\x01\x7f" "c\xe9\xff" "d\te", "[A0A0A0]abc..d  e bg 000000"},
      {"one\n\x1b[32mtwo\n", "[A0A0A0]one|[00AA00]two| bg 000000"},
      {"\x1b[99999999999m\x1b[31mok", "[AA0000]ok bg 000000"},  // an overlong number is just a bad value
      {"\x1b[3\x1bx1mz", "[A0A0A0]x1mz bg 000000"},             // ESC inside a sequence is its final
  };
  for (const Case &c : cases) EXPECT_EQ(feed_every_way(c.stream), c.expected) << c.stream;
}

TEST(AnsiInterpreter, UnhandledCodesAreLoggedWithTheirNumbers) {
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  Display d;
  // Colour parameters are logged as decimal values of their hex-style codes: 30 is held as 0x30
  // and logged as 48, 41 as 0x41 and logged as 65. The other numbers are characters: 59 is ';',
  // 113 is 'q' and 72 is 'H'.
  const std::string stream = "\x1b[1;31mx\x1b[30m\x1b[41m\x1bq\x1b[5H";
  d.ansi.receive_text(stream.data(), (int)stream.size());
  set_debug_level(1);
  EXPECT_EQ(skiff_test::read_file(log),
            "process_ansi_code(2) - ignoring unhandled code 59.\n"
            "error in brel_ansi_display::process_ansi_code() - bad value '48'.\n"
            "error in brel_ansi_display::process_ansi_code() - bad value '65'.\n"
            "process_ansi_code(1) - got unhandled code 113.\n"
            "process_ansi_code(2) - ignoring unhandled code 72.\n");
}

TEST(AnsiInterpreter, ResetEscapePushesOldTextOutOfViewInNormalWhite) {
  Display d;
  // The literal is split before "cnew" because a hex escape takes every hex digit that follows, so
  // the c would become part of the number.
  const std::string stream = "old\x1b[1m\x1b[31m\x1b" "cnew";
  d.ansi.receive_text(stream.data(), (int)stream.size());
  // 2 x 10 visible lines + 1 newlines.
  EXPECT_EQ(d.model.last_line(), 21);
  EXPECT_EQ(d.ansi.attributes(), 0);
  // ESC c restores code 0x37, while the sequence with parameter 0 is recorded as code 0 in the
  // render list; both draw A0A0A0 in scheme 0.
  EXPECT_EQ(d.ansi.color_code(), 0x37);
  std::string last;
  d.model.layout().for_each_segment(21, [&](std::string_view t, rgb_color c) { last = std::string(t) + hex(c); });
  EXPECT_EQ(last, "newA0A0A0");
}

TEST(AnsiInterpreter, SchemesAndShades) {
  struct Case {
    int scheme, code, attributes;
    uint32_t rgb;
  } cases[] = {
      {0, 0x31, ANSI_ATTR_BOLD, 0xFF5555}, {0, 0x33, ANSI_ATTR_DIM, 0x774000}, {0, 0, 0, 0xA0A0A0},
      {1, 0x36, 0, 0x00CCCC},              {1, 0x34, ANSI_ATTR_BOLD, 0x8080FF}, {2, 0x32, 0, 0x00B300},
      {2, 0x35, ANSI_ATTR_DIM, 0x400040},  {3, 0x37, ANSI_ATTR_BOLD, 0x808080}, {3, 0x37, 0, 0xFFFFFF},
      {3, 0, ANSI_ATTR_BOLD | ANSI_ATTR_DIM, 0x808080},  // bold wins over dim
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ansi_scheme_color(c.scheme, ansi_color_entry(c.code, c.attributes)), c.rgb)
        << c.scheme << " " << c.code << " " << c.attributes;
  }
  // Codes just outside 0x31 to 0x37 have no entry and give -1.
  EXPECT_EQ(ansi_color_entry(0x30, 0), -1);
  EXPECT_EQ(ansi_color_entry(0x38, 0), -1);

  set_ansi_color_scheme(3);
  Display d;
  d.ansi.receive_text("\x1b[1mx", 5);
  // The scheme is shared by the process, so it is put back at once. The x keeps scheme 3's 808080,
  // because its colour was settled when the text arrived.
  set_ansi_color_scheme(0);
  EXPECT_EQ(shown(d.model), "[808080]x");
}

TEST(AnsiInterpreter, SetAnsiCodesAndForceColor) {
  Display d;
  // The first argument is the escape's number, 1 for bold, and not the attribute bit, which the
  // render list shows as 4.
  d.ansi.set_ansi_codes(1, 0x33);
  d.ansi.add_text("type this");
  d.ansi.reset_colors();
  d.ansi.add_text(" then");
  EXPECT_EQ(shown(d.model), "[FFFF55]type this[A0A0A0] then");

  // force_color gives the control the colour again even when nothing changed.
  d.model.set_colors(color_blue, color_cyan);
  d.ansi.force_color();
  EXPECT_EQ(d.model.text_color(), rgb_color(160, 160, 160));
  EXPECT_EQ(d.model.background(), color_black);
}

TEST(AnsiInterpreter, SuspendedUpdatesShowNothingUntilResumed) {
  Display d;
  d.ansi.receive_text("before\n", 7);
  const std::string before = shown(d.model);
  d.ansi.suspend_updates();
  // The clear is held back too: the old line stays visible until the updates resume.
  d.ansi.clear_display();
  const std::string stream = "\x1b[32mgreen\n\x1b[7m\x1b[31mred";
  d.ansi.receive_text(stream.data(), (int)stream.size());
  EXPECT_EQ(shown(d.model), before);
  EXPECT_EQ(d.model.background(), color_black);
  int refreshes = 0;
  d.ansi.set_refresh_handler([&] { ++refreshes; });
  d.ansi.resume_updates();
  EXPECT_EQ(shown(d.model), "[00AA00]green|[AA0000]red");
  EXPECT_EQ(d.model.background(), color_dark_grey);
  EXPECT_EQ(d.model.scroll_position(), d.model.last_line());
  EXPECT_EQ(refreshes, 1);
}

TEST(AnsiInterpreter, ResumeWithoutSuspendOnlyLogs) {
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  Display d;
  d.ansi.receive_text("text", 4);
  d.ansi.resume_updates();
  set_debug_level(1);
  EXPECT_EQ(shown(d.model), "[A0A0A0]text");
  EXPECT_EQ(skiff_test::read_file(log), "Error in brel_ansi_display::resume_updates(), updates were not suspended?\n");
}

TEST(AnsiInterpreter, RenderListKeepsColourRunsAndRebuildsTheSameText) {
  Display d;
  const std::string stream = "\n\nplain \x1b[31mred\x1b[1m bold\n\x1b[31m\tstill\x1b[0m\nend";
  d.ansi.receive_text(stream.data(), (int)stream.size());
  const std::string live = shown(d.model);
  std::string runs;
  d.ansi.render_list().for_each([&](std::string_view t, rgb_color c, int attributes, int code) {
    char head[32];
    snprintf(head, sizeof head, "[%s %d %x]", hex(c).c_str(), attributes, code);
    runs += head + std::string(t);
  });
  // The second [31m repeats the colour in force and opens no new run: " bold", the newline, the
  // tab and "still" stay together with attribute 4. The reset starts a run with code 0.
  EXPECT_EQ(runs,
            "[A0A0A0 0 37]\n\nplain [AA0000 0 31]red[FF5555 4 31] bold\n\tstill[A0A0A0 0 0]\nend");
  d.model.set_client_size(50, 100);  // rewrap somewhere else first
  d.model.set_client_size(1000, 100);
  d.ansi.rerender();
  // Live, only the first newline was dropped (it came in its own append); the
  // rebuild gives the run as one text, so both leading newlines go.
  ASSERT_EQ(live.substr(0, 1), "|");
  EXPECT_EQ(shown(d.model), live.substr(1));
}

TEST(AnsiInterpreter, RerenderKeepsLongRunsAndTheCurrentColour) {
  Display d;
  std::string text;
  // Gives 10 x 15 + 90 x 16 + 300 x 17 = 6690 bytes in one colour.
  for (int i = 0; i < 400; ++i) text += "line of text " + std::to_string(i) + "\n";
  ASSERT_GT(text.size(), 5999u);
  d.ansi.receive_text("\x1b[32m", 5);
  d.ansi.receive_text(text.data(), (int)text.size());
  // Changes the current colour without any text, so no second node appears; later text must not
  // fall back to the green of the last run.
  d.ansi.receive_text("\x1b[31m", 5);
  ASSERT_EQ(d.ansi.render_list().node_count(), 1u);  // one green run
  const std::string live = shown(d.model);
  d.ansi.set_wrap(true);
  EXPECT_EQ(shown(d.model), live);
  // 400 newlines put the empty last line at index 400, where "after" then lands in red.
  EXPECT_EQ(d.model.last_line(), 400);
  d.ansi.receive_text("after", 5);
  std::string last;
  d.model.layout().for_each_segment(400, [&](std::string_view t, rgb_color c) { last = std::string(t) + hex(c); });
  EXPECT_EQ(last, "afterAA0000");
}

TEST(AnsiInterpreter, ClearDisplayForgetsEverythingAndShowsNormalWhite) {
  Display d;
  d.ansi.receive_text("\x1b[1m\x1b[34mblue\nmore", 18);
  d.ansi.clear_display();
  EXPECT_EQ(d.ansi.render_list().node_count(), 0u);
  EXPECT_EQ(d.model.last_line(), 0);
  d.ansi.receive_text("\nfresh", 6);
  EXPECT_EQ(shown(d.model), "[A0A0A0]fresh");
}

TEST(AnsiInterpreter, FlushWithNothingPendingIsLogged) {
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  brel_render_list_chain chain;
  chain.rerender_flush();
  set_debug_level(1);
  EXPECT_EQ(chain.node_count(), 0u);
  EXPECT_EQ(skiff_test::read_file(log), "brel_ansi_display - rerender_flush() - temp space was empty, WTF?\n");
}

TEST(AnsiInterpreter, LongRunsCrossArenaBlocks) {
  brel_render_list_chain chain;
  // Leaves three bytes of a block, too few for the eight bytes of the next run, which must still
  // come back as one text.
  std::string big(brel_text_arena::block_size - 3, 'a');
  chain.record_color(0x112233, 0x31, 0);
  chain.record_text(big.data(), big.size());
  chain.record_color(0x445566, 0x32, ANSI_ATTR_BOLD);
  chain.record_text("crossing", 8);
  // No colour change follows the last run to close it, so it is flushed by hand before the walk.
  chain.flush_pending();
  std::vector<std::string> texts;
  chain.for_each([&](std::string_view t, rgb_color c, int attributes, int code) {
    // Cuts the long run to its last two characters; eight or fewer are kept whole. Codes print in
    // decimal, so the first entry is aa, 112233, 0 and 49 for 0x31.
    texts.push_back(std::string(t.substr(t.size() > 8 ? t.size() - 2 : 0)) + hex(c) + std::to_string(attributes) +
                    std::to_string(code));
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"aa112233049", "crossing445566450"}));
}

// Random streams of text, escapes, control and high bytes, with some runs
// longer than one piece: however the input is cut, the display, its colours,
// its wrapping and the render list come out the same.
std::string random_stream(unsigned seed) {
  static const char *parts[] = {"\x1b[31m", "\x1b[1m", "\x1b[0m", "\x1b[1;33m", "\x1b[2m", "\x1b[7m", "\x1b[36m",
                                "\x1b[x", "\x1b", "\x1b[", "\n", "\r\n", "\t", "\r", "\x01", "\x7f", "\x1c",
                                "\xe9", "\xff", " ", "word", "longer words ", "x"};
  const size_t part_count = sizeof parts / sizeof parts[0];
  std::string out;
  int long_runs = 0;
  while (out.size() < 1000) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same stream on each run. The
    // pick uses the upper bits, because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    // With 23 parts pick runs from 0 to 68. 67 gives a long run of 'a' and 68 one of tabs, 200 to
    // 349 bytes, at most two in all; later ones fall through to an ordinary part.
    const unsigned pick = (seed >> 16) % (3 * part_count);
    if (pick >= 3 * part_count - 2 && long_runs++ < 2)
      out += std::string(200 + (seed >> 8) % 150, pick % 2 ? 'a' : '\t');
    else
      out += parts[pick % part_count];
  }
  return out;
}

std::string shown_and_recorded(Display &d) {
  // Adds the recorded runs to the visible state, so a cut that splits a run without changing the
  // picture is caught as well.
  std::string out = shown(d.model) + " bg " + hex(d.model.background()) + " runs ";
  d.ansi.render_list().for_each([&](std::string_view t, rgb_color c, int attributes, int code) {
    out += "[" + hex(c) + " " + std::to_string(attributes) + " " + std::to_string(code) + "]";
    out.append(t);
  });
  return out;
}

TEST(AnsiInterpreter, RandomStreamsShowTheSameHoweverTheyAreCut) {
  for (unsigned seed : {1u, 7u, 42u, 1234u}) {
    const std::string stream = random_stream(seed);
    auto fed = [&](const std::vector<size_t> &cuts) {
      Display d;
      d.model.set_client_size(170, 100);  // wraps every 17 characters
      size_t at = 0;
      // Cuts must ascend and lie inside the stream, as each piece starts at the previous cut. The
      // rest is fed after the loop, which for no cuts is the whole stream.
      for (size_t cut : cuts) {
        d.ansi.receive_text(stream.data() + at, (int)(cut - at));
        at = cut;
      }
      d.ansi.receive_text(stream.data() + at, (int)(stream.size() - at));
      return shown_and_recorded(d);
    };
    const std::string whole = fed({});
    // The escapes took effect: runs in cyan (code 0x36) and after a reset (code 0).
    ASSERT_NE(whole.find(" 54]"), std::string::npos) << "seed " << seed;
    ASSERT_NE(whole.find(" 0]"), std::string::npos) << "seed " << seed;
    std::vector<size_t> every_byte;
    for (size_t i = 1; i < stream.size(); ++i) every_byte.push_back(i);
    EXPECT_EQ(fed(every_byte), whole) << "seed " << seed << " byte by byte";
    // Replays the stream for each offset, about a thousand times or more for one seed; ASSERT ends
    // the test at the first mismatch.
    for (size_t split = 1; split < stream.size(); ++split)
      ASSERT_EQ(fed({split}), whole) << "seed " << seed << " split at " << split;
  }
}

}  // namespace

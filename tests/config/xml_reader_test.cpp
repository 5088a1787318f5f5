/*
 * Feeds short documents to the XML reader and checks the return value, the tag stack and the debug
 * log after the calls. An element is opened with read_tag and then used up by read_data,
 * read_cdata or skip_data, which on success also consume the closing tag. When read_tag itself
 * meets a closing tag or the end of the input it returns 0, and that ends a loop over children.
 * Some documents come from brel_xml_string_writer, so those tests also hold reader and writer to
 * one format. Tests that check messages capture the log before the calls that produce them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "config/brel_xml_reader.h"
#include "config/brel_xml_writer.h"
#include "config/fget_line.h"
#include "support/string_helpers.h"
#include "support/test_env.h"

using skiff_test::capture_debug_log;
using skiff_test::read_file;

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// A config-like document: a loop over the children of <config>, as the loaders do.
TEST(XmlReader, ReadsBackWhatTheWriterWrote) {
  brel_xml_string_writer w;
  w.write_tag("config", 1);
  // This value holds both '<' and '&', so it comes back intact only if the writer's escapes and
  // the reader's conversions agree.
  w.write_data("name", "a<b&c");
  w.write_data("font_size", -7);
  w.write_tag("window", 1);
  w.write_data("x", 10);
  w.end_tag();
  w.write_data("last", "done");
  w.end_tag();

  brel_xml_memory_reader r(w.text());
  char tag[64], text[64];
  int number = 0, x = 0;
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "config");
  std::string seen;
  // Each pass must use up its whole element, closing tag included. Otherwise the next read_tag
  // could meet that leftover closing tag, return 0 and end the loop before the remaining children
  // are seen.
  while (r.read_tag(tag, sizeof tag)) {
    seen += std::string(tag) + ";";
    if (word_equal(tag, "name")) {
      ASSERT_EQ(r.read_data(text, sizeof text), 1);
      EXPECT_STREQ(text, "a<b&c");
    } else if (word_equal(tag, "font_size")) {
      ASSERT_EQ(r.read_data(&number), 1);
    } else if (word_equal(tag, "window")) {
      while (r.read_tag(tag, sizeof tag)) EXPECT_EQ(r.read_data(&x), 1);
    } else {
      // "last" has no branch of its own and lands here. Skipping it consumes </last>, so the next
      // read_tag meets </config> and ends the loop.
      r.skip_data();
    }
  }
  // "x" is absent because the inner loop took it, together with </window>, before control came
  // back to the outer loop.
  EXPECT_EQ(seen, "name;font_size;window;last;");
  EXPECT_EQ(number, -7);
  EXPECT_EQ(x, 10);
  // The read_tag that returned 0 also popped "config", so nothing is open. The further call below
  // finds only the end of the input and returns 0 again.
  EXPECT_EQ(r.stack_depth(), 0);
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
}

TEST(XmlReader, TagNamesAreMatchedAsWordsIgnoringCase) {
  // The second element has extra words after its name, and its closing tag repeats them all, so
  // opening and closing text still match.
  brel_xml_memory_reader r(std::string("<FONT_SIZE>3</FONT_SIZE><font_size extra words>4</font_size extra words>"));
  char tag[64];
  int value = 0;
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_TRUE(word_equal(tag, "font_size"));
  EXPECT_EQ(r.read_data(&value), 1);
  EXPECT_EQ(value, 3);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  // read_tag hands back the full text between the brackets. It is word_equal that compares just
  // the first word, which is why callers use it instead of a plain string comparison.
  EXPECT_STREQ(tag, "font_size extra words");
  EXPECT_TRUE(word_equal(tag, "font_size"));
  EXPECT_EQ(r.read_data(&value), 1);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(r.stack_depth(), 0);
}

TEST(XmlReader, UnknownEntityStaysWithWarning) {
  std::string log_path = capture_debug_log();
  // Three cases in one text: &quot; is well formed but not converted, "&amp " lacks its semicolon,
  // and &lt; is converted. What is not recognised stays in the text letter by letter, and
  // read_data still returns 1.
  brel_xml_memory_reader r(std::string("<t>say &quot;hi&quot; &amp &lt;</t>"));
  char tag[16], text[64];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_data(text, sizeof text), 1);
  EXPECT_STREQ(text, "say &quot;hi&quot; &amp <");
  EXPECT_TRUE(contains(read_file(log_path),
                       "Warning in brel_xml_reader::compact_string(), unknown '&' conversion found?\n"));
}

TEST(XmlReader, UnprintableTextFailsAndLeavesClosingTagUnread) {
  // One sample has a byte above the ASCII range, the other a tab, which is a control character.
  // Both count as unprintable.
  for (const char *bad : {"caf\xe9", "a\tb"}) {
    std::string doc = std::string("<a><t>") + bad + "</t><u>ok</u></a>";
    brel_xml_memory_reader r(doc);
    char tag[16], text[64];
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    EXPECT_EQ(r.read_data(text, sizeof text), 0) << bad;
    // The destination is filled even though the call returned 0, so a caller has to look at the
    // result and not at the buffer to notice the failure.
    EXPECT_STREQ(text, bad);
    // Unlike a successful read, the failed one does not pop: "a" and "t" are both still open.
    EXPECT_EQ(r.stack_depth(), 2);
    EXPECT_STREQ(r.current_tag(), "t");
    // The rest of the file stays readable.
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    // The next read_tag returns 1 with "u" and not 0 for </t>. A loader therefore gets no
    // end-of-element signal for "t" after such a failure.
    EXPECT_STREQ(tag, "u");
    EXPECT_EQ(r.read_data(text, sizeof text), 1);
    EXPECT_STREQ(text, "ok");
  }
}

TEST(XmlReader, OverlongTextIsCutAndClosingTagStillFound) {
  std::string doc = "<t>" + std::string(50, 'x') + "</t><next>1</next>";
  brel_xml_memory_reader r(doc);
  // Eleven bytes hold ten characters and the terminator, so 40 of the 50 x's are dropped while the
  // reader moves on to </t>.
  char tag[16], text[11];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_data(text, sizeof text), 1);
  EXPECT_EQ(std::string(text), std::string(10, 'x'));
  // Cutting is not a failure: the result was 1 and the element is closed, so reading goes on with
  // the next sibling.
  EXPECT_EQ(r.stack_depth(), 0);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "next");
  // A tag name longer than the buffer is cut the same way.
  brel_xml_memory_reader long_tag(std::string("<abcdefghij>1</abcdefghij>"));
  // The size passed here is 5 although the buffer holds 16. Four letters and the terminator fit,
  // which gives "abcd".
  ASSERT_EQ(long_tag.read_tag(tag, 5), 1);
  EXPECT_STREQ(tag, "abcd");
}

TEST(XmlReader, IntegerElements) {
  // Each row gives the element text, the expected return value and the number expected in the
  // caller's variable. A sign or digit at the front decides whether text is accepted: "12abc"
  // stops at the first letter and gives 12, a lone "+" gives 0, while " 12" fails on its leading
  // space and "-x" on the letter after the sign. Numbers too large for an int are held at INT_MAX
  // or INT_MIN instead of wrapping.
  struct row {
    const char *text;
    int result, value;
  } rows[] = {
      {"-7", 1, -7},   {"42", 1, 42},     {"+", 1, 0},      {"12abc", 1, 12},       {"+5", 1, 5},
      {" 12", 0, 999}, {"-x", 0, 999},    {"abc", 0, 999},  {"", 0, 999},
      {"99999999999", 1, INT_MAX},        {"-99999999999", 1, INT_MIN},
  };
  for (const row &r : rows) {
    // A new capture for each row keeps the warning of one row from satisfying the check of
    // another.
    std::string log_path = capture_debug_log();
    std::string doc = std::string("<n>") + r.text + "</n><after>1</after>";
    brel_xml_memory_reader reader(doc);
    char tag[16];
    // Rows that fail expect 999 again, which shows that a refused text leaves the caller's
    // variable untouched. A default set before the call therefore survives.
    int value = 999;
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    EXPECT_EQ(reader.read_data(&value), r.result) << r.text;
    EXPECT_EQ(value, r.value) << r.text;
    // The closing tag is consumed either way.
    EXPECT_EQ(reader.stack_depth(), 0) << r.text;
    EXPECT_EQ(reader.read_tag(tag, sizeof tag), 1);
    EXPECT_STREQ(tag, "after");
    // The missing space before the quote is part of the real message, so this text must follow the
    // reader's exactly.
    std::string warning = std::string("Warning in brel_xml_reader::read_data(int) - got non-number'") + r.text + "'.\n";
    // Comparing two conditions checks both directions: the warning must appear for refused text
    // and must be absent for accepted text.
    EXPECT_EQ(contains(read_file(log_path), warning), r.result == 0) << r.text;
  }
}

TEST(XmlReader, ClosingTagEndsChildLoopAndPops) {
  std::string log_path = capture_debug_log();
  // Holds one matched pair, then a stray </b>, then the end of the input. The three read_tag calls
  // after the first meet these in turn, and all of them return 0.
  brel_xml_memory_reader r(std::string("<a>\n  </a>\n</b>"));
  char tag[16];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_EQ(r.stack_depth(), 0);
  // A closing tag with nothing open pops nothing and logs nothing about popping.
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_EQ(r.stack_depth(), 0);
  // A return of 0 is the same for a closing tag and for the end of the input, so the result alone
  // does not tell a caller which one it met.
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_FALSE(contains(read_file(log_path), "pop_stack_entry"));
}

TEST(XmlReader, MismatchedClosingTagsWarnAndStillPop) {
  std::string log_path = capture_debug_log();
  // The tag after "text" is neither a closing tag nor named "b". read_data still takes it as the
  // end of "b".
  brel_xml_memory_reader r(std::string("<a><b>text<c>"));
  char tag[16], text[16];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(r.read_data(text, sizeof text), 1);
  EXPECT_STREQ(text, "text");
  // "b" was popped in spite of the mismatch, leaving only "a" open. Bad markup costs two warnings,
  // one for the missing slash and one for the wrong name, but the text is still returned.
  EXPECT_EQ(r.stack_depth(), 1);
  std::string log = read_file(log_path);
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::pop_stack_entry() - got bad closing tag 'c'?\n"));
  EXPECT_TRUE(contains(
      log, "Warning in brel_xml_reader::pop_stack_entry() - popped tag 'c' did not match expected tag 'b'.\n"));
}

TEST(XmlReader, SkipDataConsumesNestedElementsThroughItsOwnClose) {
  unsigned char bytes[40] = {1, 2, 3};
  brel_xml_string_writer w;
  w.write_tag("root", 1);
  w.write_tag("skipped", 1);
  w.write_tag("skipped", 1);  // same name nested: only its own close ends the skip
  // The writer turns '>' into &gt;, so no bare bracket gets into the skipped part.
  // SkipDataFailures covers the bare one.
  w.write_data("x", "1 > 0");
  w.end_tag();
  w.write_tag("blob", 1);
  // Forty bytes take two lines of hex, so the skip also has to pass a multi-line block whose
  // brackets are not those of an ordinary element.
  w.write_cdata(bytes, sizeof bytes);
  w.end_tag();
  w.write_data("y", 2);
  w.end_tag();
  w.write_data("kept", 3);
  w.end_tag();

  brel_xml_memory_reader r(w.text());
  char tag[16];
  int kept = 0;
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "skipped");
  // The outer "skipped" is open at this point. Had the skip ended at the inner </skipped>, the
  // next read_tag would give "blob" and not "kept".
  EXPECT_EQ(r.skip_data(), 1);
  EXPECT_EQ(r.stack_depth(), 1);
  EXPECT_STREQ(r.current_tag(), "root");
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "kept");
  EXPECT_EQ(r.read_data(&kept), 1);
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_EQ(r.stack_depth(), 0);
}

TEST(XmlReader, SkipDataFailures) {
  std::string log_path = capture_debug_log();
  brel_xml_memory_reader nothing_open(std::string("<a></a>"));
  // No tag has been read yet, so there is no element to skip. The reader has to be inside one
  // before skip_data is called.
  EXPECT_EQ(nothing_open.skip_data(), 0);
  // The input stops inside <b>, so the closing tag of "a" never arrives. The skip must report 0
  // here instead of searching on.
  brel_xml_memory_reader truncated(std::string("<a><b>text"));
  char tag[16];
  ASSERT_EQ(truncated.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(truncated.skip_data(), 0);
  // This text has a bare '>' and then a tag with an unprintable byte. The bracket alone only
  // causes a warning, but the skip as a whole fails.
  brel_xml_memory_reader stray(std::string("<a> 1 > 0 <b\xe9>"));
  ASSERT_EQ(stray.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(stray.skip_data(), 0);
  std::string log = read_file(log_path);
  EXPECT_TRUE(contains(log, "Error in brel_xml_reader::skip_data() - you must read at least the opening tag before "
                            "skipping data.\n"));
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::skip_data() - unable to read chunk?\n"));
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::skip_chunk(), got closing bracket?\n"));
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::skip_data() - unable to read block?\n"));
}

TEST(XmlReader, HexDataBlocks) {
  unsigned char bytes[70];
  // Values fall from 255 to 48 in steps of 3 with no repeats, so a lost, doubled or shifted byte
  // shows up in the comparison. The range also needs the hex letters as well as the digits.
  for (int i = 0; i < 70; i++) bytes[i] = (unsigned char)(255 - i * 3);
  brel_xml_string_writer w;
  w.write_tag("blob", 1);
  w.write_cdata(bytes, sizeof bytes);
  w.end_tag();
  w.write_data("after", 1);

  // A small destination takes the first bytes; the rest of the element is skipped.
  unsigned char out[100] = {};
  char tag[16];
  // One size above the 70 bytes stored, one exactly equal and one far below.
  for (int size : {100, 70, 4}) {
    brel_xml_memory_reader r(w.text());
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    int expected = size < 70 ? size : 70;
    // The result is the number of bytes stored, not a plain success flag: 70, 70 and 4 for the
    // three sizes.
    ASSERT_EQ(r.read_cdata(out, size), expected);
    EXPECT_EQ(memcmp(out, bytes, expected), 0);
    // Even with only 4 bytes taken, the rest of the hex and </blob> are consumed, so "after" is
    // the next tag.
    EXPECT_EQ(r.stack_depth(), 0);
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    EXPECT_STREQ(tag, "after");
  }

  // Upper-case digits and noise between them.
  brel_xml_memory_reader upper(std::string("<b><![CDATA[ A b\n 0 9 x ]]></b>"));
  ASSERT_EQ(upper.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(upper.read_cdata(out, sizeof out), 2);
  EXPECT_EQ(out[0], 0xab);
  EXPECT_EQ(out[1], 0x09);
}

TEST(XmlReader, HexDataBlockFailures) {
  std::string log_path = capture_debug_log();
  unsigned char out[16];
  char tag[16];
  // An ordinary element stands where the block header is expected, so its "00" is not decoded.
  brel_xml_memory_reader no_header(std::string("<b><data>00</data></b>"));
  ASSERT_EQ(no_header.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(no_header.read_cdata(out, sizeof out), 0);
  // Two complete bytes are present but the end of the block is missing. The result is 0, not 2, so
  // a cut block is not mistaken for a short one.
  brel_xml_memory_reader cut(std::string("<b><![CDATA[0011"));
  ASSERT_EQ(cut.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(cut.read_cdata(out, sizeof out), 0);
  EXPECT_TRUE(contains(read_file(log_path), "Warning in brel_xml_reader::read_cdata(), did not get ![CDATA[ header.\n"));
}

TEST(XmlReader, BadDestinationsAreRefused) {
  std::string log_path = capture_debug_log();
  brel_xml_memory_reader r(std::string("<a>1</a>"));
  char text[4];
  unsigned char bytes[4];
  // Destinations are checked before any input is read. The seven calls from here on each fail with
  // a message of their own, and the document must still be at its start afterwards.
  EXPECT_EQ(r.read_tag(nullptr, 10), 0);
  EXPECT_EQ(r.read_tag(text, 0), 0);
  EXPECT_EQ(r.read_data(nullptr, 10), 0);
  EXPECT_EQ(r.read_data(text, 0), 0);
  // The cast selects the overload that reads an int.
  EXPECT_EQ(r.read_data((int *)nullptr), 0);
  EXPECT_EQ(r.read_cdata(nullptr, 10), 0);
  EXPECT_EQ(r.read_cdata(bytes, 0), 0);
  // Nothing was consumed.
  ASSERT_EQ(r.read_tag(text, sizeof text), 1);
  EXPECT_STREQ(text, "a");
  std::string log = read_file(log_path);
  for (const char *message : {
           "Error in brel_xml_reader::read_tag(), NULL dest?\n",
           "Error in brel_xml_reader::read_tag(), dest is too small?\n",
           "Error in brel_xml_reader::read_data(char[]), NULL dest?\n",
           "Error in brel_xml_reader::read_data(char[]), dest is too small?\n",
           "Error in brel_xml_reader::read_data(int), NULL dest?\n",
           "Error in brel_xml_reader::read_cdata(), NULL dest?\n",
           "Error in brel_xml_reader::read_cdata(), dest is too small?\n",
       })
    EXPECT_TRUE(contains(log, message)) << message;
}

TEST(XmlReader, BracketWarnings) {
  std::string log_path = capture_debug_log();
  char tag[16], text[16];
  // In "x>y" the extra '>' ends the text, so "y" is lost but </a> is still found. In "<b<c>" the
  // extra '<' ends the name, so the tag is "b".
  brel_xml_memory_reader r(std::string("<a>x>y</a><b<c>"));
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_EQ(r.read_data(text, sizeof text), 1);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(r.stack_depth(), 0);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "b");
  std::string log = read_file(log_path);
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::read_block(), got second closing bracket?\n"));
  EXPECT_TRUE(contains(log, "Warning in brel_xml_reader::read_block(), got second open bracket?\n"));
}

TEST(XmlReader, DeclarationCheck) {
  // Messages share this prefix. The table adds the ending, and the loop adds the line break.
  const std::string w = "Warning in brel_xml_reader::check_xml_header_string(), ";
  // The accepted rows show what is tolerated: either order of the two attributes, any letter case,
  // blanks around '=' and a missing "?>". Values need double quotes and must close on the same
  // line, but their content is not checked, since version "x" is faulted only for the absent
  // encoding. Text after "?>" is ignored, so an encoding placed there counts as missing.
  struct row {
    const char *line;
    int result;
    std::string message;
  } rows[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 1, ""},
      {"<?xml encoding=\"ISO-8859-1\" version=\"1.0\"?>", 1, ""},
      {"<?XML\tversion = \"1.0\"   encoding=\"x\"", 1, ""},
      {"<?xml version='1.0' encoding=\"ISO-8859-1\"?>", 0, w + "'version' tag found, but no opening version quote."},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>", 0, w + "unknown tag found."},
      {"<xml version=\"1.0\" encoding=\"x\"?>", 0, w + "missing opening '<?xml' tag."},
      {"<?xml version \"1.0\"", 0, w + "'version' tag found, but no version."},
      {"<?xml version=\"1.0", 0, w + "'version' tag found, but no closing version quote."},
      {"<?xml encoding", 0, w + "'encoding' tag found, but no encoding."},
      {"<?xml encoding=x", 0, w + "'encoding' tag found, but no opening encoding quote."},
      {"<?xml encoding=\"x\n\"", 0, w + "'encoding' tag found, but no closing encoding quote."},
      {"<?xml encoding=\"x\"?>", 0, w + "didn't get version."},
      {"<?xml version=\"x\"?>", 0, w + "didn't get encoding."},
      {"<?xml", 0, w + "didn't get either version or encoding."},
      {"<?xml version=\"1\"?> encoding=\"x\"", 0, w + "didn't get encoding."},
  };
  for (const row &r : rows) {
    std::string log_path = capture_debug_log();
    EXPECT_EQ(brel_xml_reader::check_xml_header_string(r.line), r.result) << r.line;
    // The whole log is compared, so a bad line must give exactly one message and a good line none.
    EXPECT_EQ(read_file(log_path), r.message.empty() ? "" : r.message + "\n") << r.line;
  }
  EXPECT_EQ(brel_xml_reader::check_xml_header_string(nullptr), 0);
}

// A whole file as the loaders read it: the declaration line first, then the elements.
TEST(XmlFileReader, ReadsFileWrittenByFileWriter) {
  std::string path = skiff_test::make_temp_dir("xml-file") + "/char.cfg";
  FILE *out = fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  {
    // The inner scope ends the writer's life before the handle it writes to is closed.
    brel_xml_file_writer w(out);
    ASSERT_EQ(w.write_header(), 1);
    w.write_tag("char_config", 1);
    w.write_data("name", "Thorn & Ivy");
    w.end_tag();
  }
  fclose(out);

  FILE *in = fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char line[10000], tag[64], text[64];
  // The reader continues from the handle's current position. Taking the declaration off first
  // means the first read_tag sees <char_config>.
  ASSERT_GT(fget_line(in, line, sizeof line), 0);
  EXPECT_EQ(brel_xml_reader::check_xml_header_string(line), 1);
  brel_xml_file_reader r(in);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "char_config");
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_data(text, sizeof text), 1);
  EXPECT_STREQ(text, "Thorn & Ivy");
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_EQ(r.stack_depth(), 0);
  fclose(in);
}

TEST(XmlFileReader, MissingFileIsUnusableButHarmless) {
  std::string log_path = capture_debug_log();
  FILE *missing = fopen((skiff_test::sandbox_dir() + "/no-such.cfg").c_str(), "rb");
  ASSERT_EQ(missing, nullptr);
  // Construction with a null handle is allowed. It logs an error, and the reader then behaves like
  // one at the end of its input, with next_char giving -1.
  brel_xml_file_reader r(missing);
  char tag[16];
  EXPECT_EQ(r.next_char(), -1);
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  EXPECT_TRUE(contains(read_file(log_path), "Error in brel_xml_file_reader::brel_xml_file_reader(), NULL file handle.\n"));
}

// Walks a document the way a tolerant loader does; every call must terminate.
int walk(brel_xml_reader &r, int depth) {
  char tag[64], text[64];
  unsigned char bytes[16];
  int steps = 0, number;
  // The limit of 10000 turns a reader that keeps producing tags into a failed count instead of a
  // hang.
  while (r.read_tag(tag, sizeof tag) && steps < 10000) {
    steps++;
    // Groups are entered at depths 0 to 3. A deeper one falls through to the text branch, which
    // bounds the recursion however the input is nested.
    if (depth < 4 && word_equal(tag, "group"))
      steps += walk(r, depth + 1);
    else if (word_equal(tag, "n"))
      r.read_data(&number);
    else if (word_equal(tag, "blob"))
      r.read_cdata(bytes, sizeof bytes);
    else if (word_equal(tag, "skip"))
      r.skip_data();
    else
      r.read_data(text, sizeof text);
  }
  // Counts the tags seen on this level and in the nested groups. Elements swallowed by skip_data
  // are not counted.
  return steps;
}

TEST(XmlReader, EveryTruncationOfADocumentEndsCleanly) {
  unsigned char bytes[20] = {9, 8, 7};
  brel_xml_string_writer w;
  w.write_tag("group", 1);
  w.write_data("n", 12);
  w.write_data("name", "x&y");
  w.write_tag("blob", 1);
  w.write_cdata(bytes, sizeof bytes);
  w.end_tag();
  w.write_tag("skip", 1);
  w.write_data("inner", "z");
  w.end_tag();
  w.end_tag();
  const std::string doc = w.text();
  int full_steps = 0;
  // Runs from the empty document up to and including the whole one, so every byte position is
  // tried as the end of the input.
  for (size_t cut = 0; cut <= doc.size(); cut++) {
    // This constructor takes a pointer and a length, so the cut needs no terminator. "doc"
    // outlives the reader.
    brel_xml_memory_reader r(doc.data(), cut);
    int steps = walk(r, 0);
    // A cut document never yields more elements than the whole one.
    EXPECT_LE(steps, 5) << "cut at " << cut;
    if (cut == doc.size()) full_steps = steps;
  }
  // The five are group, n, name, blob and skip. "inner" is consumed inside skip_data and does not
  // add a step.
  EXPECT_EQ(full_steps, 5);
}

}  // namespace

/*
 * Checks the XML writer by comparing its complete output with the expected text. The writer keeps
 * a stack of open tags: write_tag pushes, end_tag pops, and the depth sets the indentation of what
 * follows. Most tests use the string version, and the last one writes through a caller's FILE
 * handle. Misuse is reported in the debug log while writing goes on, so those checks look at both
 * the text and the log.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "support/debug_log.h"
#include "config/brel_xml_writer.h"
#include "support/test_env.h"

using skiff_test::capture_debug_log;
using skiff_test::read_file;

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(XmlWriter, WritesNestedDocumentWithIndentationEscapesAndHex) {
  brel_xml_string_writer w;
  EXPECT_EQ(w.write_header(), 1);
  w.write_tag("config", 1);
  // Only '<', '&' and '>' are escaped in data. The quotes written further down come out as they
  // are.
  w.write_data("name", "a<b&c>d");
  w.write_data("font_size", -12);
  w.write_tag("popups", 1);
  // The second argument goes into the tag unchanged, so the caller supplies the attribute text
  // with its quotes.
  w.write_empty_tag("popup", "x=\"1\"");
  w.write_data("quote", "'\"");
  w.end_tag();
  // One byte more than the 32 that fit on a line. The last value is 32 * 8 = 256, which the cast
  // wraps to 0, so the second line reads "00".
  unsigned char bytes[33];
  for (int i = 0; i < 33; i++) bytes[i] = (unsigned char)(i * 8);
  w.write_tag("blob", 1);
  w.write_cdata(bytes, 33);
  w.end_tag();
  w.end_tag();
  w.write_newline();
  EXPECT_EQ(w.depth(), 0);
  // Hex lines and the block's own markers start at column 0, while the tags around them stay
  // indented.
  EXPECT_EQ(w.text(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<config>\n"
            "  <name>a&lt;b&amp;c&gt;d</name>\n"
            "  <font_size>-12</font_size>\n"
            "  <popups>\n"
            "    <popup x=\"1\" />\n"
            "    <quote>'\"</quote>\n"
            "  </popups>\n"
            "  <blob>\n"
            "<![CDATA[\n"
            "0008101820283038404850586068707880889098a0a8b0b8c0c8d0d8e0e8f0f8\n"
            "00\n"
            "]]>\n"
            "  </blob>\n"
            "</config>\n"
            "\n");
}

TEST(XmlWriter, HexBlockOfWholeLinesHasNoExtraBreak) {
  // The other 31 elements are zero, which gives the 62 zero digits after "ff".
  unsigned char bytes[32] = {0xff};
  brel_xml_string_writer w;
  w.write_cdata(bytes, 32);
  EXPECT_EQ(w.text(), "<![CDATA[\nff" + std::string(62, '0') + "\n]]>\n");
  brel_xml_string_writer empty;
  // With no bytes the opening and closing markers are still written, with no blank line between
  // them.
  empty.write_cdata(bytes, 0);
  EXPECT_EQ(empty.text(), "<![CDATA[\n]]>\n");
}

TEST(XmlWriter, MisuseIsLoggedAndWritingContinues) {
  std::string log_path = capture_debug_log();
  brel_xml_string_writer w;
  // A null tag writes nothing and is not pushed, so it must not be paired with an end_tag.
  w.write_tag(nullptr, 1);
  EXPECT_EQ(w.depth(), 0);
  // Null data gives an empty element instead of dropping the element.
  w.write_data("name", nullptr);
  w.write_tag("a", 1);
  // The name passed in is only compared. What gets written is the tag on the stack, so "a" is
  // closed correctly after the warning.
  w.end_tag("b");
  // The stack is already empty, so a placeholder name is written and the depth stays at 0.
  w.end_tag();
  // The unbalanced close leaves later elements at the right indentation.
  w.write_data("c", 1);
  EXPECT_EQ(w.text(), "<name></name>\n<a>\n</a>\n</_BOGUS_ENDING_TAG_>\n<c>1</c>\n");
  std::string log = read_file(log_path);
  EXPECT_TRUE(contains(log, "Error in brel_xml_writer::write_tag(), NULL tag.\n"));
  EXPECT_TRUE(contains(log, "Error in brel_xml_writer::write_string(), NULL data.\n"));
  EXPECT_TRUE(contains(log, "Warning in brel_xml_writer::end_tag(), tried to close wrong tag.\n"));
  EXPECT_TRUE(contains(log, "Error in brel_xml_writer::end_tag(), tag stack empty.\n"));
}

TEST(XmlWriter, MessagesNeedDebugLevelAboveZero) {
  std::string log_path = capture_debug_log();
  skiff_test::debug_level_guard guard;
  // The unbalanced end_tag below is logged in the test above, but at level 0 it leaves the log
  // empty.
  set_debug_level(0);
  brel_xml_string_writer w;
  w.end_tag();
  EXPECT_EQ(read_file(log_path), "");
}

TEST(XmlFileWriter, WritesToCallersFileAndReportsHeaderFailure) {
  std::string path = skiff_test::make_temp_dir("xml-writer") + "/out.xml";
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  {
    brel_xml_file_writer w(f);
    EXPECT_EQ(w.write_header(), 1);
    w.write_data("n", 5);
  }
  // The writer never closes the file.
  EXPECT_EQ(fputs("tail", f), 1);
  fclose(f);
  EXPECT_EQ(read_file(path), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<n>5</n>\ntail");

  // Opened for reading only, so the write fails and write_header returns 0.
  FILE *read_only = fopen(path.c_str(), "rb");
  brel_xml_file_writer cannot_write(read_only);
  EXPECT_EQ(cannot_write.write_header(), 0);
  fclose(read_only);

  // The message comes from the constructor, so the capture has to start before the object is
  // built.
  std::string log_path = capture_debug_log();
  brel_xml_file_writer unusable(nullptr);
  EXPECT_EQ(unusable.write_header(), 0);
  EXPECT_TRUE(contains(read_file(log_path), "Error in brel_xml_file_writer::brel_xml_file_writer(), NULL file handle.\n"));
}

}  // namespace

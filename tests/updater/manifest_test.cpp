/*
 * Checks the file lists of the updater, from one line up to a compressed list. parse_manifest_line
 * turns a line into hash, size and name; tev_file_manifest keeps such entries, saves them and
 * loads them back; remote_list_reader takes a gzip or zlib stream in pieces and yields entries
 * after finish. The two readers treat a bad line differently: a local manifest keeps the entries
 * before it, while the remote list keeps nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_env.h"
#include "updater/gzip_text.h"
#include "updater/remote_list_reader.h"
#include "updater/tev_file_manifest.h"

namespace {

using skiff_test::compress_text;

// The parser returns 1 for an entry, 0 for a blank or comment line and -1 for a syntax error. A
// hash needs at least 10 characters, so the 9 of 012345678 fail, and upper-case letters are
// refused. The size may have a plus sign but must fit an int, and the name runs to the end of the
// line, blanks included.
TEST(ManifestLine, FieldsAndSyntaxErrors) {
  struct line_case {
    const char *line;
    int result;
    const char *hash;
    int size;
    const char *name;
    const char *message;
  } cases[] = {
      {"0123456789abcdef 1234 combat/sword.ogg", 1, "0123456789abcdef", 1234, "combat/sword.ogg", nullptr},
      {" \t0123456789 +5 name with blanks.ogg", 1, "0123456789", 5, "name with blanks.ogg", nullptr},
      {"0123456789abcdef0123       1234 a.ogg", 1, "0123456789abcdef0123", 1234, "a.ogg", nullptr},
      {"", 0, "", 0, "", nullptr},
      {"   # a comment", 0, "", 0, "", nullptr},
      {"012345678 12 short.ogg", -1, "", 0, "", "bad or missing hash field"},
      {"ABCDEF0123456789 12 upper.ogg", -1, "", 0, "", "bad or missing hash field"},
      {"0123456789 x12 a.ogg", -1, "", 0, "", "bad or missing file size"},
      {"0123456789 -12 a.ogg", -1, "", 0, "", "bad or missing file size"},
      {"0123456789 99999999999 a.ogg", -1, "", 0, "", "bad or missing file size"},
      {"0123456789 12x a.ogg", -1, "", 0, "", "bad or missing file size"},
      {"0123456789 12   ", -1, "", 0, "", "missing file name"},
  };
  skiff_test::debug_level_guard level;
  for (const line_case &c : cases) {
    SCOPED_TRACE(c.line);
    // The log is captured anew for each line, because the check below compares the whole log and
    // not just a part of it.
    std::string log = skiff_test::capture_debug_log();
    manifest_entry entry;
    EXPECT_EQ(parse_manifest_line(c.line, "downloaded data", &entry), c.result);
    // For results other than 1 the entry is not compared, so nothing is promised here about its
    // contents.
    if (c.result == 1) {
      EXPECT_EQ(entry.hash, c.hash);
      EXPECT_EQ(entry.size, c.size);
      EXPECT_EQ(entry.name, c.name);
    }
    if (c.message) {
      EXPECT_EQ(skiff_test::read_file(log),
                std::string("Syntax error in downloaded data - ") + c.message + " for line:\n" + c.line + "\n");
    }
  }
}

// ".." is refused as a whole path component, so a..b/c.ogg passes and a/.. does not. Likewise
// tmpfile.ogg passes while tmp/update.tmp is refused. Absolute paths, backslashes, colons, the
// names of the list and lock files and anything shown under custom/ are refused too.
TEST(ManifestLine, OnlyPlainRelativeNamesAreSafe) {
  for (const char *name : {"a.ogg", "combat/sword.ogg", "a..b/c.ogg", "tmpfile.ogg"}) EXPECT_TRUE(is_safe_soundpack_name(name)) << name;
  for (const char *name : {"", "../x", "a/../../x", "a/..", "/etc/x", "a\\b", "c:x", "update_manifest.lst",
                           "update_exclude.lst", "download.lck", "tmp/update.tmp", "custom/sword.ogg"})
    EXPECT_FALSE(is_safe_soundpack_name(name)) << name;
}

TEST(FileManifest, SaveWritesTheExactFormatAndLoadReadsItBack) {
  const std::string dir = skiff_test::make_temp_dir("manifest");
  tev_file_manifest manifest;
  manifest.set("a.ogg", "0123456789abcdef0123456789", 1234);
  manifest.set("sub/b c.ogg", "abcdefabcdefabcdefabcdef", 7);
  // Setting a name again replaces its hash and size instead of adding a second entry, and in the
  // saved file a.ogg then stands after sub/b c.ogg. The size is right-aligned in 10 columns after
  // one blank, so 7 follows ten blanks and 1235 follows seven.
  manifest.set("a.ogg", "ffffffffffffffffffffff", 1235);
  ASSERT_EQ(manifest.save_file((dir + "/update_manifest.lst").c_str()), 1);
  EXPECT_EQ(skiff_test::read_file(dir + "/update_manifest.lst"),
            "# This is an automatically generated file - do not modify\n"
            "# It contains a list of the files currently managed by the\n"
            "# updater.  Changing or deleting it may cause your next\n"
            "# update to download far more things than it needs.\n"
            "\n"
            "abcdefabcdefabcdefabcdef          7 sub/b c.ogg\n"
            "ffffffffffffffffffffff       1235 a.ogg\n");
  tev_file_manifest loaded;
  // load returns the number of entries read; comment and empty lines do not count.
  EXPECT_EQ(loaded.load((dir + "/update_manifest.lst").c_str()), 2);
  ASSERT_NE(loaded.find("sub/b c.ogg"), nullptr);
  EXPECT_EQ(loaded.find("sub/b c.ogg")->size, 7);
  EXPECT_EQ(loaded.entries().front().name, "sub/b c.ogg");
  EXPECT_EQ(loaded.find("missing.ogg"), nullptr);
}

TEST(FileManifest, ShortHashIsWrittenWithAWarning) {
  skiff_test::debug_level_guard level;
  std::string log = skiff_test::capture_debug_log();
  const std::string dir = skiff_test::make_temp_dir("manifest");
  tev_file_manifest manifest;
  // Ten characters are enough for the parser but still draw a warning on saving. The entry is
  // written all the same and save_file returns 1.
  manifest.set("x.ogg", "0123456789", 3);
  ASSERT_EQ(manifest.save_file((dir + "/m.lst").c_str()), 1);
  EXPECT_NE(skiff_test::read_file(dir + "/m.lst").find("0123456789          3 x.ogg\n"), std::string::npos);
  EXPECT_NE(skiff_test::read_file(log).find("file 'x.ogg' had short hash len of 10."), std::string::npos);
  EXPECT_EQ(manifest.save_file((dir + "/no/such/dir/m.lst").c_str()), 0);
  EXPECT_NE(skiff_test::read_file(log).find("unable to save file '" + dir + "/no/such/dir/m.lst'."), std::string::npos);
}

TEST(FileManifest, BadThirdLineKeepsTheFirstTwoAndPruneDropsMissingFiles) {
  const std::string dir = skiff_test::make_temp_dir("manifest");
  skiff_test::write_file(dir + "/m.lst",
                         "# comment\n0123456789abcdef0123 10 one.ogg\n0123456789abcdef0123 20 two.ogg\n"
                         "zz 30 three.ogg\n0123456789abcdef0123 40 four.ogg\n");
  tev_file_manifest manifest;
  // The result is -1, yet the two entries before the bad line stay usable. Reading stops there, so
  // the valid line for four.ogg is not taken in.
  EXPECT_EQ(manifest.load((dir + "/m.lst").c_str()), -1);
  EXPECT_EQ(manifest.count(), 2);
  EXPECT_NE(manifest.find("two.ogg"), nullptr);
  EXPECT_EQ(manifest.find("four.ogg"), nullptr);
  // The file holds 1 byte where the manifest says 20. The entry survives prune even so, which
  // shows that prune goes by the file being there and not by its size.
  skiff_test::write_file(dir + "/two.ogg", "2");
  EXPECT_EQ(manifest.prune(dir.c_str()), 1);
  EXPECT_EQ(manifest.find("one.ogg"), nullptr);
  EXPECT_NE(manifest.find("two.ogg"), nullptr);
  tev_file_manifest missing;
  EXPECT_EQ(missing.load((dir + "/none.lst").c_str()), -1);
}

// Feeds the compressed text in pieces of the given size, then finishes.
int read_list(const std::string &compressed, size_t piece, remote_list_reader &reader) {
  for (size_t at = 0; at < compressed.size(); at += piece) {
    std::string part = compressed.substr(at, piece);
    // A refused piece ends the reading at once, without finish, so a result of 0 can come from
    // either call.
    if (!reader.feed(part.data(), (int)part.size())) return 0;
  }
  return reader.finish();
}

TEST(RemoteList, GzipAndZlibListsKeepTheirLastLineInAnyPieces) {
  // The last line has no line end, so it must not be lost when the data stops. The list also holds
  // a comment, a CR LF ending, which must not end up in the name a.ogg, and an empty line, leaving
  // two entries.
  const std::string list = "# list\n0123456789abcdef0123 5 a.ogg\r\n\n0123456789abcdef0123 6 last.ogg";
  for (bool gzip : {true, false}) {
    // Pieces of 1 byte split even the gzip or zlib header, while 100000 is more than the
    // compressed list holds and delivers it in one go.
    for (size_t piece : {(size_t)1, (size_t)7, (size_t)100000}) {
      SCOPED_TRACE(std::string(gzip ? "gzip " : "zlib ") + std::to_string(piece));
      remote_list_reader reader;
      ASSERT_EQ(read_list(compress_text(list, gzip), piece, reader), 1);
      ASSERT_EQ(reader.entries().size(), 2u);
      EXPECT_EQ(reader.entries()[0].name, "a.ogg");
      EXPECT_EQ(reader.entries()[1].name, "last.ogg");
      EXPECT_EQ(reader.entries()[1].size, 6);
    }
  }
}

TEST(RemoteList, BadDataIsRefusedAndNothingKept) {
  skiff_test::debug_level_guard level;
  const std::string good = "0123456789abcdef0123 5 a.ogg\n";
  // The first line is valid and only the second has a hash that is too short, so an empty result
  // proves that entries already read are dropped as well.
  const std::string compressed = compress_text(good + "012345678 5 b.ogg\n");
  // The two limit cases go just one past the limit: 1000001 line ends, and 64 << 20 = 67108864
  // bytes plus one. The 20 bytes of the short case are the 10-byte gzip header and the start of
  // the compressed data.
  struct bad_case {
    const char *name;
    std::string data;
    const char *message;
  } cases[] = {
      {"9-character hash", compressed, "bad or missing hash field"},
      {"not compressed", good, "ZLip inflate failed?"},
      {"cut short", compress_text(good).substr(0, 20), "ends early"},
      {"more than a million lines", compress_text(std::string(1000001, '\n')), "more than 1000000 lines"},
      {"inflates past the cap", compress_text(std::string((64 << 20) + 1, '#')), "more than 67108864 bytes"},
  };
  for (const bad_case &c : cases) {
    SCOPED_TRACE(c.name);
    // A separate log for each case keeps a message from an earlier one from satisfying the search.
    std::string log = skiff_test::capture_debug_log();
    remote_list_reader reader;
    EXPECT_EQ(read_list(c.data, 65536, reader), 0);
    EXPECT_TRUE(reader.entries().empty());
    EXPECT_NE(skiff_test::read_file(log).find(c.message), std::string::npos);
  }
}

}  // namespace

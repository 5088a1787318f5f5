/*
 * Checks how queued message text and a pending URL are held until they are cleared or taken, which
 * URLs may go to a browser, and how the message log drops old text. The size limits are tested by
 * overfilling: a holder gets more than it can keep, and the part that survives is compared. The
 * two pending holders keep the start of the text, while the log keeps its end.
 */
#include "app/client_messages.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PendingClientMessages, CollectUntilClearedAndStopAt5999Characters) {
  pending_client_messages messages;
  EXPECT_FALSE(messages.pending());
  messages.queue("one ");
  messages.queue("two");
  EXPECT_TRUE(messages.pending());
  EXPECT_STREQ(messages.text(), "one two");
  messages.clear();
  EXPECT_FALSE(messages.pending());
  EXPECT_STREQ(messages.text(), "");

  // The 7000 characters are cut to 5999, and "lost" then adds nothing: a full queue drops new text
  // and does not push out the old.
  messages.queue(std::string(7000, 'x').c_str());
  messages.queue("lost");
  EXPECT_EQ(std::string(messages.text()), std::string(5999, 'x'));
}

TEST(PendingUrl, KeepsTheFirst1023CharactersUntilTaken) {
  pending_url url;
  EXPECT_FALSE(url.pending());
  // The address is 24 + 2000 = 2024 characters long, so take() must return the 24-character front
  // and 999 of the a's.
  const std::string long_url = "https://example.invalid/" + std::string(2000, 'a');
  url.set(long_url.c_str());
  EXPECT_TRUE(url.pending());
  EXPECT_EQ(std::string(url.take()), long_url.substr(0, 1023));
  EXPECT_FALSE(url.pending());
  // A short URL set after the long one must come back without any leftover tail.
  url.set("https://b.invalid/");
  EXPECT_STREQ(url.take(), "https://b.invalid/");
}

TEST(BrowsableUrl, OnlyPlainHttpAndHttps) {
  // The scheme matches in either case but needs something after the slashes. Spaces, quotes,
  // backquotes, backslashes, control characters and non-ASCII bytes make a URL fail even behind a
  // good scheme.
  const std::pair<const char *, bool> cases[] = {
      {"http://vellmoor.invalid/", true},
      {"HTTPS://vellmoor.invalid/maps?x=1&y=2#top", true},
      {"https://", false},
      {"ftp://vellmoor.invalid/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"vellmoor.invalid", false},
      {"", false},
      {nullptr, false},
      {"http://a.invalid/ --new-window", false},
      {"http://a.invalid/\"quoted\"", false},
      {"http://a.invalid/'x'", false},
      {"http://a.invalid/`id`", false},
      {"http://a.invalid/\\x", false},
      {"http://a.invalid/\n", false},
      {"http://a.invalid/\x7f", false},
      {"http://a.invalid/\xc3\xa9", false},
  };
  for (auto [url, expected] : cases) {
    SCOPED_TRACE(url ? url : "(null)");
    EXPECT_EQ(is_browsable_url(url), expected);
  }
}

TEST(ClientMessageLog, StartsEachMessageOnAFreshLineAndKeepsTheNewestText) {
  client_message_log log;
  log.begin_message();
  log.add_text("hello");
  EXPECT_EQ(log.text(), "\nhello");
  // The log holds 6 characters here, the newline and "hello". Adding a full capacity of z's pushes
  // all 6 out.
  log.add_text(std::string(client_message_log::capacity, 'z').c_str());
  EXPECT_EQ(log.text().size(), client_message_log::capacity);
  EXPECT_EQ(log.text().back(), 'z');
  EXPECT_EQ(log.text().find("hello"), std::string::npos);
}

}  // namespace

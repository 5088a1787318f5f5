// Finding the web address under a click in a line of text.
#include <gtest/gtest.h>

#include <string>

#include "text/url_finder.h"

namespace {

struct url_case {
  const char *text;
  const char *click_on;  // the click lands on the first character of this in text
  const char *expected;  // null: no address
};

const url_case url_cases[] = {
    // A sentence ending in an address: the full stop is not part of it.
    {"visit www.example.com.", "example", "www.example.com"},
    {"visit www.example.com.", "m.", "www.example.com"},
    // Brackets around an address go; a closing one without an opening one stays.
    {"(www.example.com)", "example", "www.example.com"},
    {"see (www.example.com/a), or", "/a", "www.example.com/a"},
    {"www.example.com/wiki/Thing_(x))", "wiki", "www.example.com/wiki/Thing_(x))"},
    {"www.example.com/a)", "/a", "www.example.com/a)"},
    {"[{www.example.com}]", "www", "www.example.com"},
    {"(www.example.com", "(", nullptr},
    // Mail addresses are not links, wherever the click lands.
    {"mail bob@example.com now", "bob", nullptr},
    {"mail bob@example.com now", "example", nullptr},
    // A port must not start with 0.
    {"host.example.com:8080/x", "host", "host.example.com:8080/x"},
    {"host.example.com:1/", "example", "host.example.com:1/"},
    {"host.example.com:9", "host", "host.example.com:9"},
    {"host.example.com:0/x", "host", nullptr},
    {"host.example.com:/x", "host", nullptr},
    // Without a scheme or www. the host must end in two to four lowercase letters.
    {"go to example.org today", "to", nullptr},
    {"go to example.org today", "org", "example.org"},
    {"go to example.museum today", "example", nullptr},
    {"go to Example.COM today", "Example", nullptr},
    {"a.b..com", "a", nullptr},
    {"version 1.2.3", "1", nullptr},
    // A scheme starts the address even inside other address characters.
    {"http://a.com,http://b.com/x", "b.com", "http://b.com/x"},
    {"user@http://a.com", "a.com", "http://a.com"},
    {"ftp://files.example.net/pub?", "pub", "ftp://files.example.net/pub"},
    {"http://localhost", "local", nullptr},  // no dot
    // Quotes and angle brackets end an address.
    {"say 'www.x.com' or <www.y.org>", "x.com", "www.x.com"},
    {"say 'www.x.com' or <www.y.org>", "y.org", "www.y.org"},
    {"visit www.example.com.", " www", nullptr},
};

TEST(UrlFinder, AddressUnderTheClick) {
  for (const url_case &c : url_cases) {
    const std::string text = c.text;
    const size_t at = text.find(c.click_on);
    ASSERT_NE(at, std::string::npos) << c.text << " / " << c.click_on;
    std::string address = "untouched";
    int first = -1, last = -1;
    const bool found = find_url_at(text, (int)at, &address, &first, &last);
    if (!c.expected) {
      EXPECT_FALSE(found) << c.text << " clicked on " << c.click_on << " gave " << address;
      continue;
    }
    ASSERT_TRUE(found) << c.text << " clicked on " << c.click_on;
    EXPECT_EQ(address, c.expected) << c.text;
    EXPECT_EQ(text.substr((size_t)first, (size_t)(last - first + 1)), address) << c.text;
  }
}

TEST(UrlFinder, ClicksOnTheSentencesFullStopOrOutsideTheTextFindNothing) {
  const std::string sentence = "visit www.example.com.";
  EXPECT_FALSE(find_url_at(sentence, (int)sentence.size() - 1, nullptr, nullptr, nullptr));
  const std::string text = "www.example.com";
  for (int click : {-1, (int)text.size(), 1 << 30}) {
    EXPECT_FALSE(find_url_at(text, click, nullptr, nullptr, nullptr)) << click;
  }
  EXPECT_FALSE(find_url_at("", 0, nullptr, nullptr, nullptr));
}

TEST(UrlFinder, LooksLikeUrl) {
  struct row {
    const char *candidate;
    bool expected;
  };
  const row rows[] = {
      {"www.x", true},          {"http://x", true},        {"https://a:0", true},  {"ftp://a", true},
      {"a.com", true},          {"a.co.uk", true},         {"a.info/x", true},     {"a.com:80", true},
      {"a.com:8080/p", true},   {"a.com:080", false},      {"a:0.com", false},     {"a.com:", false},
      {"a..com", false},        {"a.c", false},            {"a.abcde", false},     {"a.com:80x", false},
      {"a.Com", false},         {"a.com.", false},
  };
  for (const row &r : rows) EXPECT_EQ(looks_like_url(r.candidate), r.expected) << r.candidate;
}

}  // namespace

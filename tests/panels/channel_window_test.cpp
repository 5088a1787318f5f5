/*
 * Drives the channel model and the window's layout sums without opening a window. Short steps such
 * as "chdiv gossip" or "text a" go to a small session, which changes the model or asks
 * route_channel_text whether text belongs to the channels, the main scrollback or both. Views
 * write into one string per channel, while the model keeps text for displays that are off screen
 * as pending, so tests can look at the two together or apart. The layout tests compare rectangles
 * with sums worked out by hand.
 */
#include "panels/channel_window_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "panels/channel_window_layout.h"

namespace {

// Each channel's view keeps the text it was given.
struct recording_views : channel_view_factory {
  // Views hold references to these strings. That works because a std::map never moves its values
  // when others are added.
  std::map<std::string, std::string> text;
  int created = 0;
  struct view : channel_view {
    std::string &into;
    explicit view(std::string &target) : into(target) {}
    void receive_text(const char *bytes, int length) override { into.append(bytes, (size_t)length); }
  };
  // The map entry outlives a cleared channel, so the text is emptied here; a channel made again
  // under the same name starts with nothing.
  std::unique_ptr<channel_view> create_channel_view(const std::string &name, bool) override {
    created++;
    text[name].clear();
    return std::make_unique<view>(text[name]);
  }
};

// The session's side: a chdiv flag, the router and the main scrollback.
struct diversion {
  // Must stay above channels, which is constructed from it and has to be destroyed before it.
  recording_views views;
  channel_window_model channels{views};
  std::string main;
  // Kept apart from the model's own diversion state, so a test can have the flag set while the
  // model is no longer diverting.
  bool flag = false;
  bool enabled = true, duplicate = false;

  void run(const std::string &step) {
    // For a step without a blank, find gives npos and adding 1 wraps to 0, so arg is the whole
    // step; those steps do not use it.
    const std::string arg = step.substr(step.find(' ') + 1);
    if (step.rfind("chdiv ", 0) == 0) {
      channels.divert_channel(arg);
      flag = true;
    } else if (step == "chudiv") {
      channels.clear_divert_channel();
      flag = false;
    } else if (step == "cclear") {
      // The flag is left as it was: clearing alone must end the diversion.
      channels.clear_channels();
    } else if (step.rfind("text ", 0) == 0) {
      // The route is asked for anew with each text, since an earlier step may have changed the
      // flag or the model. Both targets can be set at once.
      const channel_text_route route = route_channel_text(flag, channels, enabled, duplicate);
      if (route.to_channels) channels.display_socket_data(arg.data(), (int)arg.size());
      if (route.to_main) main += arg;
    }
  }
  // What a channel's display shows or will show once on screen.
  std::string shows(const std::string &name) const {
    const channel_entry *c = channels.find(name);
    // Looks the text up by the stored name, not the one asked for, because a long name is cut when
    // its channel is made.
    return c ? views.text.at(c->name) + c->pending : "";
  }
  // Lists channels in the model's own order, so comparing the string checks the tab order as well
  // as the text.
  std::string summary() const {
    std::string out;
    for (const auto &c : channels.channels()) out += c->name + "=" + shows(c->name) + " ";
    return out + "main=" + main;
  }
};

// In "clear during diversion", a reaches gossip and "(all)", cclear drops both, b goes to main
// although the flag is still set, and chdiv tell makes a new "(all)" that holds only c.
TEST(ChannelDiversion, Table) {
  const std::string long_name(60, 'x');
  // A name of 60 bytes is kept as its first 39; the full and the cut name must lead to the same
  // tab.
  const std::string stored(39, 'x');
  struct {
    const char *what;
    bool enabled, duplicate;
    std::vector<std::string> steps;
    std::string expected;
  } cases[] = {
      {"channel only", true, false, {"chdiv gossip", "text a", "chudiv", "text b"}, "(all)=a gossip=a main=b"},
      {"duplicated", true, true, {"chdiv gossip", "text a", "chudiv"}, "(all)=a gossip=a main=a"},
      {"window off", false, false, {"chdiv gossip", "text a", "chudiv"}, "(all)=a gossip=a main=a"},
      {"second chdiv retargets", true, false, {"chdiv ooc", "text a", "chdiv tell", "text b"},
       "(all)=ab ooc=a tell=b main="},
      {"names sort by bytes", true, false, {"chdiv b", "chdiv B", "chdiv a"}, "(all)= B= a= b= main="},
      {"long name finds its tab", true, false,
       {"chdiv " + long_name, "text a", "chudiv", "chdiv " + long_name, "text b", "chdiv " + stored, "text c"},
       "(all)=abc " + stored + "=abc main="},
      {"(all) named gets the text once", true, false, {"chdiv (all)", "text a"}, "(all)=a main="},
      {"clear during diversion", true, false, {"chdiv gossip", "text a", "cclear", "text b", "chdiv tell", "text c"},
       "(all)=c tell=c main=b"},
      {"text before any chdiv", true, false, {"text a", "chudiv", "text b"}, "main=ab"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    diversion d;
    d.enabled = c.enabled;
    d.duplicate = c.duplicate;
    for (const auto &s : c.steps) d.run(s);
    EXPECT_EQ(d.summary(), c.expected);
  }
}

// x goes to the last channel made, y finds no room for extra and lands in "(all)" and main, and z
// goes to c100, which can still be chosen at the limit because it already exists.
TEST(ChannelDiversion, CapSendsFurtherChannelsToAllAndMain) {
  diversion d;
  for (int i = 0; i < channel_limit; i++) d.run("chdiv c" + std::to_string(100 + i));
  d.run("text x");
  // "(all)" exists as well by now but does not count towards the limit.
  EXPECT_EQ(d.channels.named_channel_count(), channel_limit);
  d.run("chdiv extra");
  d.run("text y");
  d.run("chdiv c100");
  d.run("text z");
  EXPECT_EQ(d.channels.named_channel_count(), channel_limit);
  EXPECT_EQ(d.channels.find("extra"), nullptr);
  EXPECT_EQ(d.shows("(all)"), "xyz");
  EXPECT_EQ(d.shows("c100"), "z");
  EXPECT_EQ(d.main, "y");
  // Clearing makes room again.
  d.run("cclear");
  d.run("chdiv extra");
  EXPECT_NE(d.channels.find("extra"), nullptr);
}

TEST(ChannelWindowModel, ActiveUnreadAndSelection) {
  diversion d;
  d.run("chdiv gossip");
  // "(all)", made first, is the active tab.
  ASSERT_NE(d.channels.active(), nullptr);
  EXPECT_EQ(d.channels.active()->name, "(all)");
  d.run("text hi");
  channel_entry *gossip = d.channels.find("gossip");
  // Text marks a channel unread unless it is the active one, so the same "hi" marks gossip and
  // leaves "(all)" alone.
  EXPECT_TRUE(gossip->unread);
  EXPECT_FALSE(d.channels.all_channel()->unread);
  EXPECT_EQ(channel_tab_state(false, gossip->unread), 1);
  EXPECT_TRUE(d.channels.select_channel("gossip"));
  EXPECT_FALSE(gossip->unread);
  EXPECT_EQ(d.channels.active(), gossip);
  d.run("text again");
  EXPECT_FALSE(gossip->unread);
  EXPECT_TRUE(d.channels.all_channel()->unread);
  // An unknown name is refused with false.
  EXPECT_FALSE(d.channels.select_channel("nobody"));
}

TEST(ChannelWindowModel, OnlyTheDisplayOnScreenTakesTextAtOnce) {
  diversion d;
  d.run("chdiv gossip");
  d.run("text a");
  // Nothing is on screen yet: both keep the text.
  EXPECT_EQ(d.views.text["(all)"], "");
  d.channels.set_shown(true);
  // catch_up hands the active channel its pending text and returns that channel, or nullptr when
  // nothing was waiting.
  EXPECT_EQ(d.channels.catch_up(), d.channels.all_channel());
  EXPECT_EQ(d.views.text["(all)"], "a");
  EXPECT_EQ(d.channels.catch_up(), nullptr);
  d.run("text b");
  EXPECT_EQ(d.views.text["(all)"], "ab");
  // Gossip's "ab" is still pending, since its display is not the one on screen.
  EXPECT_EQ(d.views.text["gossip"], "");
  // Selecting gossip puts it on screen; it catches up in order, then takes text directly.
  d.channels.select_channel("gossip");
  d.channels.catch_up();
  d.run("text c");
  EXPECT_EQ(d.views.text["gossip"], "abc");
  EXPECT_EQ(d.views.text["(all)"], "ab");
  EXPECT_EQ(d.channels.all_channel()->pending, "c");
  // Hidden again, the active display keeps text back too.
  d.channels.set_shown(false);
  d.run("text d");
  EXPECT_EQ(d.views.text["gossip"], "abc");
  // "(all)" has "cd" pending here. Clearing must drop it, or the new "(all)" would show it at the
  // end of this test.
  d.channels.clear_channels();
  d.run("chdiv gossip");
  d.channels.set_shown(true);
  d.channels.catch_up();
  EXPECT_EQ(d.views.text["(all)"], "");
}

TEST(ChannelWindowModel, Pages) {
  diversion d;
  d.run("chdiv gossip");
  d.channels.toggle_page();
  EXPECT_EQ(d.channels.page(), 1);
  EXPECT_EQ(d.channels.active(), nullptr);  // page 1 is empty: the placeholder shows
  // A new channel joins the page being shown, and becomes active there because that page had none.
  d.run("chdiv tell");
  EXPECT_EQ(d.channels.find("tell")->page, 1);
  EXPECT_EQ(d.channels.active()->name, "tell");
  d.channels.toggle_page();
  EXPECT_EQ(d.channels.active()->name, "(all)");
  // Moving the active channel away selects the first one left on the page.
  d.channels.move_to_other_page(d.channels.find("(all)"));
  EXPECT_EQ(d.channels.active()->name, "gossip");
  d.channels.move_to_other_page(d.channels.find("gossip"));
  EXPECT_EQ(d.channels.active(), nullptr);
  EXPECT_EQ(d.channels.current_page_channels().size(), 0u);
  d.channels.toggle_page();
  // "(all)" and gossip were moved here and tell was made here, which gives three.
  EXPECT_EQ(d.channels.current_page_channels().size(), 3u);
}

TEST(ChannelWindowModel, ClearRecreatesAllOnTheNextChdiv) {
  diversion d;
  d.run("chdiv gossip");
  d.channels.clear_channels();
  EXPECT_TRUE(d.channels.channels().empty());
  EXPECT_EQ(d.channels.active(), nullptr);
  EXPECT_FALSE(d.channels.diverting());
  const int before = d.views.created;
  d.run("chdiv gossip");
  // Two views are made: "(all)" again, then gossip.
  EXPECT_EQ(d.views.created, before + 2);
  EXPECT_EQ(d.channels.channels().front()->name, "(all)");
}

TEST(ChannelWindowLayout, OneRow) {
  // Text 18 glyphs of 9 by 12: tw 162, th 12; row height 16; room 800 - 17 = 783.
  const channel_window_layout l = layout_channel_window(10, 20, 800, 200, 162, 12, 3);
  EXPECT_EQ(l.page_button, (channel_rect{10 + 783 + 2, 22, 12, 12}));
  EXPECT_EQ(l.rows, 1);
  // 783 / 3 - 2 = 259, at most tw + th = 174.
  EXPECT_EQ(l.tabs[0], (channel_rect{11, 21, 174, 16}));
  // Tabs are 174 wide with a gap of 2, so each starts 176 after the one before.
  EXPECT_EQ(l.tabs[2], (channel_rect{11 + 2 * 176, 21, 174, 16}));
  // The tab row takes 16 + 1 pixels: 20 + 17 = 37 for the top and 200 - 17 = 183 for the height.
  EXPECT_EQ(l.display, (channel_rect{10, 37, 800, 183}));
  EXPECT_EQ(l.placeholder_tab, (channel_rect{11, 21, 174, 16}));
}

TEST(ChannelWindowLayout, ManyTabsWrapAndStayReadable) {
  // The largest possible number of tabs: every named channel plus "(all)".
  const int count = channel_limit + 1;
  for (int width : {200, 500, 800, 1600}) {
    SCOPED_TRACE(width);
    const channel_window_layout l = layout_channel_window(0, 0, width, 300, 162, 12, count);
    ASSERT_EQ((int)l.tabs.size(), count);
    for (const channel_rect &t : l.tabs) {
      EXPECT_GE(t.width, min_channel_tab_width(162));
      EXPECT_LE(t.x + t.width, width - 16);  // left of the page button
    }
    EXPECT_EQ(l.display.y, l.rows * 16 + 1);
    // The last tab sits on the last row, so no empty row is counted.
    EXPECT_EQ(l.tabs.back().y, 1 + (l.rows - 1) * 16);
  }
  // A window too small for anything still hands out sizes of at least 1.
  const channel_window_layout tiny = layout_channel_window(0, 0, 1, 1, 162, 12, count);
  for (const channel_rect &t : tiny.tabs) EXPECT_GE(t.width, 1);
  EXPECT_GE(tiny.display.height, 1);
}

}  // namespace

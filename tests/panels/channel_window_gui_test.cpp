// The channel window as real windows: diverted text in its tab's display,
// the tabs' selected and unread looks, clicks on tabs and page buttons, and
// the placeholders when no channel is left.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "config/themes.h"
#include "panels/brel_channel_buttons.h"
#include "panels/brel_channel_display.h"
#include "panels/brel_channel_window.h"
#include "panels/recording_button_host.h"
#include "text/brel_textctrl.h"

namespace {

// Handling one event can queue another, so a single pass may leave work behind; ten passes let
// such chains run out. It needs wxTheApp, so the application object must exist before a test calls
// this.
void process_pending_events() {
  for (int i = 0; i < 10; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

// Renders the window afresh into a bitmap the size of its back buffer, so pixel (0, 0) is the
// window's own top left corner and the result does not depend on what the screen shows.
brel_bitmap painted(brel_embedded_window *w) {
  brel_bitmap bitmap(w->back_buffer().width(), w->back_buffer().height());
  w->render(bitmap);
  return bitmap;
}

// Pixels of the label colour in a tab's picture.
int pixels_of(const brel_bitmap &b, rgb_color c) {
  int n = 0;
  for (int y = 0; y < b.height(); y++)
    for (int x = 0; x < b.width(); x++)
      if (b.GetPixel(x, y) == c) n++;
  return n;
}

// ProcessEvent runs the handlers before it returns, so a test can check the outcome on the next
// line without pumping events. The event carries no position and moves no real mouse.
void left_click(wxWindow *w) {
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(down);
}

class ChannelWindow : public testing::Test {
 protected:
  // Themes are built before one is selected, and theme, fonts and default settings are all in
  // place before the channel window is made.
  void SetUp() override {
    build_themes();
    switch_button_theme(THEME_BLUE);
    create_program_fonts();
    SConfig::instance().setup_default_config(nullptr);
    frame = new wxFrame(nullptr, wxID_ANY, "channel window test", wxPoint(20, 20), wxSize(900, 500));
    frame->Show(true);
    window = std::make_unique<brel_channel_window>(frame, host, nullptr);
    window->set_geometry(10, 10, 800, 300);
    window->show(true);
  }
  // The channel window goes first, while the frame it was made in still exists. Destroy on a frame
  // only schedules the deletion, so events are pumped to carry it out before the next test.
  void TearDown() override {
    window.reset();
    frame->Destroy();
    process_pending_events();
  }
  // Plays one whole chdiv, text, chudiv round, so no diversion is left open when it returns.
  void divert(const char *channel, const std::string &text) {
    window->divert_channel(channel);
    window->display_socket_data(text.data(), (int)text.size());
    window->clear_divert_channel();
  }
  recording_button_host host;
  wxFrame *frame = nullptr;
  std::unique_ptr<brel_channel_window> window;
};

// The first diversion makes two channels, "(all)" and the named one. Only "(all)" has its display
// shown, because it was made first and is therefore active.
TEST_F(ChannelWindow, PlaceholdersUntilTheFirstChannel) {
  EXPECT_TRUE(window->placeholder_tab()->IsShown());
  EXPECT_TRUE(window->blank_display()->IsShown());
  EXPECT_EQ(window->active_display(), window->blank_display());
  divert("gossip", "hello\n");
  EXPECT_FALSE(window->placeholder_tab()->IsShown());
  EXPECT_FALSE(window->blank_display()->IsShown());
  ASSERT_NE(window->tab("(all)"), nullptr);
  EXPECT_TRUE(window->tab("(all)")->IsShown());
  EXPECT_TRUE(window->tab("gossip")->IsShown());
  EXPECT_TRUE(window->display("(all)")->IsShown());
  EXPECT_FALSE(window->display("gossip")->IsShown());
}

TEST_F(ChannelWindow, SelectedAndUnreadLooks) {
  divert("gossip", "hello\n");
  brel_channel_button *all = window->tab("(all)");
  brel_channel_button *gossip = window->tab("gossip");
  // State 0 is selected, 1 is unread and 2 is neither.
  EXPECT_EQ(all->image_state(), 0);
  EXPECT_EQ(gossip->image_state(), 1);
  // Selected: white border on the theme's face; unread: grey border and a red label.
  const brel_bitmap selected = painted(all), unread = painted(gossip);
  EXPECT_EQ(selected.GetPixel(0, 5), color_white);
  EXPECT_EQ(selected.GetPixel(0, 0), color_black);
  EXPECT_EQ(selected.GetPixel(selected.width() / 2, 0), color_white);
  EXPECT_EQ(selected.GetPixel(2, 1), color_white);
  EXPECT_EQ(unread.GetPixel(0, 5), color_grey);
  // Blended text can end one step short of full red, so both shades count as label ink.
  EXPECT_GT(pixels_of(unread, color_red) + pixels_of(unread, rgb_color(254, 0, 0)), 5);
  EXPECT_EQ(pixels_of(selected, color_red), 0);

  // A click selects the tab and clears its mark; "(all)" then reads as neither.
  left_click(gossip);
  EXPECT_EQ(gossip->image_state(), 0);
  EXPECT_EQ(all->image_state(), 2);
  EXPECT_TRUE(window->display("gossip")->IsShown());
  EXPECT_FALSE(window->display("(all)")->IsShown());
  EXPECT_EQ(host.focus_returns, 1);
  const brel_bitmap neither = painted(all);
  EXPECT_EQ(neither.GetPixel(0, 5), color_grey);
  EXPECT_EQ(pixels_of(neither, color_red), 0);
}

TEST_F(ChannelWindow, DisplayBorderOpensUnderItsTab) {
  divert("gossip", "hello\n");
  brel_channel_button *tab = window->tab("(all)");
  brel_channel_display *display = window->display("(all)");
  // The difference of the two positions is the tab's left edge in the display's own coordinates,
  // which is what the painted picture uses.
  const int gap = tab->GetPosition().x - display->GetPosition().x;
  const brel_bitmap b = painted(display);
  // The top border is missing below the middle of the tab and present again 5 pixels past its
  // right edge.
  EXPECT_EQ(b.GetPixel(gap + tab->GetSize().GetWidth() / 2, 0), color_black);
  EXPECT_EQ(b.GetPixel(gap + tab->GetSize().GetWidth() + 5, 0), color_white);
}

TEST_F(ChannelWindow, PagesAndTheirButtons) {
  divert("gossip", "a\n");
  // The tab's own page button sends gossip to page 1.
  left_click(window->tab("gossip")->page_button());
  EXPECT_FALSE(window->tab("gossip")->IsShown());
  left_click(window->page_button());
  EXPECT_EQ(window->page_button()->image_state(), 1);
  EXPECT_TRUE(window->tab("gossip")->IsShown());
  EXPECT_FALSE(window->tab("(all)")->IsShown());
  // Gossip is the only channel on page 1, so turning to that page makes it active.
  EXPECT_EQ(window->active_display(), window->display("gossip"));
}

TEST_F(ChannelWindow, ClearBringsThePlaceholdersBack) {
  divert("gossip", "a\n");
  // This diversion is left open on purpose: clearing has to end it without a chudiv.
  window->divert_channel("tell");
  window->clear_channels();
  EXPECT_FALSE(window->model().diverting());
  EXPECT_EQ(window->tab("gossip"), nullptr);
  EXPECT_TRUE(window->placeholder_tab()->IsShown());
  EXPECT_TRUE(window->blank_display()->IsShown());
  divert("ooc", "b\n");
  EXPECT_NE(window->tab("(all)"), nullptr);
}

}  // namespace

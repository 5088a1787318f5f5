// The status panels as real windows: records reach the picture, the panel
// shows and hides with its settings, and a click on the lock icon unlocks.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "panels/brel_sky_bar.h"
#include "panels/brel_status_bar.h"
#include "panels/brel_status_display.h"

namespace {

// Ten rounds rather than one, because handling one event can queue another: a Show or a Destroy is
// often followed by size, paint or idle events. The fixed count also keeps a window that goes on
// making events from holding up the test.
void process_pending_events() {
  for (int i = 0; i < 10; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

// Hands the event straight to the window's own handler, so it has been dealt with when this
// returns and the next line can check the result. No real pointer moves. The coordinates count
// from the window's top left corner, and the left button is marked as down just for a press, so a
// motion looks like a plain hover.
void send_mouse(wxWindow *window, wxEventType type, int x, int y) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.m_x = x;
  event.m_y = y;
  event.m_leftDown = type == wxEVT_LEFT_DOWN;
  window->GetEventHandler()->ProcessEvent(event);
}

class StatusPanels : public testing::Test {
 protected:
  void SetUp() override {
    // The defaults go in before the panels are built on this configuration. The panels keep
    // working with the same object: the tests change it later and apply_settings, which takes no
    // argument, sees the new values.
    config.setup_default_config(nullptr);
    frame = new wxFrame(nullptr, wxID_ANY, "status test", wxPoint(40, 40), wxSize(900, 120));
    display = new brel_status_display(frame, "main status display", config);
    bar = new brel_status_bar(frame, "main status bar", config);
    display->set_geometry(0, 0, 880, 42);
    bar->set_geometry(0, 50, 880, 21);
    frame->Show(true);
    process_pending_events();
  }
  void TearDown() override {
    frame->Destroy();
    // Destroying a top-level frame can be put off until idle time, so the events are run here. The
    // panels are children of the frame and go with it, while config, which they use, still exists.
    process_pending_events();
  }
  SConfig config;
  wxFrame *frame = nullptr;
  brel_status_display *display = nullptr;
  brel_status_bar *bar = nullptr;
};

TEST_F(StatusPanels, DisplayFollowsSettingsAndRecords) {
  // The frame is already on screen, yet the panel stays hidden until apply_settings finds a part
  // switched on.
  EXPECT_FALSE(display->IsShown());
  config.set_hpbar_enable(1);
  config.set_enemy_hpbar_enable(1);
  config.set_exp_display(0);
  display->apply_settings();
  EXPECT_TRUE(display->IsShown());
  // The first pair is 100 of 200, a bar filled to half: the pixel by its left edge has the fill
  // colour and the one by its right edge is still black.
  display->on_hp("100 200 50 50 30 30");
  // Drawing into the back buffer directly makes the pixels ready at once, without waiting for a
  // paint event.
  display->render(display->back_buffer());
  const status_display_geometry &g = display->geometry();
  EXPECT_EQ(display->back_buffer().GetPixel(g.health_x + 1, g.main_bar_top + 1), health_bar_colors.fill);
  EXPECT_EQ(display->back_buffer().GetPixel(g.health_x + g.bar_width - 2, g.main_bar_top + 1), color_black);
  // An enemy appears in the second row and ncombat empties the bar again.
  display->on_enemyhp("80 a rat");
  display->render(display->back_buffer());
  EXPECT_EQ(display->back_buffer().GetPixel(g.health_x + 1, g.second_bar_top + 1), enemy_bar_colors.fill);
  display->on_ncombat();
  display->render(display->back_buffer());
  EXPECT_EQ(display->back_buffer().GetPixel(g.health_x + 1, g.second_bar_top + 1), color_black);
  // With every part switched off an enemy record hides the panel; reset hides it too.
  config.set_hpbar_enable(0);
  config.set_enemy_hpbar_enable(0);
  display->on_enemyhp("50 a rat");
  EXPECT_FALSE(display->IsShown());
  display->apply_settings();
  // Both bars are still off, so this one setting is enough to bring the panel back.
  config.set_exp_display(1);
  display->apply_settings();
  EXPECT_TRUE(display->IsShown());
  display->reset();
  EXPECT_FALSE(display->IsShown());
  // The model is cleared too: hp was 100 and is now -1, which can't be mistaken for a real 0.
  EXPECT_EQ(display->model().hp, -1);
}

TEST_F(StatusPanels, DisplayTooltipFollowsThePointer) {
  config.set_hpbar_enable(1);
  display->apply_settings();
  const status_display_geometry &g = display->geometry();
  send_mouse(display, wxEVT_MOTION, g.mana_x + 2, g.main_bar_top + 1);
  EXPECT_EQ(display->GetToolTipText(), "Your current mana.");
  // A point outside the bars must clear the text, or the mana tooltip would stay up.
  send_mouse(display, wxEVT_MOTION, 2, 1);
  EXPECT_EQ(display->GetToolTipText(), "");
}

TEST_F(StatusPanels, LockIconUnlocksOnClick) {
  bool locked = true;
  int unlocks = 0;
  // The bar holds no lock state of its own here. It asks the first function whether scrolling is
  // locked and calls the second to unlock, and the counter would show a click that was passed on
  // twice.
  bar->set_scroll_lock({[&] { return locked; }, [&] {
                          locked = false;
                          unlocks++;
                        }});
  const status_bar_geometry &g = bar->geometry();
  send_mouse(bar, wxEVT_MOTION, g.lock_x + 3, 5);
  EXPECT_EQ(bar->GetToolTipText(), "Scrolling is locked (click to unlock).");
  send_mouse(bar, wxEVT_LEFT_DOWN, g.lock_x + 3, 5);
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(locked);
  // Unlocked, the same place is nothing: no second unlock, no tooltip.
  send_mouse(bar, wxEVT_LEFT_DOWN, g.lock_x + 3, 5);
  send_mouse(bar, wxEVT_MOTION, g.lock_x + 3, 5);
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(bar->GetToolTipText(), "");
}

TEST_F(StatusPanels, BarRecordsAndReset) {
  config.set_status_bar(1);
  config.set_sky_bar(1);
  bar->apply_settings();
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(bar->sky_bar()->IsShown());
  EXPECT_EQ(bar->sky_bar()->GetToolTipText(), "The current view of the sky is displayed here.");
  const status_bar_geometry &g = bar->geometry();
  EXPECT_EQ(bar->sky_bar()->GetPosition(), wxPoint(g.sky_x, g.sky_y));
  EXPECT_EQ(bar->sky_bar()->GetSize(), wxSize(g.sky_width, g.sky_height));

  // The third number is the minute of the day, 12 * 60 = 720 for noon, and the rest of the line,
  // space included, is the time text. One call feeds both the bar's model and the sky window's.
  bar->update_sky_display("110 3 720 12:00 pm");
  EXPECT_EQ(bar->model().time_text, "12:00 pm");
  EXPECT_EQ(bar->sky_bar()->model().minute, 720);
  EXPECT_EQ(bar->sky_bar()->GetToolTipText(), "The sky is clear.");
  bar->sky_bar()->render(bar->sky_bar()->back_buffer());
  EXPECT_EQ(bar->sky_bar()->back_buffer().GetPixel(3, 3), rgb_color(85, 170, 255));
  // A bad record changes nothing.
  bar->update_sky_display("110 3 noon");
  // The word noon stands where the minute is read, so the sky still has 720.
  EXPECT_EQ(bar->sky_bar()->model().minute, 720);

  bar->set_icons("11");
  // Icons and a ping sample go in first, so that the reset has something to clear.
  bar->add_ping_sample(80);
  config.set_sky_bar(0);
  bar->reset();
  // The status bar setting is still 1, so it is the reset that hides the bar.
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(bar->sky_bar()->IsShown());
  EXPECT_EQ(bar->model().ping_samples, 0);
  EXPECT_EQ(bar->model().time_text, "");
  EXPECT_FALSE(bar->model().icons[0]);
  // The sky keeps its last state.
  EXPECT_EQ(bar->sky_bar()->model().minute, 720);
}

}  // namespace

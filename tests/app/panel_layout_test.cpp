/*
 * Runs compute_panel_layout over a table of arrangements and compares the placement of selected
 * panels with hand-worked rectangles. Each case starts from a bare settings object, switches on
 * the panels it is about and states whether the player is logged in; window size and preferred
 * panel sizes stay the same throughout. A second test shrinks the window to almost nothing, and a
 * last one follows client_size_record through a sequence of resizes in which each step depends on
 * the one before.
 */
#include "app/panel_layout.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Sizes the panels ask for in every case below.
panel_preferred_sizes sizes() {
  // The expected rectangles are worked out from these numbers, so changing one means recalculating
  // the cases that use it. The direction buttons, for instance, sit at x 892 because 984 - 2 - 90
  // = 892.
  panel_preferred_sizes s;
  s.map_width = 200;
  s.map_height = 180;
  s.direction_width = 90;
  s.direction_height = 90;
  s.group_height = 100;
  s.fkey_width = 300;
  return s;
}

// What one panel should look like in a case. The rectangle is compared only if placed is true, so
// rows for unplaced panels leave it empty.
struct expectation {
  const char *panel;
  panel_placement panel_layout::*member;
  bool placed;
  bool shown;
  layout_rect rect;
};

struct layout_case {
  const char *name;
  std::function<void(mw_settings &)> setup;
  bool logged_in;
  std::vector<expectation> expected;
};

// Expands to two initialisers, the panel's name as text and the pointer to its member, so the name
// in a failure message cannot drift from the panel that was checked.
#define PANEL(name) #name, &panel_layout::name

// A settings base without optional panels, so each case switches on what it tests.
mw_settings bare() {
  // Only options that are on by default need clearing; function key buttons, direction buttons and
  // the channel window already start off. Cases that do not set current_layout rely on its
  // default, the arrangement with the column at the bottom left.
  mw_settings s;
  s.automap_display = false;
  s.group_status_display = 0;
  s.hint_button_enable = false;
  s.popup_display = false;
  s.status_bar = false;
  s.hpbar_enable = s.exp_display = s.enemy_hpbar_enable = false;
  return s;
}

const int W = 984, H = 680;

// A case lists just the panels it is about; others are not checked, even if the layout places
// them.
std::vector<layout_case> cases() {
  return {
      {"layout 2, docked map in the bottom-left corner, button row right of the column",
       [](mw_settings &s) {
         // Worked from the bottom up: the map's y is 680 - 2 - 180 = 498 and the group display's
         // is 498 - 10 - 100 = 388. Right of the column, x is 2 + 200 + 2 = 204. The button row
         // starts at 680 - 46 = 634, the status bar at 634 - 21 = 613, the input window at 613 -
         // 48 = 565 and the two-bar status display at 565 - 42 = 523, which is the height left for
         // the scrollback.
         s.current_layout = 2;
         s.automap_display = true;
         s.fkey_button_display = true;
         s.group_status_display = 1;
         s.status_bar = true;
         s.hpbar_enable = s.enemy_hpbar_enable = true;
       },
       true,
       {{PANEL(automap), true, true, {2, 498, 200, 180}},
        {PANEL(group_display), true, true, {2, 388, 200, 100}},
        {PANEL(fkey_buttons), true, true, {204, 634, 300, 46}},
        {PANEL(popup_buttons), false, false, {}},
        {PANEL(status_bar), true, true, {204, 613, 780, 21}},
        {PANEL(input_window), true, true, {204, 565, 780, 48}},
        {PANEL(status_display), true, true, {204, 523, 780, 42}},
        {PANEL(main_scrollback), true, true, {204, 0, 780, 523}}}},
      {"layout 2 without the map: the group display sits above the button row",
       [](mw_settings &s) {
         // With no map the column is 160 wide, not 200, so the text area starts at 2 + 160 + 2 =
         // 164. The button row now runs under the column, which lifts the group display to 680 - 2
         // - 46 - 100 = 532.
         s.group_status_display = 2;
         s.popup_display = true;
       },
       false,
       {{PANEL(group_display), true, true, {2, H - 2 - 46 - 100, 160, 100}},
        {PANEL(popup_buttons), true, true, {164, 634, W - 164, 46}},
        {PANEL(main_scrollback), true, true, {164, 0, W - 164, 634 - 48}}}},
      {"layout 1: map top-left, group display below it",
       [](mw_settings &s) {
         s.current_layout = 1;
         // The map ends at 2 + 180 = 182, and a gap of 10 puts the group display at 192.
         s.automap_display = true;
         s.group_status_display = 1;
       },
       false,
       {{PANEL(automap), true, true, {2, 2, 200, 180}},
        {PANEL(group_display), true, true, {2, 192, 200, 100}},
        {PANEL(input_window), true, true, {204, H - 48, W - 204, 48}}}},
      {"layout 1 with the group display only: the column is 160 wide",
       [](mw_settings &s) {
         s.current_layout = 1;
         s.group_status_display = 1;
       },
       false,
       {{PANEL(group_display), true, true, {2, 2, 160, 100}},
        {PANEL(main_scrollback), true, true, {164, 0, W - 164, H - 48}}}},
      {"layout 0: the scrollback places map and group display itself",
       [](mw_settings &s) {
         s.current_layout = 0;
         s.automap_display = true;
         s.group_status_display = 1;
       },
       false,
       {{PANEL(automap), false, false, {}},
        {PANEL(group_display), false, false, {}},
        {PANEL(main_scrollback), true, true, {0, 0, W, H - 48}}}},
      {"floating map: the frame is sized to the map",
       [](mw_settings &s) {
         // An undocked map takes no column from the main window: the scrollback keeps x 0 and the
         // full width, and the map fills its own frame from 0,0.
         s.automap_docked = false;
         s.automap_display = true;
       },
       false,
       {{PANEL(map_frame), true, true, {0, 0, 200, 180}},
        {PANEL(automap), true, true, {0, 0, 200, 180}},
        {PANEL(main_scrollback), true, true, {0, 0, W, H - 48}}}},
      {"direction and hint buttons stack down the right edge",
       [](mw_settings &s) { s.direction_button_enable = s.hint_button_enable = true; },
       false,
       {{PANEL(direction_buttons), true, true, {892, 2, 90, 90}},
        {PANEL(hint_buttons), true, true, {892, 94, 90, H - 94}},
        {PANEL(main_scrollback), true, true, {0, 0, 890, H - 48}}}},
      {"hint buttons alone start at the top",
       [](mw_settings &s) { s.hint_button_enable = true; },
       false,
       {{PANEL(direction_buttons), false, false, {}}, {PANEL(hint_buttons), true, true, {892, 2, 90, H - 2}}}},
      {"channel window hidden while logged out",
       [](mw_settings &s) { s.channel_window_enable = true; },
       false,
       {{PANEL(channel_window), false, false, {}}, {PANEL(main_scrollback), true, true, {0, 0, W, H - 48}}}},
      {"channel window takes its share of the text area once logged in",
       [](mw_settings &s) {
         // The share is a percentage of the height above the input window, in integer arithmetic:
         // 632 * 30 / 100 = 189. The scrollback gets the remainder, 632 - 189 = 443, so rounding
         // leaves no gap between them.
         s.channel_window_enable = true;
         s.channel_window_height = 30;
       },
       true,
       {{PANEL(channel_window), true, true, {0, 0, W, (H - 48) * 30 / 100}},
        {PANEL(main_scrollback), true, true, {0, (H - 48) * 30 / 100, W, H - 48 - (H - 48) * 30 / 100}}}},
      {"experience bar alone: status display 21 high",
       [](mw_settings &s) { s.exp_display = true; },
       false,
       {{PANEL(status_display), true, true, {0, H - 48 - 21, W, 21}}}},
      {"enemy bar without the HP bar: 21 high",
       [](mw_settings &s) { s.enemy_hpbar_enable = s.exp_display = true; },
       false,
       {{PANEL(status_display), true, true, {0, H - 48 - 21, W, 21}}}},
      {"no bar: the status display keeps its old place",
       [](mw_settings &) {},
       false,
       {{PANEL(status_display), false, false, {}}, {PANEL(main_scrollback), true, true, {0, 0, W, H - 48}}}},
  };
}

TEST(PanelLayout, PlacesEveryPanelForTheArrangement) {
  for (const layout_case &c : cases()) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since setup only changes the fields it names and would otherwise
    // inherit the previous case's panels.
    mw_settings s = bare();
    c.setup(s);
    const panel_layout out = compute_panel_layout(W, H, s, c.logged_in, sizes());
    for (const expectation &e : c.expected) {
      SCOPED_TRACE(e.panel);
      const panel_placement &p = out.*e.member;
      EXPECT_EQ(p.placed, e.placed);
      EXPECT_EQ(p.shown, e.shown);
      if (e.placed) {
        EXPECT_EQ(p.rect.x, e.rect.x);
        EXPECT_EQ(p.rect.y, e.rect.y);
        EXPECT_EQ(p.rect.width, e.rect.width);
        EXPECT_EQ(p.rect.height, e.rect.height);
      }
    }
  }
}

TEST(PanelLayout, NoSizeFallsBelowOneInATinyWindow) {
  mw_settings s;  // defaults: many panels on
  s.direction_button_enable = s.fkey_button_display = s.channel_window_enable = true;
  // All three sizes are smaller than the fixed bar heights and the column, so plain subtraction
  // would give zero or negative sizes.
  for (int size : {0, 1, 10}) {
    SCOPED_TRACE(size);
    const panel_layout out = compute_panel_layout(size, size, s, true, sizes());
    for (auto member : {&panel_layout::direction_buttons, &panel_layout::hint_buttons, &panel_layout::group_display,
                        &panel_layout::fkey_buttons, &panel_layout::popup_buttons, &panel_layout::status_bar,
                        &panel_layout::input_window, &panel_layout::status_display, &panel_layout::channel_window,
                        &panel_layout::main_scrollback}) {
      const panel_placement &p = out.*member;
      // An unplaced panel's rectangle carries no meaning, so the minimum of 1 applies to placed
      // panels only.
      if (!p.placed) continue;
      EXPECT_GE(p.rect.width, 1);
      EXPECT_GE(p.rect.height, 1);
    }
    // The column of buttons pushes right below left: right becomes left + 1.
    EXPECT_EQ(out.input_window.rect.width, 1);
  }
}

TEST(ClientSizeRecord, RepeatsAreIgnoredAndMinimisingKeepsTheSize) {
  client_size_record record;
  EXPECT_TRUE(record.accept_resize(984, 680));
  EXPECT_FALSE(record.accept_resize(984, 680));  // double resize

  // Minimised: the layout still runs, with the recorded size.
  EXPECT_TRUE(record.accept_resize(0, 0));
  int w = 0, h = 0;
  // Both arguments are read and written: a zero size goes in and the recorded one comes out.
  record.effective_size(w, h);
  EXPECT_EQ(w, 984);
  EXPECT_EQ(h, 680);
  // One zero dimension is enough to replace both, so the 500 is dropped as well.
  w = 500, h = 0;
  record.effective_size(w, h);
  EXPECT_EQ(w, 984);
  EXPECT_EQ(h, 680);

  // Restoring to the recorded size is a repeat; a new size is recorded.
  EXPECT_FALSE(record.accept_resize(984, 680));
  EXPECT_TRUE(record.accept_resize(800, 600));
  // A size with no zero passes through unchanged, even though it differs from the recorded 800 by
  // 600, and the record itself is not altered.
  w = 640, h = 480;
  record.effective_size(w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(record.width(), 800);
  EXPECT_EQ(record.height(), 600);
}

}  // namespace

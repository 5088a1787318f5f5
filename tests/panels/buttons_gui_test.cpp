// The button panels and popup windows as real windows: records set them up,
// clicks reach the command processor with the right origin, popups open and
// close with the server told and vanish with the connection.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "config/themes.h"
#include "panels/brel_direction_buttons.h"
#include "panels/brel_fkey_manager.h"
#include "panels/brel_hint_buttons.h"
#include "panels/brel_popup_manager.h"
#include "panels/popup_definition.h"
#include "panels/recording_button_host.h"
#include "support/test_env.h"

namespace {

// Handling one event can queue others, hence the repeated rounds. The idle step also matters after
// Destroy, because wxWidgets deletes top-level windows only in idle time.
void process_pending_events() {
  for (int i = 0; i < 10; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

// Renders into a bitmap of its own with the size of the back buffer, so the result does not depend
// on what the screen shows or on a pending paint.
rgb_color shown_pixel(brel_image_button *b, int x, int y) {
  brel_bitmap bitmap(b->back_buffer().width(), b->back_buffer().height());
  b->render(bitmap);
  return bitmap.GetPixel(x, y);
}

// Sets up theme, fonts and configuration before any window exists, since the panels draw with
// them. Panels are built inside the tests with this frame as parent and refer to host, so they
// have to be gone before TearDown destroys the frame.
class ButtonPanels : public testing::Test {
 protected:
  void SetUp() override {
    build_themes();
    switch_button_theme(THEME_BLUE);
    create_program_fonts();
    SConfig::instance().setup_default_config(nullptr);
    frame = new wxFrame(nullptr, wxID_ANY, "buttons test", wxPoint(20, 20), wxSize(900, 700));
    frame->Show(true);
  }
  void TearDown() override {
    frame->Destroy();
    process_pending_events();
  }
  recording_button_host host;
  wxFrame *frame = nullptr;
};

TEST_F(ButtonPanels, HintRecordShowsAButtonThatSendsTheServersLineAsIs) {
  brel_hint_buttons hints(frame, host);
  // The height of 500 leaves room for the stack; buttons start 16 below the top at 116, and number
  // 5 opens a new group at 116 + 33 + 16 = 165.
  hints.set_geometry(700, 100, 97, 500);
  hints.setup_button("b3", "Look\nlook");
  hints.setup_button("b5", "Debug\n//debugfilename /tmp/x");
  hints.setup_button("b7", "Gone");  // no command: stays hidden

  EXPECT_TRUE(hints.button(3)->IsShown());
  EXPECT_FALSE(hints.button(1)->IsShown());
  EXPECT_FALSE(hints.button(7)->IsShown());
  EXPECT_EQ(hints.button(3)->GetPosition(), wxPoint(700, 116));
  EXPECT_EQ(hints.button(5)->GetPosition(), wxPoint(700, 165));
  EXPECT_EQ(hints.button(3)->GetSize(), wxSize(97, 26));
  EXPECT_EQ(hints.button(3)->label(), "Look");

  hints.button(3)->mouse_event(button_mouse_event::left_down);
  hints.button(5)->mouse_event(button_mouse_event::left_down);
  // The origin records who wrote the command text. Text from a record keeps the server origin even
  // when it starts with slashes, and it is passed on unchanged.
  const std::vector<sent_command> expected = {{"look", true, command_origin::server},
                                              {"//debugfilename /tmp/x", true, command_origin::server}};
  EXPECT_EQ(host.sent, expected);
  EXPECT_EQ(host.clicks, 2);
  EXPECT_EQ(host.focus_returns, 2);

  // Cleared buttons ignore the mouse; the defaults are the client's own commands.
  hints.clear_buttons();
  EXPECT_FALSE(hints.button(3)->IsShown());
  // Calling mouse_event directly goes round the window system, so this shows that the button
  // itself refuses the click and not merely that it is hidden.
  hints.button(3)->mouse_event(button_mouse_event::left_down);
  EXPECT_EQ(host.sent.size(), 2u);
  hints.set_defaults();
  hints.relayout();
  hints.button(1)->mouse_event(button_mouse_event::left_down);
  EXPECT_EQ(host.sent.back(), (sent_command{"connect", true, command_origin::player}));
  EXPECT_TRUE(hints.button(12)->IsShown());
  // The same position as number 5 had before: by the same sums, exactly one button, number 1,
  // stands above it.
  EXPECT_EQ(hints.button(12)->GetPosition(), wxPoint(700, 165));
}

TEST_F(ButtonPanels, DirectionButtonsStartDisabledAndLightTheExits) {
  brel_direction_buttons dirs(frame, host);
  dirs.label_buttons();
  dirs.set_geometry(700, 2, dirs.width(), dirs.height());
  brel_command_button *north = dirs.button(1), *south = dirs.button(7), *out = dirs.button(direction_out_index);
  EXPECT_EQ(north->GetPosition(), wxPoint(733, 35));

  // The panel starts disabled, so even a full enter and press must send nothing.
  north->mouse_event(button_mouse_event::enter);
  north->mouse_event(button_mouse_event::left_down);
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(shown_pixel(north, 15, 5), button_theme_color(24));  // the disabled face

  dirs.enable_all();
  // Bit value 1 belongs to north. The middle button has no exit bit of its own and stays lit
  // whatever the exits are.
  dirs.set_exits(1);
  EXPECT_TRUE(north->lit());
  EXPECT_FALSE(south->lit());
  EXPECT_TRUE(out->lit());
  EXPECT_EQ(shown_pixel(north, 15, 5), button_theme_color(3));
  EXPECT_EQ(shown_pixel(south, 15, 5), button_theme_color(9));
  // An unlit direction still sends its command; the light only shows the known exits.
  south->mouse_event(button_mouse_event::left_down);
  EXPECT_EQ(host.sent.back(), (sent_command{"south", true, command_origin::player}));
  // Pressed while down, and the hover look once the mouse is over it.
  EXPECT_EQ(shown_pixel(south, 15, 5), button_theme_color(15));
  south->mouse_event(button_mouse_event::enter);
  south->mouse_event(button_mouse_event::left_up);
  // Column 0 is where the hover frame is drawn, and 11 is the frame colour of the unlit hover
  // look.
  EXPECT_EQ(shown_pixel(south, 0, 5), button_theme_color(11));

  // Unlike cleared hint buttons, disabled direction buttons stay visible.
  dirs.disable_all();
  EXPECT_TRUE(north->IsShown());
  EXPECT_EQ(north->image_state(), IMAGE_STATE_DISABLED);
}

TEST_F(ButtonPanels, FunctionKeysSendTheirAliasOnlyWhileLoggedIn) {
  brel_fkey_manager keys(frame, host);
  keys.set_geometry(0, 600, keys.width_for_height(46), 46);
  keys.setup_button("bf2", "cast heal");
  // Numbers 9 and 13 are outside the eight keys, so these two records must leave the panel as it
  // is.
  keys.setup_button("bf9", "dropped");
  keys.setup_button("bf13", "bogus");
  EXPECT_EQ(keys.button(2)->label(), "cast heal");
  EXPECT_TRUE(keys.button(2)->armed());
  EXPECT_EQ(keys.button(2)->GetSize(), wxSize(41, 41));

  keys.button(2)->mouse_event(button_mouse_event::left_down);
  // Not being logged in blocks the command, but the focus still goes back to the main window's
  // input.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(host.focus_returns, 1);
  host.login = 2;
  // The first press left the button down, so it is released before it is pressed again.
  keys.button(2)->mouse_event(button_mouse_event::left_up);
  keys.button(2)->mouse_event(button_mouse_event::left_down);
  // What is sent is the alias with a two-digit number, not the label "cast heal".
  EXPECT_EQ(host.sent.back(), (sent_command{"f02", false, command_origin::player}));

  // Losing the connection disarms the key but keeps its label; only a record without text removes
  // it.
  keys.set_connected(false);
  EXPECT_FALSE(keys.button(2)->armed());
  EXPECT_EQ(keys.button(2)->label(), "cast heal");
  keys.setup_button("bf2", "\n");
  EXPECT_EQ(keys.button(2)->label(), "");
}

// Adds a popup manager on the shared frame. The manager is destroyed before the frame that its
// windows were created with. button_of uses the window it finds without a check, so it is meant
// for names that have already been defined.
class Popups : public ButtonPanels {
 protected:
  void SetUp() override {
    ButtonPanels::SetUp();
    popups = std::make_unique<brel_popup_manager>(frame, host);
    popups->set_geometry(0, 650, 800, 46);
  }
  void TearDown() override {
    popups.reset();
    ButtonPanels::TearDown();
  }
  brel_popup_button *button_of(const char *name) { return find_window(name)->controller(); }
  brel_popup_window *find_window(const char *name) { return popups->find_window(name); }
  std::unique_ptr<brel_popup_manager> popups;
};

TEST_F(Popups, DefinitionMakesAHiddenFrameThatOpensAndClosesWithTheServerTold) {
  // The lines of a record are name, title, columns and rows, opening command, and flags. The
  // second record repeats the name and must neither add a popup nor change the first one.
  popups->create_window("board\nNotice Board\n20 10\nread board\n\n");
  popups->create_window("board\nAgain\n5 5\nother\n\n");
  ASSERT_EQ(popups->popup_count(), 1);
  brel_popup_window *w = find_window("board");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->IsShown());
  EXPECT_EQ(w->GetTitle(), "Notice Board");
  EXPECT_EQ(host.menu, std::vector<std::string>{"board"});
  int cw = 0, ch = 0;
  w->GetClientSize(&cw, &ch);
  const int line_height = w->display()->text_control()->model().line_height();
  // The client area is half a line taller than the ten rows asked for.
  EXPECT_EQ(ch, 10 * line_height + line_height / 2);
  EXPECT_GT(cw, 20 * 4);

  button_of("board")->mouse_event(button_mouse_event::left_down);
  process_pending_events();
  EXPECT_TRUE(w->IsShown());
  EXPECT_TRUE(button_of("board")->is_open());
  // The server hears of the opening first and gets the popup's own command after it.
  std::vector<sent_command> expected = {{"sklwindow open board", false, command_origin::server},
                                        {"read board", false, command_origin::server}};
  EXPECT_EQ(host.sent, expected);

  // Closing only hides the window, so w is still valid in the checks below.
  w->Close();  // the close box
  process_pending_events();
  EXPECT_FALSE(w->IsShown());
  EXPECT_FALSE(button_of("board")->is_open());
  EXPECT_EQ(host.sent.back(), (sent_command{"sklwindow close board", false, command_origin::server}));
  EXPECT_EQ(host.checks.back(), std::make_pair(0, false));
}

TEST_F(Popups, MalformedAndOversizedDefinitionsAreHeldIn) {
  // The fourth line has no line feed and no flags line follows, so the whole record is dropped.
  popups->create_window("board\nTitle\n20 10\nno flags line");
  EXPECT_EQ(popups->popup_count(), 0);
  // Each size fits in an int, but its product with a character size would not, so the limit has to
  // hold before the multiplication can overflow.
  popups->create_window("huge\nHuge\n2000000000 2000000000\n\nnoscroll nowrap\n");
  brel_popup_window *w = find_window("huge");
  ASSERT_NE(w, nullptr);
  int cw = 0, ch = 0;
  w->GetClientSize(&cw, &ch);
  EXPECT_LE(cw, host.screen_width);
  EXPECT_LE(ch, host.screen_height);
  EXPECT_FALSE(w->display()->scrollbar_shown());
  // A position saved far off the screen is moved back when the popup opens.
  popup_window_geometry far = SConfig::instance().get_popup_window("far");
  far.x = -5000;
  SConfig::instance().set_popup_window(far);
  popups->create_window("far\nFar\n10 5\n\n\n");
  button_of("far")->mouse_event(button_mouse_event::left_down);
  // The saved x of -5000 is replaced by 48.
  EXPECT_EQ(find_window("far")->GetPosition().x, 48);
}

TEST_F(Popups, MenuOnlyPopupsCountAfterPanelButtonsAndTheMenuAndListAreCapped) {
  popups->create_window("who\nWho\n10 5\nwho\nmenuonly\n");
  popups->create_window("a\nA\n10 5\n\n\n");
  popups->create_window("b\nB\n10 5\n\n\n");
  EXPECT_FALSE(button_of("who")->IsShown());
  EXPECT_TRUE(button_of("b")->IsShown());
  EXPECT_EQ(button_of("b")->GetPosition(), wxPoint(4, 654));  // newest first
  // Counting starts at 1 and takes panel buttons first, newest to oldest, then menu-only popups.
  // The order is b, a, who, so 3 is "who" although it was created first.
  popups->toggle_nth(3);
  EXPECT_TRUE(find_window("who")->IsShown());
  popups->toggle_nth(1);
  EXPECT_TRUE(find_window("b")->IsShown());
  popups->toggle_nth(4);  // fewer popups: nothing

  // Together with the three popups above this asks for 83, so the window list and the menu each
  // have to stop at their own limit.
  for (int i = 0; i < 80; i++) popups->create_window(("p" + std::to_string(i) + "\nT\n5 5\n\n\n").c_str());
  EXPECT_EQ(popups->popup_count(), max_popup_windows);
  EXPECT_EQ(host.menu.size(), (size_t)max_popup_menu_items);
}

TEST_F(Popups, DivertReplacesContentsAndALostConnectionReturnsOutputToTheMainScrollback) {
  popups->create_window("board\nNotice Board\n20 10\n\n\n");
  brel_ansi_display *display = popups->find_display("board");
  popups->divert_popup("board");
  EXPECT_EQ(host.output, display);
  popups->undivert_popup();
  // A null output stands for the main scrollback.
  EXPECT_EQ(host.output, nullptr);

  // An unknown name is refused and leaves the output where it was.
  EXPECT_FALSE(popups->divert_popup("nothing"));
  EXPECT_FALSE(popups->append_popup("nothing"));
  EXPECT_EQ(host.output, nullptr);
  EXPECT_TRUE(popups->append_popup("board"));
  EXPECT_EQ(host.output, display);
  popups->unappend_popup();
  EXPECT_EQ(host.output, nullptr);

  // The popup is destroyed while output still goes to it, so the output has to be reset or it
  // would point to a display that is gone. The display pointer must not be used after this.
  popups->divert_popup("board");
  popups->destroy_all();
  EXPECT_EQ(host.output, nullptr);
  EXPECT_EQ(popups->diverted_display(), nullptr);
  EXPECT_EQ(popups->popup_count(), 0);
  EXPECT_EQ(host.menu_resets, 1);
  // Gives the destroyed windows their idle time before the saved record is read.
  process_pending_events();
  // The record keeps where the popup was.
  EXPECT_GT(SConfig::instance().get_popup_window("board").width, 0);
}

}  // namespace

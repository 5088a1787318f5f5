// The input panel under a real X server: keys typed through the X server reach
// the edit control, and finished lines reach the command processor.
#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "config/program_fonts.h"
#include "input/brel_find_field.h"
#include "input/brel_input_window.h"
#include "text/brel_ansi_display.h"
#include "input/recording_command_target.h"
#include "support/test_env.h"


namespace {

using strings = std::vector<std::string>;

// Keys typed through the simulator travel to the X server and come back as events some time later,
// so one pass over the queue would miss them. Twenty rounds with a 5 ms sleep give them at least
// 100 ms to arrive and be handled.
void process_pending_events() {
  for (int i = 0; i < 20; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
    wxMilliSleep(5);
  }
}

class InputWindow : public testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config(nullptr);
    config.set_local_echo(1);
    config.set_cmd_separator(0);
    frame = new wxFrame(nullptr, wxID_ANY, "input test", wxPoint(50, 50), wxSize(500, 120));
    window = new brel_input_window(frame, "main", target, config);
    window->set_geometry(0, 0, 480, 40);
    // The target points into the window's own line edit, so this can be set only once the window
    // exists. The login state and the history chosen below go together: state 2 uses history 2.
    target.input = &window->line_edit()->logic();
    target.processor_config = &config;
    target.connected = true;
    target.login = 2;
    window->line_edit()->switch_history(2);
    frame->Show(true);
    frame->Raise();
    process_pending_events();
    // Without a window manager the keyboard follows the pointer.
    wxPoint centre = window->line_edit()->GetScreenRect().GetPosition() + wxPoint(20, 10);
    sim.MouseMove(centre);
    window->line_edit()->SetFocus();
    process_pending_events();
  }
  void TearDown() override {
    // Destroy on a frame only schedules the deletion. Handling events afterwards lets it happen
    // while config and target, which the window was built with, are still alive.
    frame->Destroy();
    process_pending_events();
  }
  void type(const char *text) {
    sim.Text(text);
    process_pending_events();
  }
  // Like type, this handles events before it returns, so a test can check the result on its next
  // line.
  void key(int code, int modifiers = wxMOD_NONE) {
    sim.Char(code, modifiers);
    process_pending_events();
  }
  std::string shown() { return std::string(window->line_edit()->GetValue().utf8_str()); }

  SConfig config;
  recording_command_target target;
  wxFrame *frame = nullptr;
  brel_input_window *window = nullptr;
  wxUIActionSimulator sim;
};

TEST_F(InputWindow, TypedLineIsSentAndRecalled) {
  EXPECT_EQ(window->GetName(), "main input window");
  type("look");
  ASSERT_EQ(shown(), "look");
  key(WXK_RETURN);
  EXPECT_EQ(target.raw_lines, strings{"look"});
  // The braces are colour codes around the local echo, which SetUp switched on. The line sent is
  // the bare "look".
  EXPECT_NE(target.display.find(">{N}look{Y}<"), std::string::npos);
  EXPECT_EQ(shown(), "");
  key(WXK_UP);
  EXPECT_EQ(shown(), "look");
  key('s', wxMOD_CONTROL);
  EXPECT_TRUE(target.main_locked);
  EXPECT_EQ(shown(), "look");
}

// Keypad 8, keypad 5 and keypad + give the three lines; the plain Up pressed between them adds
// none. Shift with keypad 8 does not walk either, so the count stays at 3.
TEST_F(InputWindow, KeypadKeysWalkAndArrowKeysDoNot) {
  config.set_keypad_walking(1);
  key(WXK_NUMPAD_UP);
  // The toolkit's simulator has no keypad 5; the X server's own name for it does.
  ASSERT_EQ(system("xdotool key KP_Begin"), 0);
  process_pending_events();
  key(WXK_UP);
  key(WXK_NUMPAD_ADD);
  EXPECT_EQ(target.raw_lines, (strings{"north", "scan -sk", "up"}));
  key(WXK_NUMPAD_UP, wxMOD_SHIFT);
  EXPECT_EQ(target.raw_lines.size(), 3u);
}

// Pixels of the edit control brighter than dark grey, read back from the X server.
int bright_pixels_in_edit(brel_input_window *window) {
  // Returns -1 if the screen cannot be captured or loaded. A pixel counts when its three channels
  // add up to more than 192, so grey 64,64,64 is left out and 65,64,64 is counted.
  std::string shot = skiff_test::make_temp_dir("shot") + "/screen.png";
  std::string command = "import -window root " + shot;
  if (system(command.c_str()) != 0) return -1;
  wxImage image;
  if (!image.LoadFile(shot, wxBITMAP_TYPE_PNG)) return -1;
  wxRect r = window->line_edit()->GetScreenRect();
  int bright = 0;
  for (int y = r.y; y < r.GetBottom(); y++)
    for (int x = r.x; x < r.GetRight(); x++)
      if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 3 * 64) bright++;
  return bright;
}

TEST_F(InputWindow, MaskedTextLeavesNoVisibleTrace) {
  type("hunter2 hunter2");
  // The same words are measured unmasked first, which shows that the pixel count really picks up
  // letters in this control.
  int shown_plain = bright_pixels_in_edit(window);
  EXPECT_GT(shown_plain, 100);
  window->line_edit()->clear_input();
  window->line_edit()->set_masked();
  type("hunter2 hunter2");
  ASSERT_EQ(shown(), "hunter2 hunter2");
  // A blinking caret may show; typed letters would be hundreds of pixels.
  EXPECT_LT(bright_pixels_in_edit(window), 30);
  key(WXK_RETURN);
  EXPECT_EQ(target.raw_lines, strings{"hunter2 hunter2"});
  EXPECT_EQ(target.display.find("hunter2"), std::string::npos);
}

TEST_F(InputWindow, PasteInsertsClipboardTextAtTheCaret) {
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so the test must not delete it.
  wxTheClipboard->SetData(new wxTextDataObject("kill orc"));
  wxTheClipboard->Close();
  type("say ");
  key('v', wxMOD_CONTROL);
  EXPECT_EQ(shown(), "say kill orc");
}

TEST_F(InputWindow, FrameFlashesAndTheEditSitsInside) {
  wxRect edit = window->line_edit()->GetRect();
  // The window is 480 by 40. A margin of 2 pixels left and right and 1 above and below leaves 476
  // by 38, so pixel (1, 20), read below, lies in the frame and not under the edit.
  EXPECT_EQ(edit, wxRect(2, 1, 476, 38));
  window->flash_input_window();
  EXPECT_TRUE(window->animation_listed());
  brel_bitmap &buffer = window->back_buffer();
  window->render(buffer);
  EXPECT_EQ(buffer.GetPixel(1, 20), color_black);  // 16 steps left: even, black
  EXPECT_TRUE(window->animation_callback(200));
  window->render(buffer);
  EXPECT_EQ(buffer.GetPixel(1, 20), color_white);
  // The callback above took the count from 16 to 15, which is odd and white. Fifteen more bring it
  // to 0, where the animation ends and the frame is grey again.
  for (int i = 0; i < 15; i++) window->animation_callback(200);
  EXPECT_FALSE(window->animation().active());
  window->render(buffer);
  EXPECT_EQ(buffer.GetPixel(1, 20), color_grey);
}

// The find field over a real display, typed into through the X server: the
// display locks at each match and returns to its newest text on Escape; no key
// of the search reaches the command processor or a history, and the input
// line keeps what was typed in it.
TEST_F(InputWindow, FindFieldSearchesTheDisplayAndNothingIsSent) {
  create_program_fonts();
  // The display is a child of the frame and is deleted with it in TearDown.
  brel_ansi_display *display = new brel_ansi_display(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 60));
  display->set_geometry(0, 45, 480, 60);
  for (int i = 0; i < 300; ++i)
    display->add_text(("line " + std::to_string(i) + (i % 100 == 7 ? " a golden ring\n" : "\n")).c_str());
  display->scroll_to_end();
  type("say hi");
  window->open_find(display);
  process_pending_events();
  brel_find_field *field = window->find_field();
  ASSERT_TRUE(field->IsShown());
  EXPECT_LT(window->line_edit()->GetRect().GetRight(), field->GetRect().GetLeft());
  // The pointer has to move as well as the focus, because the keyboard follows the pointer here.
  sim.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 10));
  field->SetFocus();
  process_pending_events();

  type("GOLDEN");
  EXPECT_EQ(window->find_status(), "1 of 3");
  EXPECT_FALSE(display->is_following());
  // Turns the start of the highlighted match into a line index. Lines are added from 0, so the
  // index equals the number printed in the line.
  auto found_line = [&] {
    int line = 0, offset = 0;
    display->text_control()->model().layout().locate(display->text_control()->model().find_highlight().start, &line,
                                                     &offset);
    return line;
  };
  EXPECT_EQ(found_line(), 207);
  key(WXK_RETURN);
  EXPECT_EQ(window->find_status(), "2 of 3");
  EXPECT_EQ(found_line(), 107);
  key(WXK_RETURN, wxMOD_SHIFT);
  EXPECT_EQ(window->find_status(), "1 of 3");
  // Backspace removes the last letter, so the pattern becomes "GOLDEx", which no line contains.
  key(WXK_BACK);
  type("x");
  EXPECT_EQ(window->find_status(), "not found");
  key(WXK_ESCAPE);
  EXPECT_FALSE(window->find_open());
  EXPECT_FALSE(field->IsShown());
  EXPECT_TRUE(display->is_following());
  EXPECT_EQ(display->text_control()->model().find_highlight().length, 0u);

  EXPECT_TRUE(target.commands.empty());
  EXPECT_TRUE(target.raw_lines.empty());
  // An empty newest slot shows that neither the pattern nor the Enter presses were stored as a
  // command.
  EXPECT_EQ(window->line_edit()->logic().history().slot(command_history::newest_slot), nullptr);
  EXPECT_EQ(shown(), "say hi");
}

}  // namespace

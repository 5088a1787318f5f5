// A main scrollback on a real X server: a drag with the mouse selects text
// and puts it on the clipboard; the wheel scrolls and locks, which turns the
// border red; the other buttons and a resize return to the newest text.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolbar.h>

#include <string>

#include "support/animation.h"
#include "config/program_fonts.h"
#include "text/brel_clipboard.h"
#include "text/brel_main_window.h"

namespace {

// Pumps pending events for at least 200 ms (20 rounds with a 10 ms sleep). Mapping and painting on
// the X server are asynchronous, so a pixel check is only meaningful after this has run.
void let_the_toolkit_run() {
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Copies a single pixel of the window's client area through a 1 x 1 bitmap. It reads what has
// already been painted, so a pending repaint has to be let through first.
wxColour pixel_on_screen(wxWindow *window, int x, int y) {
  wxBitmap bitmap(1, 1, 24);
  wxMemoryDC memory(bitmap);
  wxClientDC screen(window);
  memory.Blit(0, 0, 1, 1, &screen, x, y);
  // The bitmap must leave the memory DC before it is converted.
  memory.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Builds a shown main window at a known size for one test, and drives it by handing events
// straight to the handlers. The frame is the display's parent and deletes it, so the display is
// never deleted on its own.
struct shown_display {
  wxFrame *frame;
  brel_main_window *display;

  shown_display() {
    create_program_fonts();
    frame = new wxFrame(nullptr, wxID_ANY, "scrollback", wxPoint(0, 0), wxSize(520, 320));
    display = new brel_main_window(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 260));
    frame->Show();
    display->set_geometry(0, 0, 480, 260);
    let_the_toolkit_run();
  }
  ~shown_display() {
    // A top-level window is only queued for deletion here; running the toolkit afterwards lets it
    // go before the next test builds its own.
    frame->Destroy();
    let_the_toolkit_run();
  }
  brel_textctrl *text() const { return display->text_control(); }
  brel_textctrl_model &model() const { return display->text_control()->model(); }

  // The middle of character offset of line, in the text control's pixels.
  wxPoint point_of(int line, int offset) const {
    const brel_textctrl_model &m = model();
    int x = 0;
    const std::string shown = line_text(line);
    // Adds up the widths before the character, so offset must lie inside the line. The cast keeps
    // bytes above 127 from turning into negative character codes.
    for (int i = 0; i < offset; ++i) x += m.char_width((unsigned char)shown[(size_t)i]);
    x += m.char_width((unsigned char)shown[(size_t)offset]) / 2;
    const int y = m.client_height() - m.line_height() * (1 + m.scroll_position() - line) + m.line_height() / 2;
    return wxPoint(x, y);
  }
  // Joins the line's segments, since a line can be made up of several differently coloured pieces.
  std::string line_text(int line) const {
    std::string out;
    model().layout().for_each_segment(line, [&](std::string_view t, rgb_color) { out.append(t); });
    return out;
  }

  // Runs the handlers before returning, without moving the real pointer. The position is in the
  // target's client pixels and may lie outside it, as in a drag past the edge.
  void mouse(wxEventType type, wxPoint at, bool left_down, wxWindow *target = nullptr) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = left_down;
    wxWindow *window = target ? target : text();
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }
  void wheel(int rotation, wxWindow *target) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    // With a delta of 120, a rotation of 120 is one notch, and a positive one scrolls up.
    event.m_wheelDelta = 120;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    event.SetPosition(wxPoint(5, 5));
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
  }
};

TEST(ScrollSelectionGui, DraggingSelectsAndTheClipboardHoldsTheText) {
  shown_display shown;
  const char stream[] = "first line of text\nsecond line here\n";
  shown.display->receive_text(stream, (int)sizeof stream - 1);
  let_the_toolkit_run();
  ASSERT_EQ(shown.line_text(0), "first line of text");

  // Known other contents, so that text left from earlier cannot satisfy the check below.
  set_clipboard_data("old contents");
  // "first " is six characters, so the drag starts on the "l" of "line" and ends on the "d" of
  // "second". Both end characters belong to the selection, and the line break between them reaches
  // the clipboard as CR LF.
  shown.mouse(wxEVT_LEFT_DOWN, shown.point_of(0, 6), true);
  EXPECT_TRUE(shown.text()->HasCapture());
  shown.mouse(wxEVT_MOTION, shown.point_of(1, 5), true);
  shown.mouse(wxEVT_LEFT_UP, shown.point_of(1, 5), false);
  EXPECT_FALSE(shown.text()->HasCapture());
  EXPECT_TRUE(shown.display->has_selection());
  let_the_toolkit_run();

  std::string clipboard;
  ASSERT_TRUE(get_clipboard_data(&clipboard));
  EXPECT_EQ(clipboard, "line of text\r\nsecond");

  // The selected characters are drawn on the dark grey selection background.
  const wxPoint inside = shown.point_of(0, 6);
  bool grey_found = false;
  // A glyph may cover some of these pixels, so seven rows are tried and one in the background
  // colour is enough.
  for (int dy = -3; dy <= 3 && !grey_found; ++dy) {
    grey_found = pixel_on_screen(shown.text(), inside.x - 2, inside.y + dy) == wxColour(64, 64, 64);
  }
  EXPECT_TRUE(grey_found);

  shown.display->clear_selection();
  EXPECT_FALSE(shown.display->has_selection());
}

TEST(ScrollSelectionGui, WheelScrollsAndLocksButtonsAndResizeFollow) {
  shown_display shown;
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\n";
  shown.display->receive_text(lines.data(), (int)lines.size());
  let_the_toolkit_run();
  // Each of the 100 lines ends in a newline, so an empty line with index 100 follows them and is
  // the bottom of the view.
  const int end = shown.model().scroll_position();
  ASSERT_EQ(end, 100);
  ASSERT_TRUE(shown.display->is_following());
  EXPECT_EQ(pixel_on_screen(shown.display, 0, 100), wxColour(255, 255, 255));

  shown.wheel(120, shown.text());
  EXPECT_FALSE(shown.display->is_following());
  EXPECT_EQ(shown.model().scroll_position(), end - 3);
  // Each notch moves three lines, whether the event goes to the text control or to the window
  // around it.
  shown.wheel(120, shown.display);  // over the border
  EXPECT_EQ(shown.model().scroll_position(), end - 6);
  let_the_toolkit_run();
  EXPECT_EQ(pixel_on_screen(shown.display, 0, 100), wxColour(255, 0, 0));
  EXPECT_EQ(pixel_on_screen(shown.display, 1, 100), wxColour(192, 0, 0));

  // The scroll bar shows where the view is.
  EXPECT_EQ(shown.display->scroll_bar()->GetThumbPosition(),
            end - 6 - shown.model().get_visible_line_count());

  // Built by hand because mouse() sets only the left button's state.
  wxMouseEvent right(wxEVT_RIGHT_DOWN);
  right.m_rightDown = true;
  right.SetEventObject(shown.text());
  shown.text()->GetEventHandler()->ProcessEvent(right);
  EXPECT_TRUE(shown.display->is_following());
  EXPECT_EQ(shown.model().scroll_position(), end);

  shown.display->lock();
  shown.display->page_up();
  ASSERT_FALSE(shown.display->is_following());
  // The new size can change the wrapping, so the position is compared with the current last line
  // and not with the earlier end.
  shown.display->set_geometry(0, 0, 460, 250);
  EXPECT_TRUE(shown.display->is_following());
  EXPECT_EQ(shown.model().scroll_position(), shown.model().last_line());
}

TEST(ScrollSelectionGui, DragBelowAndBorderFlashRunOnTheAnimationTick) {
  shown_display shown;
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\n";
  shown.display->receive_text(lines.data(), (int)lines.size());
  shown.display->lock();
  // Paging up leaves lines below the view; at the end, the drag would have nothing to scroll to.
  for (int i = 0; i < 6; ++i) shown.display->page_up();
  const int before = shown.model().scroll_position();

  shown.mouse(wxEVT_LEFT_DOWN, shown.point_of(before, 1), true);
  // The pointer stops 40 pixels below the text. No further motion is sent, so the scrolling
  // checked below comes from the ticks alone.
  shown.mouse(wxEVT_MOTION, wxPoint(10, shown.model().client_height() + 40), true);
  EXPECT_TRUE(shown.text()->animation_listed());
  for (int tick = 0; tick < 6; ++tick) run_animations(20);
  EXPECT_GT(shown.model().scroll_position(), before);
  shown.mouse(wxEVT_LEFT_UP, wxPoint(10, 10), false);

  // A flashed border blinks: black and white all round, the inner grey gone.
  shown.display->flash_border();
  // The display is still locked at this point; the flash covers the red border for as long as it
  // runs.
  let_the_toolkit_run();
  EXPECT_EQ(pixel_on_screen(shown.display, 0, 100), wxColour(0, 0, 0));
  EXPECT_EQ(pixel_on_screen(shown.display, 1, 100), wxColour(0, 0, 0));
  for (int tick = 0; tick < 10; ++tick) run_animations(20);
  let_the_toolkit_run();
  EXPECT_EQ(pixel_on_screen(shown.display, 1, 100), wxColour(255, 255, 255));
  // Enough ticks for the flash to end and take the display off the animation list. Nothing has
  // returned it to following, so the inner border goes back to the locked red.
  for (int tick = 0; tick < 150; ++tick) run_animations(20);
  EXPECT_FALSE(shown.display->animation_listed());
  let_the_toolkit_run();
  EXPECT_EQ(pixel_on_screen(shown.display, 1, 100), wxColour(192, 0, 0));
}

}  // namespace

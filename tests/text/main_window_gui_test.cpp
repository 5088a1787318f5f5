// A main scrollback shown in a frame on a real X server: coloured game text
// must reach the screen in the scheme's colour, on the display's background.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolbar.h>

#include <string>
#include <vector>

#include "config/program_fonts.h"
#include "support/animation.h"
#include "text/brel_main_window.h"

namespace {

void let_the_toolkit_run() {
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

wxImage grab(wxWindow *window) {
  const wxSize size = window->GetClientSize();
  wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
  wxMemoryDC memory(bitmap);
  wxClientDC screen(window);
  memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, 0, 0);
  memory.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

TEST(MainWindowGui, ColouredTextReachesTheScreen) {
  create_program_fonts();
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "scrollback", wxPoint(0, 0), wxSize(500, 300));
  brel_main_window *display = new brel_main_window(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 260));
  frame->Show();
  display->set_geometry(0, 0, 480, 260);
  const char stream[] = "plain line\n\x1b[1m\x1b[31m########\x1b[0m\n";
  display->receive_text(stream, (int)sizeof stream - 1);
  display->Refresh(false);
  display->text_control()->Refresh(false);
  let_the_toolkit_run();

  brel_textctrl *text = display->text_control();
  ASSERT_EQ(text->GetPosition(), wxPoint(2, 2));  // inside the border
  const wxImage image = grab(text);
  const int line_height = text->model().line_height();
  const int h = image.GetHeight();
  // The red line is the one above the empty last line.
  const int top = h - 2 * line_height - 1;
  int red = 0, misplaced = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.GetRed(x, y) == 254 && image.GetGreen(x, y) == 84 && image.GetBlue(x, y) == 84) {
        ++red;
        if (y < top || y >= top + line_height) ++misplaced;
      }
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(image.GetRed(0, 0) + image.GetGreen(0, 0) + image.GetBlue(0, 0), 0);  // black background

  // The border around the text control: white outside, grey inside.
  const wxImage whole = grab(display);
  EXPECT_EQ(wxColour(whole.GetRed(0, 5), whole.GetGreen(0, 5), whole.GetBlue(0, 5)), wxColour(255, 255, 255));
  EXPECT_EQ(wxColour(whole.GetRed(1, 5), whole.GetGreen(1, 5), whole.GetBlue(1, 5)), wxColour(128, 128, 128));
  frame->Destroy();
  let_the_toolkit_run();
}

// A narrower window rewraps the newest lines at once; the animation ticks
// bring the older ones back, and the scroll bar then spans them all.
TEST(MainWindowGui, OlderLinesComeBackOnTheTicksAfterAWidthChange) {
  create_program_fonts();
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "scrollback", wxPoint(0, 0), wxSize(700, 300));
  brel_main_window *display = new brel_main_window(frame, wxID_ANY, wxPoint(0, 0), wxSize(680, 260));
  frame->Show();
  display->set_geometry(0, 0, 680, 260);
  std::string stream;
  for (int i = 0; i < 20000; ++i) stream += "line " + std::to_string(i) + " of the old scrollback\n";
  for (size_t at = 0; at < stream.size(); at += 4000) {
    const std::string piece = stream.substr(at, 4000);
    display->receive_text(piece.data(), (int)piece.size());
  }
  brel_textctrl_model &model = display->text_control()->model();
  ASSERT_EQ(model.last_line(), 20000);

  const int narrow = 12 * model.char_width('l');  // every stored line takes several
  display->set_geometry(0, 0, narrow + 40, 260);
  ASSERT_TRUE(model.rewrap_pending());
  const int newest_lines = model.last_line();
  EXPECT_LT(newest_lines, 20000);
  int ticks = 0;
  while (model.rewrap_pending() && ticks < 1000) {
    run_animations(20);
    ++ticks;
  }
  EXPECT_FALSE(model.rewrap_pending());
  EXPECT_GT(model.last_line(), 2 * 20000);
  // The bar itself was told: its range covers every line again.
  wxScrollBar *bar = nullptr;
  for (wxWindow *child : display->GetChildren())
    if (auto *b = dynamic_cast<wxScrollBar *>(child)) bar = b;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetRange(), display->scroll_logic().scrollbar_settings().range);
  EXPECT_GE(bar->GetRange(), model.last_line());
  frame->Destroy();
  let_the_toolkit_run();
}

// Records what the base class tells it.
class recording_window : public brel_embedded_window {
 public:
  explicit recording_window(wxWindow *parent) : brel_embedded_window(parent, wxID_ANY, wxPoint(0, 0), wxSize(30, 20)) {}
  void layout_changed(bool recreated) override { calls.push_back(recreated); }
  void render(brel_bitmap &bitmap) override { bitmap.Clear(rgb_color(0, 0, 200)); }
  std::vector<bool> calls;
};

TEST(EmbeddedWindowGui, BackBufferFollowsTheSizeAndPaintsTheWindow) {
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0), wxSize(200, 200));
  recording_window *window = new recording_window(frame);
  frame->Show();
  window->set_geometry(5, 6, 30, 20);  // the size it already has
  window->set_geometry(5, 6, 40, 25);
  window->set_client_size(0, -3);      // raised to 1 x 1
  window->force_relayout();
  EXPECT_EQ(window->calls, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(window->back_buffer().width(), 1);
  EXPECT_EQ(window->back_buffer().height(), 1);

  window->set_geometry(5, 6, 40, 25);
  EXPECT_EQ(window->GetPosition(), wxPoint(5, 6));
  window->Refresh(false);
  let_the_toolkit_run();
  const wxImage image = grab(window);
  EXPECT_EQ(wxColour(image.GetRed(39, 24), image.GetGreen(39, 24), image.GetBlue(39, 24)), wxColour(0, 0, 200));
  frame->Destroy();
  let_the_toolkit_run();
}

}  // namespace

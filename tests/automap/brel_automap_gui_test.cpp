// The automap display under a real X server: the pointer over the view shows
// the compass, a click on an arrow walks, a walkfail bumps, sizes follow the
// presets.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "automap/automap_compass.h"
#include "automap/brel_automap_display.h"
#include "automap/brel_automap_renderer.h"
#include "automap/map_text.h"

namespace {

// Runs twenty passes with 5 ms sleeps, about 100 ms in all. The sleeps leave the X server time to
// answer a window change or a simulated pointer move; a single pass could return before the
// resulting events had arrived.
void process_pending_events() {
  for (int i = 0; i < 20; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
    wxMilliSleep(5);
  }
}

// Stands in for the program around the display and keeps what it was told in call order. Commands
// are copied into strings, so they outlive the pointer passed in, and a test can change connected
// at any point.
class recording_host : public brel_automap_host {
 public:
  bool connected = true;
  std::vector<std::string> walks;
  int bumps = 0;
  std::vector<int> sizes;
  bool automap_connected() override { return connected; }
  void automap_walk(const char *command) override { walks.push_back(command); }
  void automap_wall_bump() override { bumps++; }
  void automap_size_changed(int cell_size) override { sizes.push_back(cell_size); }
  void automap_return_focus(wxWindow *) override {}
};

class AutomapWindow : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "automap test", wxPoint(40, 40), wxSize(400, 400));
    // The frame would stretch a lone child over its whole client area.
    wxWindow *holder = new wxWindow(frame, wxID_ANY);
    display = new brel_automap_display(holder, "main automap", host, 11);
    frame->Show(true);
    frame->Raise();
    process_pending_events();
  }
  void TearDown() override {
    // wxWidgets deletes a destroyed frame later, from idle processing. The event pass after it
    // lets that happen while host, which the display calls, still exists.
    frame->Destroy();
    process_pending_events();
  }
  // Moves the pointer to (x, y) of the view, then clicks there.
  void click_view(int x, int y) {
    // The simulator takes screen coordinates, so the view's own origin is added to (x, y).
    const wxPoint at = display->renderer()->GetScreenPosition() + wxPoint(x, y);
    // Stopping 3 pixels above the target first makes the second move a real one, even if the
    // pointer already rested on the target. The pass between the moves lets the view see the hover
    // before the click.
    sim.MouseMove(at - wxPoint(0, 3));
    process_pending_events();
    sim.MouseMove(at);
    process_pending_events();
    sim.MouseClick();
    process_pending_events();
  }

  recording_host host;
  wxFrame *frame = nullptr;
  brel_automap_display *display = nullptr;
  wxUIActionSimulator sim;
};

TEST_F(AutomapWindow, MediumSizeGivesTheDocumentedPanel) {
  // The 201 pixel view sits at (1, 22), which leaves one pixel on its right and bottom: 1 + 201 +
  // 1 = 203 and 22 + 201 + 1 = 224.
  EXPECT_EQ(display->GetClientSize(), wxSize(203, 224));
  EXPECT_EQ(display->renderer()->GetPosition(), wxPoint(1, 22));
  EXPECT_EQ(display->renderer()->GetSize(), wxSize(201, 201));
  display->set_size_preset(15);
  // Both sides grow by the same 72 pixels, so the space around the view stays as it was.
  EXPECT_EQ(display->GetClientSize(), wxSize(275, 296));
  display->decrease_size();
  display->increase_size();
  display->increase_size();
  // The preset itself reports 15, then the steps report 13, 15 and 17. Building the display at 11
  // reports nothing.
  EXPECT_EQ(host.sizes, (std::vector<int>{15, 13, 15, 17}));
}

TEST_F(AutomapWindow, ClickingTheCompassWalks) {
  // With the medium view V is 201, c is 100 and V * 41 / 100 is 82, so the north arrow is clicked
  // at (100, 18) and the east one at (182, 100).
  const int V = display->model().view_size(), c = V / 2;
  click_view(c, c - V * 41 / 100);
  click_view(c + V * 41 / 100, c);
  click_view(V - 3, V - 3);
  click_view(c, c);  // the centre walks nowhere
  EXPECT_EQ(host.walks, (std::vector<std::string>{"north", "east", "down"}));
  EXPECT_TRUE(display->renderer()->compass_shown());
  EXPECT_EQ(display->renderer()->hovered(), AUTOMAP_DIR_NONE);
}

TEST_F(AutomapWindow, NoWalkingWhileDisconnected) {
  // The display already exists here, so it has to ask for the connection after it was built. The
  // click is the one that walks north in the test above.
  host.connected = false;
  const int V = display->model().view_size(), c = V / 2;
  click_view(c, c - V * 41 / 100);
  EXPECT_TRUE(host.walks.empty());
}

TEST_F(AutomapWindow, WalkfailBumpsOnceWithTheSound) {
  // Grid cell (11, 11) is the middle of the 11 by 11 rooms, index 5 both ways.
  const std::string map = map_text().room(11, 11, 3, 0, 1).str();
  display->map_record(map.c_str(), (int)map.size());
  display->walkfail("2");
  display->walkfail("2");  // still jolting: ignored
  display->walkfail("9");
  EXPECT_EQ(host.bumps, 1);
  // The ticks are driven by hand, 20 times 20, so the jolt ends without waiting on a real timer.
  // Only then does the next walkfail count.
  for (int tick = 0; tick < 20; tick++) display->animation_callback(20);
  EXPECT_FALSE(display->model().moving());
  display->walkfail("0");
  EXPECT_EQ(host.bumps, 2);
}

}  // namespace

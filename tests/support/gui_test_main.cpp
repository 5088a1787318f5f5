// main() of the toolkit tests: starts the window system on the test's DISPLAY
// (an Xvfb server) before GoogleTest runs the cases.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/image.h>

// The toolkit keeps caches for the life of the process; leaks are checked in the unit tests.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the cases (done at build time) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  wxApp::SetInstance(new wxApp());
  int wx_argc = 1;
  char *wx_argv[] = {argv[0], nullptr};
  if (!wxEntryStart(wx_argc, wx_argv)) {
    fprintf(stderr, "cannot start the window system (is DISPLAY set?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}

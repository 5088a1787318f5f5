// The main window under a real X server: the frame, its menu bar as the toolkit
// built it, the tick's services and the close path.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "support/animation.h"
#include "app/brel_menu_bar.h"
#include "app/brel_mw.h"
#include "support/debug_log.h"
#include "app/menu_table.h"
#include "app/status_report.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "draw/brel_font.h"
#include "input/brel_line_edit.h"
#include "session/brel_game_session.h"
#include "text/brel_main_window.h"
#include "support/config_directory.h"
#include "support/test_env.h"

namespace {

// Handling one event can queue others, so the loop makes twenty rounds, a fixed number that ends
// even if idle handlers keep asking for more. The idle step also deletes the windows that
// Destroy() has merely scheduled for deletion.
void process_pending_events() {
  for (int i = 0; i < 20; i++) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The first tick connects: to a loopback port where nothing listens.
    setenv("SKIFF_SERVER_HOST", "127.0.0.1", 1);
    setenv("SKIFF_SERVER_PORT", "1", 1);
    // Every test starts from an empty store and no pending focus return.
    SConfig::instance().reset_for_tests();
    clear_focus_restore_request();
    create_window();
  }
  // Separate from SetUp() so that a test can change the environment, destroy the first window and
  // build another under the new conditions.
  void create_window() {
    mw = new brel_mw("Vellmoor", wxDefaultPosition, wxSize(984, 728));
    mw->Show(true);
    // Client messages are checked in the window's own log, not on the scrollback.
    mw->set_message_sink(nullptr);
    // The tests drive the tick themselves.
    mw->tick_timer().Stop();
    process_pending_events();
  }
  void TearDown() override {
    // A test may already have closed the window, which leaves mw dangling. Comparing the pointer
    // with main_window() settles that without dereferencing it.
    if (brel_mw::main_window() == mw) mw->Destroy();
    process_pending_events();
    SConfig::instance().reset_for_tests();
    set_debug_level(1);
  }
  std::string log_text() const { return skiff_test::read_file(log_path); }
  // Call this before the action whose log lines are checked, since log_text() reads the file
  // captured here. TearDown() puts the level back to 1.
  void start_log(int level) {
    log_path = skiff_test::capture_debug_log();
    set_debug_level(level);
  }
  brel_mw *mw = nullptr;
  std::string log_path;
};

TEST_F(MainWindow, FrameTitleSizeNameIconAndTimers) {
  EXPECT_EQ(mw->GetTitle(), "Vellmoor");
  EXPECT_EQ(mw->GetSize(), wxSize(984, 728));
  EXPECT_EQ(mw->GetName(), "brel frame Vellmoor");
  EXPECT_EQ(brel_mw::main_window(), mw);
  EXPECT_TRUE(brel_mw::construction_finished());

  // With FALLBACK_NONE the bundle must hold a 32 by 32 icon itself; another size is not accepted
  // in its place.
  const wxIcon icon = mw->GetIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetWidth(), 32);
  EXPECT_EQ(icon.GetHeight(), 32);

  struct timer_case {
    wxTimer &timer;
    int id;
    int interval;
  };
  // Intervals are in milliseconds: 20 for the tick, 15 seconds for the ping and 5 minutes for the
  // save.
  const timer_case timers[] = {{mw->tick_timer(), 112, 20}, {mw->ping_timer(), 113, 15000}, {mw->save_timer(), 114, 300000}};
  for (const timer_case &t : timers) {
    EXPECT_EQ(t.timer.GetId(), t.id);
    EXPECT_EQ(t.timer.GetInterval(), t.interval);
    EXPECT_FALSE(t.timer.IsOneShot());
  }
  // The tick timer is left out here because the fixture stopped it.
  EXPECT_TRUE(mw->ping_timer().IsRunning());
  EXPECT_TRUE(mw->save_timer().IsRunning());
}

wxItemKind expected_kind(menu_kind kind) {
  switch (kind) {
    case menu_kind::check: return wxITEM_CHECK;
    case menu_kind::radio: return wxITEM_RADIO;
    case menu_kind::separator: return wxITEM_SEPARATOR;
    // Submenu rows do not get this far: compare_menu() handles them before it asks for a kind.
    default: return wxITEM_NORMAL;
  }
}

// Walks the toolkit's menus in order alongside the table.
void compare_menu(wxMenu *menu, int &index, const mw_settings &settings) {
  for (wxMenuItem *item : menu->GetMenuItems()) {
    const menu_entry &entry = menu_table_entry(index);
    SCOPED_TRACE(testing::Message() << "table entry " << index);
    if (item->IsSubMenu()) {
      ASSERT_EQ(entry.kind, menu_kind::submenu);
      EXPECT_EQ(item->GetItemLabel(), entry.label);
      // The table is flat: a submenu's row is followed by its items and an end row. The shared
      // index lets the recursion consume them, so a submenu at row 10 with two items has its end
      // at row 13 and the caller continues at row 14.
      index++;
      compare_menu(item->GetSubMenu(), index, settings);
      continue;
    }
    ASSERT_NE(entry.kind, menu_kind::submenu);
    // Reaching the end row while the toolkit still has items means that the menu holds more than
    // the table lists.
    ASSERT_NE(entry.kind, menu_kind::end);
    EXPECT_EQ(item->GetKind(), expected_kind(entry.kind));
    if (entry.kind != menu_kind::separator) {
      EXPECT_EQ(item->GetId(), entry.command);
      EXPECT_EQ(item->GetItemLabel(), entry.label);
      EXPECT_TRUE(item->GetHelp().empty());
      EXPECT_EQ(item->IsEnabled(), menu_entry_enabled(index, settings));
    }
    if (entry.kind == menu_kind::check || entry.kind == menu_kind::radio) {
      EXPECT_EQ(item->IsChecked(), menu_entry_marked(index, settings)) << entry.label;
    }
    index++;
  }
  // The opposite case: a menu with fewer items than the table stops at a row that is not the end
  // row.
  ASSERT_EQ(menu_table_entry(index).kind, menu_kind::end);
  index++;
}

void compare_menu_bar(wxMenuBar *bar, const mw_settings &settings) {
  int index = 0;
  for (size_t m = 0; m < bar->GetMenuCount(); m++) {
    ASSERT_EQ(menu_table_entry(index).kind, menu_kind::menu);
    EXPECT_EQ(bar->GetMenuLabel(m), menu_table_entry(index).label);
    index++;
    compare_menu(bar->GetMenu(m), index, settings);
  }
  // Rows left over here belong to a top-level menu that the bar lacks.
  EXPECT_EQ(index, menu_table_size());
}

TEST_F(MainWindow, MenuBarMatchesTheTable) {
  wxMenuBar *bar = mw->GetMenuBar();
  ASSERT_EQ(bar, mw->menu_bar());
  ASSERT_EQ(bar->GetMenuCount(), 7u);
  EXPECT_EQ(bar->GetMenuLabel(3), "&Popups");
  // Sound stays on only where start-up could open an output device.
  mw_settings expected;
  expected.system_audio_enable = SConfig::instance().GetSystemAudio() != 0;
  compare_menu_bar(bar, expected);

  wxMenu *popups = bar->GetMenu(3);
  // Before any connection the menu holds a single disabled placeholder.
  ASSERT_EQ(popups->GetMenuItemCount(), 1u);
  EXPECT_EQ(popups->FindItemByPosition(0)->GetItemLabel(), "Not Connected");
  EXPECT_FALSE(popups->FindItemByPosition(0)->IsEnabled());
  EXPECT_TRUE(bar->FindItem(46)->GetItemLabel() == "Brown");
}

TEST_F(MainWindow, MarksFollowOtherSettingsThroughTheToolkit) {
  mw_settings s;
  s.theme_bg_setting = 4;       // Bubbles, not Maze3
  s.current_theme = 40;         // Brown
  s.current_background_theme = 7;  // no such theme: the first item stays marked
  s.current_layout = 0;
  s.font_colors_setting = 2;
  s.status_bar = false;
  s.system_audio_enable = false;
  // A second bar in its own frame takes the marks from s alone, apart from the main window's
  // settings. The frame owns the bar once it is set, so destroying the frame is enough.
  brel_menu_bar *bar = new brel_menu_bar();
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "menu marks");
  frame->SetMenuBar(bar);
  bar->apply_marks(s);
  bar->apply_enabled(s);
  // These ids are written out by hand because compare_menu_bar() takes its expected marks from
  // menu_entry_marked(). A mistake shared by that function and the bar would go unnoticed there.
  EXPECT_TRUE(bar->FindItem(59)->IsChecked());
  EXPECT_FALSE(bar->FindItem(58)->IsChecked());
  EXPECT_TRUE(bar->FindItem(46)->IsChecked());
  EXPECT_FALSE(bar->FindItem(51)->IsChecked());
  EXPECT_TRUE(bar->FindItem(36)->IsChecked());
  EXPECT_TRUE(bar->FindItem(7)->IsChecked());
  EXPECT_TRUE(bar->FindItem(62)->IsChecked());
  EXPECT_FALSE(bar->FindItem(14)->IsChecked());
  EXPECT_FALSE(bar->FindItem(34)->IsChecked());
  compare_menu_bar(bar, s);
  frame->Destroy();
}

TEST_F(MainWindow, MapSizeItemsOnlyWhileTheMapIsShown) {
  // Starting and ending with false covers both the switch on and the switch back off, while item
  // 70 has to stay enabled throughout.
  for (bool shown : {false, true, false}) {
    mw->menu_bar()->enable_map_size_items(shown);
    for (int command = 71; command <= 75; command++) EXPECT_EQ(mw->menu_bar()->IsEnabled(command), shown);
    EXPECT_TRUE(mw->menu_bar()->IsEnabled(70));
  }
}

TEST_F(MainWindow, StatusReportWaitsForLogin) {
  // The request is remembered rather than sent: a tick before login leaves it pending, and the
  // first tick after login sends it and clears it.
  mw->request_status_report();
  mw->tick();
  EXPECT_EQ(mw->last_sent_command(), "");
  EXPECT_TRUE(mw->status_report_requested());
  // The first tick's refused connection must end before the login below: on a
  // busy machine its end could come a tick later and undo the login.
  for (int i = 0; i < 500 && mw->session().connection().is_connecting(); ++i) {
    wxMilliSleep(10);
    mw->tick();
  }
  ASSERT_FALSE(mw->session().connection().is_connecting());
  EXPECT_TRUE(mw->status_report_requested());

  mw->settings().channel_window_enable = true;
  mw->set_login_state(LOGIN_LOGGED_IN);
  mw->tick();
  EXPECT_EQ(mw->last_sent_command(), build_status_report(mw->settings()));
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(mw->last_sent_command().rfind("sklstatus ", 0), 0u);
  EXPECT_FALSE(mw->status_report_requested());

  // Nothing more until the next change.
  mw->send_command("", false);
  // The last sent command was blanked just before, so a repeated report would show up as text
  // below.
  mw->tick();
  EXPECT_EQ(mw->last_sent_command(), "");
}

TEST_F(MainWindow, QueuedClientMessagesPrintOnTheNextTick) {
  mw->queue_client_message("first ");
  mw->queue_client_message("second");
  EXPECT_EQ(mw->message_log().text(), "");
  mw->tick();
  // Both pieces come out as one block with a single newline in front. The second tick adds
  // nothing, which shows that printing empties the queue.
  EXPECT_EQ(mw->message_log().text(), "\nfirst second");
  mw->tick();
  EXPECT_EQ(mw->message_log().text(), "\nfirst second");
}

TEST_F(MainWindow, RefusedAddressesBringTheApology) {
  start_log(2);
  // The refusal is reported at once through the result 0, while the apology waits in the message
  // queue for the tick.
  EXPECT_EQ(mw->open_browser("ftp://vellmoor.invalid/"), 0);
  mw->tick();
  EXPECT_EQ(mw->message_log().text(), "\n\n\nSorry, but I can't seem open your browser.\nftp://vellmoor.invalid/\n\n");

  // A deferred address is opened (and refused) on the next tick; the messages
  // of that tick are already printed, so the apology follows one tick later.
  mw->open_url("file:///etc/passwd");
  EXPECT_NE(log_text().find("open_url() - 'file:///etc/passwd'.\n"), std::string::npos);
  mw->tick();
  EXPECT_EQ(mw->message_log().text().find("file:"), std::string::npos);
  mw->tick();
  EXPECT_NE(mw->message_log().text().find("\nfile:///etc/passwd\n\n"), std::string::npos);
}

TEST_F(MainWindow, FocusReturnsFromPanelsButNotFromFloatingFrames) {
  start_log(2);
  EXPECT_EQ(transfer_focus_main(nullptr), 0);
  EXPECT_NE(log_text().find("Error in transfer_focus_main() - null w?\n"), std::string::npos);

  wxPanel *outer = new wxPanel(mw);
  wxPanel *inner = new wxPanel(outer);
  // Stands in for the input line, so that the tick has a window to give the focus to.
  wxPanel *focus_catcher = new wxPanel(mw);
  mw->set_input_line(focus_catcher);
  // The panel sits two levels below the main window, so the search has to climb past its direct
  // parent.
  EXPECT_EQ(transfer_focus_main(inner), 1);
  EXPECT_TRUE(focus_restore_requested());
  mw->tick();
  EXPECT_FALSE(focus_restore_requested());

  // This frame has the main window as its parent too, yet a panel inside it must keep the focus.
  // Parentage alone does not decide the case.
  wxFrame *floating = new wxFrame(mw, wxID_ANY, "floating", wxDefaultPosition, wxDefaultSize,
                                  wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
  wxPanel *in_floating = new wxPanel(floating);
  EXPECT_EQ(transfer_focus_main(in_floating), 0);
  EXPECT_FALSE(focus_restore_requested());

  wxFrame *separate = new wxFrame(nullptr, wxID_ANY, "separate");
  wxPanel *in_separate = new wxPanel(separate);
  // The result and the request are separate: a panel in an unrelated frame gives 1 but leaves no
  // focus return pending.
  EXPECT_EQ(transfer_focus_main(in_separate), 1);
  EXPECT_FALSE(focus_restore_requested());
  // Drops the pointer to focus_catcher before teardown destroys that panel along with the window.
  mw->set_input_line(nullptr);
  floating->Destroy();
  separate->Destroy();
}

TEST_F(MainWindow, DeferredAddressGoesToTheBrowserAsOneArgument) {
  // A stand-in browser that writes down the arguments it was given.
  const std::string dir = skiff_test::make_temp_dir("browser");
  const std::string script = dir + "/browser", record = dir + "/opened";
  // The shell's printf repeats its format for each argument, so one argument leaves one bar and
  // two would leave two. The script writes to a .part file and renames it, so the waiting loop
  // below cannot see a half-written record.
  skiff_test::write_file(script, "#!/bin/sh\nprintf '%s|' \"$@\" > " + record + ".part && mv " + record + ".part " + record + "\n");
  chmod(script.c_str(), 0700);
  setenv("SKIFF_BROWSER", script.c_str(), 1);

  mw->open_url("vellmoor.invalid/maps?area=north&page=2");
  mw->tick();
  // The browser is a separate process that finishes in its own time. The variable stays set until
  // the wait is over, because the launch happens inside the tick.
  for (int i = 0; i < 500 && !skiff_test::file_exists(record); i++) wxMilliSleep(10);
  unsetenv("SKIFF_BROWSER");
  EXPECT_EQ(skiff_test::read_file(record), "http://vellmoor.invalid/maps?area=north&page=2|");
  mw->tick();
  EXPECT_EQ(mw->message_log().text(), "");  // no apology
}

TEST_F(MainWindow, LauncherThatCannotStartBringsTheApology) {
  // The directory exists but the program does not, so the launch itself fails and open_browser()
  // can return 0 at once.
  const std::string missing = skiff_test::make_temp_dir("browser") + "/no-such-browser";
  setenv("SKIFF_BROWSER", missing.c_str(), 1);
  const int opened = mw->open_browser("http://vellmoor.invalid/help");
  unsetenv("SKIFF_BROWSER");
  EXPECT_EQ(opened, 0);
  mw->tick();
  EXPECT_EQ(mw->message_log().text(),
            "\n\n\nSorry, but I can't seem open your browser.\nhttp://vellmoor.invalid/help\n\n");
}

TEST_F(MainWindow, UnwritableSettingsDirectoryIsToldOnce) {
  const std::string blocked = skiff_test::make_temp_dir("blocked");
  // A plain file where the directory should go blocks its creation even for root, whom permission
  // bits would not stop.
  skiff_test::write_file(blocked + "/Vellmoor", "a file, not a directory");
  // Copied into a string because the pointer from getenv() may not survive the setenv() that
  // follows.
  const std::string saved = getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  brel_client_set_up_config_directory("Vellmoor");
  setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  // The window from SetUp() was built while the directory was still usable. A new one is needed to
  // start up with the failure already recorded.
  mw->Destroy();
  process_pending_events();
  create_window();
  reset_config_directory_for_tests();
  // Three ticks with an exact comparison of the whole log would reveal a notice printed twice.
  for (int i = 0; i < 3; i++) mw->tick();
  EXPECT_EQ(mw->message_log().text(),
            "\n\nThe settings directory " + blocked + "/Vellmoor cannot be written: settings will not be saved.\n");
}

class counting_animation : public brel_animated {
 public:
  int total_ms = 0;
  bool animation_callback(int elapsed_ms) override {
    total_ms += elapsed_ms;
    return true;
  }
};

TEST_F(MainWindow, EachTickAdvancesAnimationsBy20Ms) {
  counting_animation animation;
  start_animation(&animation);
  for (int i = 0; i < 3; i++) mw->tick();
  // Three ticks of 20 ms each add up to 60, whatever real time has passed.
  EXPECT_EQ(animation.total_ms, 60);
  // The animation lives on this function's stack, so it must be unregistered before the function
  // returns.
  stop_animation(&animation);
}

TEST_F(MainWindow, CloseIsVetoedThenTheWindowGoesOnTheNinthTick) {
  start_log(2);
  // Close(false) lets the handler veto, and a veto makes it return false. The close request only
  // starts the countdown.
  EXPECT_FALSE(mw->Close(false));  // vetoed
  process_pending_events();
  ASSERT_EQ(brel_mw::main_window(), mw);  // not destroyed by the close request
  EXPECT_EQ(mw->exit_countdown().value(), 10);
  EXPECT_NE(log_text().find("brel_mw system_shutdown_handler.\n"), std::string::npos);
  // Eight ticks take the countdown from 10 to 2, with the window still in place; the ninth asks
  // for the exit.
  for (int i = 0; i < 8; i++) mw->tick();
  EXPECT_EQ(mw->exit_countdown().value(), 2);
  EXPECT_FALSE(mw->IsBeingDeleted());
  mw->tick();
  EXPECT_NE(log_text().find("brel_mw::shutdown - requested exit\n"), std::string::npos);
  // Destruction is deferred, so main_window() becomes null only after the idle pass has deleted
  // the frame. TearDown() then finds nothing to destroy.
  process_pending_events();
  EXPECT_EQ(brel_mw::main_window(), nullptr);
  EXPECT_FALSE(brel_mw::construction_finished());
}

TEST_F(MainWindow, TheTenthTickEndsTheProcessWithStatusZero) {
  // The threadsafe style runs the test binary again for the child, so the child builds its own
  // window rather than sharing a forked X connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No events are processed between the ticks, so the window scheduled for deletion on the ninth
  // is still there for the tenth. If that tick returned, the child would leave with status 3 and
  // fail the check.
  EXPECT_EXIT(
      {
        mw->system_shutdown_handler();
        for (int i = 0; i < 10; i++) mw->tick();
        fprintf(stderr, "still running\n");
        exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(MainWindow, ResizeRecordsTheSizeAndIgnoresRepeats) {
  start_log(2);
  mw->SetClientSize(800, 600);
  // The X server and the toolkit deliver the new size later, so the test polls, sleeping for at
  // most about a second in all.
  for (int i = 0; i < 100 && mw->recorded_client_size().width() != 800; i++) {
    process_pending_events();
    wxMilliSleep(10);
  }
  ASSERT_EQ(mw->recorded_client_size().width(), 800);
  EXPECT_EQ(mw->recorded_client_size().height(), 600);
  // The scrollback gets what the four deductions leave of the height: 600 - 48 - 46 - 21 - 42 =
  // 443.
  EXPECT_EQ(mw->last_layout().main_scrollback.rect.height, 600 - 48 - 46 - 21 - 42);

  // The toolkit need not report an unchanged size, so the repeat is built by hand and handed
  // straight to the handler.
  wxSizeEvent repeat(mw->GetSize(), mw->GetId());
  repeat.SetEventObject(mw);
  mw->GetEventHandler()->ProcessEvent(repeat);
  EXPECT_NE(log_text().find("brel_mw::OnResize() - ignoring double resize.\n"), std::string::npos);
}

}  // namespace

namespace {

// Once the store holds a current config it is the source.
TEST_F(MainWindow, SettingsComeFromTheStoreOnceItHoldsACharacter) {
  // Set to the opposite of what the store will hold, so the false found below must have come from
  // the store when layout_panels() ran.
  mw->settings().status_bar = true;
  SConfig &store = SConfig::instance();
  store.setup_default_config(nullptr);
  store.set_status_bar(0);
  store.set_current_layout(1);
  mw->layout_panels();
  EXPECT_FALSE(mw->settings().status_bar);
  EXPECT_EQ(mw->settings().current_layout, 1);
  EXPECT_FALSE(mw->last_layout().status_bar.placed);
}

}  // namespace

namespace {

std::string scrollback_text(brel_mw *mw) {
  std::string text;
  // Joins the text of the runs and drops their colours, so a search can match across a colour
  // change.
  mw->main_display()->interpreter().render_list().for_each(
      [&](std::string_view run, rgb_color, int, int) { text += run; });
  return text;
}

void choose_menu_item(brel_mw *mw, int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(mw);
  // ProcessEvent() runs the handler before it returns, so callers can check the effect without
  // pumping events.
  mw->GetEventHandler()->ProcessEvent(event);
}

TEST_F(MainWindow, FontCommandsReachTheInputLineAndTheCharacterConfig) {
  create_program_fonts();
  SConfig &store = SConfig::instance();
  store.setup_default_config(nullptr);
  const int before = get_main_font()->point_size();
  // Command 65 makes the main font one point larger and 66 one point smaller. The new size has to
  // reach the font, the input line and the store alike.
  choose_menu_item(mw, 65);
  const int bigger = get_main_font()->point_size();
  EXPECT_EQ(bigger, before + 1);
  EXPECT_EQ(mw->line_edit()->GetFont().GetPointSize(), bigger);
  EXPECT_EQ(store.get_font_size(), bigger);
  brel_font_description saved;
  // The stored description is read back through the parser, which shows that a later start could
  // use it.
  ASSERT_TRUE(brel_font_read_description(store.get_font(), saved)) << store.get_font();
  EXPECT_EQ(saved.family, get_main_font()->description().family);
  // The button font is stored the same way.
  mw->apply_panel_fonts();
  EXPECT_EQ(store.get_button_font_size(), get_button_font()->point_size());
  EXPECT_STRNE(store.get_button_font(), "");

  // Two steps down from one above the start end one below it: 12 would go to 13 and then to 11.
  choose_menu_item(mw, 66);
  choose_menu_item(mw, 66);
  EXPECT_EQ(get_main_font()->point_size(), before - 1);
  EXPECT_EQ(store.get_font_size(), before - 1);
  // The main font is reached through a global function, so the starting size is put back for later
  // tests.
  set_main_font(nullptr, before);
}

TEST_F(MainWindow, ConfigRecordSwitchesAPanelAndItsMarkThroughTheSetter) {
  SConfig &store = SConfig::instance();
  store.setup_default_config(nullptr);
  mw->layout_panels();
  // The panel must start out shown, or the disable record would prove nothing.
  ASSERT_TRUE(mw->last_layout().hint_buttons.shown);
  const char *hide = "hint_buttons disable";
  // The record takes the session's route for tagged data. The store, the menu mark and the layout
  // must then agree without a further call from the test.
  mw->session().process_tagged_data("config", hide, (int)strlen(hide));
  EXPECT_EQ(store.get_hint_button_enable(), 0);
  EXPECT_FALSE(mw->menu_bar()->IsChecked(11));
  EXPECT_FALSE(mw->last_layout().hint_buttons.shown);

  const char *flash = "hint_buttons flash";
  mw->session().process_tagged_data("config", flash, (int)strlen(flash));
  // The word flash also counts as enabled: the store holds 1, just as for a panel that is simply
  // on.
  EXPECT_EQ(store.get_hint_button_enable(), 1);
  EXPECT_TRUE(mw->menu_bar()->IsChecked(11));
  EXPECT_TRUE(mw->last_layout().hint_buttons.shown);
}

TEST_F(MainWindow, SaveLogfileKeepsTheChosenPathAndReportsFailure) {
  mw->main_display()->add_text("a line to keep\n");
  // The directory name contains bytes outside ASCII, so the path must reach the file system
  // unchanged.
  const std::string dir = skiff_test::make_temp_dir("logs") + "/Bj\xc3\xb8rk";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/log.txt";
  mw->save_logfile(path.c_str(), false);
  EXPECT_NE(skiff_test::read_file(path).find("a line to keep"), std::string::npos);
  EXPECT_NE(scrollback_text(mw).find("Plain text log saved to file '"), std::string::npos);

  // The parent directory gone was not created, so the file cannot be opened and the failure must
  // be told in the scrollback.
  const std::string missing = dir + "/gone/log.html";
  mw->save_logfile(missing.c_str(), true);
  EXPECT_NE(scrollback_text(mw).find("/gone/log.html'.\nLogfile was not saved!"), std::string::npos);
}

// A tour of the menus: every item that opens no modal dialog runs, and after
// each one the toolkit's marks are what the settings say.
TEST_F(MainWindow, AfterEveryMenuItemTheMarksFollowTheSettings) {
  SConfig::instance().setup_default_config(nullptr);
  // The program true ignores its arguments and exits with success, so items that open a web page
  // start no real browser.
  setenv("SKIFF_BROWSER", "true", 1);
  const int modal[] = {3, 4, 5, 67, 68};  // file and font dialogs, leaving
  for (int i = 0; i < menu_table_size(); i++) {
    const int command = menu_table_entry(i).command;
    // Rows with command 0 have nothing to choose, and a modal dialog would block the loop waiting
    // for a user.
    if (command == 0 || std::find(std::begin(modal), std::end(modal), command) != std::end(modal)) continue;
    SCOPED_TRACE(command);
    choose_menu_item(mw, command);
    mw->refresh_settings();
    // Comparing the whole bar after each item also catches a choice that upsets a mark elsewhere,
    // such as a second radio item left on.
    compare_menu_bar(mw->menu_bar(), mw->settings());
  }
  unsetenv("SKIFF_BROWSER");
  EXPECT_NE(scrollback_text(mw).find("Scrollback cleared."), std::string::npos);
}

TEST_F(MainWindow, ConnectAndHelpItemsWriteIntoTheScrollback) {
  choose_menu_item(mw, 76);
  EXPECT_NE(scrollback_text(mw).find("Keyboard controls you can use with this client:"), std::string::npos);
  choose_menu_item(mw, 93);
  EXPECT_NE(scrollback_text(mw).find("Vellmoor Client Version: 1.095-w32-test2"), std::string::npos);
  // No server has answered in this test, so the version screen has to cope without a server
  // version.
  EXPECT_NE(scrollback_text(mw).find("Unable to retrieve server version."), std::string::npos);
}

}  // namespace

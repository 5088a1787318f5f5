/*
 * Creates popup windows from server definitions, opens and closes them, keeps their geometry and
 * routes output text into them. Each window has a button that leads to it through target(), and
 * lookups by name search the panel buttons and the menu-only ones alike. diverted_ is the display
 * that currently takes the host's output: divert_popup and append_popup set it, and
 * undivert_popup, unappend_popup and destroy_all give the output back. Geometry is kept in SConfig
 * under the window's name, so it outlasts the window.
 */
#include "panels/brel_popup_manager.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/scrolbar.h>

#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "panels/popup_definition.h"
#include "support/debug_log.h"

namespace {

// Measures the printable ASCII characters, so a width given in characters holds even a line of the
// widest one. Without a font the result is 0.
int widest_printable(const brel_font *font) {
  int widest = 0;
  if (font)
    for (int c = 32; c <= 126; c++) widest = std::max(widest, font->char_width(c));
  return widest;
}

}  // namespace

brel_popup_manager::brel_popup_manager(wxWindow *parent, brel_button_host &host)
    : brel_transparent_window(parent), host_(host) {}

// The buttons are the parent's children and go with it.
brel_popup_manager::~brel_popup_manager() = default;

std::vector<brel_popup_button *> brel_popup_manager::all_buttons() const {
  // A copy with the panel buttons first and the menu-only ones after them. toggle_nth counts in
  // this order, and a loop over the copy is not disturbed when the lists change.
  std::vector<brel_popup_button *> out(panel_);
  out.insert(out.end(), menu_only_.begin(), menu_only_.end());
  return out;
}

brel_popup_button *brel_popup_manager::find_button(const char *name) const {
  // A std::string must not be compared with a null pointer.
  if (!name) return nullptr;
  for (brel_popup_button *b : all_buttons())
    if (b->name() == name) return b;
  return nullptr;
}

brel_popup_window *brel_popup_manager::find_window(const char *name) const {
  brel_popup_button *b = find_button(name);
  return b ? b->target() : nullptr;
}

brel_ansi_display *brel_popup_manager::find_display(const char *name) const {
  brel_popup_window *w = find_window(name);
  return w ? w->display() : nullptr;
}

void brel_popup_manager::size_from_characters(brel_popup_window *frame, int width_chars, int height_chars) {
  int screen_w = 0, screen_h = 0, w = 0, h = 0;
  host_.screen_size(screen_w, screen_h);
  // Comes from the display's own text model, so the display needs its font before this is called.
  const int line_height = frame->display()->text_control()->model().line_height();
  popup_client_size(width_chars, height_chars, widest_printable(get_main_font()), line_height, screen_w, screen_h,
                    w, h);
  // Sets the inner size: the frame's borders come on top of the requested rows and columns.
  frame->SetClientSize(w, h);
}

void brel_popup_manager::create_window(const char *payload) {
  popup_definition def;
  // A returned text is the reason for refusal; null means def can be used.
  if (const char *error = read_popup_definition(payload, def)) {
    if (get_debug_level() > 1) debug_print("%s", error);
    return;
  }
  // A repeated definition changes nothing: the window already open under that name keeps its text,
  // place and command.
  if (find_button(def.name.c_str())) return;
  if (popup_count() >= max_popup_windows) {
    if (get_debug_level() > 1)
      debug_print("Warning in brel_popup_manager::create_window(), more than %d popup windows, '%s' refused.\n",
                  max_popup_windows, def.name.c_str());
    return;
  }

  auto *frame = new brel_popup_window(parent(), wxString::FromUTF8(def.title), def.name);
  host_.decorate_frame(frame);
  brel_popup_display *display = frame->display();
  display->set_font(get_main_font());

  popup_window_geometry record = SConfig::instance().get_popup_window(def.name.c_str());
  // The requested size is renewed from each definition, so reset_positions can return to what the
  // server last asked for.
  record.requested_width = def.width_chars;
  record.requested_height = def.height_chars;
  // A width or height of 0 stands for no stored size, which is also what reset_positions writes.
  if (record.width > 0 && record.height > 0) {
    int screen_w = 0, screen_h = 0, w = record.width, h = record.height;
    host_.screen_size(screen_w, screen_h);
    clamp_popup_size(screen_w, screen_h, w, h);
    // Stored sizes were read with GetSize and include the borders, hence SetSize here and not
    // SetClientSize.
    frame->SetSize(w, h);
  } else {
    size_from_characters(frame, def.width_chars, def.height_chars);
  }
  frame->set_command(def.command);
  frame->Move(record.x, record.y);
  SConfig::instance().set_popup_window(record);

  if (def.no_scroll) display->set_scrollbar_shown(false);
  if (def.no_wrap) display->set_wrap(false);

  auto *button = new brel_popup_button(parent(), host_, *this, def.name);
  button->set_target(frame);
  frame->set_controller(button);
  button->set_menu_only(def.menu_only);
  // The item's index and the button's are the same number, which lets toggle_menu_item find the
  // button again. Past the limit the window still works from its button but gets no item.
  if (menu_count_ < max_popup_menu_items) {
    host_.add_popup_menu_item(menu_count_, button->name().c_str());
    button->set_menu_index(menu_count_++);
  } else if (get_debug_level() > 1) {
    debug_print("brel_mw::add_popup_menu_item : too many popup windows!\n");
  }

  if (def.menu_only) {
    menu_only_.insert(menu_only_.begin(), button);
    button->Show(false);
  } else {
    // New buttons go in front: after A, B and C the panel reads C, B, A, and toggle_nth(1) opens
    // C. Each insertion moves the others, so the row is laid out again.
    panel_.insert(panel_.begin(), button);
    button->Show(visible());
    relayout();
  }
}

void brel_popup_manager::toggle_state(brel_popup_button *button) {
  brel_popup_window *frame = button ? button->target() : nullptr;
  if (!frame) {
    if (get_debug_level() > 1) debug_print("Error in brel_popup_button::toggle_state(), no target?\n");
    return;
  }
  if (button->is_open()) {
    close_popup(button);
  } else {
    // A negative index means the button has no menu item to tick.
    if (button->menu_index() >= 0) host_.check_popup_menu_item(button->menu_index(), true);
    button->set_image_state(IMAGE_STATE_PRESSED);
    const std::string open = "sklwindow open " + button->name();
    // The server first hears that the window is open, then gets the window's own command. Both go
    // out before the frame is shown.
    host_.send_command(open.c_str(), false, command_origin::server);
    host_.send_command(frame->command().c_str(), false, command_origin::server);
    // Restored before its position is read, because a minimized window need not report its normal
    // place.
    if (frame->IsIconized()) frame->Iconize(false);
    frame->Show(true);
    int x = 0, y = 0, w = 0, h = 0, screen_w = 0, screen_h = 0;
    frame->GetPosition(&x, &y);
    frame->GetSize(&w, &h);
    host_.screen_size(screen_w, screen_h);
    if (get_debug_level() > 1) debug_print("brel_popup_button::toggle_state(), position %d, %d.\n", x, y);
    const popup_position p = check_popup_position(x, y, w, screen_w, screen_h);
    if (p.x_reset && get_debug_level() > 1)
      debug_print("Warning in brel_popup_button::toggle_state(), X value %d too near display edge %d, resetting.\n",
                  x, screen_w);
    if (p.y_reset && get_debug_level() > 1)
      debug_print("Warning in brel_popup_button::toggle_state(), Y value %d too near display edge %d, resetting.\n",
                  y, screen_h);
    // p holds the coordinates to use whether or not one was reset, so the move needs no condition.
    frame->Move(p.x, p.y);
  }
  host_.return_focus_after_click(parent());
}

void brel_popup_manager::toggle_nth(int n) {
  const std::vector<brel_popup_button *> buttons = all_buttons();
  // n counts from 1, and a number outside the list is ignored.
  if (n >= 1 && n <= (int)buttons.size()) toggle_state(buttons[(size_t)n - 1]);
}

void brel_popup_manager::toggle_menu_item(int index) {
  for (brel_popup_button *b : all_buttons())
    if (b->menu_index() == index) {
      toggle_state(b);
      return;
    }
}

// Undoes what toggle_state did on opening: the server is told, the tick removed and the button
// released. The frame is only hidden, so its text and place are still there at the next opening. A
// button without a frame gets all but the last step.
void brel_popup_manager::close_popup(brel_popup_button *button) {
  const std::string close = "sklwindow close " + button->name();
  host_.send_command(close.c_str(), false, command_origin::server);
  if (button->menu_index() >= 0) host_.check_popup_menu_item(button->menu_index(), false);
  button->set_image_state(IMAGE_STATE_NORMAL);
  if (button->target()) button->target()->Hide();
}

void brel_popup_manager::store_geometry(brel_popup_button *button) {
  brel_popup_window *frame = button->target();
  // The stored record is read first so that the requested size in it survives; only position and
  // actual size are replaced. The button must have a target.
  popup_window_geometry record = SConfig::instance().get_popup_window(button->name().c_str());
  frame->GetPosition(&record.x, &record.y);
  frame->GetSize(&record.width, &record.height);
  SConfig::instance().set_popup_window(record);
}

void brel_popup_manager::save_positions() {
  for (brel_popup_button *b : all_buttons())
    if (b->target()) store_geometry(b);
}

void brel_popup_manager::reset_positions() {
  for (brel_popup_button *b : all_buttons()) {
    brel_popup_window *frame = b->target();
    if (!frame) continue;
    popup_window_geometry record = SConfig::instance().get_popup_window(b->name().c_str());
    frame->Move(popup_default_position, popup_default_position);
    size_from_characters(frame, record.requested_width, record.requested_height);
    record.x = record.y = popup_default_position;
    // Zeros make the next create_window size the window from its characters again, unless
    // save_positions has stored a real size by then.
    record.width = record.height = 0;
    SConfig::instance().set_popup_window(record);
  }
}

void brel_popup_manager::destroy_all() {
  // Has to come first, while the buttons can still be found and their frames still report a
  // geometry.
  save_positions();
  // Game text must never be written into a display that is about to go.
  if (diverted_) {
    diverted_ = nullptr;
    host_.set_output_display(nullptr);
  }
  for (brel_popup_button *b : all_buttons()) {
    // Hidden at once, since the deferred destruction would otherwise leave them on screen for a
    // while.
    if (b->target()) b->target()->Hide();
    b->Hide();
    // Deferred: the call may come from inside one of these buttons' handlers.
    // The button takes its frame with it.
    if (wxTheApp)
      wxTheApp->ScheduleForDestruction(b);
    else
      delete b;
  }
  // Emptied right away so that no lookup returns a button waiting for destruction.
  panel_.clear();
  menu_only_.clear();
  // Goes with reset_popup_menu: numbering and menu both restart from nothing, and the indexes
  // match again.
  menu_count_ = 0;
  host_.reset_popup_menu();
}

void brel_popup_manager::set_font() {
  // Hidden popups get the font too. Their frames keep their size, so the number of characters that
  // fit may change.
  for (brel_popup_button *b : all_buttons())
    if (b->target()) b->target()->display()->set_font(get_main_font());
}

void brel_popup_manager::flash_buttons() {
  for (brel_popup_button *b : panel_) b->start_flash();
}

void brel_popup_manager::set_visible(bool shown) {
  // Menu-only buttons are left out and stay hidden.
  for (brel_popup_button *b : panel_) b->Show(shown);
  if (shown) relayout();
}

void brel_popup_manager::relayout() {
  // A panel 30 high gives buttons of 23, four pixels from the top and three from the bottom. With
  // x() at 0 they start at 4, 31 and 58. The minimum of 1 covers a panel that has no height yet.
  const int side = std::max(height() - 7, 1);
  int x_pos = x() + 4;
  for (brel_popup_button *b : panel_) {
    b->set_geometry(x_pos, y() + 4, side, side);
    x_pos += side + 4;
  }
}

void brel_popup_manager::theme_changed() {
  for (brel_popup_button *b : all_buttons()) b->build_images();
}

bool brel_popup_manager::divert_popup(const char *name) {
  brel_ansi_display *display = find_display(name);
  // An unknown name leaves the current output target as it was.
  if (!display) return false;
  diverted_ = display;
  host_.set_output_display(display);
  // Suspended before clearing, so the old text gives way to the new in one step when
  // undivert_popup resumes updates.
  display->suspend_updates();
  display->clear_display();
  return true;
}

bool brel_popup_manager::append_popup(const char *name) {
  brel_ansi_display *display = find_display(name);
  if (!display) return false;
  // Unlike divert_popup this keeps the old text and leaves updates on, so new lines are added at
  // the end.
  diverted_ = display;
  host_.set_output_display(display);
  return true;
}

void brel_popup_manager::undivert_popup() {
  if (brel_ansi_display *display = diverted_) {
    display->refresh();
    // Read before updates resume and put back afterwards, so replaced text appears at the row the
    // reader had scrolled to. Without a scroll bar it is the top.
    const int thumb = display->scroll_bar() ? display->scroll_bar()->GetThumbPosition() : 0;
    display->resume_updates();
    display->set_display_top_line(thumb);
  }
  // Done even when nothing was diverted, so an unmatched call still leaves no popup as the host's
  // output.
  diverted_ = nullptr;
  host_.set_output_display(nullptr);
}

void brel_popup_manager::unappend_popup() {
  if (brel_ansi_display *display = diverted_) {
    display->refresh();
    // Added text is at the bottom, so the view follows it there; undivert_popup keeps the reader's
    // place instead.
    display->scroll_to_end();
  }
  diverted_ = nullptr;
  host_.set_output_display(nullptr);
}

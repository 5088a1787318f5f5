/*
 * Lays out and paints the input panel and runs a search over one text display at a time. A search
 * is a weak reference to the display plus a search object built on its model and scroll logic;
 * open_find sets both and close_find drops both. The field's callbacks drive the search, find_tick
 * keeps it current, and layout_changed makes room for the field while the search object exists.
 */
#include "input/brel_input_window.h"

#include "config/program_fonts.h"
#include "input/brel_find_field.h"
#include "input/input_panel_paint.h"
#include "text/brel_ansi_display.h"
#include "text/brel_scrollback_find.h"

namespace {

find_panel_layout find_layout(const brel_bitmap &buffer) {
  const brel_font *font = get_panel_font();
  // Without a panel font the layout still works, from a character cell of 8 by 12.
  int width = 8, height = 12;
  if (font) font->GetTextExtent("0", &width, &height);
  return layout_find_panel(buffer.width(), buffer.height(), width, height);
}

}  // namespace

brel_input_window::brel_input_window(wxWindow *parent, const wxString &name, brel_command_target &target,
                                     SConfig &config)
    : brel_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 24), 0, name + " input window") {
  // Both child controls must exist before layout_changed runs below, since it sizes the line edit
  // at once.
  line_edit_ = new brel_line_edit(this, target, config);
  find_field_ = new brel_find_field(this);
  find_field_->Hide();
  find_field_->on_pattern = [this](const std::string &pattern) {
    if (!find_open()) return;
    find_->set_pattern(pattern);
    refresh();
  };
  find_field_->on_action = [this](find_key_action action) { run_find_action((int)action); };
  layout_changed(true);
}

brel_input_window::~brel_input_window() = default;

void brel_input_window::layout_changed(bool) {
  if (find_) {
    const find_panel_layout l = find_layout(back_buffer());
    line_edit_->SetSize(l.edit.x, l.edit.y, l.edit.width, l.edit.height);
    find_field_->SetSize(l.field.x, l.field.y, l.field.width, l.field.height);
  } else {
    const input_edit_rect r = layout_input_edit(back_buffer().width(), back_buffer().height());
    line_edit_->SetSize(r.x, r.y, r.width, r.height);
  }
  refresh();
}

void brel_input_window::render(brel_bitmap &bitmap) {
  render_input_panel(bitmap, animation().active(), panel_flash_frame_white(animation()));
  if (find_ && get_panel_font()) render_find_parts(bitmap, find_layout(bitmap), *get_panel_font(), find_->status());
}

bool brel_input_window::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) refresh();
  return animation().active();
}

void brel_input_window::flash_input_window() {
  start_panel_flash(this);
  refresh();
}

// The weak reference clears itself when the display is destroyed, so find_ can still be set while
// this is false; find_tick then closes the field.
bool brel_input_window::find_open() const { return find_ && find_display_; }

std::string brel_input_window::find_status() const { return find_open() ? find_->status() : std::string(); }

void brel_input_window::open_find(brel_ansi_display *display) {
  if (!display) return;
  // Moving to another display closes the old search first. The same display again keeps its search
  // and pattern and only takes the focus.
  if (find_open() && find_display_.get() != display) close_find();
  if (!find_open()) {
    find_display_ = display;
    find_ = std::make_unique<brel_scrollback_find>(display->text_control()->model(), display->scroll_logic());
    // ChangeValue sends no text event, so emptying the field does not run on_pattern.
    find_field_->ChangeValue(wxEmptyString);
    find_field_->Show();
    layout_changed(false);
  }
  find_field_->SetFocus();
  find_field_->SelectAll();
  refresh();
}

void brel_input_window::close_find() {
  // The search works on the display's own model and scroll logic, so it is told to close only
  // while that display lives.
  if (find_ && find_display_) find_->close();
  // Reset before layout_changed, which would otherwise still leave room for the field.
  find_.reset();
  find_display_ = nullptr;
  find_field_->Hide();
  layout_changed(false);
  line_edit_->SetFocus();
}

void brel_input_window::find_tick() {
  if (!find_) return;
  if (!find_display_) {
    close_find();
    return;
  }
  if (find_->update()) refresh();
}

void brel_input_window::run_find_action(int action) {
  if (!find_open()) return;
  switch ((find_key_action)action) {
    case find_key_action::older: find_->older(); break;
    case find_key_action::newer: find_->newer(); break;
    // find_ is gone after close_find, which has also refreshed the panel.
    case find_key_action::close: close_find(); return;
    case find_key_action::edit: break;
  }
  refresh();
}

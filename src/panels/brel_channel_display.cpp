/*
 * Paints the border of a channel's text display with a gap where its tab joins it, and repaints
 * when that gap moves.
 */
#include "panels/brel_channel_display.h"

#include "panels/channel_pictures.h"

brel_channel_display::brel_channel_display(wxWindow *parent, const wxString &name)
    : brel_ansi_display(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), name) {}

void brel_channel_display::set_owner_gap(int start, int end) {
  if (start == gap_start_ && end == gap_end_) return;
  gap_start_ = start;
  gap_end_ = end;
  refresh();
}

void brel_channel_display::render(brel_bitmap &bitmap) {
  // The scrollbar's width is taken off, so a 300 pixel display with a 16 pixel scrollbar gets a
  // 284 pixel border.
  paint_channel_display_border(bitmap, back_buffer().width() - scrollbar_width(), back_buffer().height(),
                               is_following(), animation(), gap_start_, gap_end_);
}

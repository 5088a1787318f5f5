// One search through a text display's scrollback while the find field is
// open: the pattern, the match on screen and how many there are. Matches are
// numbered from the newest (1) back; text that arrives meanwhile is counted as
// it comes, and a cleared display is searched again from its newest text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/brel_ansi_display_scroll.h"
#include "text/brel_text_finder.h"
#include "text/brel_textctrl_model.h"

class brel_scrollback_find {
 public:
  brel_scrollback_find(brel_textctrl_model &text, brel_ansi_display_scroll &scroll);

  // Searches from the newest text back; an empty pattern shows nothing.
  void set_pattern(std::string_view pattern);
  // The next older match (after the oldest: the newest again).
  void older();
  // The next newer match (after the newest: the oldest again).
  void newer();
  // Counts what arrived since the last look; true when the status changed.
  bool update();
  // Highlight off; the display returns to its newest text.
  void close();

  bool has_match() const { return index_ > 0; }
  const brel_text_match &match() const { return match_; }
  size_t index() const { return index_; }
  size_t total() const { return total_; }
  // "3 of 17", "not found", or empty for an empty pattern.
  std::string status() const;

 private:
  // Puts match_ (or nothing) on the screen.
  void show();
  void recount();

  brel_textctrl_model &text_;
  brel_ansi_display_scroll &scroll_;
  std::string pattern_;
  brel_text_finder finder_{""};
  brel_text_match match_;
  size_t index_ = 0;  // 0: no match shown
  size_t total_ = 0;
  brel_text_position counted_to_;  // matches starting before this are in total_
  unsigned clear_count_ = 0;
};

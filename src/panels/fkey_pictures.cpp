/*
 * Splits a function-key label into two lines and paints the button's five bitmaps with the key
 * name and those lines. break_fkey_label measures with fit_length, moves the cut back to a word
 * boundary and fits what remains into the second line. build_fkey_pictures takes the finished
 * lines and measures only where to place them, so they must come from a break for the same width
 * and the same panel font.
 */
#include "panels/fkey_pictures.h"

#include <algorithm>

#include "config/themes.h"
#include "draw/brel_font.h"
#include "support/string_helpers.h"

namespace {

// Swaps one character for one, so the length and the offsets computed by the caller stay valid.
std::string blanks_for_breaks(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    if (c == '\t' || c == '\n') c = ' ';
  return out;
}

// An index at or past the end counts as not blank, which lets the backward scans run without their
// own bounds check.
bool blank_at(std::string_view text, size_t i) { return i < text.size() && is_blank(text[i]); }

struct fkey_look {
  int face;
  int frame;  // -1: none
  int bevel;
  int label;
};

}  // namespace

fkey_label_lines break_fkey_label(const brel_font &font, std::string_view label, int width) {
  fkey_label_lines out;
  if (label.empty()) return out;
  size_t n = (size_t)fit_length(font, label, width);
  size_t first_word = 0;
  while (first_word < label.size() && !is_blank(label[first_word])) first_word++;

  bool has_rest = true;
  std::string_view rest;
  if (first_word > n) {
    // A first word wider than the button: cut it, and the rest starts at the second word.
    const std::string copy(label);
    // next_arg reads a C string, which a view need not be, hence the copy. The distance from the
    // copy's start is the same offset in label.
    const char *second = next_arg(copy.c_str());
    if (second)
      rest = label.substr((size_t)(second - copy.c_str()));
    else
      has_rest = false;
  } else if (label.size() == n) {
    has_rest = false;
  } else {
    while (n > 0 && !blank_at(label, n)) n--;
    while (n > 0 && blank_at(label, n)) n--;
    // The scans stop on the last letter of a word, and this puts the cut just after it. For "Cast
    // Shield" with n = 7 they go back to the blank at 4, then to 3, and the cut lands at 4, giving
    // "Cast" and "Shield".
    if (!blank_at(label, n)) n++;
    rest = label.substr(std::min(n, label.size()));
  }
  out.first = blanks_for_breaks(label.substr(0, std::min(n, label.size())));
  if (!has_rest) return out;

  while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
  const int m = fit_length(font, rest, width);
  std::string second = blanks_for_breaks(rest.substr(0, std::min<size_t>({(size_t)m, 98, rest.size()})));
  // A blank among the last three fitted places ends the line there. With m = 8, "Minor Heal" is
  // first "Minor He" and becomes "Minor".
  for (int p = m - 1; p >= m - 3 && p >= 1; p--)
    if ((size_t)p < second.size() && second[(size_t)p] == ' ') second.resize((size_t)p);
  out.second = std::move(second);
  return out;
}

void build_fkey_pictures(brel_button_pictures &p, int width, int height, const brel_font &button_font,
                         const brel_font &panel_font, std::string_view key_name, const fkey_label_lines &lines,
                         bool armed) {
  static const int order[BUTTON_PICTURE_COUNT] = {PICTURE_PRESSED, PICTURE_PRESSED_HOVER, PICTURE_NORMAL,
                                                  PICTURE_NORMAL_HOVER, PICTURE_DISABLED};
  fkey_look looks[BUTTON_PICTURE_COUNT];
  looks[PICTURE_PRESSED] = {15, 14, BEVEL_SUNKEN, 16};
  looks[PICTURE_PRESSED_HOVER] = {15, 14, BEVEL_SUNKEN, 16};
  // Unarmed, the normal picture equals the disabled one, as no label is drawn.
  looks[PICTURE_NORMAL] = {armed ? 3 : 24, -1, BEVEL_RAISED, 4};
  looks[PICTURE_NORMAL_HOVER] = armed ? fkey_look{6, 5, BEVEL_RAISED, 7} : fkey_look{9, 11, BEVEL_RAISED, 7};
  looks[PICTURE_DISABLED] = {24, -1, BEVEL_RAISED, 25};

  int kw = 0, kh = 0, w1 = 0, h1 = 0;
  button_font.GetTextExtent(key_name, &kw, &kh);
  panel_font.GetTextExtent(lines.first, &w1, &h1);
  for (int which : order) {
    const fkey_look &look = looks[which];
    brel_bitmap &b = p.picture[which];
    b = brel_bitmap(width, height);
    paint_face(b, button_theme_color(look.face), look.bevel);
    if (look.frame >= 0) DrawButtonFrame(b, button_theme_color(look.frame), width, height);
    b.DrawTextTransparent(button_font, key_name, 2, 2, color_white);
    if (armed) {
      const rgb_color label = button_theme_color(look.label);
      b.DrawTextTransparent(panel_font, lines.first, 2, kh, label);
      b.DrawTextTransparent(panel_font, lines.second, 2, kh + h1 - 2, label);
    }
  }
  p.has_hover_images = true;
}

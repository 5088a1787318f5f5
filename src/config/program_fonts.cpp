/*
 * Owns the three shared fonts and changes them in place. The first call that needs them creates
 * all three together; later changes go through assign or set_point_size on the same objects, so
 * pointers already handed out stay valid. Saved description strings are parsed first, and a null
 * result makes the setters change sizes only.
 */
#include "config/program_fonts.h"

namespace {

// Created once, never freed: panels keep pointers to them for the whole run.
brel_font *main_font = nullptr;
brel_font *button_font = nullptr;
brel_font *panel_font = nullptr;

// A description read from text, or null when there is none to read.
const brel_font_description *read_or_null(const char *text, brel_font_description &storage) {
  // An empty string counts as no description and is not given to the parser.
  if (!text || !*text) return nullptr;
  return brel_font_read_description(text, storage) ? &storage : nullptr;
}

}  // namespace

void create_program_fonts(int main_font_size) {
  // The three fonts are created together, so main_font alone tells whether they exist.
  if (main_font) return;
  main_font = new brel_font(main_font_size, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  button_font = new brel_font(default_button_font_size, brel_font_family_teletype, brel_font_style_normal,
                              brel_font_weight_normal);
  panel_font = new brel_font(default_main_font_size, brel_font_family_teletype, brel_font_style_normal,
                             brel_font_weight_normal);
}

brel_font *get_main_font() { return main_font; }
brel_font *get_button_font() { return button_font; }
brel_font *get_panel_font() { return panel_font; }

void set_main_font(const brel_font_description *description, int size) {
  if (!main_font) create_program_fonts();
  if (description) {
    // The caller's description is const, so the size is replaced in a copy; the size it came with
    // is ignored.
    brel_font_description sized = *description;
    sized.point_size = size;
    main_font->assign(sized);
  } else {
    main_font->set_point_size(size);
  }
}

void set_button_fonts(const brel_font_description *description, int button_size) {
  if (!main_font) create_program_fonts();
  if (description) {
    brel_font_description sized = *description;
    sized.point_size = button_size;
    button_font->assign(sized);
    // The same copy serves the panel font with a new size: a button size of 10 gives a panel size
    // of 12.
    sized.point_size = button_size + panel_font_size_increase;
    panel_font->assign(sized);
  } else {
    button_font->set_point_size(button_size);
    panel_font->set_point_size(button_size + panel_font_size_increase);
  }
}

void apply_program_fonts(const char *main_description, int main_size, const char *button_description,
                         int button_size) {
  // The descriptions read below point into these two locals, which therefore have to live until
  // both setters have returned.
  brel_font_description main_storage, button_storage;
  set_main_font(read_or_null(main_description, main_storage), main_size);
  set_button_fonts(read_or_null(button_description, button_storage), button_size);
}

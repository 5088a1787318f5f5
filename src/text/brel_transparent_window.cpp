/*
 * Stores the group's new rectangle or visibility first, so that the derived class's overrides
 * already read the new values.
 */
#include "text/brel_transparent_window.h"

void brel_transparent_window::set_geometry(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  relayout();
}

void brel_transparent_window::show(bool visible) {
  visible_ = visible;
  set_visible(visible);
}

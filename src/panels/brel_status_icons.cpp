/*
 * Decodes the embedded lock and status pictures into bitmaps kept in one function-local static,
 * and hands out pointers to them. The pointers live as long as the program and stay null until
 * load_status_icons has run.
 */
#include "panels/brel_status_icons.h"

namespace {

struct decoded_icons {
  brel_bitmap lock;
  brel_bitmap icons[status_bar_model::icon_count];
  status_bar_images images;
};

decoded_icons &icon_store() {
  static decoded_icons store;
  return store;
}

}  // namespace

void load_status_icons() {
  decoded_icons &store = icon_store();
  // The lock pointer doubles as the done mark, so a second call leaves existing bitmaps untouched.
  if (store.images.lock) return;
  store.lock.create_from_image(lock_icon_size, lock_icon_size, brel_lock_icon_rgb, brel_lock_icon_alpha);
  store.images.lock = &store.lock;
  for (int i = 0; i < status_bar_model::icon_count; i++) {
    store.icons[i].create_from_image(status_icon_size, status_icon_size, brel_status_icon_rgb[i],
                                     brel_status_icon_alpha[i]);
    store.images.icons[i] = &store.icons[i];
  }
}

const status_bar_images &status_icon_images() { return icon_store().images; }

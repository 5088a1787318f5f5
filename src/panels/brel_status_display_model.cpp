/*
 * Turns the text of the status records into values and reports what the panel must do about them.
 * Numbers are read one after another through a cursor that read_int_field moves along. Values are
 * stored even when the setting for their part is off; the settings only affect the returned effect
 * and the enemy flag.
 */
#include "panels/brel_status_display_model.h"

#include <algorithm>
#include <functional>

#include "panels/brel_status_fields.h"

void status_display_model::reset() {
  hp = mana = movement = -1;
  max_hp = max_mana = max_movement = 1;
  enemy_percent = -1;
  enemy_name = no_enemy_name;
  std::fill(std::begin(experience), std::end(experience), 0);
}

status_record_effect status_display_model::apply_hp(const char *payload) {
  int *const fields[] = {&hp, &max_hp, &mana, &max_mana, &movement, &max_movement};
  const char *p = payload;
  bool changed = false;
  for (int *field : fields) {
    int value;
    // Fields before a missing one are kept, but only a complete record repaints.
    if (!read_int_field(p, &value)) return {};
    changed |= value != *field;
    *field = value;
  }
  return {changed, panel_visibility::unchanged};
}

status_record_effect status_display_model::apply_xpp(const char *payload, const status_display_parts &settings) {
  // Starts at zero, so a record with fewer numbers clears the remaining slots.
  int next[experience_slots] = {};
  const char *p = payload;
  for (int &slot : next)
    if (!read_int_field(p, &slot)) break;
  const bool changed = !std::equal(std::begin(next), std::end(next), std::begin(experience));
  // The painter relies on this order: smaller shares are drawn over larger ones, and it stops at
  // the first zero.
  std::sort(std::begin(next), std::end(next), std::greater<int>());
  std::copy(std::begin(next), std::end(next), std::begin(experience));
  return {changed && settings.experience, panel_visibility::unchanged};
}

status_record_effect status_display_model::clear_enemy(const status_display_parts &settings) {
  enemy_percent = -1;
  enemy_name = no_enemy_name;
  if (!settings.enemy_bar) shown.enemy_bar = false;
  return {settings.enemy_bar, panel_visibility::unchanged};
}

status_record_effect status_display_model::apply_enemyhp(const char *payload, const status_display_parts &settings) {
  const char *p = payload;
  int percent;
  if (!read_int_field(p, &percent)) {
    // Only blanks count as empty too: there is no percent to read.
    return clear_enemy(settings);
  }
  const int old_percent = enemy_percent;
  enemy_percent = percent;
  const char *name = skip_field_blanks(p);
  if (!*name) return {};
  std::string_view rest(name);
  // Without a newline find gives npos, and the minimum then falls to the length limit.
  rest = rest.substr(0, std::min(rest.find('\n'), (size_t)max_enemy_name));
  status_record_effect effect;
  if (rest != enemy_name) {
    enemy_name.assign(rest);
    effect.repaint = true;
  } else {
    effect.repaint = percent != old_percent;
  }
  // This record can bring back a panel that reset has hidden, provided one of the settings is on.
  effect.visibility = settings.any() ? panel_visibility::show : panel_visibility::hide;
  return effect;
}

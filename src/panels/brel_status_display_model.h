// What the status display shows, fed by the hp, xpp, enemyhp and ncombat
// records. Display-free: each record handler says whether the panel needs a
// repaint and whether it should be shown or hidden.
#pragma once

#include <string>

// The three parts of the panel, as the character's settings switch them.
struct status_display_parts {
  bool health_bars = false;  // hpbar_enable
  bool experience = false;   // exp_display
  bool enemy_bar = false;    // enemy_hpbar_enable
  bool any() const { return health_bars || experience || enemy_bar; }
  bool operator==(const status_display_parts &) const = default;
};

enum class panel_visibility { unchanged, show, hide };

struct status_record_effect {
  bool repaint = false;
  panel_visibility visibility = panel_visibility::unchanged;
  bool operator==(const status_record_effect &) const = default;
};

class status_display_model {
 public:
  static constexpr int experience_slots = 8;
  static constexpr int max_enemy_name = 5999;
  static constexpr const char *no_enemy_name = "(no enemy)";

  status_display_model() { reset(); }

  // Values -1 with maxima 1, no enemy, no experience.
  void reset();

  // Records. settings are the character's current switches; `shown` below is
  // the panel's own copy, which the enemy record may clear.
  status_record_effect apply_hp(const char *payload);
  status_record_effect apply_xpp(const char *payload, const status_display_parts &settings);
  status_record_effect apply_enemyhp(const char *payload, const status_display_parts &settings);
  // ncombat: the enemy is gone.
  status_record_effect clear_enemy(const status_display_parts &settings);

  int hp = -1, max_hp = 1;
  int mana = -1, max_mana = 1;
  int movement = -1, max_movement = 1;
  // Thousandths of a level, largest first; 0 where there is no value.
  int experience[experience_slots] = {};
  std::string enemy_name;
  int enemy_percent = -1;  // -1: no enemy
  // The parts the panel draws (copied from the settings by the main window).
  status_display_parts shown;
};

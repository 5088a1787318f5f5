// The keys of the find field: what a key press does while the player types a
// pattern. Nothing here ever sends a line or stores one in a history.
#pragma once

#include "input/input_keys.h"

enum class find_key_action {
  edit,   // goes on to the field (typing; the pattern follows)
  older,  // the next older match
  newer,  // the next newer match
  close,  // closes the field; the display returns to its newest text
};

find_key_action decide_find_key(const key_press &press);

/*
 * Turns a display command from the server into an option change, a panel flash or both. The first
 * word of the payload picks a row of a table, and the word after it picks the action, provided the
 * row's bits allow it. Option changes go to the SConfig passed in, flashes to the caller's
 * config_flash_target. A new command needs just a new row.
 */
#include "app/config_commands.h"

#include "config/sconfig.h"
#include "support/debug_log.h"
#include "support/string_helpers.h"

namespace {

// Bits, so a row can combine them: fkey_buttons has 1 | 2 = 3 and refuses "flash", while
// main_window has 4 and accepts nothing else.
enum : int { allow_enable = 1, allow_disable = 2, allow_flash = 4 };

struct config_command {
  const char *word;
  const char *parser;    // named in the error message
  int allowed;
  // Must be a real option wherever enable or disable is allowed, because those branches pass it on
  // unchecked.
  char_option option;    // OPTION_COUNT: no option to switch
  // Must be set in each row with allow_flash, since the call through it is not tested for null.
  void (config_flash_target::*flash)();
};

using F = config_flash_target;

// Tried in this order; the first matching word wins. "status_bar" switches the
// hit-point bars, not the bottom status line.
const config_command commands[] = {
    {"automap", "parse_cmd_automap", allow_enable | allow_disable | allow_flash, OPT_AUTOMAP_DISPLAY,
     &F::flash_automap},
    {"hint_buttons", "parse_cmd_hint_buttons", allow_enable | allow_disable | allow_flash, OPT_HINT_BUTTON_ENABLE,
     &F::flash_hint_buttons},
    {"fkey_buttons", "parse_cmd_fkey_buttons", allow_enable | allow_disable, OPT_FKEY_BUTTON_DISPLAY, nullptr},
    {"status_bar", "parse_cmd_status_bar", allow_enable | allow_disable | allow_flash, OPT_HPBAR_ENABLE,
     &F::flash_status_display},
    {"popup_buttons", "parse_cmd_popup_display", allow_enable | allow_disable | allow_flash, OPT_POPUP_DISPLAY,
     &F::flash_popup_buttons},
    {"main_window", "parse_cmd_main_display", allow_flash, OPTION_COUNT, &F::flash_main_border},
    {"input_window", "parse_cmd_input_window", allow_flash, OPTION_COUNT, &F::flash_input_window},
    {"direction_buttons", "parse_cmd_direction_buttons", allow_enable | allow_disable, OPT_DIRECTION_BUTTON_ENABLE,
     nullptr},
    {"exp_bar", "parse_cmd_exp_bar", allow_enable | allow_disable, OPT_EXP_DISPLAY, nullptr},
};

// Through the setter only when the value changes, so a repeated command does nothing.
void switch_option(SConfig &config, char_option option, int value) {
  if (config.get_option(option) != value) config.set_option(option, value);
}

void parse_command(const config_command &command, const char *argument, SConfig &config,
                   config_flash_target &flashes) {
  // A command word without an argument ends here silently; a wrong argument is logged.
  if (!argument) return;
  if ((command.allowed & allow_enable) && word_equal(argument, "enable")) {
    switch_option(config, command.option, 1);
  } else if ((command.allowed & allow_disable) && word_equal(argument, "disable")) {
    switch_option(config, command.option, 0);
  } else if ((command.allowed & allow_flash) && word_equal(argument, "flash")) {
    // Flashing also shows the panel: "automap flash" with the option at 0 sets it to 1 first, then
    // blinks. Rows without an option go straight to the flash.
    if (command.option != OPTION_COUNT) switch_option(config, command.option, 1);
    (flashes.*command.flash)();
  } else if (get_debug_level() > 1) {
    debug_print("Error in brel_mw::%s(), bad command '%s'.\n", command.parser, argument);
  }
}

}  // namespace

void config_cmd_process(const char *payload, SConfig &config, config_flash_target &flashes) {
  if (!payload || !*payload) {
    if (get_debug_level() > 1) debug_print("Warning in brel_mw::config_cmd_process() - got null string?\n");
    return;
  }
  for (const config_command &command : commands) {
    if (!word_equal(payload, command.word)) continue;
    // The argument comes from the payload itself, and the search ends here even if the argument is
    // then refused.
    parse_command(command, next_arg(payload), config, flashes);
    return;
  }
  if (get_debug_level() > 1)
    debug_print("Warning in brel_mw::config_cmd_process() - got unknown command '%s'.\n", payload);
}

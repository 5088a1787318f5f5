// A main window stand-in that writes down what the input line and the command
// processor ask of it. Scrollback output goes to `display` with colour marks:
// {N} normal colours, {Y} bright yellow, {W} bright white, {a,c} anything else.
#pragma once

#include <string>
#include <vector>

#include "app/client_commands.h"
#include "input/brel_command_target.h"
#include "input/input_line_logic.h"

// Queries answer from the public fields, which a test sets beforehand, and actions append to the
// strings and lists it compares afterwards. Actions of different kinds share `calls`, so their
// order can be checked, while `display`, `raw_lines` and `commands` are kept apart and carry no
// order against it. Nothing here empties the records, so they grow over the life of the object.
class recording_command_target : public brel_command_target {
 public:
  bool connected = false;
  int login = 0;
  bool main_locked = false;
  bool main_selection = false;
  bool channel_locked = false;
  // Used while `input` is null; once an input line is attached, input_is_unmasked() asks that
  // instead and this value has no effect.
  bool unmasked = true;
  // When set, send_command runs the real command processor with this store.
  const SConfig *processor_config = nullptr;
  // When set, the input line answers is_unmasked and print_history.
  input_line_logic *input = nullptr;

  std::string display;
  std::vector<std::string> raw_lines;
  // Lines given to send_command, with "!" before those sent without echo.
  std::vector<std::string> commands;
  std::vector<std::string> calls;

  bool is_connected() override { return connected; }
  int login_state() override { return login; }
  void send_raw_line(const char *text) override { raw_lines.push_back(text); }
  void send_ping() override { calls.push_back("ping"); }
  void socket_connect(int port) override { calls.push_back("connect " + std::to_string(port)); }
  void drop_connection(const char *message) override { calls.push_back(std::string("drop ") + message); }
  void system_shutdown_handler() override { calls.push_back("quit"); }
  // The payload is copied by its length, so it needs no terminator. Tag "hp" with payload "1 2"
  // and length 3 is stored as "tag hp [1 2]".
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    calls.push_back(std::string("tag ") + tag + " [" + std::string(payload, length) + "]");
  }
  void send_command(const char *text, bool echo, command_origin origin = command_origin::player) override {
    // Recorded before the processor runs, so commands it sends back through this object land after
    // the one that caused them. "look" without echo is stored as "!look".
    commands.push_back((echo ? "" : "!") + std::string(text));
    // The leading :: picks the free function; inside this class the bare name would find the
    // member, which takes no target or configuration.
    if (processor_config) ::send_command(*this, text, echo, origin, *processor_config);
  }

  void begin_client_message() override { display += "{begin}"; }
  void display_reset_colors() override { display += "{N}"; }
  void display_set_ansi_codes(int attributes, int color) override {
    // The colour is compared in hex but written in decimal below: attributes 0 with 0x37 gives
    // {0,55}, since {W} needs attributes 1 as well.
    if (attributes == 1 && color == 0x33)
      display += "{Y}";
    else if (attributes == 1 && color == 0x37)
      display += "{W}";
    else
      display += "{" + std::to_string(attributes) + "," + std::to_string(color) + "}";
  }
  void display_add_text(const char *text) override { display += text; }
  // Counted apart from `calls`, so redraws do not disturb a comparison of the recorded actions.
  void display_redraw() override { redraws++; }
  void display_clear() override { calls.push_back("clear"); }
  void display_debug_fill() override { calls.push_back("debugfill"); }

  bool main_is_locked() override { return main_locked; }
  // Following and locking change `main_locked` as well as being recorded, so a later
  // main_is_locked() sees the effect. Paging and scrolling are recorded without touching the lock.
  void main_follow() override {
    main_locked = false;
    calls.push_back("follow");
  }
  void main_lock() override {
    main_locked = true;
    calls.push_back("lock");
  }
  void main_page_up() override { calls.push_back("page_up"); }
  void main_page_down() override { calls.push_back("page_down"); }
  void main_scroll_up(int lines) override { calls.push_back("scroll_up " + std::to_string(lines)); }
  void main_scroll_down(int lines) override { calls.push_back("scroll_down " + std::to_string(lines)); }
  bool main_has_selection() override { return main_selection; }
  void main_clear_selection() override {
    main_selection = false;
    calls.push_back("clear_selection");
  }

  bool channel_is_locked() override { return channel_locked; }
  void channel_follow() override {
    channel_locked = false;
    calls.push_back("channel_follow");
  }
  void channel_clear_selection() override { calls.push_back("channel_clear_selection"); }
  void clear_channels() override { calls.push_back("clear_channels"); }

  void show_keyboard_shortcuts() override { calls.push_back("shortcuts"); }
  void show_about() override { calls.push_back("about"); }
  void bigger_font() override { calls.push_back("bigger_font"); }
  void smaller_font() override { calls.push_back("smaller_font"); }
  void automap_smaller() override { calls.push_back("automap_smaller"); }
  void automap_larger() override { calls.push_back("automap_larger"); }
  void toggle_popup(int number) override { calls.push_back("popup " + std::to_string(number)); }
  void open_find() override { calls.push_back("open_find"); }

  bool input_is_unmasked() override { return input ? input->is_unmasked() : unmasked; }
  void print_history() override {
    calls.push_back("history");
    if (input) input->print_history();
  }

  int redraws = 0;
};

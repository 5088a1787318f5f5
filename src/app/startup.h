// Start-up state that lives outside the windows: the command line, the launcher
// version, the screen size and the exit countdown.
#pragma once

// The launcher version given with -l (at most 256 characters), empty otherwise.
const char *get_launcher_version();
void brel_read_command_line(int argc, char **argv);

void brel_seed_program_random();

struct screen_size {
  int width = 640;
  int height = 480;
};
// Replaces a bogus measured size (below 1) by 640 x 480 with the Part's messages.
screen_size brel_accept_screen_size(int width, int height);
const screen_size &get_screen_size();
void set_screen_size(const screen_size &size);

// The exit countdown run on the last step of every tick.
class brel_exit_countdown {
 public:
  enum class action { none, orderly_exit, forced_exit };
  // A quit request (again) starts the countdown at 10.
  void request() { value_ = 10; }
  int value() const { return value_; }
  bool armed() const { return value_ > 0; }
  // Decrements; orderly_exit when the count reaches 1, forced_exit when it reaches 0.
  action tick();

 private:
  int value_ = 0;
};

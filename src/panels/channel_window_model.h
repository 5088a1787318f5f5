// The channel window's state without the windows: the channels in name order
// on two pages, the active tab, the unread marks and the channel receiving
// diverted text. Each channel has a view (its tab and text display in the
// window; a text model in tests and benchmarks) made by a factory.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Names are stored, shown and looked up cut to this many characters.
inline constexpr int channel_name_limit = 39;
// Named channels at most; text for further channels goes to "(all)" and the main scrollback.
inline constexpr int channel_limit = 32;
inline constexpr const char *all_channel_name = "(all)";

// What a channel shows: its text display and its tab.
class channel_view {
 public:
  virtual ~channel_view() = default;
  virtual void receive_text(const char *bytes, int length) = 0;
  // The tab's selected or unread mark changed.
  virtual void tab_changed() {}
};

class channel_view_factory {
 public:
  virtual ~channel_view_factory() = default;
  // all: the combined "(all)" channel.
  virtual std::unique_ptr<channel_view> create_channel_view(const std::string &name, bool all) = 0;
};

struct channel_entry {
  std::string name;
  bool all = false;
  int page = 0;
  bool unread = false;
  // Text that arrived while the display was off screen, handed to the view
  // when it is shown: only the display on screen pays for interpreting text.
  std::string pending;
  std::unique_ptr<channel_view> view;
};

// Tab image states: 0 selected, 1 unread, 2 neither.
int channel_tab_state(bool selected, bool unread);

class channel_window_model {
 public:
  explicit channel_window_model(channel_view_factory &factory) : factory_(factory) {}

  // The name as stored: cut to channel_name_limit characters.
  static std::string stored_name(std::string_view name);

  // chdiv: "(all)" exists from the first one on; the named channel is made
  // when new (unless the cap is reached) and receives the text. True when a
  // channel was created (the window lays its tabs out again).
  bool divert_channel(std::string_view name);
  // chudiv.
  void clear_divert_channel();
  // Diverted text: the target's display and "(all)". Dropped (and logged)
  // outside a diversion.
  void display_socket_data(const char *bytes, int length);
  // True while a diversion is in force.
  bool diverting() const { return divert_target_ != nullptr; }
  // True while the diverted channel could not be made (the cap): the text
  // reaches "(all)" and must also reach the main scrollback.
  bool diverting_past_cap() const { return past_cap_; }

  // A tab was clicked: that channel becomes active and loses its unread mark.
  bool select_channel(std::string_view name);
  // The window's page button.
  void toggle_page();
  // A tab's page button: the channel moves to the other page.
  void move_to_other_page(channel_entry *channel);
  // Every channel goes; a diversion in force ends with it.
  void clear_channels();
  // active = the first channel of the current page when it is null or elsewhere.
  void settle_active();
  // Whether the window is on screen; with it, the active channel's display is.
  void set_shown(bool shown) { shown_ = shown; }
  // The channel whose display is on screen, or null.
  channel_entry *on_screen() const { return shown_ ? active_ : nullptr; }
  // Hands the on-screen display the text it missed while hidden; returns that
  // channel when it received any.
  channel_entry *catch_up();

  channel_entry *find(std::string_view name) const;
  const std::vector<std::unique_ptr<channel_entry>> &channels() const { return channels_; }
  int named_channel_count() const;
  // Channels on the current page, in name order.
  std::vector<channel_entry *> current_page_channels() const;
  channel_entry *active() const { return active_; }
  channel_entry *divert_target() const { return divert_target_; }
  channel_entry *all_channel() const { return all_; }
  int page() const { return page_; }

 private:
  channel_entry *create_channel(const std::string &name, bool all);
  void mark_received(channel_entry *channel, const char *bytes, int length);

  channel_view_factory &factory_;
  std::vector<std::unique_ptr<channel_entry>> channels_;  // ascending by name
  channel_entry *active_ = nullptr;
  channel_entry *other_page_active_ = nullptr;
  channel_entry *divert_target_ = nullptr;
  channel_entry *all_ = nullptr;
  bool past_cap_ = false;
  bool shown_ = false;
  int page_ = 0;
};

// Where a piece of game text goes.
struct channel_text_route {
  bool to_channels = false;
  bool to_main = false;
};
// diversion: a chdiv is in force for the session. With the channel window
// enabled and duplication off, diverted text goes to the channels only.
channel_text_route route_channel_text(bool diversion, const channel_window_model &channels, bool window_enabled,
                                      bool duplicate);

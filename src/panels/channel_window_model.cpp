/*
 * Keeps the channels, decides which one is active on each page and passes diverted text to their
 * views. divert_channel picks or makes the target, display_socket_data then feeds it and "(all)",
 * and clear_divert_channel ends the run. Text for a channel that is not on screen waits in its
 * pending string until catch_up is called once it is showing. The raw channel pointers point into
 * channels_ and stay valid until clear_channels.
 */
#include "panels/channel_window_model.h"

#include <algorithm>

#include "support/debug_log.h"

int channel_tab_state(bool selected, bool unread) { return selected ? 0 : unread ? 1 : 2; }

std::string channel_window_model::stored_name(std::string_view name) {
  return std::string(name.substr(0, channel_name_limit));
}

// Names that agree in their first 39 characters share one channel.
channel_entry *channel_window_model::find(std::string_view name) const {
  // Looked up by the stored form, so a long name finds the channel it made.
  const std::string key = stored_name(name);
  for (const auto &c : channels_)
    if (c->name == key) return c.get();
  return nullptr;
}

int channel_window_model::named_channel_count() const {
  return (int)std::count_if(channels_.begin(), channels_.end(), [](const auto &c) { return !c->all; });
}

channel_entry *channel_window_model::create_channel(const std::string &name, bool all) {
  if (channel_entry *existing = find(name)) return existing;
  auto entry = std::make_unique<channel_entry>();
  entry->name = stored_name(name);
  entry->all = all;
  // A new channel opens on the page being viewed.
  entry->page = page_;
  entry->view = factory_.create_channel_view(entry->name, all);
  // Inserting before the first greater name keeps the list ascending. The vector may move its
  // unique_ptrs, but the entries themselves stay put, so pointers held elsewhere survive.
  auto at = std::find_if(channels_.begin(), channels_.end(), [&](const auto &c) { return c->name > entry->name; });
  channel_entry *created = channels_.insert(at, std::move(entry))->get();
  if (!active_) active_ = created;
  return created;
}

bool channel_window_model::divert_channel(std::string_view name) {
  bool created = false;
  if (!all_) {
    all_ = create_channel(all_channel_name, true);
    created = true;
  }
  // Reset on every diversion, so an earlier one that hit the cap does not send this one's text to
  // the main scrollback.
  past_cap_ = false;
  // A nameless channel has no tab of its own; its text shows in "(all)".
  channel_entry *target = name.empty() ? all_ : find(name);
  if (!target) {
    // "(all)" is not counted, so up to 33 channels can exist. A further new name gets no entry and
    // its text goes to "(all)".
    if (named_channel_count() < channel_limit) {
      target = create_channel(std::string(name), false);
      created = true;
    } else {
      target = all_;
      past_cap_ = true;
    }
  }
  divert_target_ = target;
  return created;
}

void channel_window_model::clear_divert_channel() {
  if (!divert_target_ && get_debug_level() > 0)
    debug_print("Error in brel_channel_window::clear_divert_channel(), null divert channel?\n");
  // Runs even after the error message; a stray call merely leaves the state cleared.
  divert_target_ = nullptr;
  past_cap_ = false;
}

void channel_window_model::mark_received(channel_entry *channel, const char *bytes, int length) {
  // Text may skip the queue only when nothing is waiting; otherwise new text would be shown ahead
  // of older pending text.
  if (channel == on_screen() && channel->pending.empty())
    channel->view->receive_text(bytes, length);
  else
    channel->pending.append(bytes, (size_t)length);
  // The view is told only when the mark first appears, not for each piece of text. The active
  // channel gets no mark even while the window is hidden.
  if (channel != active_ && !channel->unread) {
    channel->unread = true;
    channel->view->tab_changed();
  }
}

void channel_window_model::display_socket_data(const char *bytes, int length) {
  if (!divert_target_ || !all_) {
    if (get_debug_level() > 0)
      debug_print("Error in brel_channel_window::display_socket_data(), null divert channel?\n");
    return;
  }
  mark_received(divert_target_, bytes, length);
  // "(all)" itself as the target (named so, or past the cap) gets the text once.
  if (divert_target_ != all_) mark_received(all_, bytes, length);
}

bool channel_window_model::select_channel(std::string_view name) {
  channel_entry *channel = find(name);
  if (!channel) return false;
  channel_entry *previous = active_;
  active_ = channel;
  channel->unread = false;
  // The previous tab loses its selected mark, so it must be told as well. Both calls come after
  // the state has changed. Text still pending for the new channel is left for catch_up.
  if (previous && previous != channel) previous->view->tab_changed();
  channel->view->tab_changed();
  return true;
}

std::vector<channel_entry *> channel_window_model::current_page_channels() const {
  std::vector<channel_entry *> out;
  for (const auto &c : channels_)
    if (c->page == page_) out.push_back(c.get());
  return out;
}

void channel_window_model::settle_active() {
  // A valid choice is kept; otherwise the first channel by name on this page takes over, or null
  // on an empty page.
  if (active_ && active_->page == page_) return;
  const auto page = current_page_channels();
  active_ = page.empty() ? nullptr : page.front();
  if (active_) active_->unread = false;
}

channel_entry *channel_window_model::catch_up() {
  channel_entry *channel = on_screen();
  if (!channel || channel->pending.empty()) return nullptr;
  std::string text;
  // The swap takes the text without copying and empties pending, which lets mark_received write
  // straight to the view again.
  text.swap(channel->pending);
  constexpr size_t piece = 1 << 20;
  // Pieces of 1048576 bytes keep the length within int: 2500000 bytes go as two full pieces and
  // one of 402848.
  for (size_t at = 0; at < text.size(); at += piece)
    channel->view->receive_text(text.data() + at, (int)std::min(piece, text.size() - at));
  return channel;
}

void channel_window_model::toggle_page() {
  page_ = 1 - page_;
  // Each page gets its last active channel back. That channel may be null or may have changed
  // pages since, which settle_active then corrects.
  std::swap(active_, other_page_active_);
  settle_active();
}

void channel_window_model::move_to_other_page(channel_entry *channel) {
  if (!channel) return;
  channel->page = 1 - channel->page;
  // Moving the active channel away makes another one active; moving one onto an empty current page
  // makes it active.
  settle_active();
}

void channel_window_model::clear_channels() {
  // The pointers are dropped before the entries they refer to are destroyed. The current page and
  // the shown flag are kept.
  active_ = other_page_active_ = divert_target_ = all_ = nullptr;
  past_cap_ = false;
  channels_.clear();
}

channel_text_route route_channel_text(bool diversion, const channel_window_model &channels, bool window_enabled,
                                      bool duplicate) {
  // A diversion whose channel is gone (cleared meanwhile) sends text to the
  // main scrollback rather than nowhere.
  if (!diversion || !channels.diverting()) return {false, true};
  // Past the cap the text reaches only "(all)", so the main scrollback gets it even with
  // duplication off. Each result has at least one destination.
  const bool channels_only = window_enabled && !duplicate && !channels.diverting_past_cap();
  return {true, !channels_only};
}

// Routes each complete tagged record to the part of the client that owns it.
// The table is matched in order, tag names exactly as received (case-sensitive).
#pragma once

// The owners of tagged records. The main window implements this; tests record calls.
class brel_tag_handlers {
 public:
  virtual ~brel_tag_handlers() = default;

  // Records the main window handles itself. The name is the payload up to its first
  // line feed (at most 5999 characters); an empty payload gives an empty name.
  virtual void on_login(const char *name) = 0;
  // "colorflash" and its words (payload from the words after it).
  virtual void on_colorflash(const char *words) = 0;
  virtual void on_pong() = 0;
  virtual void on_newcreate() = 0;
  virtual void on_logoff() = 0;
  // enable: 1 on, 0 off, -1 a bad first word; exits_mask -1 when no second word.
  virtual void on_dirs(int enable, int exits_mask) = 0;
  virtual void on_channel_divert(const char *channel) = 0;
  virtual void on_channel_undivert() = 0;
  virtual void on_popup_divert(const char *name) = 0;
  virtual void on_popup_undivert() = 0;
  virtual void on_popup_append(const char *name) = 0;
  virtual void on_popup_unappend() = 0;

  // Records that belong to panels and other owners.
  virtual void on_map(const char *payload, int length) = 0;
  virtual void on_walkfail(const char *payload, int length) = 0;
  virtual void on_areaname(const char *payload) = 0;
  virtual void on_combat() = 0;
  virtual void on_ncombat() = 0;
  virtual void on_uuid(const char *payload) = 0;
  virtual void on_enemyhp(const char *payload) = 0;
  virtual void on_group(const char *payload) = 0;
  virtual void on_xpp(const char *payload) = 0;
  virtual void on_hp(const char *payload) = 0;
  // Only called while system audio is on.
  virtual void on_sound(const char *payload) = 0;
  virtual bool system_audio_enabled() = 0;
  virtual void on_bclear() = 0;
  virtual void on_window_create(const char *payload) = 0;
  virtual void on_config(const char *payload) = 0;
  virtual void on_skystate(const char *payload) = 0;
  virtual void on_icons(const char *payload) = 0;
  virtual void on_fkey_button(int number, const char *payload) = 0;
  virtual void on_hint_button(int number, const char *payload) = 0;
};

// Dispatches one record; unknown tags and events are logged (debug level above 1).
void dispatch_tagged_data(brel_tag_handlers &handlers, const char *tag, const char *payload, int length);

// The exits mask of a dirs record's two-letter word: ((c0 - 'A') << 5) | (c1 - 'A').
int exits_mask_from_word(const char *word);

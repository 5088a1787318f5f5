// The soundpack: sound names from the server become Ogg Vorbis files under the
// configuration directory (a custom directory overrides by base name), decoded
// once into memory and played through the mixer, at most three at a time each.
#pragma once

#include <sys/stat.h>

#include <list>
#include <string>

#include "audio/brel_audio_object.h"

enum {
  SOUND_NOT_LOADED = 0,     // looked for again at the next request
  SOUND_LOADED = 3,         // from the soundpack directory
  SOUND_LOADED_CUSTOM = 5,  // from the custom directory
  SOUND_UNUSABLE = 99,      // never tried again during the run
};

struct brel_sound_entry : brel_playout_owner {
  std::string key;  // "soundpack/" + name + ".ogg"
  int state = SOUND_NOT_LOADED;
  unsigned char *data = nullptr;  // owned; 16-bit little-endian, interleaved when stereo
  int size = 0;
  int channels = 0;
  // A custom file that failed to decode is skipped until it changes on disk.
  bool custom_broken = false;
  struct timespec custom_broken_mtime = {};
};

// 1 when the name may lead to a file: not absolute, no backslash, no colon, no
// "..", and short enough for its key.
int sound_name_is_valid(const std::string &name);
// The sound name of a payload: its first word, at most 5999 characters.
std::string sound_name_of_payload(const char *payload);

class brel_sound_cache {
 public:
  // Names that led to no file keep an entry so the file is looked for again;
  // beyond this many such entries the oldest is forgotten.
  static constexpr int max_unloaded_entries = 64;

  // Sounds are read from config_directory + "/soundpack/".
  explicit brel_sound_cache(std::string config_directory);
  // Only once no voice plays from the cache any more.
  ~brel_sound_cache();
  brel_sound_cache(const brel_sound_cache &) = delete;
  brel_sound_cache &operator=(const brel_sound_cache &) = delete;

  void parse_audio_tag(const char *payload);
  brel_sound_entry *get_sound_data(const std::string &name);

  int entry_count();

 private:
  brel_sound_entry *find_or_create(const std::string &key);
  void forget_oldest_unloaded();
  void try_custom_file(brel_sound_entry *entry, const std::string &name);

  std::string directory_;
  brel_mutex cache_lock_;
  std::list<brel_sound_entry *> entries_;  // newest first
};

namespace brel_soundpack {

// Plays the sound a `sound` record names, through the process-wide cache.
void parse_audio_tag(const char *payload);
brel_sound_entry *get_sound_data(const char *name);
// Decodes one file into the entry: 0 when the file cannot be opened (entry
// unchanged), else 1 with the entry loaded or marked unusable.
int load_from_file(brel_sound_entry *entry, const char *path);

}  // namespace brel_soundpack

/*
 * Turns the first word of a payload into decoded samples and starts a voice on them. A name that
 * passes the checks becomes a key, the key finds or creates an entry, and the entry's state
 * decides whether files are read: the custom one first, then the normal one. Loaded entries keep
 * their samples until the cache is destroyed, so a repeated request needs no decoding. A name
 * without a usable file gives null, which the playing side only logs.
 */
#include "audio/brel_soundpack.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include "support/config_directory.h"
#include "audio/brel_audio_mixer.h"
#include "audio/brel_audio_voices.h"
#include "audio/brel_ogg_decode.h"
#include "support/debug_log.h"

namespace {

// At 44100 samples a second and 2 bytes a sample, stereo takes 176400 bytes a second, so ten
// seconds make 1764000.
constexpr int max_decoded_bytes = 1764000;  // 10 s of stereo, 20 s of mono
constexpr int accepted_rate = 44100;
// Prefix and suffix take 14 of these characters, which leaves 985 for the name.
constexpr size_t max_key_length = 999;
// Well above what a key allows, so an overlong word is still too long after the cut and gets
// refused instead of shrinking to another valid name.
constexpr size_t max_name_length = 5999;
const char key_prefix[] = "soundpack/";
const char key_suffix[] = ".ogg";

std::string key_of(const std::string &name) { return key_prefix + name + key_suffix; }

// The part after the first slash names the custom override.
std::string base_name(const std::string &name) {
  // Only the first part is dropped: "a/b/c" gives "b/c", and a name without a slash is used whole.
  size_t slash = name.find('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool same_time(const struct timespec &a, const struct timespec &b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

int sound_name_is_valid(const std::string &name) {
  if (key_of(name).size() > max_key_length) return 0;
  if (!name.empty() && name[0] == '/') return 0;
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return 0;
  if (name.find("..") != std::string::npos) return 0;
  return 1;
}

std::string sound_name_of_payload(const char *payload) {
  size_t n = 0;
  while (n < max_name_length && payload[n] && payload[n] != ' ' && payload[n] != '\t' && payload[n] != '\n' &&
         payload[n] != '\r')
    n++;
  return std::string(payload, n);
}

int brel_soundpack::load_from_file(brel_sound_entry *entry, const char *path) {
  brel_ogg_decoded decoded;
  int result = brel_ogg_decode_from_file_to_memory(path, max_decoded_bytes, &decoded);
  bool log = get_debug_level() > 1;
  if (result == OGG_DECODE_CANNOT_OPEN) {
    if (log) debug_print("Error in brel_soundpack::load_from_file() - cannot open '%s'.\n", path);
    return 0;
  }
  bool usable = false;
  if (result == OGG_DECODE_BAD_STREAM) {
    if (log) debug_print("Error in brel_soundpack::load_from_file() - bad file format for '%s'.\n", path);
  } else if (result == OGG_DECODE_TOO_LARGE) {
    if (log) debug_print("Error in brel_soundpack::load_from_file() - file '%s' exceeds available decode space.\n", path);
  } else if (result != OGG_DECODE_OK) {
    if (log) debug_print("Error in brel_soundpack::load_from_file() - decode failed for file '%s'.\n", path);
  } else if (decoded.rate != accepted_rate) {
    if (log)
      debug_print("Error in brel_soundpack::load_from_file() - file '%s' had unusable sample rate %d.\n", path,
                  decoded.rate);
  } else if (decoded.channels != 1 && decoded.channels != 2) {
    if (log)
      debug_print("Error in brel_soundpack::load_from_file() - file '%s' had unusable channel count %d.\n", path,
                  decoded.channels);
  } else {
    usable = true;
  }
  // All refusals meet here, including a file that decoded well but has the wrong rate or channel
  // count, whose buffer would otherwise leak.
  if (!usable) {
    free(decoded.data);
    entry->state = SOUND_UNUSABLE;
    return 1;
  }
  // The buffer passes to the entry without freeing an earlier one, so the entry must hold no data
  // at this point; the cache loads only in SOUND_NOT_LOADED.
  entry->data = decoded.data;
  entry->size = decoded.size;
  entry->channels = decoded.channels;
  entry->state = SOUND_LOADED;
  return 1;
}

brel_sound_cache::brel_sound_cache(std::string config_directory) : directory_(std::move(config_directory)) {}

brel_sound_cache::~brel_sound_cache() {
  for (brel_sound_entry *entry : entries_) {
    free(entry->data);
    delete entry;
  }
}

int brel_sound_cache::entry_count() {
  std::lock_guard<brel_mutex> hold(cache_lock_);
  return (int)entries_.size();
}

// Expects cache_lock_ to be held, as find_or_create does. It runs before a new entry is added:
// with 64 unloaded ones, one goes and the newcomer makes 64 again. Loaded and unusable entries are
// neither counted nor removed.
void brel_sound_cache::forget_oldest_unloaded() {
  int unloaded = 0;
  for (brel_sound_entry *entry : entries_) unloaded += entry->state == SOUND_NOT_LOADED;
  if (unloaded < max_unloaded_entries) return;
  // Unloaded entries hold no data and no voice refers to them.
  for (auto it = entries_.end(); it != entries_.begin();) {
    --it;
    if ((*it)->state == SOUND_NOT_LOADED) {
      // The list node holds only the pointer, so the iterator stays valid until erase; returning
      // at once avoids using it afterwards.
      delete *it;
      entries_.erase(it);
      return;
    }
  }
}

// One lock spans search and insertion, so two callers asking for the same new key cannot both add
// it. Null means that memory ran out.
brel_sound_entry *brel_sound_cache::find_or_create(const std::string &key) {
  std::lock_guard<brel_mutex> hold(cache_lock_);
  for (brel_sound_entry *entry : entries_)
    if (entry->key == key) return entry;
  forget_oldest_unloaded();
  brel_sound_entry *entry = new (std::nothrow) brel_sound_entry;
  if (!entry) return nullptr;
  entry->key = key;
  entries_.push_front(entry);
  return entry;
}

// Leaves the entry either SOUND_LOADED_CUSTOM or SOUND_NOT_LOADED; the second sends get_sound_data
// on to the normal file.
void brel_sound_cache::try_custom_file(brel_sound_entry *entry, const std::string &name) {
  std::string path = directory_ + "/soundpack/custom/" + base_name(name) + key_suffix;
  struct stat info;
  bool exists = stat(path.c_str(), &info) == 0;
  if (exists && entry->custom_broken && same_time(info.st_mtim, entry->custom_broken_mtime)) return;
  if (!brel_soundpack::load_from_file(entry, path.c_str())) {
    if (get_debug_level() > 2)
      debug_print("brel_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  Falling back to "
                  "normal locations.\n",
                  entry->key.c_str());
    return;
  }
  if (entry->state == SOUND_LOADED) {
    entry->state = SOUND_LOADED_CUSTOM;
    return;
  }
  // A broken custom file must not block the normal one, so the unusable mark is taken back. The
  // time was read before decoding, so a file replaced in between can show a different time and be
  // tried again.
  entry->state = SOUND_NOT_LOADED;
  entry->custom_broken = exists;
  if (exists) entry->custom_broken_mtime = info.st_mtim;
}

brel_sound_entry *brel_sound_cache::get_sound_data(const std::string &name) {
  // Refused names never reach the file system nor the cache.
  if (!sound_name_is_valid(name)) return nullptr;
  std::string key = key_of(name);
  brel_sound_entry *entry = find_or_create(key);
  if (!entry) {
    if (get_debug_level() > 0)
      debug_print("brel_soundpack::get_sound_data() - could not create sound effect for name '%s', wtf?\n",
                  key.c_str());
    return nullptr;
  }
  bool log = get_debug_level() > 2;
  if (entry->state == SOUND_NOT_LOADED) try_custom_file(entry, name);
  if (entry->state == SOUND_LOADED_CUSTOM) {
    if (log) debug_print("brel_soundpack::get_sound_data() - got custom sound '%s'.\n", name.c_str());
    return entry;
  }
  if (entry->state == SOUND_LOADED) return entry;
  if (entry->state == SOUND_UNUSABLE) return nullptr;
  std::string path = directory_ + "/" + key;
  // Only SOUND_NOT_LOADED gets this far. A failed open keeps that state, so the next request looks
  // again; a failed decode marks the entry unusable for good.
  if (!brel_soundpack::load_from_file(entry, path.c_str())) {
    if (log) debug_print("brel_soundpack::get_sound_data() - file '%s' not found.\n", key.c_str());
    return nullptr;
  }
  if (entry->state == SOUND_LOADED) {
    if (log) debug_print("brel_soundpack::get_sound_data() - loaded sound '%s'.\n", key.c_str());
    return entry;
  }
  if (log) debug_print("brel_soundpack::get_sound_data() - file '%s' failed decode.\n", key.c_str());
  return nullptr;
}

void brel_sound_cache::parse_audio_tag(const char *payload) {
  brel_sound_entry *entry = get_sound_data(sound_name_of_payload(payload));
  if (!entry) {
    if (get_debug_level() > 0) debug_print("brel_soundpack::parse_audio_tag - no sound available for '%s'\n", payload);
    return;
  }
  // Playouts that have ended no longer count.
  reap_voices();
  // The limit counts playouts of this entry alone, and a fourth request is dropped, not queued.
  if (entry->playouts() >= 3) {
    if (get_debug_level() > 2)
      debug_print("brel_soundpack::parse_audio_tag() - too many simultaneous playouts of '%s'\n", entry->key.c_str());
    return;
  }
  if (entry->channels == 1) {
    brel_play_mono_memory(entry->data, entry->size, entry);
  } else if (entry->channels == 2) {
    brel_play_stereo_memory(entry->data, entry->size, entry);
  } else if (get_debug_level() > 0) {
    debug_print("brel_soundpack::parse_audio_tag() - data for '%s' has %d channel format?\n", entry->key.c_str(),
                entry->channels);
  }
}

namespace {

// The process-wide cache, made on first use once the configuration directory is known.
brel_sound_cache *program_sound_cache() {
  // Stays null while the configuration directory is unknown, so a later call tries again. The
  // cache is not deleted, so it lasts until the process ends.
  static brel_sound_cache *cache = nullptr;
  if (!cache && get_config_directory()) cache = new brel_sound_cache(get_config_directory());
  return cache;
}

}  // namespace

void brel_soundpack::parse_audio_tag(const char *payload) {
  brel_sound_cache *cache = program_sound_cache();
  if (cache) {
    cache->parse_audio_tag(payload);
  } else if (get_debug_level() > 0) {
    debug_print("brel_soundpack::parse_audio_tag - no sound available for '%s'\n", payload);
  }
}

brel_sound_entry *brel_soundpack::get_sound_data(const char *name) {
  brel_sound_cache *cache = program_sound_cache();
  return cache ? cache->get_sound_data(name) : nullptr;
}

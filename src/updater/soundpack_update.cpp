/*
 * Brings the local soundpack directory in line with a remote list. run_filesystem_update loads and
 * prunes the local manifest, fetches the list, collects the entries whose size or hash differs and
 * hands them to an installer. The installer downloads one file at a time to a shared temporary
 * path, renames it into place and records it in the manifest, which is saved now and then and at
 * the end. Each transfer gets its own downloader, and the stop flag in the settings is passed to
 * it.
 */
#include "updater/soundpack_update.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <unordered_set>

#include "config/fget_line.h"
#include "support/brel_thread.h"
#include "support/debug_log.h"
#include "support/file_helpers.h"
#include "updater/brel_http_downloader.h"
#include "updater/remote_list_reader.h"
#include "updater/tev_file_manifest.h"

namespace {

// Messages of the pass: written at debug level above 2, with a line break.
void report(const std::string &text) {
  if (get_debug_level() > 2) debug_print("%s\n", text.c_str());
}

// A missing file gives an empty set, so nothing is excluded. Names are compared whole with those
// of the remote list.
std::unordered_set<std::string> load_exclude_list(const std::string &path) {
  std::unordered_set<std::string> names;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) return names;
  char line[tev_file_manifest::max_line_length + 1];
  while (fget_line(file, line, sizeof(line)) > 0) {
    const char *p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p && *p != '#') names.insert(p);
  }
  fclose(file);
  return names;
}

bool can_write_file(const std::string &path) {
  // This creates or truncates the file, so use it for the temporary path and not for a file whose
  // content matters.
  FILE *file = fopen(path.c_str(), "wb");
  if (!file) return false;
  fclose(file);
  return true;
}

// The state of the install step shared with the progress callback.
class installer {
 public:
  installer(const soundpack_update_settings &settings, tev_file_manifest &manifest)
      : settings_(settings), manifest_(manifest) {}

  // 1 when every file was tried, 0 when the pass had to stop.
  int install(const std::vector<const manifest_entry *> &files);
  int updated() const { return updated_; }

 private:
  static void on_progress(void *user, int64_t received, int64_t expected);
  bool install_one(const manifest_entry &file);
  // Saves when changed and due (or always when forced); false when a save failed.
  bool save_if_due(bool force);
  void report_progress(int64_t current);

  // Held by reference, so settings and manifest must outlive the installer.
  const soundpack_update_settings &settings_;
  tev_file_manifest &manifest_;
  double total_ = 0;
  double done_ = 0;
  int updated_ = 0;
  // True while the manifest in memory has entries not yet saved.
  bool changed_ = false;
  // Stays set once a save fails, and ends the install loop.
  bool save_failed_ = false;
  uint64_t last_save_ms_ = 0;
  uint64_t last_progress_ms_ = 0;
  bool progress_reported_ = false;
};

int installer::install(const std::vector<const manifest_entry *> &files) {
  if (!can_write_file(settings_.temp_path)) {
    report("Temporary file unwriteable.");
    return 0;
  }
  if (!brel_create_and_check_writeable_directory(settings_.destination.c_str(), 0700, nullptr)) {
    report("Download base path appears to be unwriteable.");
    return 0;
  }
  for (const manifest_entry *file : files) total_ += file->size;
  // Counting from here puts the first periodic save more than ten seconds into the install.
  last_save_ms_ = brel_tick_count_ms();
  for (const manifest_entry *file : files) {
    if (settings_.stop && settings_.stop->load()) break;
    if (install_one(*file)) {
      // Recorded only after the file is in place. A failed file keeps its old entry, so a later
      // pass picks it again while the list still differs.
      manifest_.set(file->name, file->hash, file->size);
      ++updated_;
      changed_ = true;
      save_if_due(false);
    }
    // Failed files count as well, so the percentage still reaches the end.
    done_ += file->size;
    if (save_failed_) break;
  }
  // Runs after a stop too, so the files already in place are not downloaded again.
  if (!save_failed_) save_if_due(true);
  if (save_failed_) return 0;
  return settings_.stop && settings_.stop->load() ? 0 : 1;
}

bool installer::install_one(const manifest_entry &file) {
  const std::string target = settings_.destination + "/" + file.name;
  if (!brel_recursive_mkdir(target.c_str(), 0700, nullptr)) {
    report("Unable to update file '" + file.name + "' - cannot create directory.");
    return false;
  }
  // A new downloader per file starts with fresh counters and its own connection.
  brel_http_downloader downloader;
  downloader.set_progress_callback(on_progress, this);
  // The listed size bounds the body, so an endless one cannot fill the disk.
  downloader.set_size_limit(file.size);
  downloader.set_stall_timeout_ms(settings_.stall_timeout_ms);
  downloader.set_stop_flag(settings_.stop);
  const std::string path = soundpack_web_path(settings_.root_path, file.name);
  bool fetched = downloader.set_connection(settings_.host.c_str(), settings_.port, 0) &&
                 downloader.download(settings_.host.c_str(), path.c_str(), settings_.temp_path.c_str());
  // The size limit catches a body that is too long, this check one that is too short: 800 of 1000
  // listed bytes is refused, and the old file stays.
  if (fetched && downloader.received() != file.size) {
    report("Unable to update file '" + file.name + "' - received " + std::to_string(downloader.received()) +
           " bytes instead of " + std::to_string(file.size) + ".");
    fetched = false;
  }
  if (!fetched) {
    report("Unable to update file '" + file.name + "' - download failed.");
    return false;
  }
  // A rename replaces the old file in one step: a reader sees the old or the new one.
  if (rename(settings_.temp_path.c_str(), target.c_str()) != 0) {
    report("Unable to update file '" + file.name + "' - cannot write new version.");
    return false;
  }
  return true;
}

// Runs inside a download, so entries of earlier files get saved while a long file is still
// arriving. It cannot abort the transfer; install sees save_failed_ once install_one has returned.
void installer::on_progress(void *user, int64_t received, int64_t expected) {
  installer *self = static_cast<installer *>(user);
  self->report_progress(received);
  self->save_if_due(false);
}

void installer::report_progress(int64_t current) {
  uint64_t now = brel_tick_count_ms();
  if (progress_reported_ && now - last_progress_ms_ < 1000) return;
  progress_reported_ = true;
  last_progress_ms_ = now;
  // Avoids a division by zero when every listed size is 0.
  double total = total_ > 0 ? total_ : 1;
  // With 4000 bytes in total, 1000 done and 1000 of the current file received, this prints 50.0%.
  if (get_debug_level() > 2) debug_print("Soundpack %5.1f%% complete.\n", 100.0 * (done_ + (double)current) / total);
}

bool installer::save_if_due(bool force) {
  // Having nothing new to save is success, unless an earlier save failed; that one is not tried
  // again.
  if (!changed_ || save_failed_) return !save_failed_;
  uint64_t now = brel_tick_count_ms();
  if (!force && now - last_save_ms_ <= 10000) return true;
  last_save_ms_ = now;
  if (!manifest_.save_file(settings_.manifest_path.c_str())) {
    report("Error - unable to save manifest file.  Bailing out.");
    save_failed_ = true;
    return false;
  }
  changed_ = false;
  return true;
}

// Fits feed to the plain function pointer the downloader takes. A 0 from feed makes the download
// fail.
int download_list_data(void *user, const char *data, int length) {
  return static_cast<remote_list_reader *>(user)->feed(data, length);
}

}  // namespace

soundpack_update_settings soundpack_settings_for(const std::string &config_dir, const std::string &host, int port) {
  soundpack_update_settings settings;
  settings.host = host;
  settings.port = port;
  settings.destination = config_dir + "/soundpack/";
  settings.manifest_path = config_dir + "/soundpack/update_manifest.lst";
  settings.exclude_path = config_dir + "/soundpack/update_exclude.lst";
  // Kept below the same directory as the targets, because rename cannot cross file systems.
  settings.temp_path = config_dir + "/soundpack/tmp/update.tmp";
  return settings;
}

// Keeps a single slash at the joint: root /r with name x or /x gives /r/x.
std::string soundpack_web_path(const std::string &root, const std::string &name) {
  return !name.empty() && name[0] == '/' ? root + name : root + "/" + name;
}

// out is changed only on success; -1 covers a failed download as well as a refused or cut list.
int http_fetch_remote_manifest_data(const soundpack_update_settings &settings, std::vector<manifest_entry> *out) {
  remote_list_reader reader;
  brel_http_downloader downloader;
  downloader.set_data_callback(download_list_data, &reader);
  downloader.set_stall_timeout_ms(settings.stall_timeout_ms);
  downloader.set_stop_flag(settings.stop);
  const std::string path = soundpack_web_path(settings.root_path, settings.list_name);
  if (!downloader.set_connection(settings.host.c_str(), settings.port, 0) ||
      !downloader.download(settings.host.c_str(), path.c_str()) || !reader.finish())
    return -1;
  *out = reader.entries();
  return (int)out->size();
}

int run_filesystem_update(const soundpack_update_settings &settings) {
  if (!brel_create_and_check_writeable_directory(settings.destination.c_str(), 0700, nullptr)) {
    if (get_debug_level() > 2)
      debug_print("Unable to access destination directory '%s', aborting update.\n", settings.destination.c_str());
    return 0;
  }
  // Tested before the list is fetched, so an unusable path costs no network traffic.
  if (!brel_recursive_mkdir(settings.temp_path.c_str(), 0700, nullptr) || !can_write_file(settings.temp_path)) {
    if (get_debug_level() > 2)
      debug_print("Unable to access temporary download file '%s', aborting update.\n", settings.temp_path.c_str());
    return 0;
  }
  tev_file_manifest manifest;
  // A manifest that fails to load does not end the pass; files without a matching entry are
  // downloaded again.
  if (manifest.load(settings.manifest_path.c_str()) < 0 && get_debug_level() > 2)
    debug_print("Error loading manifest file '%s', creating new.\n", settings.manifest_path.c_str());
  // Entries kept from a partly bad file are checked as well.
  manifest.prune(settings.destination.c_str());
  std::unordered_set<std::string> excluded = load_exclude_list(settings.exclude_path);

  std::vector<manifest_entry> remote;
  if (http_fetch_remote_manifest_data(settings, &remote) < 0) {
    report("Error fetching update file '" + settings.list_name + "' from remote server, aborting update.");
    return 0;
  }
  // Points into remote, which must not change until the install is done.
  std::vector<const manifest_entry *> to_update;
  int skipped = 0;
  for (const manifest_entry &entry : remote) {
    if (excluded.count(entry.name) || !is_safe_soundpack_name(entry.name)) {
      report("Skipping file '" + entry.name + "'.");
      ++skipped;
      continue;
    }
    const manifest_entry *local = manifest.find(entry.name);
    if (!local || local->size != entry.size || local->hash != entry.hash) to_update.push_back(&entry);
  }
  if (to_update.empty()) return 1;
  report(to_update.size() == 1 ? std::string("One file to update.")
                               : std::to_string(to_update.size()) + " files to update.");
  installer install(settings, manifest);
  int result = install.install(to_update);
  if (get_debug_level() > 2) debug_print("%d/%d files successfully updated.\n", install.updated(), (int)to_update.size());
  return result;
}

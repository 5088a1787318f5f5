// One update pass of the soundpack: fetch the remote file list, compare it with
// the local manifest and install every file that is missing or different.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "updater/manifest_line.h"

struct soundpack_update_settings {
  std::string host;
  int port = 80;
  std::string root_path = "/soundpack";
  std::string list_name = "file_manifest_audio.txt.gz";
  std::string destination;    // the soundpack directory, ending in '/'
  std::string manifest_path;
  std::string exclude_path;
  std::string temp_path;
  int stall_timeout_ms = 60000;
  // When set and true, the pass ends at the next chance (program exit).
  const std::atomic<bool> *stop = nullptr;
};

// The paths below config_dir the client uses.
soundpack_update_settings soundpack_settings_for(const std::string &config_dir, const std::string &host, int port);

// The web path of a file on the host.
std::string soundpack_web_path(const std::string &root, const std::string &name);

// Downloads and inflates the remote list: the number of records, or -1.
int http_fetch_remote_manifest_data(const soundpack_update_settings &settings, std::vector<manifest_entry> *out);

// 1 when the pass finished (single files may have failed), 0 when it could not
// run or had to stop (list not fetched, manifest not saved, stop requested).
int run_filesystem_update(const soundpack_update_settings &settings);

#include "config/wx_settings_store.h"

#include <cstdio>
#include <memory>
#include <string>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "support/file_replacement.h"

namespace {

// The file's contents, empty when it cannot be read.
std::string read_whole_file(const std::string &path) {
  std::string contents;
  if (FILE *file = fopen(path.c_str(), "rb")) {
    char buffer[8192];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) contents.append(buffer, n);
    fclose(file);
  }
  return contents;
}

// The toolkit's config object keeps the entries, read from the file's
// contents, so it never writes or deletes the file itself: the toolkit
// deletes the old file before it renames the new one into place, and a crash
// between the two would lose the installation id. This program's safe
// replacement writes it instead.
class wx_settings_store : public settings_store {
 public:
  explicit wx_settings_store(std::string path) : path_(std::move(path)) {
    const std::string contents = read_whole_file(path_);
    wxMemoryInputStream in(contents.data(), contents.size());
    config_ = std::make_unique<wxFileConfig>(in);
  }
  ~wx_settings_store() override {
    if (changed_) flush();
  }
  bool read_text(const char *key, std::string *out) override {
    wxString value;
    if (!config_->Read(key, &value)) return false;
    *out = value.ToStdString();
    return true;
  }
  bool read_number(const char *key, long *out) override { return config_->Read(key, out); }
  bool write_text(const char *key, const char *value) override { return changed(config_->Write(key, wxString(value))); }
  bool write_number(const char *key, long value) override { return changed(config_->Write(key, value)); }
  bool remove_entry(const char *key) override { return changed(config_->DeleteEntry(key, false)); }
  // The file goes only when the next flush replaces it.
  void remove_all() override { changed(config_->DeleteAll()); }
  void flush() override {
    file_replacement file;
    if (take_file(&file)) replace_file_now(file);
  }
  bool take_file(file_replacement *file) override {
    wxMemoryOutputStream out;
    if (!config_->Save(out)) return false;
    file->path = path_;
    file->contents.resize(out.GetSize());
    if (!file->contents.empty()) out.CopyTo(file->contents.data(), file->contents.size());
    file->failure_message = "Unable to save the settings file '%s'.";
    changed_ = false;
    return true;
  }

 private:
  bool changed(bool result) {
    changed_ = true;
    return result;
  }

  std::string path_;
  std::unique_ptr<wxFileConfig> config_;
  bool changed_ = false;
};

std::unique_ptr<settings_store> open_wx_store() {
  const char *dir = get_config_directory();
  if (!dir) return nullptr;
  return std::make_unique<wx_settings_store>(std::string(dir) + "/settings.conf");
}

}  // namespace

void install_wx_settings_store() { set_settings_store_opener(open_wx_store); }

#include "config/wx_settings_store.h"

#include <wx/fileconf.h>

#include "support/config_directory.h"
#include "support/debug_log.h"

namespace {

class wx_settings_store : public settings_store {
 public:
  explicit wx_settings_store(const wxString &path)
      : config_("Vellmoor", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE) {
    config_.SetUmask(0077);
  }
  bool read_text(const char *key, std::string *out) override {
    wxString value;
    if (!config_.Read(key, &value)) return false;
    *out = value.ToStdString();
    return true;
  }
  bool read_number(const char *key, long *out) override { return config_.Read(key, out); }
  bool write_text(const char *key, const char *value) override { return config_.Write(key, wxString(value)); }
  bool write_number(const char *key, long value) override { return config_.Write(key, value); }
  bool remove_entry(const char *key) override { return config_.DeleteEntry(key, false); }
  // Removes the file too; the next flush writes a new one.
  void remove_all() override { config_.DeleteAll(); }
  void flush() override { config_.Flush(); }

 private:
  wxFileConfig config_;
};

std::unique_ptr<settings_store> open_wx_store() {
  const char *dir = get_config_directory();
  if (!dir) return nullptr;
  return std::make_unique<wx_settings_store>(wxString(dir) + "/settings.conf");
}

}  // namespace

void install_wx_settings_store() { set_settings_store_opener(open_wx_store); }

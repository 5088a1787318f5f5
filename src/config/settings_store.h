// The per-user settings store (installation id and the entries old versions left).
// The toolkit's config object implements it; keys are flat names.
#pragma once

#include <memory>
#include <string>

struct file_replacement;

class settings_store {
 public:
  virtual ~settings_store() = default;
  virtual bool read_text(const char *key, std::string *out) = 0;
  // An entry stored as a number; false when absent or not a number.
  virtual bool read_number(const char *key, long *out) = 0;
  virtual bool write_text(const char *key, const char *value) = 0;
  virtual bool write_number(const char *key, long value) = 0;
  virtual bool remove_entry(const char *key) = 0;
  virtual void remove_all() = 0;
  // Makes the writes durable.
  virtual void flush() = 0;
  // The store's file as flush would write it now, for someone else to write
  // (a worker thread); the store then counts as written. False when the store
  // keeps no file of its own (flush is its only way).
  virtual bool take_file(file_replacement *) { return false; }
};

// Opens the store of the application "Vellmoor"; null when it cannot be opened.
using settings_store_opener = std::unique_ptr<settings_store> (*)();
void set_settings_store_opener(settings_store_opener opener);
std::unique_ptr<settings_store> open_settings_store();

// prefix + "_" + name as decimal text; a read succeeds only when the whole text is a base-10 number.
int config_read_int(settings_store *store, const char *prefix, const char *name, int *out);
int config_write_int(settings_store *store, const char *prefix, const char *name, int value);

/*
 * Keeps the manifest records in a list that fixes their order, with a hash table of pointers into
 * that list for lookup by name. The list owns the records and the table borrows their addresses,
 * which holds because a std::list does not move its nodes. Adding and removing therefore touch
 * both: a record enters the list before the table and leaves the table before the list. Loading
 * appends at the end, set() puts new names at the front, and saving writes from front to back.
 */
#include "updater/tev_file_manifest.h"

#include <sys/stat.h>

#include "config/brel_xml_log.h"
#include "config/fget_line.h"
#include "support/brel_hash.h"
#include "support/safe_file_writer.h"

namespace {

// Both hash functions must give the same number for the same name, or find() would look in the
// wrong place.
uint32_t entry_hash(const void *item) { return string_hash(static_cast<const manifest_entry *>(item)->name.c_str()); }
uint32_t key_hash(const void *key) { return string_hash(static_cast<const std::string *>(key)->c_str()); }
int entry_equals(const void *item, const void *key) {
  return static_cast<const manifest_entry *>(item)->name == *static_cast<const std::string *>(key);
}

const char *const manifest_header =
    "# This is an automatically generated file - do not modify\n"
    "# It contains a list of the files currently managed by the\n"
    "# updater.  Changing or deleting it may cause your next\n"
    "# update to download far more things than it needs.\n"
    "\n";

}  // namespace

tev_file_manifest::tev_file_manifest()
    : by_name_(std::make_unique<VoidPointerHashTable>(entry_hash, key_hash, entry_equals)) {}

int tev_file_manifest::load(const char *path) {
  FILE *file = path ? fopen(path, "rb") : nullptr;
  if (!file) return -1;
  char line[max_line_length + 1];
  int loaded = 0;
  int result = 0;
  while (fget_line(file, line, sizeof(line)) > 0) {
    manifest_entry entry;
    int parsed = parse_manifest_line(line, "file manifest", &entry);
    if (parsed < 0) {
      result = -1;
      break;
    }
    if (parsed == 0) continue;
    // Loaded entries keep the file's order.
    if (manifest_entry *old = (manifest_entry *)by_name_->find(&entry.name)) {
      // A repeated name overwrites the earlier record in place: the last line wins, the first
      // position stays and the count does not grow.
      old->hash = entry.hash;
      old->size = entry.size;
      continue;
    }
    entries_.push_back(entry);
    by_name_->add(&entries_.back());
    ++loaded;
  }
  fclose(file);
  return result < 0 ? -1 : loaded;
}

int tev_file_manifest::prune(const char *directory) {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Taken first, because remove() erases the node and invalidates its iterator.
    auto next = std::next(entry);
    struct stat info;
    std::string path = std::string(directory) + "/" + entry->name;
    if (stat(path.c_str(), &info) != 0) remove(entry);
    entry = next;
  }
  return count();
}

void tev_file_manifest::remove(std::list<manifest_entry>::iterator entry) {
  // The table lets go of the pointer while the record it points to still exists.
  by_name_->remove(&*entry);
  entries_.erase(entry);
}

const manifest_entry *tev_file_manifest::find(const std::string &name) const {
  return static_cast<const manifest_entry *>(by_name_->find(&name));
}

void tev_file_manifest::set(const std::string &name, const std::string &hash, int size) {
  if (manifest_entry *entry = (manifest_entry *)by_name_->find(&name)) {
    entry->hash = hash;
    entry->size = size;
    return;
  }
  entries_.push_front(manifest_entry{name, hash, size});
  by_name_->add(&entries_.front());
}

int tev_file_manifest::save_file(const char *path) const {
  safe_file_writer writer;
  if (!path || !writer.open(path)) {
    xml_logf("Error in tev_file_manifest::save_file() - unable to save file '%s'.", path ? path : "");
    return 0;
  }
  fputs(manifest_header, writer.file());
  for (const manifest_entry &entry : entries_) {
    // A short hash is logged but does not stop the save; the entry is written like the others.
    if (entry.hash.size() < 20)
      xml_logf("Error in tev_file_manifest::save_file(), file '%s' had short hash len of %d.\n", entry.name.c_str(),
               (int)entry.hash.size());
    fprintf(writer.file(), "%s %10d %s\n", entry.hash.c_str(), entry.size, entry.name.c_str());
  }
  return writer.commit();
}

// Directory trees, writability checks and the inter-process lock file.
#pragma once

#include <string>

// Creates every directory of path that is followed by a '/' or '\'. Returns 1 or 0;
// on failure the path that failed is appended to failed_path when given.
int brel_recursive_mkdir(const char *path, int permission_bits, std::string *failed_path);

// 1 when dir exists (created when needed) and a file can be created in it.
int brel_create_and_check_writeable_directory(const char *dir, int permission_bits, std::string *failed_path);

// An exclusive lock on the first 256 bytes of a file, held until released.
using lock_file_handle = int;
constexpr lock_file_handle invalid_lock_file_handle = -1;
lock_file_handle lock_file_acquire(const char *path);
void lock_file_release(lock_file_handle handle);

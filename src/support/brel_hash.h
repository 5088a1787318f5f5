// The 32-bit hashes of names and byte strings used by the hash tables.
#pragma once

#include <cstdint>

uint32_t string_hash(const char *text);
uint32_t bytes_hash(const void *bytes, int length);

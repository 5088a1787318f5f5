// Decoding a whole Ogg Vorbis file into 16-bit signed little-endian samples,
// interleaved when there is more than one channel.
#pragma once

struct brel_ogg_decoded {
  unsigned char *data = nullptr;  // malloc'ed; the caller frees it
  int size = 0;                   // bytes
  int rate = 0;
  int channels = 0;
};

enum {
  OGG_DECODE_OK = 0,
  OGG_DECODE_CANNOT_OPEN = 1,
  OGG_DECODE_BAD_STREAM = 2,
  OGG_DECODE_TOO_LARGE = 3,
};

// Returns one of the codes above; on OGG_DECODE_OK result holds the samples.
int brel_ogg_decode_from_file_to_memory(const char *path, int maximum, brel_ogg_decoded *result);

/*
 * Decodes an Ogg Vorbis file into one block of 16-bit samples that the caller receives. The
 * stream's length is read first, checked against the caller's limit and used to size the buffer,
 * which read_samples then fills chunk by chunk. Every failure returns its own code after closing
 * the file and freeing any buffer, and leaves the result's data and size untouched.
 */
#include "audio/brel_ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/brel_xml_log.h"

namespace {

constexpr int chunk_bytes = 4096;

// Reads decoded chunks until size bytes are there or the stream ends; -1 on a
// decoder error.
long read_samples(OggVorbis_File *file, unsigned char *buffer, long size) {
  char chunk[chunk_bytes];
  long done = 0;
  while (done < size) {
    int section = 0;
    // One call may return less than a full chunk, so the loop goes on until the buffer is full or
    // the stream ends. The 2 asks for 16-bit samples.
    long got = ov_read(file, chunk, chunk_bytes, 0 /* little-endian */, 2, 1 /* signed */, &section);
    if (got == 0) break;
    if (got < 0) {
      xml_log("Warning in brel_ogg_decode_from_file_to_memory() - error in ogg bitstream.");
      return -1;
    }
    if (done + got > size) {
      xml_logf("Warning in brel_ogg_decode_from_file_to_memory() - read data past end of buffer?  Got %ld, "
               "expected %ld.",
               done + got, size);
      // Cuts the last chunk to the space left, so the copy below can't run past the buffer.
      got = size - done;
    }
    memcpy(buffer + done, chunk, got);
    done += got;
  }
  return done;
}

}  // namespace

int brel_ogg_decode_from_file_to_memory(const char *path, int maximum, brel_ogg_decoded *result) {
  if (maximum < 1024) {
    xml_log("brel_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.");
    return OGG_DECODE_TOO_LARGE;
  }
  FILE *f = fopen(path, "rb");
  if (!f) {
    xml_logf("Warning in brel_ogg_decode_from_file_to_memory() - unable to open file '%s'.", path);
    return OGG_DECODE_CANNOT_OPEN;
  }
  OggVorbis_File file;
  if (ov_open_callbacks(f, &file, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0) {
    xml_log("Warning in brel_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
    // When opening fails, vorbisfile leaves the FILE with the caller, so it is closed here by
    // hand.
    fclose(f);
    return OGG_DECODE_BAD_STREAM;
  }
  // From here ov_clear closes the file.
  vorbis_info *info = ov_info(&file, -1);
  if (!info) {
    xml_log("Warning in brel_ogg_decode_from_file_to_memory() - unable to fetch vfile info.");
    ov_clear(&file);
    return OGG_DECODE_BAD_STREAM;
  }
  // Rate and channels are stored before the later checks, so they may be set even when the call
  // fails.
  result->rate = (int)info->rate;
  result->channels = info->channels;
  // A negative total is the decoder's error code, not a length.
  ogg_int64_t frames = ov_pcm_total(&file, -1);
  if (frames < 0 || info->channels <= 0) {
    xml_log("Warning in brel_ogg_decode_from_file_to_memory() - unable to fetch stream length.");
    ov_clear(&file);
    return OGG_DECODE_BAD_STREAM;
  }
  // Two bytes per sample per channel: 1000 stereo frames need 4000 bytes, which just fits a
  // maximum of 4000.
  long expected = (long)(frames * info->channels * 2);
  if (frames > maximum || expected > maximum) {
    xml_logf("Warning in brel_ogg_decode_from_file_to_memory() - file is too large for constraint, estimated size "
             "%ld.",
             expected);
    ov_clear(&file);
    return OGG_DECODE_TOO_LARGE;
  }
  // malloc(0) may return null, which would look like a failed allocation, so an empty stream still
  // gets one byte.
  unsigned char *buffer = (unsigned char *)malloc(expected > 0 ? expected : 1);
  // A failed allocation is folded into the same -1 as a decoder error; the null check below logs
  // it, since read_samples never ran.
  long done = buffer ? read_samples(&file, buffer, expected) : -1;
  ov_clear(&file);
  if (done < 0) {
    if (!buffer) xml_log("Warning in brel_ogg_decode_from_file_to_memory() - error in ogg bitstream.");
    free(buffer);
    return OGG_DECODE_BAD_STREAM;
  }
  // A stream that ends early is logged but still accepted; size then holds the bytes really
  // decoded.
  if (done != expected)
    xml_logf("Warning in brel_ogg_decode_from_file_to_memory() - done reading, total size %ld, expected %ld.", done,
             expected);
  // The caller now owns the buffer and must release it with free, as it came from malloc.
  result->data = buffer;
  result->size = (int)done;
  return OGG_DECODE_OK;
}

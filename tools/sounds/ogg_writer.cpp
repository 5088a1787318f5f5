/*
 * Encodes interleaved 16-bit samples with libvorbis and writes them as a single Ogg stream. Three
 * header packets go out first, then the samples pass in chunks through the analysis, whose packets
 * drain() collects into pages and writes to the file.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool write_page(FILE *out, const ogg_page &page) {
  return fwrite(page.header, 1, page.header_len, out) == (size_t)page.header_len &&
         fwrite(page.body, 1, page.body_len, out) == (size_t)page.body_len;
}

// The library structures point to one another, so an encoder must stay where it was initialized
// and is cleared in reverse order, info last.
struct encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
};

// Moves every finished packet into pages and the pages into the file.
bool drain(encoder &e, FILE *out) {
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&e.stream, &page))
        if (!write_page(out, page)) return false;
    }
  }
  return true;
}

}  // namespace

int write_ogg_vorbis(const char *path, const int16_t *samples, long frames, int channels, int rate, float quality) {
  FILE *out = fopen(path, "wb");
  if (!out) return 0;
  encoder e;
  vorbis_info_init(&e.info);
  if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) {
    vorbis_info_clear(&e.info);
    fclose(out);
    return 0;
  }
  vorbis_comment_init(&e.comment);
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, 1);
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &header_comment);
  ogg_stream_packetin(&e.stream, &header_code);
  // Flushing forces out the headers even when they do not fill a page, so that audio starts on a
  // fresh one.
  bool ok = true;
  ogg_page page;
  while (ok && ogg_stream_flush(&e.stream, &page)) ok = write_page(out, page);
  const long chunk = 4096;
  // 10000 frames go in as 4096, 4096 and 1808.
  for (long done = 0; ok && done < frames; done += chunk) {
    long n = frames - done < chunk ? frames - done : chunk;
    // The library wants one float array per channel, so samples are separated and scaled: 16384
    // becomes 0.5 and -32768 becomes -1.
    float **buffer = vorbis_analysis_buffer(&e.dsp, (int)n);
    for (long i = 0; i < n; i++)
      for (int c = 0; c < channels; c++) buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, (int)n);
    ok = drain(e, out);
  }
  // A count of zero marks the end of input, which lets the encoder release its remaining blocks
  // and mark the last packet.
  vorbis_analysis_wrote(&e.dsp, 0);
  if (ok) ok = drain(e, out);
  while (ok && ogg_stream_flush(&e.stream, &page)) ok = write_page(out, page);
  ogg_stream_clear(&e.stream);
  vorbis_block_clear(&e.block);
  vorbis_dsp_clear(&e.dsp);
  vorbis_comment_clear(&e.comment);
  vorbis_info_clear(&e.info);
  // Buffered data may only reach the disk here, so a failed close counts as a failed write. The
  // incomplete file stays at path.
  if (fclose(out) != 0) ok = false;
  return ok ? 1 : 0;
}

// Compresses text for the remote file list of the tests: gzip or zlib framing.
#pragma once

#include <string>
#include <zlib.h>

namespace skiff_test {

inline std::string compress_text(const std::string &text, bool gzip = true) {
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = (Bytef *)text.data();
  stream.avail_in = (uInt)text.size();
  stream.next_out = (Bytef *)out.data();
  stream.avail_out = (uInt)out.size();
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace skiff_test

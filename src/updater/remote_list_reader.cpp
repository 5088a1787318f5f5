/*
 * Inflates a compressed list piece by piece and cuts the output into lines that become entries.
 * The pieces may be split anywhere, since the zlib stream and the unfinished line carry over from
 * one feed call to the next; finish must follow the last piece. A refusal is final and drops the
 * entries gathered so far.
 */
#include "updater/remote_list_reader.h"

#include "config/brel_xml_log.h"

namespace {

constexpr size_t out_block = 65536;

}  // namespace

remote_list_reader::remote_list_reader() {
  // 15 + 32: the full window, and the header tells gzip from zlib.
  stream_ready_ = inflateInit2(&stream_, 15 + 32) == Z_OK;
}

remote_list_reader::~remote_list_reader() {
  // inflateEnd needs a stream that inflateInit2 has set up.
  if (stream_ready_) inflateEnd(&stream_);
}

int remote_list_reader::refuse() {
  failed_ = true;
  entries_.clear();
  return 0;
}

int remote_list_reader::feed(const char *data, int length) {
  if (failed_ || !stream_ready_) return 0;
  // Bytes after the end of the compressed stream are ignored, not refused.
  if (stream_ended_ || length <= 0) return 1;
  static thread_local unsigned char out[out_block];
  stream_.next_in = (Bytef *)data;
  stream_.avail_in = (uInt)length;
  while (stream_.avail_in > 0) {
    stream_.next_out = out;
    stream_.avail_out = sizeof(out);
    int result = inflate(&stream_, Z_NO_FLUSH);
    size_t produced = sizeof(out) - stream_.avail_out;
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      xml_log("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?");
      return refuse();
    }
    // Output is taken before the end is tested, because the call that ends the stream can deliver
    // data too.
    if (produced > 0 && !take_inflated((const char *)out, produced)) return 0;
    if (result == Z_STREAM_END) {
      stream_ended_ = true;
      break;
    }
    // Without progress another turn would loop forever.
    if (result == Z_BUF_ERROR && produced == 0) break;
  }
  return 1;
}

int remote_list_reader::take_inflated(const char *data, size_t length) {
  inflated_ += (long)length;
  if (inflated_ > max_inflated_bytes) {
    xml_logf("Error in http_fetch_remote_manifest_data::download_data_callback(), list inflates to more than %ld bytes.",
             max_inflated_bytes);
    return refuse();
  }
  for (size_t i = 0; i < length; ++i) {
    if (data[i] == '\n') {
      if (!parse_line()) return 0;
    } else if (line_.size() < max_line_length) {
      line_ += data[i];
    }
  }
  return 1;
}

int remote_list_reader::parse_line() {
  // Empty and comment lines count towards the bound too.
  if (++lines_ > max_lines) {
    xml_logf("Error in http_fetch_remote_manifest_data::download_data_callback(), list has more than %ld lines.",
             max_lines);
    return refuse();
  }
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  manifest_entry entry;
  int parsed = parse_manifest_line(line_.c_str(), "downloaded data", &entry);
  line_.clear();
  if (parsed < 0) return refuse();
  if (parsed > 0) entries_.push_back(std::move(entry));
  return 1;
}

int remote_list_reader::finish() {
  if (failed_) return 0;
  // A list cut short would otherwise pass for a complete one.
  if (!stream_ended_) {
    xml_log("Error in http_fetch_remote_manifest_data(), the compressed list ends early.");
    return refuse();
  }
  if (!line_.empty() && !parse_line()) return 0;
  return 1;
}

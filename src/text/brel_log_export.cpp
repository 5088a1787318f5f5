/*
 * Turns a chain of coloured runs into an HTML page or plain text and saves it. save_log_file opens
 * a temporary file and hands it to one of the two writers, which push their text through a
 * checked_output. That buffer remembers a failed write, so the writers ignore errors on the way
 * and ask once, in finish(). The answer decides between commit and abort, and log_save_report
 * words the outcome for the player.
 */
#include "text/brel_log_export.h"

#include <cstring>

#include "support/debug_log.h"
#include "support/safe_file_writer.h"
#include "support/string_helpers.h"
#include "text/ansi_color_schemes.h"
#include "text/render_list.h"

namespace {
// Every class name, colour by colour, dim, normal and bright.
constexpr const char *class_names[21] = {
    "dwhite", "white", "bwhite", "dred",  "red",  "bred",  "dyellow", "yellow", "byellow", "dgreen", "green",
    "bgreen", "dcyan", "cyan",   "bcyan", "dblue", "blue", "bblue",   "dpurple", "purple", "bpurple"};

// Gives the row of class_names, not the code's own numeric order: 0x33 is row 2, so its three
// names start at index 6 with "dyellow". An unknown code gives -1, which callers must test before
// indexing.
int colour_name_index(int color_code) {
  switch (color_code) {
    case 0:
    case 0x37: return 0;
    case 0x31: return 1;
    case 0x33: return 2;
    case 0x32: return 3;
    case 0x36: return 4;
    case 0x34: return 5;
    case 0x35: return 6;
    default: return -1;
  }
}

// A chunk of output kept until it is large, so one write covers many runs.
class checked_output {
 public:
  explicit checked_output(std::FILE *file) : file_(file) {}
  // Writes out once 64 KiB have gathered. The result of that flush can be ignored here because ok_
  // keeps it.
  void put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= 1 << 16) flush();
  }
  // No size test here: the buffer may grow past 64 KiB until the next put().
  void put_char(char c) { buffer_.push_back(c); }
  // A short write clears ok_ for good, so a later successful write cannot hide it. The buffer is
  // emptied either way.
  bool flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) ok_ = false;
    buffer_.clear();
    return ok_;
  }
  // fflush is needed because fwrite may leave bytes in the stdio buffer, where a full disk would
  // not show yet.
  bool finish() { return flush() && std::fflush(file_) == 0 && !std::ferror(file_); }

 private:
  std::FILE *file_;
  std::string buffer_;
  bool ok_ = true;
};

// Quotes stay as they are, since the result is used as element content and not inside an
// attribute.
void put_html_escaped(checked_output &out, const std::string &text) {
  for (char c : text) {
    switch (c) {
      case '<': out.put("&lt;"); break;
      case '>': out.put("&gt;"); break;
      case '&': out.put("&amp;"); break;
      default: out.put_char(c); break;
    }
  }
}

void put_header(checked_output &out, std::time_t now) {
  out.put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");
  out.put("<html>\n<head>\n<title>Vellmoor Logfile - ");
  out.put(log_time_stamp(now));
  out.put("\n</title>\n");
  out.put("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n");
  out.put("<style type=\"text/css\">\n");
  out.put("body     {background-color:#000000}\n");
  // The saved page always carries the default scheme, whatever the screen shows.
  for (int colour = 0; colour < 7; ++colour) {
    // The same colour * 3 + shade indexes the names and the scheme, so both tables must keep one
    // order: dim, normal, bright within a colour.
    for (int shade = 0; shade < 3; ++shade) {
      char line[64];
      const std::string name = std::string(".") + class_names[colour * 3 + shade];
      std::snprintf(line, sizeof line, "%-9s{color:%06x}\n", name.c_str(),
                    (unsigned)ansi_scheme_color(0, colour * 3 + shade));
      out.put(line);
    }
  }
  out.put("</style>\n</head>\n<body><pre><tt>\n");
}
}  // namespace

// The day is padded to two places, which keeps the length at 24 for one-digit days too. A time
// that cannot be converted gives an empty string.
std::string log_time_stamp(std::time_t now) {
  // Spelled out here so the toolkit's locale cannot change the names.
  static const char *const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm t{};
  if (!localtime_r(&now, &t)) return "";
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%s %s %2d %02d:%02d:%02d %d", days[t.tm_wday % 7], months[t.tm_mon % 12],
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
  return stamp;
}

const char *render_get_html_color(int color_code, int attributes) {
  const int colour = colour_name_index(color_code);
  if (colour < 0) {
    if (get_debug_level() > 1) debug_print("error in render_get_html_color() - bad color '%d'?\n", color_code);
    return "bogus";
  }
  // Bit 4 wins over bit 8: code 0x31 with attributes 12 gives shade 2 and index 1 * 3 + 2 = 5,
  // "bred".
  const int shade = (attributes & 4) ? 2 : (attributes & 8) ? 0 : 1;
  return class_names[colour * 3 + shade];
}

bool write_html_log(std::FILE *file, const brel_render_list_chain &runs, std::time_t now) {
  checked_output out(file);
  put_header(out, now);
  std::string text;
  runs.for_each([&](std::string_view run, rgb_color, int attributes, int color_code) {
    out.put("<span class=\"");
    out.put(render_get_html_color(color_code, attributes));
    out.put("\">");
    // A run is not null-terminated, but to_plain_text takes a C string, hence the copy. Declared
    // outside the lambda, text can reuse its memory from run to run.
    text.assign(run.data(), run.size());
    // Escaping comes after the conversion, so the entities written here do not pass through
    // to_plain_text.
    put_html_escaped(out, to_plain_text(text.c_str()));
    out.put("</span>");
  });
  out.put("\n</tt></pre></body>\n</html>\n");
  return out.finish();
}

bool write_plain_log(std::FILE *file, const brel_render_list_chain &runs) {
  checked_output out(file);
  std::string text;
  runs.for_each([&](std::string_view run, rgb_color, int, int) {
    text.assign(run.data(), run.size());
    out.put(to_plain_text(text.c_str()));
  });
  return out.finish();
}

brel_log_save_result save_log_file(const char *path, const brel_render_list_chain &runs, brel_log_format format,
                                   std::time_t now) {
  safe_file_writer writer;
  // A null or empty path counts as a failed open.
  if (!path || !*path || !writer.open(path)) return brel_log_save_result::open_failed;
  const bool written = format == brel_log_format::html ? write_html_log(writer.file(), runs, now)
                                                      : write_plain_log(writer.file(), runs);
  if (!written) {
    writer.abort();
    return brel_log_save_result::write_failed;
  }
  // The log counts as saved only after the commit; a failure there is reported like a failed
  // write.
  return writer.commit() == 1 ? brel_log_save_result::saved : brel_log_save_result::write_failed;
}

std::string log_save_report(const char *path, brel_log_format format, brel_log_save_result result) {
  // The path is shown as plain text; the file itself was saved under its real name.
  const std::string shown = to_plain_text(path ? path : "");
  switch (result) {
    case brel_log_save_result::saved:
      return std::string("\n\n") + (format == brel_log_format::html ? "HTML" : "Plain text") + " log saved to file '" +
             shown + "'.\n\n";
    case brel_log_save_result::open_failed:
      return "\n\nError - unable to open file '" + shown + "'.\nLogfile was not saved!\n\n";
    case brel_log_save_result::write_failed:
      break;
  }
  return "\n\nError - unable to write file '" + shown + "'.\nLogfile was not saved!\n\n";
}

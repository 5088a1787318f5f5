// The "//debugfill" stress test: a hundred thousand lines of random words in
// random colours written straight into the text control.
#include <cstdio>
#include <string>

#include "support/brel_random.h"
#include "text/ansi_interpreter.h"

// Loads the text control with random coloured words, then appends a character total and prints
// record sizes to standard output. It writes to text_ directly instead of through add_text, so
// nothing is recorded in render_list_: the node count printed last does not include this text, and
// the next rerender, which clears the control and replays that list, removes it.
void brel_ansi_interpreter::debug_fill() {
  brel_random &random = program_random();
  long long characters = 0;
  char word[16];
  for (int line = 0; line < 100000; ++line) {
    const int words = random.below(50);
    for (int w = 0; w < words; ++w) {
      const int length = 1 + random.below(10);
      for (int i = 0; i < length; ++i) word[i] = (char)('a' + random.below(26));
      // A word of 10 letters takes 12 of the 16 bytes, with its space and terminator.
      word[length] = ' ';
      word[length + 1] = 0;
      const rgb_color foreground(random.below(255), random.below(255), random.below(255));
      const rgb_color background(random.below(255), random.below(255), random.below(255));
      text_.set_colors(foreground, background);
      text_.append_text(word);
      characters += length + 1;
    }
    text_.append_text("\n");
    characters += 1;
  }
  char summary[96];
  // A kb here is 1000 characters, not 1024, and the total includes spaces and newlines.
  snprintf(summary, sizeof summary, "%d characters written (%d kb).", (int)characters, (int)(characters / 1000));
  text_.append_text(summary);
  printf("size of brel_textctrl_chunk %5d\n", (int)brel_textctrl_model::stored_chunk_size());
  printf("size of brel_textctrl_line  %5d\n", (int)brel_textctrl_model::line_record_size());
  printf("size of wxString            %5d\n", (int)sizeof(std::string));
  printf("size of brel_render_list    %5d\n", (int)sizeof(brel_render_list));
  printf("entries in render list   %8d\n", (int)render_list_.node_count());
}

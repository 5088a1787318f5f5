/*
 * Answers help, version and unknown options on the standard streams and exits with 0 or 2;
 * otherwise passes the arguments on to wxEntry, which creates the brel_app object and runs its
 * event loop.
 */
#include <cstdio>

#include "app/brel_app.h"
#include "app/command_line_options.h"

wxIMPLEMENT_APP_NO_MAIN(brel_app);

int main(int argc, char **argv) {
  const command_line_check check = brel_check_command_line(argc, argv);
  switch (check.request) {
    case command_line_request::show_version:
      fputs(brel_version_line(), stdout);
      return 0;
    case command_line_request::show_help:
      fputs(brel_usage_text(), stdout);
      return 0;
    case command_line_request::bad_option:
      fprintf(stderr, "skiff: unknown option '%s'\n", check.argument.c_str());
      fputs(brel_usage_text(), stderr);
      return 2;
    case command_line_request::run:
      break;
  }
  return wxEntry(argc, argv);
}

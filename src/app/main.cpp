#include <cstdio>

#include "app/brel_app.h"
#include "app/version_option.h"

wxIMPLEMENT_APP_NO_MAIN(brel_app);

int main(int argc, char **argv) {
  if (brel_command_line_asks_version(argc, argv)) {
    fputs(brel_version_line(), stdout);
    return 0;
  }
  return wxEntry(argc, argv);
}

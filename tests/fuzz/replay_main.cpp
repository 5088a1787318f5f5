// Replays a fuzz corpus without libFuzzer: every file named on the command line,
// or every file of a directory, is passed to the target once.
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static int run_file(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) {
    fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes;
  int c;
  while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
  fclose(f);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}

int main(int argc, char **argv) {
  int files = 0, failures = 0;
  for (int i = 1; i < argc; i++) {
    struct stat st;
    if (stat(argv[i], &st) != 0) {
      fprintf(stderr, "missing %s\n", argv[i]);
      return 1;
    }
    if (S_ISDIR(st.st_mode)) {
      DIR *d = opendir(argv[i]);
      while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        failures += run_file(std::string(argv[i]) + "/" + e->d_name);
        files++;
      }
      closedir(d);
    } else {
      failures += run_file(argv[i]);
      files++;
    }
  }
  printf("replayed %d inputs\n", files);
  return files == 0 || failures ? 1 : 0;
}

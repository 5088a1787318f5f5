// Downloading a large file from a loopback HTTP host: the client's downloader
// beside curl (Python when curl is missing) fetching the same file in the same
// run, and the resident memory an update pass adds while it installs a file of
// 5 MB and of 50 MB (it should not grow with the file).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "updater/brel_http_downloader.h"
#include "updater/soundpack_update.h"

extern char **environ;

namespace {

// Runs a program (no shell); with wait set, returns its exit status.
int run(std::vector<std::string> args, pid_t *pid_out = nullptr) {
  // The pointers refer to the strings in args, which is taken by value so that they are writable
  // and outlive the spawn call. The list must end in a null pointer.
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp looks the program up in PATH and returns an error number directly, with 0 for
  // success.
  int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  // With pid_out set, the call returns as soon as the child has started, and the caller must then
  // stop and reap it.
  if (pid_out) {
    *pid_out = pid;
    return 0;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and is reported as -1, like a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns at most the first 256 bytes, and an empty string when the file cannot be opened, so a
// file that does not exist yet can be polled.
std::string read_text(const std::string &path) {
  std::string text;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buffer[256];
    size_t n = fread(buffer, 1, sizeof(buffer), f);
    text.assign(buffer, n);
    fclose(f);
  }
  return text;
}

void write_bytes(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::string gzip_text(const std::string &text) {
  z_stream stream{};
  // Window bits of 31 mean 15 for the largest window plus 16 for a gzip header and trailer instead
  // of the zlib ones.
  deflateInit2(&stream, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = (Bytef *)text.data();
  stream.avail_in = (uInt)text.size();
  stream.next_out = (Bytef *)out.data();
  stream.avail_out = (uInt)out.size();
  // One call is enough because deflateBound sized the output for the worst case; the resize below
  // then trims it to the bytes produced.
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The loopback host with files of 5 MB and 50 MB, made once per run.
struct bench_host {
  std::string dir;
  pid_t pid = -1;
  int port = 0;

  bench_host() {
    char tmpl[] = "/tmp/skiff-http-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
    dir = mkdtemp(tmpl);
    mkdir((dir + "/root").c_str(), 0700);
    mkdir((dir + "/root/soundpack").c_str(), 0700);
    for (int megabytes : {5, 50}) {
      std::string data((size_t)megabytes << 20, '\0');
      // The multiplication binds before the shift, and the cast keeps the low byte of the result:
      // i = 1 gives 0x9E, i = 2 gives 0x3C. The data is the same in every run.
      for (size_t i = 0; i < data.size(); ++i) data[i] = (char)(i * 2654435761u >> 24);
      write_bytes(dir + "/root/soundpack/file" + std::to_string(megabytes) + ".ogg", data);
    }
    run({"python3", SKIFF_BENCH_SOURCE_DIR "/tools/test_http_server.py", "--root", dir + "/root", "--port-file",
         dir + "/port"},
        &pid);
    // The server runs in the background and reports its port through a file. An absent or empty
    // file reads as 0, so this polls every 10 ms for about 10 seconds at most; after that port
    // stays 0.
    for (int i = 0; i < 1000 && port == 0; ++i) {
      port = atoi(read_text(dir + "/port").c_str());
      if (!port) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~bench_host() {
    // The pid stays -1 when the server could not be started, and kill with -1 would signal every
    // process the user may signal. Waiting for the child before the removal means it no longer
    // uses the directory.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    run({"rm", "-rf", dir});
  }
  std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

bench_host &host() {
  // Built on the first call, which each benchmark makes outside its timed section, and destroyed
  // at normal exit, which stops the server and removes the files.
  static bench_host the_host;
  return the_host;
}

long resident_kb() {
  long pages = 0, resident = 0;
  if (FILE *f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  // The second field of statm counts resident pages; with 4096-byte pages each one adds 4 kB. The
  // result is 0 if the file cannot be read.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_Downloader(benchmark::State &state) {
  const int megabytes = (int)state.range(0);
  const std::string path = "/soundpack/file" + std::to_string(megabytes) + ".ogg";
  const std::string out = host().dir + "/downloaded";
  for (auto _ : state) {
    // A new downloader for each iteration keeps its setup inside the measured time, as the
    // reference pays for starting a process.
    brel_http_downloader downloader;
    downloader.set_connection("127.0.0.1", host().port, 0);
    if (!downloader.download("127.0.0.1", path.c_str(), out.c_str())) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(state.iterations() * ((int64_t)megabytes << 20));
}
BENCHMARK(BM_Downloader)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference(benchmark::State &state) {
  const int megabytes = (int)state.range(0);
  const std::string url = host().url("/soundpack/file" + std::to_string(megabytes) + ".ogg");
  const std::string out = host().dir + "/reference";
  // A missing curl gives a nonzero result here, which selects Python. The probe runs before the
  // loop and is not timed.
  const bool have_curl = run({"curl", "--version"}) == 0;
  state.SetLabel(have_curl ? "curl" : "python urllib");
  for (auto _ : state) {
    // With -f curl exits nonzero on an HTTP error; without it a saved error page would pass as a
    // finished download.
    int status = have_curl ? run({"curl", "-s", "-f", "-o", out, url})
                           : run({"python3", "-c",
                                  "import shutil,sys,urllib.request as u; "
                                  "shutil.copyfileobj(u.urlopen(sys.argv[1]), open(sys.argv[2], 'wb'))",
                                  url, out});
    if (status != 0) state.SkipWithError("reference download failed");
  }
  state.SetBytesProcessed(state.iterations() * ((int64_t)megabytes << 20));
}
// The transfer happens in a child process, so this process's CPU time would miss it; the rate has
// to come from wall time.
BENCHMARK(BM_Reference)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// One update pass that installs the file; the counter is the largest growth of
// the resident set seen while it ran.
void BM_UpdatePassMemory(benchmark::State &state) {
  const int megabytes = (int)state.range(0);
  const std::string name = "file" + std::to_string(megabytes) + ".ogg";
  long peak_growth = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    char hash[32];
    // Pads the round number to 20 hex digits, so round 1 ends in 01 and each pass of this loop
    // gets a manifest line with a different hash.
    snprintf(hash, sizeof(hash), "%020x", ++round);
    write_bytes(host().dir + "/root/soundpack/file_manifest_audio.txt.gz",
                gzip_text(std::string(hash) + " " + std::to_string(megabytes << 20) + " " + name + "\n"));
    soundpack_update_settings settings = soundpack_settings_for(host().dir + "/client", "127.0.0.1", host().port);
    const long before = resident_kb();
    std::atomic<bool> done{false};
    // Starting the peak at the level before the pass keeps the growth from going below zero.
    std::atomic<long> peak{before};
    // The thread holds references to done and peak, so it must be joined before they go out of
    // scope. It is the only writer of peak while it runs, so the separate compare and store lose
    // nothing. A rise shorter than the 1 ms sleep can go unseen.
    std::thread sampler([&] {
      while (!done) {
        long now = resident_kb();
        if (now > peak) peak = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    state.ResumeTiming();
    if (!run_filesystem_update(settings)) state.SkipWithError("update pass failed");
    state.PauseTiming();
    // The flag has to be set before the join, or the sampler would loop forever; peak is read only
    // once the thread has ended. All of this stays outside the timed section.
    done = true;
    sampler.join();
    if (peak - before > peak_growth) peak_growth = peak - before;
    state.ResumeTiming();
  }
  state.counters["peak_rss_growth_kB"] = (double)peak_growth;
  state.SetBytesProcessed(state.iterations() * ((int64_t)megabytes << 20));
}
BENCHMARK(BM_UpdatePassMemory)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

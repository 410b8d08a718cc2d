// Starts two programs in turn under the X server of $DISPLAY, several times each, and prints
// the medians of the time from the start of the process to its first mapped window, and of
// its peak resident memory a moment after that.
//   window-timer RUNS SETTLE_MS -- PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds = 0;
  double peakMiB = 0;
};

double PeakResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// One start: from the spawn to the first window the server maps as a child of the root.
bool Measure(xcb_connection_t* x, xcb_window_t root, const std::vector<char*>& argv, int settleMs, Sample& out) {
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  bool mapped = false;
  while (!mapped) {
    xcb_generic_event_t* event = xcb_wait_for_event(x);
    if (!event) break;
    mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    std::free(event);
    if (Clock::now() - start > std::chrono::seconds(30)) break;
  }
  out.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  out.peakMiB = PeakResidentMiB(pid);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  const uint32_t none = 0;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &none);
  xcb_flush(x);
  // What else the run left in the queue belongs to it.
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
  return mapped;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: window-timer RUNS SETTLE_MS -- PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const int settle = std::max(0, std::atoi(argv[2]));
  std::vector<std::vector<char*>> programs;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      programs.emplace_back();
      continue;
    }
    if (programs.empty()) return 2;
    programs.back().push_back(argv[i]);
  }
  if (programs.size() != 2 || programs[0].empty() || programs[1].empty()) return 2;
  for (auto& p : programs) p.push_back(nullptr);

  int screenNumber = 0;
  xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "window-timer: no X server at DISPLAY\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  std::vector<Sample> samples[2];
  // One start of each first, not counted: the files they read are in the cache after it.
  for (int warm = 0; warm < 2; ++warm) {
    Sample ignored;
    Measure(x, root, programs[static_cast<std::size_t>(warm)], settle, ignored);
  }
  for (int run = 0; run < runs; ++run)
    for (int p = 0; p < 2; ++p) {
      Sample s;
      if (!Measure(x, root, programs[static_cast<std::size_t>(p)], settle, s)) {
        std::fprintf(stderr, "window-timer: %s mapped no window\n", programs[static_cast<std::size_t>(p)][0]);
        return 1;
      }
      samples[p].push_back(s);
    }
  xcb_disconnect(x);

  double time[2], memory[2];
  for (int p = 0; p < 2; ++p) {
    std::vector<double> t, m;
    for (const Sample& s : samples[p]) {
      t.push_back(s.milliseconds);
      m.push_back(s.peakMiB);
    }
    time[p] = Median(t);
    memory[p] = Median(m);
  }
  std::printf("| start, medians of %d alternating runs | first mapped window | peak resident memory |\n", runs);
  std::printf("|---|---|---|\n");
  std::printf("| %s | %.1f ms | %.1f MiB |\n", programs[0][0], time[0], memory[0]);
  std::printf("| %s | %.1f ms | %.1f MiB |\n", programs[1][0], time[1], memory[1]);
  std::printf("| ratio, difference | %.2f x | %+.1f MiB |\n", time[0] / time[1], memory[0] - memory[1]);
  return 0;
}

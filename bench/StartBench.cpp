// Whole runs of the game as child processes, beside the bare SDL2 program (bench/BareStart.cpp):
// process start to the first home frame (through the splash, and straight into the home scene),
// and the peak memory (the child's maximum resident set) over a whole autoplayed candy, every
// frame drawn.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchTable.h"

extern char** environ;

namespace {

// CLOCK_MONOTONIC is shared by all processes of the machine, so a moment printed by a child can be
// compared with one taken here.
long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// A child can exit cleanly without printing its moment, so ok may be true while firstFrameMs is
// still -1; callers that need the time check both.
struct Child {
  bool ok = false;
  double firstFrameMs = -1;  // from the spawn to the printed moment
  double peakMiB = 0;
  double wallMs = 0;
};

// Runs `args` with `extraEnv` added; reads its standard output for "first frame <name> <ns>".
Child Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  Child c;
  int out[2];
  if (pipe(out) != 0) return c;
  std::vector<std::string> env;
  // The strings are copied first and their pointers taken only once env is complete, because a
  // growing vector moves its strings and would leave earlier pointers dangling.
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& e : extraEnv) env.push_back(e);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child writes through its duplicated standard output and has no use for the read end.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long t0 = MonotonicNs();
  // posix_spawn takes argv[0] as a path without searching PATH, and returns the error number
  // itself instead of setting errno.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // output.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    std::fprintf(stderr, "bench_start: can't run %s: %s\n", argv[0], std::strerror(rc));
    return c;
  }
  std::string text;
  char buf[4096];
  // The pipe is drained before waiting: a child that fills it would block on its write and never
  // exit.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, where getrusage would give the largest of all
  // children so far.
  wait4(pid, &status, 0, &usage);
  c.wallMs = (MonotonicNs() - t0) / 1e6;
  c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  c.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, frame, name;
    long long ns = 0;
    // With t0 at 5000000000 and a printed 5042000000 the result is 42 ms. Other lines are skipped,
    // and a later matching line replaces an earlier one.
    if (words >> first >> frame >> name >> ns && first == "first" && frame == "frame") c.firstFrameMs = (ns - t0) / 1e6;
  }
  return c;
}

// Every frame drawn, as a window and a browser draw them; headless runs skip the frames no
// one looks at, and their start and memory are no device's.
constexpr const char* kEveryFrame = "SUGARCLOUD_DRAW_EVERY_FRAME=1";

// mkdtemp writes the unique name over the XXXXXX in tmpl and creates the folder; the caller
// removes it.
std::string FreshDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "sugarcloud-start-XXXXXX").string();
  return mkdtemp(tmpl.data());
}

// A log that does not exist reads as empty, so the answer is then false.
bool LogSays(const std::string& dir, const std::string& what) {
  std::ifstream in(std::filesystem::path(dir) / "sugarcloud.log");
  for (std::string line; std::getline(in, line);)
    if (line.find(what) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, bareProgram;
  int runs = 9, candies = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--game") == 0) game = argv[i + 1];
    if (std::strcmp(argv[i], "--bare") == 0) bareProgram = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--candies") == 0) candies = std::max(1, std::atoi(argv[i + 1]));
  }
  if (game.empty() || bareProgram.empty()) {
    std::fprintf(stderr, "usage: bench_start --game PATH --bare PATH [--runs N] [--candies N]\n");
    return 2;
  }
  std::vector<double> bareStart, splash, direct;
  bool failed = false;
  for (int i = 0; i < runs; ++i) {
    // In turns, so both see the same load on the machine.
    const Child b = Run({bareProgram}, {});
    if (b.ok && b.firstFrameMs >= 0) bareStart.push_back(b.firstFrameMs);
    for (bool straight : {false, true}) {
      const std::string dir = FreshDir();
      std::vector<std::string> args = {game, "--headless", "--data-dir", dir};
      if (straight) args.insert(args.end(), {"--scene", "HomeScene"});
      const Child g = Run(args, {"SUGARCLOUD_FIRST_FRAME_EXIT=HomeScene", kEveryFrame});
      std::filesystem::remove_all(dir);
      if (!g.ok || g.firstFrameMs < 0) {
        failed = true;
        continue;
      }
      (straight ? direct : splash).push_back(g.firstFrameMs);
    }
  }
  const std::string ref = "bare SDL2: the same screen, one frame";
  bench::Row("cold start to the first home frame (splash)", bench::Stats::Of(splash), "ms", ref,
             bench::Stats::Of(bareStart));
  bench::Row("cold start to the first home frame (--scene HomeScene)", bench::Stats::Of(direct), "ms", ref,
             bench::Stats::Of(bareStart), "<= 2.5x");

  // The whole candy at a phone's screen and at a large tablet's, each beside the bare program
  // on a screen of the same size.
  struct Size {
    int w, h;
    const char* goal;
    bool shots;  // also a run writing screenshots
  };
  const Size sizes[] = {{1080, 1920, "<= 60 MiB, <= 2x", true}, {2048, 2732, "<= 100 MiB", false}};
  for (const Size& size : sizes) {
    const std::string wxh = std::to_string(size.w) + "x" + std::to_string(size.h);
    std::vector<double> plain, shots, bare;
    for (int i = 0; i < candies; ++i) {
      const Child b = Run({bareProgram, std::to_string(size.w), std::to_string(size.h)}, {});
      if (b.ok) bare.push_back(b.peakMiB);
      for (bool withShots : {false, true}) {
        if (withShots && !size.shots) continue;
        const std::string dir = FreshDir();
        std::vector<std::string> args = {game, "--headless", "--autoplay", "--seed", std::to_string(11 + i),
                                         "--seconds", "130", "--size", wxh, "--data-dir", dir};
        if (withShots) args.insert(args.end(), {"--shots", dir + "/shots", "--shots-every", "5"});
        const Child g = Run(args, {kEveryFrame});
        const bool finished = LogSays(dir, "autoplay: back home; done");
        std::filesystem::remove_all(dir);
        if (!g.ok || !finished) {
          std::fprintf(stderr, "bench_start: autoplay seed %d at %s%s did not finish a candy\n", 11 + i, wxh.c_str(),
                       withShots ? " with screenshots" : "");
          failed = true;
          continue;
        }
        (withShots ? shots : plain).push_back(g.peakMiB);
      }
    }
    const std::string memRef = "bare SDL2 program, peak, " + wxh;
    bench::Row("peak memory over a whole autoplayed candy, " + wxh, bench::Stats::Of(plain), "MiB", memRef,
               bench::Stats::Of(bare), size.goal);
    if (size.shots)
      bench::Row("  the same with --shots every 5 s", bench::Stats::Of(shots), "MiB", memRef, bench::Stats::Of(bare));
  }
  return failed ? 1 : 0;
}

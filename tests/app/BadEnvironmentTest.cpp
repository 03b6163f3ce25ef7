// The real executable in a bad environment: no display, no HOME, no home at all, a file-size
// limit, bad numbers on the command line, tiny and huge screens. A clear one-line error or a
// sound fallback, never a hang, a crash or files in the wrong place.
#ifdef SUGARCLOUD_EXE
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code = -1;    // exit code, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it
  std::string out;  // standard output and error together
};

using Vars = std::vector<std::pair<std::string, std::string>>;

/// Runs the game with `args`, without the variables `unset`, with those of `set`, after
/// `inChild` (limits, user, folder) has run in the new process.
Result RunGame(const std::vector<std::string>& args, const std::vector<std::string>& unset = {}, const Vars& set = {},
               const std::function<void()>& inChild = {}) {
  int pipeFds[2];
  Result r;
  if (pipe(pipeFds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    for (const auto& name : unset) unsetenv(name.c_str());
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
    if (inChild) inChild();
    std::vector<char*> argv;
    std::string exe = SUGARCLOUD_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) r.out.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsEmptyFolder(const std::string& dir) { return fs::is_empty(dir); }

// What the game's own output says, without what libraries print on their own (ALSA, Wayland).
std::vector<std::string> GameLines(const std::string& out) {
  std::vector<std::string> mine;
  for (auto& line : Lines(out))
    if (line.rfind("sugarcloud:", 0) == 0) mine.push_back(line);
  return mine;
}

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(BadEnvironment, NoDisplayIsOneLineAndExitOneUnlessHeadless) {
  sctest::TempDir dir, runtime;
  // A run of a few frames ends on its own even where the window would be drawn offscreen.
  Result r = RunGame({"--frames", "30", "--data-dir", dir.path()}, kNoDisplay, {{"XDG_RUNTIME_DIR", runtime.path()}});
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;

  Result headless =
      RunGame({"--headless", "--frames", "30", "--data-dir", dir.path()}, kNoDisplay, {{"XDG_RUNTIME_DIR", runtime.path()}});
  EXPECT_EQ(headless.code, 0) << headless.out;
  EXPECT_TRUE(GameLines(headless.out).empty()) << headless.out;
}

// Without XDG_RUNTIME_DIR, Wayland's client library would print a line of its own first.
TEST(BadEnvironment, NoDisplayWithoutARuntimeFolderIsStillTheGamesOneLine) {
  sctest::TempDir dir;
  std::vector<std::string> unset = kNoDisplay;
  unset.push_back("XDG_RUNTIME_DIR");
  Result r = RunGame({"--frames", "30", "--data-dir", dir.path()}, unset);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

TEST(BadEnvironment, AStandInVideoDriverIsUsedWhenAskedForByName) {
  sctest::TempDir dir;
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    Vars vars{{"SDL_VIDEODRIVER", driver}, {"SDL_AUDIODRIVER", "dummy"}};
    // The offscreen driver draws through Mesa's EGL, which SDL loads and unloads again; what
    // Mesa keeps is lost with its unloaded globals, where no suppression can name it. The
    // leak check stays on for the dummy driver and every other run of the game.
    if (std::string(driver) == "offscreen") {
      const char* asan = std::getenv("ASAN_OPTIONS");
      vars.push_back({"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"});
    }
    Result r = RunGame({"--frames", "5", "--data-dir", dir.path()}, {"DISPLAY", "WAYLAND_DISPLAY"}, vars);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
  }
}

TEST(BadEnvironment, WithoutHomeTheDataFolderIsUnderThePasswordDatabasesHome) {
  const passwd* pw = getpwuid(getuid());
  if (!pw || !pw->pw_dir || !*pw->pw_dir) GTEST_SKIP() << "this user has no home folder";
  const std::string expected = (fs::path(pw->pw_dir) / ".local/share/Sugarcloud/sugarcloud/").string();
  sctest::TempDir cwd;
  // --dump-prefs only reads, so the real data folder is left as it is.
  Result r = RunGame({"--dump-prefs"}, {"HOME", "XDG_DATA_HOME"}, {}, [&] { (void)chdir(cwd.path().c_str()); });
  if (r.code == 0) SUCCEED() << "read a saved store of this user's";
  else EXPECT_NE(r.out.find("no saved preferences in " + expected), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("no saved preferences in .\n"), std::string::npos) << r.out;
  EXPECT_TRUE(IsEmptyFolder(cwd.path()));
}

TEST(BadEnvironment, WithNoHomeAtAllItAsksForADataFolderAndWritesNothing) {
  // A user the password database doesn't know: only root can become one.
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as a user without a home";
  uid_t stranger = 54321;
  while (getpwuid(stranger)) ++stranger;
  sctest::TempDir cwd;
  fs::permissions(cwd.path(), fs::perms::all);  // the stranger could write here: nothing may be
  Result r = RunGame({"--headless", "--frames", "3"}, {"HOME", "XDG_DATA_HOME"}, {}, [&] {
    (void)chdir(cwd.path().c_str());
    (void)setgid(stranger);
    (void)setuid(stranger);
  });
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  EXPECT_NE(r.out.find("--data-dir"), std::string::npos) << r.out;
  EXPECT_TRUE(IsEmptyFolder(cwd.path())) << "the game wrote into the current folder";
}

TEST(BadEnvironment, AFileSizeLimitDoesNotKillTheGameAndTheLogGoesOn) {
  sctest::TempDir dir;
  // A log left from long runs, larger than the limit the game now runs under.
  {
    std::ofstream old(dir.File("sugarcloud.log"));
    const std::string line(99, 'x');
    for (int i = 0; i < 6000; ++i) old << line << '\n';
  }
  constexpr rlim_t kLimit = 256 * 1024;
  Result r = RunGame({"--headless", "--seconds", "3", "--data-dir", dir.path()}, {}, {}, [] {
    rlimit lim{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &lim);
  });
  EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal << ": " << r.out;
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string log = ReadFile(dir.File("sugarcloud.log"));
  EXPECT_NE(log.find("Scene loaded: HomeScene"), std::string::npos) << log.substr(0, 2000);
  EXPECT_LE(fs::file_size(dir.File("sugarcloud.log")), kLimit);
}

TEST(BadEnvironment, BadNumbersOnTheCommandLineAreOneLineAndANonZeroExit) {
  sctest::TempDir dir;
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "inf"},   {"--seconds", "nan"},        {"--seconds", "1e999"},  {"--seconds", "0x10"},
      {"--shots-every", "inf"}, {"--shots-every", "nan"},  {"--shots-every", "1e999"}, {"--size", "0x0"},
      {"--size", "-64x-64"},  {"--size", "100000x100000"}, {"--size", "big"},       {"--seed", "-3"},
      {"--seed", "banana"},   {"--frames", "0"},           {"--frames", "1e3"},
  };
  for (auto args : bad) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    // Where a bad number is taken after all, the run still ends.
    args.insert(args.end(), {"--headless", "--frames", "50", "--data-dir", dir.path()});
    Result r = RunGame(args);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  }
}

TEST(BadEnvironment, TinyAndHugeScreensStartAndDrawTheirFirstScene) {
  struct Case {
    const char* size;
    int w, h;
  };
  for (const Case& c : {Case{"64x64", 64, 64}, Case{"64x4096", 64, 4096}, Case{"8192x8192", 8192, 8192}}) {
    SCOPED_TRACE(c.size);
    sctest::TempDir dir;
    Result r =
        RunGame({"--headless", "--frames", "1", "--size", c.size, "--data-dir", dir.path(), "--shots", dir.File("shots")});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(GameLines(r.out).empty()) << r.out;
    ASSERT_TRUE(fs::exists(dir.File("shots")));
    ASSERT_FALSE(IsEmptyFolder(dir.File("shots")));
    // The picture is the screen asked for: width and height from the PNG's header.
    const std::string png = ReadFile(fs::directory_iterator(dir.File("shots"))->path().string());
    ASSERT_GE(png.size(), 24u);
    auto be32 = [&](size_t at) {
      return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
             (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), static_cast<uint32_t>(c.w));
    EXPECT_EQ(be32(20), static_cast<uint32_t>(c.h));
  }
}

}  // namespace
#endif

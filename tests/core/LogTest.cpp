// The log file: capped with its older half kept aside, and a file-size limit of the system
// (ulimit -f) neither kills the game nor stops the log.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace sc;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up in the checks
// below as a failed search and not as an exception.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Numbered(int i) { return "line " + std::to_string(i) + " " + std::string(80, '.') + " end"; }

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  // The log's settings are global, so they are put back for the next test. This runs before dir_
  // is destroyed, while the directory still exists.
  void TearDown() override {
    Log::SetFile("");
    Log::SetConsole(true);
  }
  sctest::TempDir dir_;
  // Built from dir_, so it has to be declared after it.
  std::string path_ = dir_.File("sugarcloud.log");
};

TEST_F(LogFileTest, KeepsTheLatestLinesWithinItsLimit) {
  constexpr size_t kLimit = 64 * 1024;
  Log::SetFile(path_, kLimit);
  constexpr int kLines = 3000;  // some 300 KiB
  for (int i = 0; i < kLines; ++i) Log::Info(Numbered(i));
  Log::SetFile("");
  const std::string current = ReadFile(path_), older = ReadFile(path_ + ".1");
  EXPECT_LE(current.size() + older.size(), kLimit);
  EXPECT_GE(current.size() + older.size(), kLimit / 2) << "too little history kept";
  EXPECT_NE(current.find(Numbered(kLines - 1) + "\n"), std::string::npos) << "the last line is missing";
  EXPECT_EQ(current.find(Numbered(0) + "\n"), std::string::npos);
  // The first line must be in neither file: history beyond the limit is dropped, not just moved
  // over.
  EXPECT_EQ(older.find(Numbered(0) + "\n"), std::string::npos);
  // No line lost at the seam: the older half ends where the current one begins.
  const size_t lastOld = older.rfind("line ");
  ASSERT_NE(lastOld, std::string::npos);
  const int n = std::stoi(older.substr(lastOld + 5));
  EXPECT_EQ(current.find("line " + std::to_string(n + 1) + " "), current.find("line "));
}

TEST_F(LogFileTest, ALogLeftLargerThanTheLimitIsCutAtTheFirstLine) {
  {
    std::ofstream old(path_);
    // 188,890 bytes in all, against a limit of 65,536.
    for (int i = 0; i < 2000; ++i) old << Numbered(i) << '\n';
  }
  Log::SetFile(path_, 64 * 1024);
  Log::Info("a new run");
  Log::SetFile("");
  // Half the limit for each of the two files, so together they stay within it.
  EXPECT_LE(fs::file_size(path_), 32u * 1024);
  EXPECT_NE(ReadFile(path_).find("a new run"), std::string::npos);
  const std::string older = ReadFile(path_ + ".1");
  EXPECT_LE(older.size(), 32u * 1024);
  EXPECT_EQ(older.rfind(Numbered(1999) + "\n"), older.size() - Numbered(1999).size() - 1) << "the latest old lines are kept aside";
  EXPECT_EQ(older.find("line "), 0u) << "the kept part begins with a whole line";
}

TEST_F(LogFileTest, AFileSizeLimitBelowTheLogsDoesNotKillAndTheLogGoesOn) {
  constexpr rlim_t kFileLimit = 16 * 1024;
  constexpr int kLines = 2000;
  // The limit is set in a child process, because a lowered hard limit cannot be raised again by an
  // ordinary process and would stay on for the tests that follow.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit lim{kFileLimit, kFileLimit};
    // A write past this limit raises SIGXFSZ, which by default ends the process; that is the death
    // the parent looks for.
    setrlimit(RLIMIT_FSIZE, &lim);
    Log::SetFile(path_);
    for (int i = 0; i < kLines; ++i) Log::Info(Numbered(i));
    Log::SetFile("");
    // Leaves without running destructors or exit handlers, which belong to the parent: dir_ must
    // still be there when the parent reads the file.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LE(fs::file_size(path_), kFileLimit);
  // The lines come to far more than 16 KiB, so finding the last one in so small a file means that
  // older text made room for it.
  EXPECT_NE(ReadFile(path_).find(Numbered(kLines - 1) + "\n"), std::string::npos) << "the log stopped";
}

}  // namespace

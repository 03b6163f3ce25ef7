#pragma once
// Store tests that need a second process, a user without root's powers, or a disk of their own.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace sctest {

/// The user the child drops to when the tests run as root, who ignores file permissions.
constexpr uid_t kNobody = 65534;
/// Exit code of a child that found it can't set up its case.
constexpr int kChildSkipped = 77;

/// Runs `body` in a forked child and waits for it. The child's failed expectations are printed
/// by GoogleTest there; its exit code carries them back. With `unprivileged` the child runs as
/// "nobody" when we are root. Returns false when the child skipped its case.
template <class Body>
bool RunInChild(Body body, bool unprivileged = false) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (pid == 0) {
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kChildSkipped);
    const bool ran = body();
    std::fflush(stdout);
    _exit(!ran ? kChildSkipped : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildSkipped) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed (wait status " << status << ")";
  return true;
}

/// Lets the unprivileged child of RunInChild make, change and remove files under `path`.
inline void GiveToChild(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(path, fs::perms::all, ec);
  if (geteuid() != 0) return;
  if (chown(path.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "can't give " << path << " to nobody";
  for (auto& e : fs::recursive_directory_iterator(path, ec))
    if (lchown(e.path().c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "can't give " << e.path() << " to nobody";
}

}  // namespace sctest

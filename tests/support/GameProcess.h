#pragma once
// The built game run as a child process, for tests of what the executable does.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace sctest {

struct GameRun {
  int code = -1;    ///< the exit code; -1 when it did not exit by itself
  std::string out;  ///< what it wrote on the way
};

/// Runs `command` through the shell; `out` gets its standard output.
inline GameRun RunCommand(const std::string& command) {
  GameRun r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

#ifdef SUGARCLOUD_EXE
/// Runs the game; `out` gets its standard output, and its errors too unless `stdoutOnly`.
inline GameRun RunGame(const std::string& args, bool stdoutOnly = false) {
  return RunCommand(std::string(SUGARCLOUD_EXE) + " " + args + (stdoutOnly ? " 2>/dev/null" : " 2>&1"));
}
#endif

}  // namespace sctest

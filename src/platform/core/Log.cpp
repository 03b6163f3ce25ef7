#include "platform/core/Log.h"

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>

namespace sc {
namespace {
std::FILE* g_file = nullptr;
std::string g_path;
long long g_size = 0;  // bytes in the current file
size_t g_limit = Log::kDefaultFileLimit;
bool g_console = true;
std::map<int, Log::Sink> g_sinks;
int g_nextSink = 1;

const char* LevelName(Log::Level l) {
  switch (l) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "";
}

void Console(Log::Level level, std::string_view message) {
  if (g_console && level != Log::Level::Info)
    std::fprintf(stderr, "sugarcloud: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// Copies the last `keep` bytes of `from`, from a line's start, to `to`.
void CopyTail(const std::string& from, const std::string& to, long long keep) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (out && std::fseek(in, -keep, SEEK_END) == 0) {
    for (int c = std::fgetc(in); c != EOF && c != '\n';) c = std::fgetc(in);
    char buf[16384];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
      if (std::fwrite(buf, 1, n, out) != n) break;
  }
  if (out) std::fclose(out);
  std::fclose(in);
}

// The older half moves aside to "<log>.1" (replacing the one before) and a new file begins.
bool Rotate() {
  if (g_file) std::fclose(g_file);
  const std::string older = g_path + ".1";
  const auto half = static_cast<long long>(g_limit / 2);
  if (g_size > half) CopyTail(g_path, older, half);  // a log left by a run without the cap
  else std::rename(g_path.c_str(), older.c_str());
  g_file = std::fopen(g_path.c_str(), "w");
  g_size = 0;
  return g_file != nullptr;
}

bool Append(const std::string& line) {
  const bool written = std::fwrite(line.data(), 1, line.size(), g_file) == line.size();
  const bool flushed = std::fflush(g_file) == 0;
  g_size += static_cast<long long>(line.size());
  return written && flushed;
}

void WriteFile(Log::Level level, std::string_view message) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  std::string line = stamp;
  line.append(" ").append(LevelName(level)).append(": ").append(message).append("\n");
  const auto length = static_cast<long long>(line.size());
  bool ok = true;
  if (g_size > 0 && g_size + length > static_cast<long long>(g_limit / 2)) ok = Rotate();
  if (ok) ok = Append(line);
  // A limit on file sizes below ours (ulimit -f): a new file begins, where the line still fits.
  if (!ok && g_file && g_size > length) ok = Rotate() && Append(line);
  if (ok) return;
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  Console(Log::Level::Warning, "the log file " + g_path + " can't be written any more; logging to standard error only");
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
  // Standard error gets what a person should see; the file gets everything.
  Console(level, message);
  if (g_file) WriteFile(level, message);
  if (!g_sinks.empty()) {
    auto copy = g_sinks;
    for (auto& [t, s] : copy) s(level, message);
  }
}

void Log::SetFile(const std::string& path, size_t limitBytes) {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_path = path;
  g_limit = std::max<size_t>(limitBytes, 4096);
  g_size = 0;
  if (path.empty()) return;
  // A limit on file sizes must not kill the game: a write past it fails, and the log copes.
  std::signal(SIGXFSZ, SIG_IGN);
  g_file = std::fopen(path.c_str(), "a");
  if (!g_file) {
    Write(Level::Warning, "can't open the log file " + path + "; logging to standard error only");
    return;
  }
  std::fseek(g_file, 0, SEEK_END);
  g_size = std::ftell(g_file);
}

void Log::SetConsole(bool on) { g_console = on; }

int Log::AddSink(Sink sink) {
  const int t = g_nextSink++;
  g_sinks[t] = std::move(sink);
  return t;
}

void Log::RemoveSink(int token) { g_sinks.erase(token); }

LogCapture::LogCapture() {
  token_ = Log::AddSink([this](Log::Level, std::string_view m) {
    text_.append(m);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

}  // namespace sc

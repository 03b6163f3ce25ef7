#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace sc {
namespace {
std::FILE* g_file = nullptr;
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
}  // namespace

void Log::Write(Level level, std::string_view message) {
  // Standard error gets what a person should see; the file gets everything.
  if (g_console && level != Level::Info) std::fprintf(stderr, "sugarcloud: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  if (g_file) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(g_file, "%s %s: %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()), message.data());
    std::fflush(g_file);
  }
  if (!g_sinks.empty()) {
    auto copy = g_sinks;
    for (auto& [t, s] : copy) s(level, message);
  }
}

void Log::SetFile(const std::string& path) {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  if (path.empty()) return;
  g_file = std::fopen(path.c_str(), "a");
  if (!g_file) Write(Level::Warning, "can't open the log file " + path + "; logging to standard error only");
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

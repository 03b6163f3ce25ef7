#include "platform/store/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace sc {
namespace {
constexpr const char* kMagic = "SUGARCLOUD-PREFS 1\n";

// CRC-32 (IEEE), to tell a damaged file from an intact one.
uint32_t Crc32(const std::string& data) {
  static uint32_t table[256];
  static bool init = false;
  if (!init) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    init = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Length-prefixed text, so any byte (separators, quotes, new lines) round-trips.
void PutText(std::string& out, const std::string& s) {
  out += std::to_string(s.size());
  out += ':';
  out += s;
}

bool GetText(const std::string& in, size_t& pos, std::string& s) {
  const size_t colon = in.find(':', pos);
  if (colon == std::string::npos || colon == pos || colon - pos > 10) return false;
  size_t len = 0;
  for (size_t i = pos; i < colon; ++i) {
    if (in[i] < '0' || in[i] > '9') return false;
    len = len * 10 + static_cast<size_t>(in[i] - '0');
  }
  if (colon + 1 + len > in.size()) return false;
  s = in.substr(colon + 1, len);
  pos = colon + 1 + len;
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string PlayerPrefs::Serialize(const std::map<std::string, Value>& entries) {
  std::string body;
  for (const auto& [key, value] : entries) {
    if (const int* i = std::get_if<int>(&value)) {
      body += "i ";
      PutText(body, key);
      body += ' ';
      body += std::to_string(*i);
    } else {
      body += "s ";
      PutText(body, key);
      body += ' ';
      PutText(body, std::get<std::string>(value));
    }
    body += '\n';
  }
  char crc[32];
  std::snprintf(crc, sizeof crc, "end %08x\n", Crc32(body));
  return std::string(kMagic) + body + crc;
}

bool PlayerPrefs::Deserialize(const std::string& text, std::map<std::string, Value>& out) {
  const std::string magic = kMagic;
  if (text.compare(0, magic.size(), magic) != 0) return false;
  const size_t endPos = text.rfind("end ");
  if (endPos == std::string::npos || endPos < magic.size()) return false;
  const std::string body = text.substr(magic.size(), endPos - magic.size());
  char expect[32];
  std::snprintf(expect, sizeof expect, "end %08x\n", Crc32(body));
  if (text.compare(endPos, std::string::npos, expect) != 0) return false;

  std::map<std::string, Value> result;
  size_t pos = 0;
  while (pos < body.size()) {
    if (pos + 2 > body.size() || body[pos + 1] != ' ') return false;
    const char kind = body[pos];
    pos += 2;
    std::string key;
    if (!GetText(body, pos, key) || pos >= body.size() || body[pos] != ' ') return false;
    ++pos;
    if (kind == 'i') {
      const size_t nl = body.find('\n', pos);
      if (nl == std::string::npos) return false;
      const std::string num = body.substr(pos, nl - pos);
      char* endp = nullptr;
      errno = 0;
      const long v = std::strtol(num.c_str(), &endp, 10);
      if (num.empty() || *endp != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
      result[key] = static_cast<int>(v);
      pos = nl;
    } else if (kind == 's') {
      std::string value;
      if (!GetText(body, pos, value)) return false;
      result[key] = std::move(value);
    } else {
      return false;
    }
    if (pos >= body.size() || body[pos] != '\n') return false;
    ++pos;
  }
  out = std::move(result);
  return true;
}

bool PlayerPrefs::ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't be opened";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!Deserialize(ss.str(), out)) {
    error = "is damaged";
    return false;
  }
  return true;
}

void PlayerPrefs::Open(const std::string& folder) {
  entries_.clear();
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  path_ = (fs::path(folder) / "prefs.dat").string();
  // A temporary file left by a crash mid-save is only ever the unfinished new store.
  fs::remove(path_ + ".tmp", ec);
  if (!fs::exists(path_, ec)) return;
  std::string error;
  if (ReadFile(path_, entries_, error)) return;
  entries_.clear();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path_ + ".damaged-" + stamp;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  Log::Warning("the preference file " + path_ + " " + error + "; moved aside to " + aside +
               (ec ? " (the move failed: " + ec.message() + ")" : std::string()) + "; starting from a fresh store");
}

void PlayerPrefs::Close() {
  entries_.clear();
  path_.clear();
}

bool PlayerPrefs::Save() {
  if (path_.empty()) return true;  // no folder: an in-memory store
  const std::string tmp = path_ + ".tmp";
  const std::string data = Serialize(entries_);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("can't save the preferences to " + tmp + ": " + std::strerror(errno));
    return false;
  }
  const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    Log::Error("can't save the preferences to " + path_ + ": " + std::strerror(ok ? errno : err));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = std::filesystem::path(path_).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { entries_[key] = value; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }

bool PlayerPrefs::HasKey(const std::string& key) { return entries_.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) { entries_.erase(key); }

void PlayerPrefs::DeleteAll() { entries_.clear(); }

}  // namespace sc

#include "platform/store/PlayerPrefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <zlib.h>

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
// web/library.js: the data folder is a copy in memory of the browser's storage; this sends the
// saved file there.
extern "C" void sugarcloud_store_saved();
#endif

namespace sc {
namespace {
constexpr const char* kMagic = "SUGARCLOUD-PREFS 1\n";

// CRC-32 (IEEE, zlib's), to tell a damaged file from an intact one.
uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), data.size()));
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
    if (n == 0) {
      errno = ENOSPC;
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

namespace {
enum class ReadOutcome { Ok, Missing, Unreadable, Damaged };

// Reads and checks the stored file. Only Damaged means the bytes were seen and are wrong;
// Unreadable files may be perfectly good behind a permission or a failing disk.
ReadOutcome ReadStore(const std::string& path, std::map<std::string, PlayerPrefs::Value>& out, std::string& error) {
  // Non-blocking, so a pipe or a device under the store's name can't hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      error = "does not exist";
      return ReadOutcome::Missing;
    }
    error = std::string("can't be read (") + std::strerror(errno) + ")";
    return ReadOutcome::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "can't be read (it is a folder)" : "can't be read (it is not a regular file)";
    ::close(fd);
    return ReadOutcome::Unreadable;
  }
  if (static_cast<unsigned long long>(st.st_size) > PlayerPrefs::kMaxFileSize) {
    error = "is damaged (" + std::to_string(st.st_size) + " bytes, far more than a store holds)";
    ::close(fd);
    return ReadOutcome::Damaged;
  }
  std::string text;
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("can't be read (") + std::strerror(errno) + ")";
      ::close(fd);
      return ReadOutcome::Unreadable;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > PlayerPrefs::kMaxFileSize) {  // grew while being read
      error = "is damaged (more bytes than a store holds)";
      ::close(fd);
      return ReadOutcome::Damaged;
    }
  }
  ::close(fd);
  if (!PlayerPrefs::Deserialize(text, out)) {
    error = "is damaged";
    return ReadOutcome::Damaged;
  }
  return ReadOutcome::Ok;
}

// Temporary file, sync, rename, sync of the folder. The temporary file carries this
// process's id, so no other process ever writes, renames or deletes it.
bool WriteAtomically(const std::string& path, const std::string& data, std::string& error) {
  const std::string tmp = PlayerPrefs::TempPathFor(path);
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST) {
    // Our own name: left by an earlier save of this process that couldn't clean up.
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), kFlags, 0644);
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = std::strerror(err);
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Temporary files of processes that are gone: only a save that was cut short leaves one.
// Called with the folder's lock held, so no live saver of this folder can be writing them.
void RemoveStaleTemps(const std::string& storePath) {
  namespace fs = std::filesystem;
  const fs::path store(storePath);
  const std::string prefix = store.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(store.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    bool stale = rest.empty();  // the shared name of older builds
    if (rest.size() > 1 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos &&
        rest.size() < 12) {
      const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
      stale = pid == ::getpid() || (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    }
    if (stale) fs::remove(it->path(), ec);
    ec.clear();
  }
}

std::string SameFolder(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder : p.string();
}
}  // namespace

std::string PlayerPrefs::TempPathFor(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

bool PlayerPrefs::ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& error) {
  return ReadStore(path, out, error) == ReadOutcome::Ok;
}

bool PlayerPrefs::LockFolder(const std::string& folder, std::string& error) {
  const std::string same = SameFolder(folder);
  if (lockFd_ >= 0 && lockFolder_ == same) return true;
  Unlock();
  const std::string file = (std::filesystem::path(folder) / "prefs.lock").string();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  // No lock file and no way to make one: the folder can't be written, so no save can clash.
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "the data folder " + folder + " is in use by another Sugarcloud; close that one first";
      return false;
    }
    Log::Warning("can't lock the data folder " + folder + " (" + std::strerror(err) +
                 "); a second Sugarcloud on it would not be stopped");
    return true;
  }
  lockFd_ = fd;
  lockFolder_ = same;
  return true;
}

void PlayerPrefs::Unlock() {
  // Closing, not LOCK_UN: a forked child that lets go must not release its parent's lock.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  lockFolder_.clear();
}

PlayerPrefs::OpenResult PlayerPrefs::Open(const std::string& folder) {
  namespace fs = std::filesystem;
  entries_.clear();
  path_.clear();
  saveFailing_ = false;
  mode_ = Mode::NotSaving;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    Unlock();
    const std::string why = ec ? ec.message() : "it is not a folder";
    OpenResult r{OpenStatus::NoFolder, "can't use the data folder " + folder + " (" + why + "); this run doesn't save"};
    Log::Error(r.message);
    return r;
  }
  std::string error;
  if (!LockFolder(folder, error)) {
    Log::Error(error);
    return {OpenStatus::InUse, error};
  }
  path_ = (fs::path(folder) / "prefs.dat").string();
  if (lockFd_ >= 0) RemoveStaleTemps(path_);

  switch (ReadStore(path_, entries_, error)) {
    case ReadOutcome::Ok:
    case ReadOutcome::Missing:
      mode_ = Mode::Disk;
      return {};
    case ReadOutcome::Unreadable: {
      // The child's unlocks may well be in there: leave the file alone and don't save over it.
      entries_.clear();
      OpenResult r{OpenStatus::KeptAsIs, "the preference file " + path_ + " " + error +
                                             "; it is left as it is and this run doesn't save"};
      Log::Warning(r.message);
      return r;
    }
    case ReadOutcome::Damaged:
      break;
  }
  entries_.clear();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path_ + ".damaged-" + stamp;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  OpenResult r{OpenStatus::MovedAside, {}};
  if (ec) {
    // A save would replace the only copy of the damaged file: keep it and don't save.
    r.message = "the preference file " + path_ + " " + error + "; it can't be moved aside (" + ec.message() +
                "), so it is left as it is and this run starts from a fresh store without saving";
  } else {
    mode_ = Mode::Disk;
    r.message = "the preference file " + path_ + " " + error + "; moved aside to " + aside + "; starting from a fresh store";
  }
  Log::Warning(r.message);
  return r;
}

void PlayerPrefs::Close() {
  entries_.clear();
  path_.clear();
  mode_ = Mode::Memory;
  saveFailing_ = false;
  Unlock();
}

bool PlayerPrefs::Save() {
  if (mode_ == Mode::Memory) return true;  // never opened: an in-memory store
  if (mode_ == Mode::NotSaving) return false;
  std::string error;
  const std::string data = Serialize(entries_);
  // The next start would refuse a store this big as damaged: keep the last good one instead.
  const bool tooBig = data.size() > kMaxFileSize;
  if (tooBig) error = "the store would be " + std::to_string(data.size()) + " bytes, more than a store may hold";
  if (tooBig || !WriteAtomically(path_, data, error)) {
    // A full or read-only disk fails every save: say it once, not at every tap.
    if (!saveFailing_)
      Log::Error("can't save the preferences to " + path_ + ": " + error + "; playing on and trying again at each save");
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log::Info("the preferences are saved again to " + path_);
  saveFailing_ = false;
#ifdef __EMSCRIPTEN__
  sugarcloud_store_saved();
#endif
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

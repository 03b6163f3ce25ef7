#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace sc {

/// The preference store: string keys to ints or strings, kept in memory and stored in one
/// file. A save replaces the file atomically (a temporary file of this process, sync, rename),
/// so after a crash the file holds the old or the new store, never a mix. One process at a
/// time owns a data folder: it holds a lock on "prefs.lock" there until Close or exit.
class PlayerPrefs {
 public:
  using Value = std::variant<int, std::string>;

  /// How Open found the data folder.
  enum class OpenStatus {
    Loaded,      ///< the stored file was read, or there was none yet
    MovedAside,  ///< the file was damaged: kept aside under another name, a fresh store
    KeptAsIs,    ///< the file can't be read: left untouched, and this run doesn't save
    InUse,       ///< another process owns the folder: nothing was read or written
    NoFolder,    ///< the folder can't be made or isn't a folder: this run doesn't save
  };
  struct OpenResult {
    OpenStatus status = OpenStatus::Loaded;
    /// One line for a person; empty when the store loaded without remark.
    std::string message;
  };

  /// Stores bigger than this are damaged by definition and are not read (bytes).
  static constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the store to its file. False when it was not written: the write failed (said once
  /// until a save works again), or this run doesn't save (see Open).
  static bool Save();

  /// Takes the data folder for this process. False, with a one-line `error`, only when
  /// another process holds it. A folder that can't hold a lock file can't be saved to either,
  /// so it is not refused.
  static bool LockFolder(const std::string& folder, std::string& error);
  /// Uses the file "prefs.dat" in `folder` and loads it, taking the folder's lock first. Every
  /// status but Loaded is logged in one line, and the result says which it was.
  static OpenResult Open(const std::string& folder);
  /// Forgets everything in memory and the file, and lets the folder go; for tests.
  static void Close();
  static const std::string& FilePath() { return path_; }
  /// Whether saves reach the disk in this run (false after KeptAsIs, InUse and NoFolder).
  static bool IsSaving() { return mode_ != Mode::NotSaving; }
  static const std::map<std::string, Value>& Entries() { return entries_; }

  /// The stored form; exposed for the dump command and tests.
  static std::string Serialize(const std::map<std::string, Value>& entries);
  /// False when the text is not a complete, intact store.
  static bool Deserialize(const std::string& text, std::map<std::string, Value>& out);
  static bool ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& error);

  /// The temporary file this process writes a save to, beside `path`.
  static std::string TempPathFor(const std::string& path);

 private:
  enum class Mode { Memory, Disk, NotSaving };
  static void Unlock();
  static inline std::map<std::string, Value> entries_;
  static inline std::string path_;
  static inline Mode mode_ = Mode::Memory;
  static inline bool saveFailing_ = false;
  static inline int lockFd_ = -1;
  static inline std::string lockFolder_;
};

}  // namespace sc

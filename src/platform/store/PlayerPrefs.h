#pragma once
#include <map>
#include <string>
#include <variant>

namespace sc {

/// The preference store: string keys to ints or strings, kept in memory and stored in one
/// file. A save replaces the file atomically (temporary file, sync, rename), so after a
/// crash the file holds the old or the new store, never a mix.
class PlayerPrefs {
 public:
  using Value = std::variant<int, std::string>;

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the store to its file; false (with a log line) when that failed.
  static bool Save();

  /// Uses the file "prefs.dat" in `folder` and loads it. A damaged file is moved aside
  /// (with one log line) and the store starts fresh.
  static void Open(const std::string& folder);
  /// Forgets everything in memory and the file; for tests.
  static void Close();
  static const std::string& FilePath() { return path_; }
  static const std::map<std::string, Value>& Entries() { return entries_; }

  /// The stored form; exposed for the dump command and tests.
  static std::string Serialize(const std::map<std::string, Value>& entries);
  /// False when the text is not a complete, intact store.
  static bool Deserialize(const std::string& text, std::map<std::string, Value>& out);
  static bool ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& error);

 private:
  static inline std::map<std::string, Value> entries_;
  static inline std::string path_;
};

}  // namespace sc

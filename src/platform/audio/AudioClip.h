#pragma once
// Sounds loaded by name from the sound folders.
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sc {

/// One sound file (WAV), shared by the sources that play it.
class AudioClip {
 public:
  /// NAME.wav from the first folder of the search path that has it, cached while in use. A
  /// missing or unreadable file logs one line naming it and gives null: a source without a
  /// clip stays silent.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  /// A file by its path; null (with a log line) when it can't be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

  /// Folders searched in order. Default: every `assets/sound` beside the executable or in a
  /// folder above it, the farthest up first, so the artist's folder in the source tree comes
  /// before the generated one in the build folder and a drawn-up file replaces a generated
  /// one by name.
  static void SetSearchPath(std::vector<std::string> folders);
  static const std::vector<std::string>& SearchPath();
  /// The file Load would read for `name`, or empty.
  static std::string FindFile(const std::string& name);
  /// Forgets cached clips and which names were already reported missing.
  static void ClearCache();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  /// Seconds.
  float length() const { return length_; }
  /// The samples in the device's format, converted on first use; null while no device is open.
  Mix_Chunk* chunk();

 private:
  friend class AudioModule;
  AudioClip() = default;
  void ReleaseChunk();
  static void ReleaseAllChunks();

  std::string name_;
  std::string path_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
};

}  // namespace sc
